#include "ekranlar/ana_panel.h"

#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/yz_kilit.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_oneriler.h"
#include "ekranlar/ekranlar_arka.h"
#include "ekranlar/kod_kapisi.h"
#include "ekranlar/kosul_onayi.h"
#include "ekranlar/merkez_menusu.h"
#include "havuz/rezerve.h"
#include "isletme_ayar/bolum_ayarlari.h"
#include "kurallar/gecikme.h"
#include "merkez/merkez.h"
#include "merkez/merkezden.h"
#include "ortak/ekip/engel_ve_mazeret.h"
#include "ortak/isletme_panel/isletme_panel_bildirimleri.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi_oturumu.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "ortak/isletme_panel/isletme_panel_uyarilar.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/isletme_kayitlari.h"
#include "veri/isletme_profili.h"
#include "veri/merkez.h"
#include "zemvar/deger.h"
#include "zemvar/kalici_durum.h"
#include "zemvar/oturum.h"

namespace {

int _yenilemeAraligi = 30000;

QLabel *_serit(const QString &ad, ogeler::Rol rol, QWidget *ust) {
  auto *l = new QLabel(ust);
  l->setObjectName(ad);
  l->setWordWrap(true);
  l->setTextFormat(Qt::RichText);
  ogeler::rol(l, rol, QStringLiteral("QLabel{border-radius:8px;padding:8px 12px;margin:6px 12px 0 12px;}"));
  l->hide();
  return l;
}

// The summary page's menu title for a profile kind.
std::optional<QString> _ozetBasligi(const QString &tur) {
  static const QStringList raf = {"market", "toptanci", "uretici", "hirdavat",
                                  "eczane", "su_tup",   "cicekci", "restoran"};
  if (tur.isEmpty()) return std::nullopt;
  if (raf.contains(tur)) return QStringLiteral("Kasa");
  if (tur == QLatin1String("nakliye") || tur == QLatin1String("kiralama") ||
      tur == QLatin1String("kurye_firma"))
    return std::nullopt;
  return QStringLiteral("Bugün");
}

}  // namespace

void Panel::yenilemeAraligiAyarla(int ms) { _yenilemeAraligi = ms; }

