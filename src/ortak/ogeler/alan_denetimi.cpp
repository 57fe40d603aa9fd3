#include "ortak/ogeler/alan_denetimi.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"

AlanDenetimi::AlanDenetimi(QWidget *form) : QObject(form) {}

void AlanDenetimi::ekle(QLineEdit *alan, alan_denetimi::Kural kural, bool yerinde) {
  if (!alan || !kural) return;
  QPointer<QLineEdit> e(alan);
  ekle(
      static_cast<QWidget *>(alan), [e, kural] { return e ? kural(e->text()) : QString(); }, yerinde);
  // What the person types is checked at once; a text the form puts in
  // itself (a field emptied after a save) clears the message until the
  // next edit or check.
  auto sonYazilan = std::make_shared<QString>(alan->text());
  connect(alan, &QLineEdit::textEdited, this, [this, alan, sonYazilan](const QString &t) {
    *sonYazilan = t;
    yenile(alan);
  });
  connect(alan, &QLineEdit::textChanged, this, [this, alan, sonYazilan](const QString &t) {
    if (t == *sonYazilan) return;
    *sonYazilan = t;
    Alan *a = bul(alan);
    if (!a || a->mesaj.isEmpty()) return;
    a->mesaj.clear();
    goster(*a);
    Q_EMIT degisti();
  });
}

void AlanDenetimi::ekle(QWidget *alan, std::function<QString()> kural, bool yerinde) {
  if (!alan || !kural || bul(alan)) return;
  alanlar_.append(Alan{alan, std::move(kural), nullptr, QString()});
  Alan &a = alanlar_.last();
  // A field already laid out gives its place to a box of the field and its
  // message, so that the message lies under it whatever the layout is.
  QWidget *ust = alan->parentWidget();
  if (yerinde && ust && ust->layout()) {
    // A field the form hid on purpose stays hidden in its box.
    const bool gizli = alan->isHidden() && alan->testAttribute(Qt::WA_WState_ExplicitShowHide);
    auto *kutu = new QWidget(ust);
    kutu->setObjectName(alan->objectName() + QStringLiteral("Kutusu"));
    if (QLayoutItem *eski = ust->layout()->replaceWidget(alan, kutu)) {
      delete eski;
      auto *d = new QVBoxLayout(kutu);
      d->setContentsMargins(0, 0, 0, 0);
      d->setSpacing(tema::px(tema::Bosluk::ince));
      d->addWidget(alan);
      d->addWidget(etiketKur(a, kutu));
      if (gizli)
        alan->hide();
      else if (ust->isVisible())
        alan->show();
      if (ust->isVisible()) kutu->show();
    } else {
      delete kutu;
    }
  }
  if (!a.etiket) etiketKur(a, ust);
}

QLabel *AlanDenetimi::etiketKur(Alan &a, QWidget *ust) {
  auto *l = new QLabel(ust);
  l->setObjectName(QStringLiteral("alanHatasi"));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  ogeler::rol(l, ogeler::Rol::hata, QStringLiteral("font-size:@yaziKucuk;"));
  l->setText(a.mesaj);
  l->setVisible(!a.mesaj.isEmpty());
  a.etiket = l;
  return l;
}

AlanDenetimi::Alan *AlanDenetimi::bul(const QWidget *alan) {
  for (Alan &a : alanlar_)
    if (a.alan == alan) return &a;
  return nullptr;
}

void AlanDenetimi::goster(Alan &a) {
  if (!a.etiket) return;
  a.etiket->setText(a.mesaj);
  a.etiket->setVisible(!a.mesaj.isEmpty());
  if (a.alan) {
    a.alan->setToolTip(a.mesaj);
    a.alan->setProperty("hatali", !a.mesaj.isEmpty());
  }
}

void AlanDenetimi::yenile(QWidget *alan) {
  Alan *a = bul(alan);
  if (!a) return;
  const QString m = a->kural();
  if (m == a->mesaj) return;
  a->mesaj = m;
  goster(*a);
  Q_EMIT degisti();
}

bool AlanDenetimi::denetle(bool odakla) {
  QWidget *ilk = nullptr;
  bool oldu = false;
  for (Alan &a : alanlar_) {
    if (!a.alan) continue;
    const QString m = a.kural();
    if (m != a.mesaj) oldu = true;
    a.mesaj = m;
    goster(a);
    if (!m.isEmpty() && !ilk) ilk = a.alan;
  }
  if (ilk && odakla) ilk->setFocus(Qt::OtherFocusReason);
  if (oldu) Q_EMIT degisti();
  return !ilk;
}

QString AlanDenetimi::ilkHata() const {
  for (const Alan &a : alanlar_)
    if (a.alan && !a.mesaj.isEmpty()) return a.mesaj;
  return {};
}

QLabel *AlanDenetimi::etiket(QWidget *alan, QWidget *ust) {
  Alan *a = bul(alan);
  if (!a) return nullptr;
  if (a->etiket && a->etiket->parentWidget() == ust) {
    a->etiket->setVisible(!a->mesaj.isEmpty());
    return a->etiket;
  }
  // The old label went, or goes, with the body it lay in: a new one takes
  // its place with the message standing.
  if (a->etiket) {
    a->etiket->hide();
    a->etiket->deleteLater();
  }
  return etiketKur(*a, ust);
}

QLabel *AlanDenetimi::hataEtiketi(const QWidget *alan) {
  if (!alan) return nullptr;
  // The check lives under the form, which lies under the field's window.
  for (AlanDenetimi *d : alan->window()->findChildren<AlanDenetimi *>())
    if (Alan *a = d->bul(alan)) return a->etiket;
  return nullptr;
}

QString AlanDenetimi::mesaj(const QWidget *alan) {
  QLabel *l = hataEtiketi(alan);
  return l && !l->isHidden() ? l->text() : QString();
}
