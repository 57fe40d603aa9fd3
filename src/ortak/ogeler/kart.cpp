#include "ortak/ogeler/kart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "tema/tema.h"

BolumUstu::BolumUstu(QString bolum, QWidget *ust) : QWidget(ust), bolum_(std::move(bolum)) {
  setObjectName(QStringLiteral("bolumUstu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  etiket_ = new QLabel(this);
  etiket_->setObjectName(QStringLiteral("bolumAdi"));
  tema::stilVer(etiket_, QStringLiteral("font-size:20pt;font-weight:bold;"));
  etiket_->setTextFormat(Qt::PlainText);
  y->addWidget(etiket_);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, &BolumUstu::ciz);
  ciz();
}

QString BolumUstu::metin() const { return isHidden() ? QString() : etiket_->text(); }

void BolumUstu::ciz() {
  const auto &liste = isletme_ekleri::bolumDurumu().deger();
  std::optional<QString> ad;
  if (liste)
    for (const auto &b : *liste)
      if (b.bolum == bolum_) {
        ad = b.ad;
        break;
      }
  etiket_->setText(ad.value_or(QString()));
  setVisible(ad.has_value());
}

Kart::Kart(Ayar ayar, QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("kart"));
  // The outer margin is a frame around the white surface.
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(ayar.dis);
  dis->setSpacing(0);
  auto *yuzey = new QFrame(this);
  yuzey->setObjectName(QStringLiteral("kartYuzeyi"));
  // The light shadow is a hairline below and around: a blurred shadow effect
  // renders the whole card again on every paint, which a long list of rows
  // cannot afford.
  renk::stilVer(
      yuzey, QStringLiteral("QFrame#kartYuzeyi{background:@yuzey;border-radius:12px;border:1px solid @kenar;"
                            "border-bottom:2px solid @kenarKoyu;}"));
  dis->addWidget(yuzey);
  duzen_ = new QVBoxLayout(yuzey);
  // The hairlines lie inside the padding (1 on three sides, 2 below), as a
  // shadow would lie outside it: the children start `ic` from the edge.
  duzen_->setContentsMargins(std::max(0, ayar.ic - 1), std::max(0, ayar.ic - 1), std::max(0, ayar.ic - 1),
                             std::max(0, ayar.ic - 2));
  duzen_->setSpacing(ayar.aralik);
  if (!ayar.baslik.isEmpty()) {
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, ayar.aralik == 0 ? 8 : 0);
    baslik_ = new QLabel(ayar.baslik, yuzey);
    baslik_->setObjectName(QStringLiteral("kartBasligi"));
    tema::stilVer(baslik_, QStringLiteral("font-size:16pt;font-weight:bold;"));
    satir->addWidget(baslik_, 1);
    if (ayar.sag) satir->addWidget(ayar.sag);
    duzen_->addLayout(satir);
  } else if (ayar.sag) {
    ayar.sag->deleteLater();
  }
}

void Kart::ekle(QWidget *cocuk) { duzen_->addWidget(cocuk); }