Panel::Panel(Isletme isletme, QWidget *ust) : QWidget(ust), isletme_(std::move(isletme)) {
  setObjectName(QStringLiteral("Panel"));
  setFocusPolicy(Qt::StrongFocus);
  sayfalar::yerlesimleriVer();

  // Layout: the left column and the right column; overlays share the cell.
  auto *dis = new QGridLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->setSpacing(0);
  auto *govdeSatiri = new QWidget(this);
  auto *h = new QHBoxLayout(govdeSatiri);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  sol_ = new QWidget(govdeSatiri);
  sol_->setObjectName(QStringLiteral("solSutun"));
  sol_->setFixedWidth(208);
  sol_->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(sol_, ogeler::Rol::sagCizgiliYuzey);
  solYerlesim_ = new QVBoxLayout(sol_);
  solYerlesim_->setContentsMargins(0, 0, 0, 0);
  solYerlesim_->setSpacing(0);
  menuAlti_ = yan_menu::altKisim(eylemler(), sol_);
  solYerlesim_->addWidget(menuAlti_);
  h->addWidget(sol_);

  auto *sag = new QWidget(govdeSatiri);
  auto *s = new QVBoxLayout(sag);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(0);
  // Strips, each drawing nothing when it has nothing to say. The ones of
  // other subsystems are empty placeholders until they are built.
  s->addWidget(new BosKatman(QStringLiteral("SenkronUyarilari"), sag));
  s->addWidget(new EngelSeridi(isletme_.kod, sag));
  merkezdenSeridi_ = new MerkezdenSeridi(
      isletme_.kod, [] { panel::sayfaAc(Sayfa::merkezden); }, sag);
  s->addWidget(merkezdenSeridi_);
  onaySeridi_ = _serit(QStringLiteral("yalnizOnaySeridi"), ogeler::Rol::onayCerceveli, sag);
  izlemeSeridi_ = _serit(QStringLiteral("merkezIzlemeSeridi"), ogeler::Rol::izlemeSeridi, sag);
  saltSeridi_ = _serit(QStringLiteral("saltOkunurSeridi"), ogeler::Rol::saltSeridi, sag);
  s->addWidget(onaySeridi_);
  s->addWidget(izlemeSeridi_);
  s->addWidget(saltSeridi_);
  s->addWidget(new DugmeDuzenSeridi(sag));
  // The notices: a column of their own above the page, one line each, the
  // important first (a device waiting for approval, returns, reservation
  // calls, the assistant's approvals, delays and the operation log, the
  // disk archive's line).
  auto *alan = new BildirimAlani(sag);
  for (const char *yuva : {"cihaz", "iade", "rezervasyon", "asistan", "bildirimler", "disk"})
    alan->yuva(QLatin1String(yuva));
  alan->yuvaDuzeni(QStringLiteral("cihaz"))
      ->addWidget(new IsletmeCihazUyarisi(alan->yuva(QStringLiteral("cihaz"))));
  alan->yuvaDuzeni(QStringLiteral("disk"))
      ->addWidget(new DiskArsiviOturumu(alan->yuva(QStringLiteral("disk"))));
  alan->diz();
  s->addWidget(alan);
  sayfaAlani_ = new QWidget(sag);
  sayfaAlani_->setObjectName(QStringLiteral("sayfaAlani"));
  sayfaIzgarasi_ = new QGridLayout(sayfaAlani_);
  sayfaIzgarasi_->setContentsMargins(0, 0, 0, 0);
  // Over the page, from the bottom: reservation calls, returns, notices;
  // each shows its notices in the area and keeps over the page only what a
  // person opens.
  auto *rezervasyon = new RezervasyonArama(isletme_.kod, sayfaAlani_);
  sayfaIzgarasi_->addWidget(rezervasyon, 0, 0);
  auto *iade = new IadeUyarilari(isletme_.kod, sayfaAlani_);
  sayfaIzgarasi_->addWidget(iade, 0, 0);
  bildirimler_ = new IsletmePanelBildirimleri(isletme_.kod, sayfaAlani_);
  sayfaIzgarasi_->addWidget(bildirimler_, 0, 0);
  iade->alanaBagla(alan, QStringLiteral("iade"));
  rezervasyon->alanaBagla(alan, QStringLiteral("rezervasyon"));
  bildirimler_->alanaBagla(alan, QStringLiteral("bildirimler"));
  s->addWidget(sayfaAlani_, 1);
  h->addWidget(sag, 1);
  dis->addWidget(govdeSatiri, 0, 0);
  // Overlays, bottom to top: the tutorial lies directly above the panel's own content.
  dis->addWidget(new OgreticiKatmani(QStringLiteral("firma"), this), 0, 0);
  // The AI's approval overlay (its list keyed by the arrivals) and the AI lock.
  auto *onayKatmani = new YzOnayKatmani(
      isletme_.kod,
      [kod = isletme_.kod](int gelis, QWidget *ust) -> QWidget * {
        auto *l = new YzOnerileri(kod, &sayfalar::ilanTaslagiVer, ust);
        l->setObjectName(QStringLiteral("onay") + QString::number(gelis));
        return l;
      },
      [] { return panel::panelSayfasi().deger() == Sayfa::asistan; }, [] { panel::sayfaAc(Sayfa::asistan); },
      this);
  connect(&panel::panelSayfasi(), &Gozlenen::degisti, onayKatmani, [onayKatmani] { onayKatmani->ciz(); });
  dis->addWidget(onayKatmani, 0, 0);
  onayKatmani->bildirimAlaniAyarla(alan);
  kilitEkrani_ = new YzKilitEkrani(isletme_.kod, this);
  dis->addWidget(kilitEkrani_, 0, 0);
  dis->addWidget(new IsProfiliSihirbazi(isletme_.kod, this), 0, 0);
  dis->addWidget(new KonumTalepleri(isletme_.kod, this), 0, 0);
  dis->addWidget(new OnemliUyarilar(isletme_.kod, this), 0, 0);
  dis->addWidget(new AcilUyariSeridi(isletme_.kod, this), 0, 0);
  dis->addWidget(new KodKapisi(isletme_.kod, this), 0, 0);

  // F5 rebuilds the page.
  auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WindowShortcut);
  connect(f5, &QShortcut::activated, this, [this] { _sayfayiYenile(); });

  // Opening, in order; nothing is awaited here.
  isletme_ekleri::bolumleriYenile(isletme_.kod);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { _yenile(); });
  connect(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti, this, [this] { _yenile(); });
  connect(&panel::panelSayfasi(), &Gozlenen::degisti, this, [this] { _yenile(); });
  connect(&panel::panelSayfasi(), &Gozlenen::degisti, this, [this] { _aktifGrubuAc(); });
  // However a page is opened (the menu, a web path, a page's button), a page
  // that the open body shows in itself is shown there, the body kept.
  panel::acikSayfaSorusu(
      [ben = QPointer<Panel>(this)](Sayfa s) { return ben && sayfalar::acikGovdedeGoster(ben->govde_, s); });
  // A courier's earnings history is asked for: the history page takes him.
  connect(&kurye_detay::hakedisKuryesi(), &Gozlenen::degisti, this, [] {
    if (kurye_detay::hakedisKuryesi().deger()) panel::sayfaAc(Sayfa::gecmis);
  });
  // A history screen opens a courier's page.
  connect(&gecmis::gecmistenKuryeye(), &GozlenenSayac::degisti, this,
          [] { panel::sayfaAc(Sayfa::kuryeler); });
  _bayraklariAc();
  // Badges from the package streams; their errors leave the badges as they were.
  dagitimAkisi_ = Paketler::dagitim(isletme_.kod);
  dagitimAkisi_->dinle([this](const QList<DagitimPaketi> &l) {
    dagitimSayisi_ = int(l.size());
    _yenile();
  });
  havuzAkisi_ = Paketler::havuz(isletme_.kod);
  havuzAkisi_->dinle([this](const QList<HavuzPaketi> &l) {
    havuzPaketleri_ = l;
    if (bildirimler_) bildirimler_->paketlerAyarla(l);
    _yenile();
  });
  rezerveAkisi_ = Paketler::rezerveler(isletme_.kod);
  rezerveAkisi_->dinle([this](const QList<RezervePaketi> &l) {
    // Each list first gives its due reminders (the memory is program-wide).
    rezerve::rezerveHatirlat(l);
    rezervePaketleri_ = l;
    _yenile();
  });
  _profilOku();
  // A change of the profile (the sections card) is read again here.
  connect(&isletme_panel_sihirbaz::isProfiliSurumu(), &Gozlenen::degisti, this, [this] { _profilOku(); });
  _numaraOku();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(_yenilemeAraligi);
  connect(zamanlayici_, &QTimer::timeout, this, [this] { _yenile(); });
  zamanlayici_->start();
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { _yenile(); });
  connect(&merkez::merkezModu(), &GozlenenMantik::degisti, this, [this] { _yenile(); });
  connect(&merkez::merkezSekmesi(), &Gozlenen::degisti, this, [this] { _yenile(); });
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] {
    // Colours are baked into the menu: rebuild it and the foot.
    menuImzasi_.clear();
    bilesenler::cikarSonraSil(menuAlti_);
    menuAlti_ = yan_menu::altKisim(eylemler(), sol_);
    solYerlesim_->addWidget(menuAlti_);
    menuAlti_->show();
    _yenile();
  });
  _merkezBaslat();
  _kisitOku();
  ciz();
}

