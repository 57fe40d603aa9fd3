/*
 * Supplies the card, collapsible section, buttons and labels from which the data boxes are built.
 * Kart settles its look once in the constructor: with a role a style sheet draws it, without one
 * paintEvent does. Acilir holds its state in acik_, which a click or baslangicAcikAyarla changes
 * and ciz() carries to the title and the content. The free functions hand back widgets owned by
 * the parent passed in, or by nobody until the caller places them.
 */
#include "isletme_ayar/isletme_ayar_veriler.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

namespace isletme_ayar_veriler {

// golge_ is worked out from the member, as the parameter has been moved from by then. This relies
// on kenar_ being declared before golge_ in the class, because members are initialised in that
// order.
Kart::Kart(int icBosluk, std::optional<ogeler::Rol> kenar, QWidget *ust)
    : QFrame(ust), kenar_(std::move(kenar)), golge_(!kenar_) {
  setObjectName(QStringLiteral("veriKarti"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The outlined card is its sheet's; the other one is the settings card,
  // its surface and shadow painted by itself (paintEvent).
  if (kenar_) {
    setAttribute(Qt::WA_StyledBackground);
    ogeler::rol(
        this, *kenar_,
        QStringLiteral("QFrame#veriKarti{border-radius:12px;}QFrame#veriKarti QLabel{font-size:14px;}"));
  } else {
    ogeler::rol(this, ogeler::Rol::saydamZemin,
                QStringLiteral("QFrame#veriKarti{border:none;}QFrame#veriKarti QLabel{font-size:14px;}"));
    // This card paints its own surface, so a change of theme has to ask for a repaint.
    connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
  }
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(icBosluk, icBosluk, icBosluk, icBosluk);
  duzen_->setSpacing(10);
  // Children fill the width (a wrapped text needs it to find its height);
  // buttons and chips are placed at the start edge where they are added.
}

void Kart::ekle(QWidget *cocuk) { duzen_->addWidget(cocuk); }

void Kart::paintEvent(QPaintEvent *olay) {
  if (golge_)
    GolgeliKart::ciz(this, olay, 12);
  else
    QFrame::paintEvent(olay);
}

// icerik may be null; the title row then still toggles and signals.
Acilir::Acilir(QString baslik, QWidget *icerik, bool baslangicAcik, QWidget *ust)
    : QWidget(ust),
      metin_(std::move(baslik)),
      icerik_(icerik),
      baslangic_(baslangicAcik),
      acik_(baslangicAcik) {
  setObjectName(QStringLiteral("acilir"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  baslik_ = new QPushButton(this);
  baslik_->setObjectName(QStringLiteral("acilirBaslik"));
  baslik_->setFlat(true);
  baslik_->setCursor(Qt::PointingHandCursor);
  baslik_->setAutoDefault(false);
  ogeler::rol(baslik_, ogeler::Rol::ikincilDuz, QStringLiteral("QPushButton{padding:0;text-align:left;}"));
  d->addWidget(baslik_, 0, Qt::AlignLeft);
  if (icerik_) {
    // The section becomes the owner, so the content is deleted with it.
    icerik_->setParent(this);
    d->addWidget(icerik_, 0, Qt::AlignLeft);
  }
  connect(baslik_, &QPushButton::clicked, this, [this] {
    acik_ = !acik_;
    // Redrawn before the signal, so that listeners find the section in its new state.
    ciz();
    Q_EMIT degisti(acik_);
  });
  ciz();
}

// Reacts only to a change from false to true. If the user closes the section while the flag is
// true, another true leaves it closed; false and then true opens it.
void Acilir::baslangicAcikAyarla(bool acik) {
  const bool onceki = baslangic_;
  baslangic_ = acik;
  if (acik && !onceki && !acik_) {
    acik_ = true;
    ciz();
    Q_EMIT degisti(true);
  }
}

void Acilir::ciz() {
  baslik_->setText((acik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + metin_);
  if (icerik_) icerik_->setVisible(acik_);
}

QPushButton *dugme(const QString &metin, std::function<void()> eylem, bool dolu, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setAutoDefault(false);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, dolu ? ogeler::Rol::birincil : ogeler::Rol::sessizYumusak);
  // Must stand before the connection below, which moves the action away and leaves eylem in an
  // unspecified state.
  b->setEnabled(static_cast<bool>(eylem));
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

QLabel *yazi(const QString &metin, QWidget *ust, const QString &stil, Qt::TextFormat bicim) {
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  l->setTextFormat(bicim);
  if (bicim == Qt::RichText) l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // With no sheet given the label keeps what it inherits, such as the text size set by Kart.
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}

QLabel *yazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
             Qt::TextFormat bicim) {
  // The sheet is left empty here so that the role call alone styles the label.
  QLabel *l = yazi(metin, ust, QString(), bicim);
  ogeler::rol(l, rol.rol, olcu);
  return l;
}

}  // namespace isletme_ayar_veriler
