#include "mesai_plani/mesai_plani_ogeleri.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "mesai_plani/mesai_plani_hesap.h"
#include "ortak/ekip/ekip_ortak.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"

namespace mesai_plani {

// ---- weekly hours editor ----

HaftalikSaatGirisi::HaftalikSaatGirisi(const TaslakGunleri &hafta,
                                       std::function<void(const TaslakGunleri &)> degisti, QWidget *ust)
    : QWidget(ust), hafta_(hafta), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("haftalikSaatGirisi"));
  cevir(hafta, false);
  auto *d = new QHBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  const QStringList &adlar = mesai::gunAdlari();
  for (int i = 0; i < 7; ++i) {
    const QString gun = adlar[i];
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    auto *izin = new QCheckBox(QStringLiteral(" İzin"), this);
    izin->setObjectName(QStringLiteral("izin_%1").arg(i));
    izin->setStyleSheet(QStringLiteral("font-size:12px;"));
    izin->setChecked(girdi_[i].izin);
    connect(izin, &QCheckBox::clicked, this,
            [this, gun](bool c) { _degis(gun, std::nullopt, std::nullopt, c); });
    auto *bas = new EkipSaatKutusu(
        girdi_[i].bas, [this, gun](const QString &t) { _degis(gun, t, std::nullopt, std::nullopt); }, false,
        70, this);
    bas->setObjectName(QStringLiteral("bas_%1").arg(i));
    auto *bit = new EkipSaatKutusu(
        girdi_[i].bit, [this, gun](const QString &t) { _degis(gun, std::nullopt, t, std::nullopt); }, false,
        70, this);
    bit->setObjectName(QStringLiteral("bit_%1").arg(i));
    izinler_[i] = izin;
    baslar_[i] = bas;
    bitler_[i] = bit;
    sutun->addWidget(izin);
    sutun->addWidget(bas);
    sutun->addWidget(bit);
    d->addLayout(sutun, 2);
  }
  toplam_ = new QLabel(this);
  toplam_->setObjectName(QStringLiteral("haftalikToplam"));
  toplam_->setStyleSheet(QStringLiteral("font-weight:bold;font-size:12px;"));
  d->addWidget(toplam_, 2);
  guncelle();
}

QString HaftalikSaatGirisi::_anahtar(const TaslakGunleri &hafta) {
  QStringList parcalar;
  for (const QString &ad : mesai::gunAdlari()) {
    const auto it = hafta.constFind(ad);
    parcalar << (it == hafta.cend() ? QString() : it->baslangic + u'-' + it->bitis);
  }
  return parcalar.join(u'|');
}

void HaftalikSaatGirisi::cevir(const TaslakGunleri &hafta, bool izinlileriKoru) {
  const QStringList &adlar = mesai::gunAdlari();
  for (int i = 0; i < 7; ++i) {
    const auto it = hafta.constFind(adlar[i]);
    Girdi g;
    if (it == hafta.cend() || it->baslangic == QLatin1String("izin")) {
      g = {QStringLiteral("09:00"), QStringLiteral("18:00"), true};
      if (izinlileriKoru) {
        g.bas = girdi_[i].bas;
        g.bit = girdi_[i].bit;
      }
    } else {
      g = {it->baslangic, it->bitis, false};
    }
    girdi_[i] = g;
  }
}

void HaftalikSaatGirisi::haftaAyarla(const TaslakGunleri &hafta) {
  if (_anahtar(hafta) == _anahtar(hafta_)) {
    hafta_ = hafta;
    return;
  }
  hafta_ = hafta;
  cevir(hafta, true);
  guncelle();
}

void HaftalikSaatGirisi::_degis(const QString &gun, std::optional<QString> bas, std::optional<QString> bit,
                                std::optional<bool> izin) {
  const int i = int(mesai::gunAdlari().indexOf(gun));
  if (i < 0) return;
  if (bas) girdi_[i].bas = *bas;
  if (bit) girdi_[i].bit = *bit;
  if (izin) girdi_[i].izin = *izin;
  guncelle();
  TaslakGunleri yeni;
  const QStringList &adlar = mesai::gunAdlari();
  for (int k = 0; k < 7; ++k) {
    const Girdi &g = girdi_[k];
    if (g.izin) continue;
    if (!ekip_ortak::saatDakika(g.bas) || !ekip_ortak::saatDakika(g.bit)) {
      // A half-typed time keeps the day's entry until it is whole.
      const auto it = hafta_.constFind(adlar[k]);
      if (it != hafta_.cend()) yeni.insert(adlar[k], *it);
      continue;
    }
    yeni.insert(adlar[k], {g.bas, g.bit});
  }
  if (degisti_) degisti_(yeni);
}

QString HaftalikSaatGirisi::toplamMetni() const { return toplam_->text(); }

void HaftalikSaatGirisi::guncelle() {
  int toplam = 0;
  for (int i = 0; i < 7; ++i) {
    const Girdi &g = girdi_[i];
    izinler_[i]->setChecked(g.izin);
    baslar_[i]->degerVer(g.bas);
    bitler_[i]->degerVer(g.bit);
    baslar_[i]->kapaliAyarla(g.izin);
    bitler_[i]->kapaliAyarla(g.izin);
    if (g.izin) continue;
    const auto b = ekip_ortak::saatDakika(g.bas), s = ekip_ortak::saatDakika(g.bit);
    if (!b || !s) continue;
    toplam += *s > *b ? *s - *b : *s - *b + 1440;
  }
  toplam_->setText(sureMetni(toplam));
}

}  // namespace mesai_plani