Panel::~Panel() {
  if (dagitimAkisi_) dagitimAkisi_->iptal();
  if (havuzAkisi_) havuzAkisi_->iptal();
  if (rezerveAkisi_) rezerveAkisi_->iptal();
}

void Panel::showEvent(QShowEvent *olay) {
  QWidget::showEvent(olay);
  if (!ilkGosterim_) return;
  ilkGosterim_ = false;
  setFocus();
  // After the first frame: the terms check.
  QTimer::singleShot(0, this, [ben = QPointer<Panel>(this)] {
    if (ben) kosul_onayi::kosulOnayiDenetle(ben);
  });
}

bool Panel::merkezde() const { return merkez::merkezModu().deger() && merkez::merkezSahibiMi(); }

bool Panel::yalnizOnay() const {
  return ekranlar_arka::yalnizOnay(cihaz_yetkisi::cihazYetkisi().degerYaDaBos());
}

bool Panel::saltOkunur() const {
  if (yalnizOnay()) return false;
  if (merkezIzliyor_ && !merkezde()) return false;
  return ekranlar_arka::saltOkunur(cihaz_yetkisi::cihazYetkisi().degerYaDaBos());
}

GorunurlukGirdisi Panel::girdi() const {
  GorunurlukGirdisi g;
  g.yolIzinli = [](const QString &y) { return cihaz_yetkisi::yolIzinli(y); };
  g.bolumAcik = [](const QString &b) { return isletme_ekleri::bolumAcik(b); };
  g.gizliYollar = gizliYollar_;
  g.ekYollar = ekYollar_;
  g.kuryeAcik = kuryeAcik_;
  g.posKapali = posKapali_;
  g.merkezKapali = merkezKapali_;
  return g;
}

