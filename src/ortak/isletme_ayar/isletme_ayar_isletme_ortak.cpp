/*
 * Gives a frame the look of a settings card and builds such a card around a column of children.
 * The look is set once and again on each theme change, so colours follow the theme without the
 * card being rebuilt.
 */
#include "ortak/isletme_ayar/isletme_ayar_isletme_ortak.h"

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QVBoxLayout>

#include "tema/tema.h"

namespace isletme_ayar_isletme_ortak {

void ayarKartZemini(QFrame *w, int kose) {
  // The style rule selects by object name, so an unnamed frame gets a name first and child frames
  // stay untouched.
  if (w->objectName().isEmpty()) w->setObjectName(QStringLiteral("ayarKarti"));
  const QString ad = w->objectName();
  auto stil = [ad, kose] {
    return QStringLiteral("QFrame#%1{background:%2;border-radius:%3px;}")
        .arg(ad, tema::css(tema::Rol::yuzey))
        .arg(kose);
  };
  w->setStyleSheet(stil());
  auto *g = new QGraphicsDropShadowEffect(w);
  g->setOffset(0, 1);
  g->setBlurRadius(3);
  g->setColor(tema::renk(tema::Rol::golge, 0x1A));
  w->setGraphicsEffect(g);
  // With w as context, the connection ends together with the frame.
  QObject::connect(&tema::seciliTema(), &tema::SeciliTema::degisti, w, [p = QPointer<QFrame>(w), g, stil] {
    if (!p) return;
    p->setStyleSheet(stil());
    g->setColor(tema::renk(tema::Rol::golge, 0x1A));
  });
}

AyarKarti::AyarKarti(const QList<QWidget *> &cocuklar, int aralik, int ic, int kose, QWidget *ust)
    : QFrame(ust) {
  setObjectName(QStringLiteral("ayarKarti"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ayarKartZemini(this, kose);
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(ic, ic, ic, ic);
  duzen_->setSpacing(aralik);
  for (QWidget *c : cocuklar) {
    c->setParent(this);
    duzen_->addWidget(c);
  }
}

}  // namespace isletme_ayar_isletme_ortak
