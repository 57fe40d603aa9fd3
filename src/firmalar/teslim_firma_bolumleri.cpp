/*
 * Turns a section name into the widget that shows it, and builds the further pieces of the firms
 * page. `bolum` compares the name with a fixed list, hands the matching class the codes from its
 * `Baglam`, and falls back to a titled placeholder for other names. The remaining functions build
 * one fixed screen each. Nothing is remembered between calls, so calling twice gives two
 * independent widgets. They are made without a parent: the caller has to place them in a layout or
 * under a parent, or delete them.
 */
#include "firmalar/teslim_firma_bolumleri.h"

#include <QVBoxLayout>

#include "firmalar/teslim_bolge_arama.h"
#include "firmalar/teslim_bolge_katalog.h"
#include "firmalar/teslim_firma_aktar.h"
#include "firmalar/teslim_firma_arac.h"
#include "firmalar/teslim_firma_hesap.h"
#include "firmalar/teslim_firma_istekleri.h"
#include "firmalar/teslim_firmadaki_kuryeler.h"
#include "firmalar/teslim_satin_alma.h"
#include "firmalar/teslim_tedarik.h"
#include "firmalar/teslim_urun_talebi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_kurye_paylasimi.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "ortak/teslim/teslim_ortak_kuryeler.h"

namespace teslim_firma_bolumleri {

namespace {

// The headings of the places of sections that are still to come.
QString baslik(const QString &ad) {
  // The comparison is exact, including upper and lower case. A name without an entry comes back
  // unchanged, so an unknown section shows its raw name as heading rather than an empty one.
  if (ad == QLatin1String("MesaiIstekleri")) return QStringLiteral("Mesai ve kurye istekleri");
  if (ad == QLatin1String("DonusumluVardiyaOnayi")) return QStringLiteral("Dönüşümlü vardiya onayı");
  if (ad == QLatin1String("TeslimKuryePaylasimi")) return QStringLiteral("Kurye paylaşımı");
  if (ad == QLatin1String("KuryeKayitlari")) return QStringLiteral("Kurye kayıtları");
  if (ad == QLatin1String("FirmadakiKuryelerim")) return QStringLiteral("Firmadaki kuryelerim");
  if (ad == QLatin1String("KuryeHesabi")) return QStringLiteral("Kurye hesabı");
  if (ad == QLatin1String("TeslimOrtakKuryeler")) return QStringLiteral("Ortak kuryeler");
  if (ad == QLatin1String("Havuzlari")) return QStringLiteral("Havuzları");
  if (ad == QLatin1String("UrunTalebi")) return QStringLiteral("Ürün talebi");
  if (ad == QLatin1String("StokAktar")) return QStringLiteral("Stok aktar");
  if (ad == QLatin1String("CalisanGorevlendir")) return QStringLiteral("Çalışan görevlendir");
  if (ad == QLatin1String("AracAl")) return QStringLiteral("Araç al");
  if (ad == QLatin1String("AracTalepleri")) return QStringLiteral("Araç talepleri");
  return ad;
}

// The object name is the section's name and not the heading, so a placeholder is found by the same
// name as the real section would be.
QWidget *yerTutucu(const QString &ad) {
  auto *w = new YerTutucuSayfa(baslik(ad), nullptr, YerTutucuSayfa::Tur::Bolum);
  w->setObjectName(ad);
  return w;
}

}  // namespace

// `bayrak` reaches only the courier sharing, the courier records and the vehicle requests, and
// `kuryeFirmasi` only the courier account; the other sections ignore both. A new section needs a
// branch here, otherwise its name ends in the placeholder.
QWidget *bolum(const QString &ad, const Baglam &baglam) {
  QWidget *w = nullptr;
  if (ad == QLatin1String("TeslimKuryePaylasimi"))
    w = new TeslimKuryePaylasimi(baglam.isletmeKodu, baglam.firmaKodu, baglam.bayrak);
  else if (ad == QLatin1String("FirmadakiKuryelerim"))
    w = new FirmadakiKuryelerim(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("KuryeHesabi"))
    w = new KuryeHesabi(baglam.isletmeKodu, baglam.firmaKodu, baglam.kuryeFirmasi);
  else if (ad == QLatin1String("TeslimOrtakKuryeler"))
    w = new TeslimOrtakKuryeler(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("KuryeKayitlari"))
    w = new KuryeKayitlari(baglam.isletmeKodu, baglam.firmaKodu, baglam.bayrak);
  else if (ad == QLatin1String("MesaiIstekleri"))
    w = new MesaiIstekleri(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("DonusumluVardiyaOnayi"))
    w = new DonusumluVardiyaOnayi(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("AracTalepleri"))
    w = new AracTalepleri(baglam.isletmeKodu, baglam.firmaKodu, baglam.bayrak);
  else if (ad == QLatin1String("UrunTalebi"))
    w = new UrunTalebi(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("StokAktar"))
    w = new StokAktar(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("CalisanGorevlendir"))
    w = new CalisanGorevlendir(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("AracAl"))
    w = new AracAl(baglam.isletmeKodu, baglam.firmaKodu);
  else if (ad == QLatin1String("Havuzlari"))
    w = new Havuzlari(baglam.isletmeKodu, baglam.firmaKodu);
  else
    return yerTutucu(ad);
  // Set after construction, so it replaces a name the constructor may have given; `KuryeHesabi`,
  // for example, names itself too. The placeholder returns earlier because `yerTutucu` has already
  // named it.
  w->setObjectName(ad);
  return w;
}

QWidget *katalog(const QString &isletmeKodu, const QString &firmaKodu) {
  auto *w = new Katalog(isletmeKodu, firmaKodu);
  w->setObjectName(QStringLiteral("Katalog"));
  return w;
}

}  // namespace teslim_firma_bolumleri

namespace teslim_firma_bolumleri {

// The two callbacks in `baglam` are passed on with the codes; whatever they capture has to stay
// valid for as long as the search may call them.
QWidget *bolgeArama(const AramaBaglami &baglam) {
  auto *w = new BolgeArama(baglam.isletmeKodu, baglam.isletmeAdi, baglam.kapsam, baglam.sec, baglam.yenile);
  w->setObjectName(QStringLiteral("BolgeArama"));
  return w;
}

QWidget *iletisimHatirlatmalari(const QString &isletmeKodu) {
  // Takes no room while no reminder is open.
  auto *w = new IletisimHatirlatmalari(isletmeKodu);
  w->setObjectName(QStringLiteral("IletisimHatirlatmalari"));
  return w;
}

QWidget *destekIsleri(const QString &isletmeKodu) { return new TeslimFirmaDestekIsleri(isletmeKodu); }

QWidget *kuryeTalebi(const QString &isletmeKodu, const QString &kurumKodu) {
  return new TeslimFirmaKuryeTalebi(isletmeKodu, kurumKodu);
}

// Both screens sit in one plain container, which owns them through its layout, so the caller
// handles a single widget. The zero margins leave the outer spacing to the page, and 16 pixels
// separate the two.
QWidget *tedarik(const QString &isletmeKodu, const QString &isletmeAdi) {
  // The supplier cards over the purchasing screen.
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("TedarikKapsami"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(16);
  y->addWidget(new Tedarikciler(isletmeKodu, isletmeAdi));
  y->addWidget(new SatinAlma(isletmeKodu));
  return w;
}

}  // namespace teslim_firma_bolumleri