QList<Sayfa> Panel::gorunurSayfalar() const { return sayfa_gorunurlugu::gorunurSayfalar(girdi()); }

std::optional<yan_menu::Rozet> Panel::_sayi(Sayfa sayfa) const {
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  switch (sayfa) {
    case Sayfa::dagitim:
      if (dagitimSayisi_) return yan_menu::Rozet{*dagitimSayisi_, false};
      return std::nullopt;
    case Sayfa::havuz:
      // Flagged while a ready package without a courier waits past its threshold.
      if (havuzPaketleri_)
        return yan_menu::Rozet{int(havuzPaketleri_->size()),
                               !gecikme::paketGecikmeleri(*havuzPaketleri_, simdi).isEmpty()};
      return std::nullopt;
    case Sayfa::rezerve:
      if (rezervePaketleri_) {
        bool uyari = false;
        for (const auto &p : *rezervePaketleri_)
          if (auto z = p.rezerveZamani(); z && *z <= simdi) uyari = true;
        return yan_menu::Rozet{int(rezervePaketleri_->size()), uyari};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

yan_menu::Eylemler Panel::eylemler() {
  yan_menu::Eylemler e;
  e.sayfaSec = [](Sayfa s) { panel::sayfaAc(s); };
  e.grubuDegistir = [ben = QPointer<Panel>(this)](const QString &g) {
    const QString a = yan_menu::grupAnahtari(g);
    KaliciDurum::yaz(a, !KaliciDurum::oku(a));
    if (ben) ben->_yenile();
  };
  e.merkezeDon = [] { merkez::merkezModu().ayarla(true); };
  e.buBilgisayar = [ben = QPointer<Panel>(this)] {
    if (ben) ben->_buBilgisayar();
  };
  e.yenile = [ben = QPointer<Panel>(this)] {
    if (ben) ben->_sayfayiYenile();
  };
  // A sign-out that fails (a clean-up hook) leaves the user signed in: the
  // panel says why.
  e.cikis = [ben = QPointer<Panel>(this)] { bilesenler::arkada(Oturum::cikis(), ben); };
  return e;
}

void Panel::_yenile() {
  if (cizimBekliyor_) return;
  cizimBekliyor_ = true;
  QTimer::singleShot(0, this, [this] {
    cizimBekliyor_ = false;
    ciz();
  });
}

void Panel::_sayfayiYenile() {
  if (merkez::merkezModu().deger()) merkez::merkezOku(true);
  ++yenilemeSayaci_;
  _yenile();
}

void Panel::_aktifGrubuAc() {
  if (!bayrakDeposuAcik_) return;
  const QString yol = panel::webYolu(panel::panelSayfasi().deger());
  for (const auto &g : panel::menuGruplari()) {
    const QString a = yan_menu::grupAnahtari(g.anahtar);
    if (g.yollar.contains(yol) && KaliciDurum::oku(a)) KaliciDurum::yaz(a, false);
  }
  _yenile();
}

QCoro::Task<> Panel::_bayraklariAc() {
  QPointer<Panel> ben(this);
  try {
    co_await KaliciDurum::baslat();
  } catch (...) {
    // The flags read as off until the store opens; the panel works on.
    co_return;
  }
  if (!ben) co_return;
  bayrakDeposuAcik_ = true;
  _aktifGrubuAc();
}

QCoro::Task<> Panel::_profilOku() {
  QPointer<Panel> ben(this);
  const QString kod = isletme_.kod;
  const int istek = ++profilIstegi_;
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod);
  } catch (...) {
    // Every read of the panel keeps its last value on failure.
    co_return;
  }
  // An answer to an older read is dropped.
  if (!ben || istek != ben->profilIstegi_) co_return;
  if (!p) {
    // An answer that is no map restores the default delay thresholds.
    gecikme::gecikmeEsikleriniAyarla(Json());
    co_return;
  }
  gecikme::gecikmeEsikleriniAyarla(ekranlar_arka::gecikmeAyari(p->ham));
  gizliYollar_ = p->gizli;
  ekYollar_ = p->ekler;
  kuryeAcik_ = p->kuryeAcik;
  QMap<QString, QString> adlar;
  if (auto b = _ozetBasligi(p->profil)) adlar.insert(QStringLiteral("/panel"), *b);
  for (auto it = p->adlar.cbegin(); it != p->adlar.cend(); ++it) adlar.insert(it.key(), it.value());
  yolAdlari_ = adlar;
  posKapali_ = sayfa_gorunurlugu::posKapaliYollar(p->baglantiDurumu);
  _yenile();
}

QCoro::Task<> Panel::_numaraOku() {
  QPointer<Panel> ben(this);
  const QString kod = isletme_.kod;
  Json c;
  try {
    QStringList kodlar;
    kodlar << kod;
    c = co_await isletme_numaralari::oku(std::move(kodlar));
  } catch (...) {
    // The number stays unknown ("-"); the panel's reads keep their last value.
    co_return;
  }
  if (!ben) co_return;
  if (c.is_object() && c.contains(json::ss(kod)) && !c[json::ss(kod)].is_null())
    firmaNo_ = deger::metinHali(c[json::ss(kod)]);
  else
    firmaNo_.reset();
  _yenile();
}

QCoro::Task<> Panel::_merkezBaslat() {
  QPointer<Panel> ben(this);
  const QString kod = isletme_.kod;
  Json durum;
  try {
    durum = co_await merkez::merkezOku();
  } catch (...) {
    // Every read of the panel keeps its last value on failure.
    co_return;
  }
  if (!ben) co_return;
  if (!merkez::merkezSahibiMi(durum)) {
    merkez::girisSecimiAyarla(std::nullopt);
    co_return;
  }
  if (merkez::merkezIlkAcilis()) merkez::merkezModu().ayarla(true);
  bool izliyor = false;
  try {
    izliyor = co_await ekranlar_arka::merkezIzliyorMu(kod);
  } catch (...) {
    // The panel's reads keep their last value: not watched.
    co_return;
  }
  if (!ben) co_return;
  merkezIzliyor_ = izliyor;
  _yenile();
}

QCoro::Task<> Panel::_kisitOku() {
  QPointer<Panel> ben(this);
  const QString kod = isletme_.kod;
  std::optional<merkez::Kisit> k;
  try {
    k = co_await merkez::kisitOku(kod);
  } catch (...) {
    // A failed restriction read closes nothing.
    co_return;
  }
  if (!ben || !k) co_return;
  merkezKapali_ = k->kapali;
  _yenile();
}

QCoro::Task<> Panel::_buBilgisayar() {
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("buBilgisayarDiyalogu"));
  d->setWindowTitle(QStringLiteral("Bu bilgisayar"));
  auto *l = new QVBoxLayout(d);
  auto *kaydirma = new QScrollArea(d);
  kaydirma->setWidgetResizable(true);
  kaydirma->setFixedWidth(560);
  auto *ic = new QWidget;
  auto *il = new QVBoxLayout(ic);
  il->addWidget(new tema::TemaSecici(ic));
  il->addSpacing(12);
  il->addWidget(new BildirimSesleriKutusu(ic));
  il->addStretch();
  kaydirma->setWidget(ic);
  l->addWidget(kaydirma);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), d);
  kapat->setObjectName(QStringLiteral("kapat"));
  QObject::connect(kapat, &QPushButton::clicked, d, &QDialog::accept);
  l->addWidget(kapat, 0, Qt::AlignRight);
  co_await bilesenler::diyalogBekle(d);
}

