#include "sayfalar/muhasebe/muhasebe_yuvalari.h"

#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "sayfalar/isletme_gecmis_mesai/kurye_dokumu.h"
#include "sayfalar/muhasebe/muhasebe_bordro.h"
#include "sayfalar/muhasebe/muhasebe_maas.h"
#include "sayfalar/muhasebe/muhasebe_personel.h"
#include "sayfalar/muhasebe/stok_hakedis_duzeni.h"

namespace muhasebe {

namespace {
QWidget *yuva(const QString &ad, const QString &baslik, QWidget *ust) {
  auto *w = new YerTutucuSayfa(baslik, ust, YerTutucuSayfa::Tur::Bolum);
  w->setObjectName(ad);
  return w;
}
}  // namespace

QWidget *maasBolumu(const QString &kod, QWidget *ust) { return new MaasBolumu(kod, ust); }

QWidget *kuryeHakedisDuzeni(const QString &kod, const std::optional<QString> &profil, QWidget *ust) {
  return new KuryeHakedisDuzeni(kod, profil, ust);
}

QWidget *personel(const Json &ozet, Yap yap, const QString &kod, const QString &ilk, const QString &son,
                  std::function<void()> oku, QWidget *ust) {
  return new Personel(ozet, std::move(yap), kod, ilk, son, std::move(oku), ust);
}

QWidget *hakedisOdemeleri(const QString &kod, std::function<void()> duzeneGec, QWidget *ust) {
  return new HakedisOdemeleri(kod, std::move(duzeneGec), ust);
}

QWidget *eBelgeler(const QString &, const QString &, const QString &, QWidget *ust) {
  return yuva(QStringLiteral("EBelgeler"), QStringLiteral("e-Belgeler"), ust);
}

QWidget *kuryeAlacaklari(const QString &, std::function<void()>, QWidget *ust) {
  return yuva(QStringLiteral("KuryeAlacaklari"), QStringLiteral("Kurye alacakları"), ust);
}

QWidget *yeniEvraklar(const QString &, QWidget *ust) {
  return new BosKatman(QStringLiteral("YeniEvraklar"), ust);
}

}  // namespace muhasebe
