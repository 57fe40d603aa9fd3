/*
 * Turns a `Sayfa` value into the widget that shows it and connects pages that would otherwise need
 * to know each other. `sayfaGovdesi` is the central choice; it also installs the map's address
 * lookup before it builds anything. `yerlesimleriVer` fills the shared builder table of
 * `merkez_yerlesimi`, so that layer can embed widgets from here through plain functions. The small
 * jump functions at the end store what the target page needs in a shared value and then open that
 * page, and `sayfaGovdesi` hands them to pages as callbacks.
 */
#include "sayfalar/sayfa_govdesi.h"

#include "asistan/asistan_sayfasi.h"
#include "ekip/calisanlar_sayfasi.h"
#include "ekip/ilan_sayfasi.h"
#include "firmalar/firmalar_sayfasi.h"
#include "havuz/dagitim_sayfasi.h"
#include "havuz/havuz_sayfasi.h"
#include "havuz/rezerve_sayfasi.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "isletme_ayar/isletme_ayar_merkez.h"
#include "isletme_ayar/isletme_ayar_para_bakiye.h"
#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"
#include "isletme_ayar/isletme_ayar_verilerimi_indir.h"
#include "kiralama/araclar_sayfasi.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/makineler_sayfasi.h"
#include "kuryeler/kuryeler_sayfasi.h"
#include "masalar/masalar_sayfasi.h"
#include "merkez/merkez_yerlesimi.h"
#include "merkez/merkezden.h"
#include "mesai_plani/mesai_plani_gruplu.h"
#include "muhasebe/gun_sonu.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "oneri/konum.h"
#include "ortak/harita/paket_rotalari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "raporlar/gecmis.h"
#include "raporlar/hareketler_sayfasi.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_sayfasi.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/hesabim.h"
#include "sayfalar/izinler.h"
#include "sayfalar/mutfak.h"
#include "sayfalar/ozet.h"
#include "sayfalar/paket_ilanlari/paket_ilanlari_sayfasi.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "sayfalar/whatsapp.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "siparis/siparis_restoran_kasa.h"
#include "siparis/siparisler.h"
#include "site/site_sayfasi.h"
#include "stok/stok_sayfasi.h"
#include "urunler/urunler_sayfasi.h"

namespace sayfalar {

// The key joins the page name and the business code, so the same page of two businesses gets two
// keys. `sayfaGovdesi` uses it as the object name.
QString sayfaAnahtari(Sayfa sayfa, const Isletme &isletme) {
  // The account page has no key of its own.
  if (sayfa == Sayfa::hesabim) return QStringLiteral("hesabim");
  return sayfaAdi(sayfa) + isletme.kod;
}

namespace {
// The maps find addresses through the routing and geocoding service (its
// pacing, caches and blocks); given once, before the first page that draws one.
QCoro::Task<std::optional<KonumNoktasi>> haritaAdresi(QString adres, std::optional<KonumNoktasi> yakin) {
  // The map and the `konum` service have separate point types, so the hint is converted on the way
  // in and the result on the way out. A missing hint stays missing, and an address that is not
  // found gives an empty result.
  std::optional<Konum> yakinKonum;
  if (yakin) yakinKonum = Konum{yakin->lat, yakin->lng};
  const std::optional<Konum> k = co_await konum::adresiKoordinataCevir(std::move(adres), yakinKonum);
  if (!k) co_return std::nullopt;
  co_return KonumNoktasi{k->lat, k->lng};
}
void haritaAdresleriniBagla() {
  // A function-local static is initialised once, so the lambda runs on the first call only and
  // later calls cost next to nothing.
  static const bool bagli = [] {
    harita::adresCeviriciAyarla(&haritaAdresi);
    return true;
  }();
  (void)bagli;
}

// The call centre's order entry: an order of type "dis" in a window of its
// own, prefilled from the caller, over the business's products read first.
QCoro::Task<merkez_yerlesimi::SiparisKurucu> cagriSiparisGirisi(QString kod) {
  QCoro::Task<QList<siparis_girisi::GirisUrunu>> is = siparis_girisi::girisUrunleri(kod);
  const QList<siparis_girisi::GirisUrunu> urunler = co_await std::move(is);
  // The products are captured by value, so every window opened through this builder starts from
  // the list read above and stays independent of this coroutine's frame. Products changed later
  // appear only after a new read.
  co_return merkez_yerlesimi::SiparisKurucu([urunler](merkez_yerlesimi::CagriSiparisi c) -> QWidget * {
    SiparisGirisiGirdisi g;
    g.kod = c.kod;
    g.ad = c.ad;
    g.urunler = urunler;
    g.tamPencere = true;
    g.ilkSecim = SiparisGirisiGirdisi::IlkSecim{{}, std::nullopt, false, QStringLiteral("dis")};
    g.onDoldurma = SiparisGirisiGirdisi::OnDoldurma{c.musteri, c.tel};
    g.kaydedildi = c.kaydedildi;
    // No parent is passed, so whoever calls the builder has to take ownership of the window.
    return new SiparisGirisi(std::move(g));
  });
}
}  // namespace

// Exactly one branch builds the widget, and a page without a branch falls through to a titled
// `YerTutucuSayfa`, so the result is never null. A new `Sayfa` value needs its own branch here to
// show more than its title.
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
    // The plan page gets its ways out as function addresses. They are free functions that hold no
    // pointer to a page, so they stay valid however long the page lives.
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
    w = PerformansSayfasi::firma(isletme, &kuryeyeGit, &calisanlaraGit, ust);
  else if (sayfa == Sayfa::asistan)
    w = new AsistanSayfasi(isletme, ust, &ilanTaslagiVer);
  else if (sayfa == Sayfa::site)
    w = new SiteSayfasi(isletme.kod, ust);
  else
    w = new YerTutucuSayfa(baslik(sayfa), ust);
  // The name is set after construction and so replaces any object name that the page gave itself.
  w->setObjectName(sayfaAnahtari(sayfa, isletme));
  return w;
}

