#include "sayfalar/sayfa_govdesi.h"

#include "asistan/asistan_sayfasi.h"
#include "firmalar/firmalar_sayfasi.h"
#include "kiralama/araclar_sayfasi.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/makineler_sayfasi.h"
#include "masalar/masalar_sayfasi.h"
#include "mesai_plani/mesai_plani_gruplu.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "oneri/konum.h"
#include "ortak/harita/paket_rotalari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/calisanlar/calisanlar_sayfasi.h"
#include "sayfalar/dagitim/dagitim_sayfasi.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/hareketler/hareketler_sayfasi.h"
#include "sayfalar/havuz/havuz_sayfasi.h"
#include "sayfalar/hesabim.h"
#include "sayfalar/ilan/ilan_sayfasi.h"
#include "sayfalar/izinler.h"
#include "sayfalar/kuryeler/kuryeler_sayfasi.h"
#include "sayfalar/merkez/merkezden.h"
#include "sayfalar/mutfak.h"
#include "sayfalar/ozet.h"
#include "sayfalar/paket_ilanlari/paket_ilanlari_sayfasi.h"
#include "sayfalar/performans/performans_sayfasi.h"
#include "sayfalar/rezerve/rezerve_sayfasi.h"
#include "sayfalar/site/site_sayfasi.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "sayfalar/whatsapp.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_restoran_kasa.h"
#include "siparis/siparisler.h"
#include "stok/stok_sayfasi.h"
#include "urunler/urunler_sayfasi.h"

namespace sayfalar {

QString sayfaAnahtari(Sayfa sayfa, const Isletme &isletme) {
  // The account page has no key of its own.
  if (sayfa == Sayfa::hesabim) return QStringLiteral("hesabim");
  return sayfaAdi(sayfa) + isletme.kod;
}

namespace {
// The maps find addresses through the routing and geocoding service (its
// pacing, caches and blocks); given once, before the first page that draws one.
QCoro::Task<std::optional<KonumNoktasi>> haritaAdresi(QString adres, std::optional<KonumNoktasi> yakin) {
  std::optional<Konum> yakinKonum;
  if (yakin) yakinKonum = Konum{yakin->lat, yakin->lng};
  const std::optional<Konum> k = co_await konum::adresiKoordinataCevir(std::move(adres), yakinKonum);
  if (!k) co_return std::nullopt;
  co_return KonumNoktasi{k->lat, k->lng};
}
void haritaAdresleriniBagla() {
  static const bool bagli = [] {
    harita::adresCeviriciAyarla(&haritaAdresi);
    return true;
  }();
  (void)bagli;
}
}  // namespace

QWidget *sayfaGovdesi(Sayfa sayfa, const Isletme &isletme, QWidget *ust) {
  haritaAdresleriniBagla();
  QWidget *w = nullptr;
  if (sayfa == Sayfa::hesabim)
    w = new HesabimSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::ayarlar)
    w = new AyarlarSayfasi(isletme, ust);
  else if (sayfa == Sayfa::izinler)
    w = new IzinlerSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::mutfak)
    w = new MutfakSayfasi(isletme, ust);
  else if (sayfa == Sayfa::whatsapp)
    w = new WhatsappSayfasi(isletme, ust);
  else if (sayfa == Sayfa::siparisler) {
    SiparislerSayfasi::Secenekler s;
    s.kod = isletme.kod;
    s.ad = isletme.ad;
    w = new SiparislerSayfasi(s, ust);
  } else if (sayfa == Sayfa::ozet)
    w = new OzetSayfasi(isletme, ust);
  else if (sayfa == Sayfa::masalar)
    w = new MasalarSayfasi(isletme.kod, false, {}, ust);
  else if (sayfa == Sayfa::urunler)
    w = new UrunlerSayfasi(isletme.kod, false, ust);
  else if (sayfa == Sayfa::dagitim)
    w = new DagitimSayfasi(isletme, ust);
  else if (sayfa == Sayfa::hareketler)
    w = new HareketlerSayfasi(isletme, ust);
  else if (sayfa == Sayfa::havuz)
    w = new HavuzSayfasi(isletme, ust);
  else if (sayfa == Sayfa::rezerve)
    w = new RezerveSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::paketIlanlari)
    w = new PaketIlanlariSayfasi(isletme, ust);
  else if (sayfa == Sayfa::kuryeler)
    w = new KuryelerBolumu(isletme, ust);
  else if (sayfa == Sayfa::ilan)
    w = new IlanSayfasi(isletme, ust);
  else if (sayfa == Sayfa::stok)
    w = new StokSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::mesaiPlani) {
    MesaiPlaniGruplu::Eylemler e;
    e.kuryeyeGit = &kuryeyeGit;
    e.ilanVer = &ilanTaslagiVer;
    e.calisanlaraGit = &calisanlaraGit;
    w = new MesaiPlaniGruplu(isletme.kod, e, ust);
  } else if (sayfa == Sayfa::havuzlar)
    w = new HavuzlarSayfasi(isletme, ust);
  else if (sayfa == Sayfa::calisanlar)
    w = new CalisanlarSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::gecmis)
    w = new GecmisSayfasi(isletme, ust);
  else if (sayfa == Sayfa::firmalar)
    w = new FirmalarSayfasi(isletme, ust);
  else if (sayfa == Sayfa::merkezden)
    w = new MerkezdenSayfasi(isletme.kod, ust);
  else if (sayfa == Sayfa::muhasebe)
    w = new MuhasebeSayfasi(isletme.kod, isletme.ad, ust);
  else if (sayfa == Sayfa::kiralama)
    w = new KiralamaSayfasi(isletme, ust);
  else if (sayfa == Sayfa::makineler)
    w = new MakinelerSayfasi(isletme, ust);
  else if (sayfa == Sayfa::araclar)
    w = new AraclarSayfasi(isletme, ust);
  else if (sayfa == Sayfa::performans)
    w = PerformansSayfasi::firma(isletme, &calisanlaraGit, ust);
  else if (sayfa == Sayfa::asistan)
    w = new AsistanSayfasi(isletme, ust, &ilanTaslagiVer);
  else if (sayfa == Sayfa::site)
    w = new SiteSayfasi(isletme.kod, ust);
  else
    w = new YerTutucuSayfa(baslik(sayfa), ust);
  w->setObjectName(sayfaAnahtari(sayfa, isletme));
  return w;
}

bool acikGovdedeGoster(QWidget *govde, Sayfa sayfa) {
  if (!govde || sayfa != Sayfa::siparisler || !siparisler::restoranKasasinaDevret()) return false;
  auto *kasa = govde->findChild<RestoranKasa *>();
  if (!kasa || !kasa->isVisible()) return false;
  siparis_restoran_kasa::kasaSekmesi().ayarla(QStringLiteral("acik"));
  return true;
}

void calisanlaraGit() { panel::sayfaAc(Sayfa::calisanlar); }

void ilanTaslagiVer(const IlanTaslagi &taslak) {
  ilan::ilanTaslagi().ayarla(taslak);
  panel::sayfaAc(Sayfa::ilan);
}

void kuryeyeGit(const QString &tur, const QString &tel) {
  kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, tur});
  panel::sayfaAc(Sayfa::kuryeler);
}

}  // namespace sayfalar