void Panel::ciz() {
  ++cizimSayisi_;
  const bool hq = merkezde();
  const GorunurlukGirdisi g = girdi();
  const QList<Sayfa> gorunurler = sayfa_gorunurlugu::gorunurSayfalar(g);
  const Sayfa gecerli = panel::panelSayfasi().deger();

  // 1. Redirect rules, applied after this frame.
  if (auto hedef = sayfa_gorunurlugu::yonlendirme(gecerli, gorunurler, g))
    QTimer::singleShot(0, this, [h = *hedef] { panel::sayfaAc(h); });

  // 2. The left column. The menu is rebuilt when what it shows changed (the
  // periodic reads mostly bring the same counts); its scroll position stays.
  yan_menu::Girdi m;
  QString menuImza;
  if (!hq) {
    m.isletme = isletme_;
    m.firmaNo = firmaNo_;
    m.merkezSahibi = merkez::merkezSahibiMi();
    m.gorunurler = gorunurler;
    m.gecerli = gecerli;
    m.yolAdlari = yolAdlari_;
    m.sayi = [this](Sayfa s) { return _sayi(s); };
    m.kapali = [this](const QString &a) {
      return bayrakDeposuAcik_ && KaliciDurum::oku(yan_menu::grupAnahtari(a));
    };
    m.izinler =
        sayfa_gorunurlugu::izinlerGorunur(merkez::merkezAcik(), merkezIzliyor_, cihaz_yetkisi::mudurHesabi());
    m.hesabim = sayfa_gorunurlugu::hesabimGorunur(cihaz_yetkisi::mudurHesabi());
    menuImza = yan_menu::imza(m);
  }
  if (!hq && menu_ && !qobject_cast<MerkezMenusu *>(menu_) && menuImza == menuImzasi_) {
    if (kilitEkrani_) kilitEkrani_->ciz();
    _seritlerVeGovde(hq, gecerli);
    return;
  }
  menuImzasi_ = menuImza;
  int kaydirma = 0;
  if (menu_)
    if (auto *k = menu_->findChild<QScrollArea *>()) kaydirma = k->verticalScrollBar()->value();
  // The assistant's switch outlives the menu's rebuilds while its entry is shown.
  if (asistanAnahtari_) {
    asistanAnahtari_->setParent(this);
    asistanAnahtari_->hide();
  }
  bilesenler::cikarSonraSil(menu_);
  QWidget *yeniMenu = nullptr;
  if (hq) {
    yeniMenu = new MerkezMenusu(sol_);
  } else {
    yeniMenu = yan_menu::sayfaMenusu(m, eylemler(), sol_);
  }
  menu_ = yeniMenu;
  solYerlesim_->insertWidget(0, yeniMenu, 1);
  yeniMenu->show();
  if (auto *giris =
          yeniMenu->findChild<QWidget *>(QStringLiteral("menu:") + panel::webYolu(Sayfa::asistan))) {
    if (!asistanAnahtari_) asistanAnahtari_ = new AsistanAnahtari(isletme_.kod, giris);
    asistanAnahtari_->setParent(giris);
  } else if (asistanAnahtari_) {
    bilesenler::cikarSonraSil(asistanAnahtari_);
  }
  if (kilitEkrani_) kilitEkrani_->ciz();
  if (auto *k = yeniMenu->findChild<QScrollArea *>(); k && kaydirma > 0) {
    QPointer<QScrollArea> kp(k);
    QTimer::singleShot(0, k, [kp, kaydirma] {
      if (kp) kp->verticalScrollBar()->setValue(kaydirma);
    });
  }
  _seritlerVeGovde(hq, gecerli);
}