// Tries to show the orders page inside a body that is already open. True means the register has
// been switched and nothing more is needed; false means nothing was changed here and the caller
// has to open the page in the usual way.
bool acikGovdedeGoster(QWidget *govde, Sayfa sayfa) {
  if (!govde || sayfa != Sayfa::siparisler || !siparisler::restoranKasasinaDevret()) return false;
  // The search covers all descendants, because the register sits inside the content of another
  // page, as in `OzetSayfasi`, and not directly under the body.
  auto *kasa = govde->findChild<RestoranKasa *>();
  // `isVisible` is also false when a parent is hidden, so a register in a body kept in the
  // background does not count; switching its tab would show the user nothing.
  if (!kasa || !kasa->isVisible()) return false;
  // The tab is chosen through a shared value, so this function needs no access to the register's
  // inner widgets.
  siparis_restoran_kasa::kasaSekmesi().ayarla(QStringLiteral("acik"));
  return true;
}

// The table must be filled before the centre layout asks for one of these widgets. Running this
// again only assigns the same builders once more.
void yerlesimleriVer() {
  merkez_yerlesimi::Yapicilar &m = merkez_yerlesimi::yapicilar();
  // This is the widget of the products page, but with `true` where `sayfaGovdesi` passes `false`.
  m.menu = [](const QString &kod, QWidget *ust) -> QWidget * { return new UrunlerSayfasi(kod, true, ust); };
  m.cokSatanlar = [](const QString &kod, QWidget *ust) -> QWidget * {
    return new CokSatanlar(kod, true, ust);
  };
  m.gunSonu = [](const QString &kod, const QString &ad, QWidget *ust) -> QWidget * {
    return new GunSonu(kod, ad, true, ust);
  };
  m.kullanicilar = [](const QString &kod, QWidget *ust) -> QWidget * {
    return new IsletmeKullanicilari(kod, true, ust);
  };
  m.profiller = [](const QString &kod, QWidget *ust) -> QWidget * {
    return new IsletmeProfilleriKutusu(kod, true, ust);
  };
  m.verileriIndir = [](const QString &kod, const QString &ad, QWidget *ust) -> QWidget * {
    return new VerilerimiIndirKutusu(kod, ad, ust);
  };
  m.bakiye = [](const QString &kod, merkez_yerlesimi::Bakiye b, QWidget *ust) -> QWidget * {
    // The fields are carried over one by one because the layout's `Bakiye` and the box's `Ayar`
    // are separate types; a field added to one must be added here too.
    BakiyeKutusu::Ayar a;
    a.donus = b.donus;
    a.baslik = b.baslik;
    a.basariMetni = b.basariMetni;
    a.sonra = std::move(b.sonra);
    return new BakiyeKutusu(kod, std::move(a), ust);
  };
  m.tekSubeyeDon = &isletme_ayar_merkez::tekSubeyeDonOnayli;
  m.csvKaydet = &stok_muhasebe_ek::csvKaydet;
  // Unlike the widget builders above, this entry is a coroutine: its caller waits for the products
  // and then receives the function that makes the window.
  m.siparisGirisi = &cagriSiparisGirisi;
  m.siparisPenceresi = &siparisler::siparisPenceresi;
}

void calisanlaraGit() { panel::sayfaAc(Sayfa::calisanlar); }

void ilanTaslagiVer(const IlanTaslagi &taslak) {
  // The draft is stored before the page opens, so it is already in place when the page is built.
  ilan::ilanTaslagi().ayarla(taslak);
  panel::sayfaAc(Sayfa::ilan);
}

void kuryeyeGit(const QString &tur, const QString &tel) {
  // The selection is set before the jump for the same reason. Mind the order: the function takes
  // `tur` first, while `SeciliKurye` wants `tel` before `tur`.
  kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, tur});
  panel::sayfaAc(Sayfa::kuryeler);
}

}  // namespace sayfalar