// Steps 3 and 4 of the drawing: the strips and the page body.
void Panel::_seritlerVeGovde(bool hq, Sayfa gecerli) {
  // 3. Strips.
  const QString cihazAdi = ekranlar_arka::cihazAdi(cihaz_yetkisi::cihazYetkisi().degerYaDaBos());
  QString ek;
  if (!cihazAdi.isEmpty()) ek = QStringLiteral(" (") + cihazAdi + QStringLiteral(")");
  merkezdenSeridi_->bastir(hq);
  const bool onay = yalnizOnay();
  onaySeridi_->setText(
      (QStringLiteral("✅ Bu cihaz yalnız onay verir") + ek +
       QStringLiteral(": her şeye bakabilir; yalnız sipariş, öneri ve istek onay / ret düğmeleri çalışır."))
          .toHtmlEscaped());
  onaySeridi_->setVisible(onay);
  izlemeSeridi_->setText(
      QStringLiteral("👁 Merkez görünümü: <b>") + isletme_.ad.toHtmlEscaped() +
      QStringLiteral(
          "</b> bayisini izliyorsunuz. Bu işletmenin kendi sahibi var; işlemleri o ve müdürleri yapar."));
  izlemeSeridi_->setVisible(merkezIzliyor_ && !hq && !onay);
  const bool salt = saltOkunur();
  saltSeridi_->setText(
      (QStringLiteral("👁 Bu cihaz salt okunur") + ek +
       QStringLiteral(": kayıtlara bakabilirsiniz, değişiklik yapılamaz. Yetkiyi ana cihaz verir."))
          .toHtmlEscaped());
  saltSeridi_->setVisible(salt);

  // 4. The page body, built anew only when its key changes.
  int sarma = 0;  // 0 unwrapped, 1 approvals allowed, 2 read-only
  if (onay)
    sarma = 1;
  else if ((merkezIzliyor_ && !hq) || salt)
    sarma = 2;
  const QString anahtar =
      (hq ? QStringLiteral("merkez-") + merkez::merkezSekmesi().deger() + QStringLiteral("-") +
                QString::number(yenilemeSayaci_)
          : metinBicimi(gecerli) + QStringLiteral("-") + QString::number(yenilemeSayaci_)) +
      QStringLiteral("|") + QString::number(sarma);
  if (anahtar != govdeAnahtari_ || !govde_) {
    bilesenler::cikarSonraSil(govde_);
    QWidget *icerik =
        hq ? static_cast<QWidget *>(new MerkezSayfasi(merkez::merkezSekmesi().deger(), isletme_))
           : sayfalar::sayfaGovdesi(gecerli, isletme_);
    if (hq) icerik->setObjectName(QStringLiteral("merkez-") + merkez::merkezSekmesi().deger());
    QWidget *yeni = icerik;
    if (sarma == 1)
      yeni = new SaltOkunurAlan(icerik, true);
    else if (sarma == 2)
      yeni = new SaltOkunurAlan(icerik, false);
    yeni->setParent(sayfaAlani_);
    sayfaIzgarasi_->addWidget(yeni, 0, 0);
    yeni->lower();
    yeni->show();
    govde_ = yeni;
    govdeAnahtari_ = anahtar;
  }
}
