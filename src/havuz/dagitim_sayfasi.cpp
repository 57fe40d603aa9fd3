/*
 * Shows the packages out for delivery in one card per courier, rebuilding the page body on each
 * change. Two streams feed it, packages and couriers; each stores its list and calls
 * teslimleriGuncelle, which compares the package list with the previous one, counts what has
 * vanished as delivered, and ends in ciz. Selecting a courier, switching the map and the arrival
 * of the centre go straight to ciz. The two package actions are coroutines under a lock per
 * package id; they leave the package list alone, so a row moves or goes when a stream brings new
 * data.
 */
#include "havuz/dagitim_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "havuz/dagitim_haritasi.h"
#include "havuz/paket_haritasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema.h"
#include "veri/firma.h"
#include "zemvar/deger.h"
#include "zemvar/kalici_durum.h"

namespace {

// The key of the saved open or closed state of the map: the constructor reads it and
// haritaDegistir writes it, so a new name would lose the saved choice.
const QString haritaBayragi = QStringLiteral("dagitimHaritasi");

// Out means on shift and in state "dagitim" or "donus". A phone that is not in the list counts as
// not out.
bool disarida(const QList<Kurye> &kuryeler, const QString &tel) {
  for (const auto &k : kuryeler)
    if (k.tel == tel) return k.mesaide && (k.durum() == u"dagitim" || k.durum() == u"donus");
  return false;
}

// The fallback comes from the caller because the texts differ: "yok" in rows and questions,
// "Adisyonsuz" in the suggested order.
QString adisyonYazi(const DagitimPaketi &p, const QString &bosken) {
  const QString a = havuz::str(p.ham(), "adisyonNo");
  return a.isEmpty() ? bosken : a;
}

// The operations, made outside the coroutines that run them (GCC 12 breaks
// lambdas made inside a coroutine body).
std::function<QCoro::Task<>()> geriAlIsi(QString kod, QString id, KuryeReferansi k) {
  // The captures are copies, so the returned function can be run after the arguments of this call
  // are gone.
  return [kod, id, k]() { return Paketler::geriAl(kod, id, k); };
}
std::function<QCoro::Task<>()> teslimIsi(QString kod, QString id, KuryeReferansi k) {
  return [kod, id, k]() { return Paketler::teslimEt(kod, id, k); };
}

}  // namespace

DagitimSayfasi::DagitimSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), kod_(isletme.kod) {
  // Read before the first ciz below, which already needs the saved state.
  haritaAcik_ = KaliciDurum::oku(haritaBayragi);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget;
  kaydirma->setWidget(icerik);
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(8);
  haritaDugmesi_ = new QPushButton;
  connect(haritaDugmesi_, &QPushButton::clicked, this, &DagitimSayfasi::haritaDegistir);
  d->addWidget(haritaDugmesi_, 0, Qt::AlignHCenter);
  harita_ = new DagitimHaritasi;
  harita_->kuryeSecinceAyarla([this](const QString &tel) {
    // A second tap on the selected courier clears the selection. Unlike listedenSec, this leaves
    // haritaAcik_ as it is.
    secili_ = (secili_ == tel) ? std::nullopt : std::optional<QString>(tel);
    ciz();
  });
  d->addWidget(harita_);
  govde_ = new QVBoxLayout;
  d->addLayout(govde_);
  d->addStretch(1);

  // Either stream may answer first; until the packages arrive, paketler_ stays empty and a courier
  // list leads to a redraw without any comparison.
  paketAkisi_ = Paketler::dagitim(kod_);
  paketAkisi_->dinle(
      [this](const QList<DagitimPaketi> &l) {
        paketler_ = l;
        teslimleriGuncelle();
      },
      [](std::exception_ptr) {
        // the page keeps the last list it received
      });
  kuryeAkisi_ = Kuryeler::dinle(kod_);
  kuryeAkisi_->dinle(
      [this](const QList<Kurye> &l) {
        kuryeler_ = l;
        // A courier update alone can change the deliveries: once he is no longer out, his
        // delivered list is dropped.
        teslimleriGuncelle();
      },
      [](std::exception_ptr) {
        // the page keeps the last list it received
      });
  // The page is passed as a parameter, not captured: a coroutine keeps its parameters in its own
  // frame, while captures would die with this temporary lambda, before the awaited answer arrives.
  [](QPointer<DagitimSayfasi> ben) -> QCoro::Task<> {
    if (ben) co_await ben->merkezOku();
  }(this);
  ciz();
}

DagitimSayfasi::~DagitimSayfasi() = default;

QCoro::Task<> DagitimSayfasi::merkezOku() {
  QPointer<DagitimSayfasi> ben(this);
  std::optional<Konum> m;
  try {
    m = co_await Firma::merkez(kod_);
  } catch (...) {
    // no centre: the page and the map work without it
    co_return;
  }
  // The page may have been closed during the wait, so ben is tested before merkez_ is touched.
  if (!ben || !m) co_return;
  merkez_ = KonumNoktasi{m->lat, m->lng};
  ciz();
}

// Carries the delivered lists from one package list to the next. If onceki holds A and B, simdiki
// holds B, and the courier of A is out, A is appended to his list. Packages in geriAlinanlar went
// back to the pool and are not counted.
DagitimSayfasi::Teslimler DagitimSayfasi::teslimleriHesapla(const Teslimler &eski,
                                                            const QList<DagitimPaketi> &onceki,
                                                            const QList<DagitimPaketi> &simdiki,
                                                            const QList<Kurye> &kuryeler,
                                                            const QSet<QString> &geriAlinanlar) {
  QSet<QString> idler;
  // Packages are matched by pool id alone, so one that stays in the list under another courier
  // does not count as gone.
  for (const auto &p : simdiki) idler.insert(p.havuzId);
  QList<DagitimPaketi> ayrilan;
  for (const auto &p : onceki)
    if (!idler.contains(p.havuzId) && !geriAlinanlar.contains(p.havuzId)) ayrilan.append(p);
  Teslimler yeni;
  // The list of a courier who is no longer out is not carried over, so his next trip starts from
  // an empty one.
  for (const auto &[tel, liste] : eski)
    if (disarida(kuryeler, tel)) yeni.append({tel, liste});
  for (const auto &p : ayrilan) {
    const QString tel = p.kuryeTel();
    // A package that vanishes while its courier is not out is counted for nobody.
    if (!disarida(kuryeler, tel)) continue;
    auto it = std::find_if(yeni.begin(), yeni.end(), [&](const auto &e) { return e.first == tel; });
    if (it == yeni.end()) {
      yeni.append({tel, {}});
      // The append may move the elements and end the old iterator, so it is taken again from the
      // end.
      it = yeni.end() - 1;
    }
    // The list is rebuilt without this id before the package goes to its end, so one that returned
    // and left again stands there once.
    QList<DagitimPaketi> l;
    for (const auto &q : it->second)
      if (q.havuzId != p.havuzId) l.append(q);
    l.append(p);
    it->second = l;
  }
  return yeni;
}

void DagitimSayfasi::teslimleriGuncelle() {
  if (!paketler_) {
    ciz();
    return;
  }
  // The comparison has to run before onceki_ is overwritten, or no package would ever appear to
  // have left. After a courier update both lists are the same, so this step can drop deliveries
  // but add none.
  teslimler_ = teslimleriHesapla(teslimler_, onceki_, *paketler_, kuryeler_, geriAlinanlar_);
  onceki_ = *paketler_;
  ciz();
}

// Groups stand in order of first appearance among the active packages; couriers who have just
// delivered ones follow. Active packages of couriers X, Y, X and a delivery of Z give the groups
// X, Y, Z.
QList<DagitimSayfasi::Grup> DagitimSayfasi::gruplariHesapla(const QList<DagitimPaketi> &paketler,
                                                            const Teslimler &teslimler,
                                                            const QList<Kurye> &kuryeler) {
  QList<Grup> gruplar;
  // The pointer is good until the next append to gruplar, which may move the elements. That is why
  // both loops look the group up anew and take last() after adding one.
  const auto bul = [&gruplar](const QString &tel) -> Grup * {
    for (auto &g : gruplar)
      if (g.tel == tel) return &g;
    return nullptr;
  };
  for (const auto &p : paketler) {
    Grup *g = bul(p.kuryeTel());
    if (!g) {
      Grup yeni;
      yeni.tel = p.kuryeTel();
      yeni.ad = p.kuryeAd().isEmpty() ? p.kuryeTel() : p.kuryeAd();
      gruplar.append(yeni);
      g = &gruplar.last();
    }
    g->aktif.append(p);
  }
  for (const auto &[tel, liste] : teslimler) {
    Grup *g = bul(tel);
    if (!g) {
      Grup yeni;
      yeni.tel = tel;
      yeni.ad = liste.isEmpty() ? QString() : liste.first().kuryeAd();
      // The name comes from the first delivered package, failing that from the courier's record,
      // and failing that it is the phone, so that the card has a title even for a courier missing
      // from the list.
      if (yeni.ad.isEmpty()) {
        yeni.ad = tel;
        for (const auto &k : kuryeler)
          if (k.tel == tel) {
            const QString ad = havuz::str(k.ham(), "adSoyad");
            yeni.ad = ad.isEmpty() ? k.tel : ad;
            break;
          }
      }
      gruplar.append(yeni);
      g = &gruplar.last();
    }
    // Plain assignment is enough, as teslimler holds one entry per phone.
    g->teslim = liste;
  }
  return gruplar;
}

QList<DagitimSayfasi::Grup> DagitimSayfasi::gruplar() const {
  return gruplariHesapla(paketler_.value_or(QList<DagitimPaketi>()), teslimler_, kuryeler_);
}

// Two active packages and one delivered end the title in " · 2 paket · 1 teslim". The active count
// is shown even at 0, the delivered one is left out.
QString DagitimSayfasi::grupBasligi(const Grup &g) {
  QString s = QStringLiteral("🛵 ") + g.ad + QStringLiteral(" · ") + QString::number(g.aktif.size()) +
              QStringLiteral(" paket");
  if (!g.teslim.isEmpty())
    s += QStringLiteral(" · ") + QString::number(g.teslim.size()) + QStringLiteral(" teslim");
  return s;
}

QString DagitimSayfasi::onerilenSiraSatiri(const havuz_arka::OnerilenSira &onerilenSira,
                                           const QList<DagitimPaketi> &aktif) {
  const QStringList &idler = onerilenSira.idler;
  QList<DagitimPaketi> dizili;
  // The suggestion decides the order and the active packages decide what stays: ids without an
  // active package are skipped. Numbering comes afterwards, so a, b, c with b gone is shown as 1
  // and 2, without a gap.
  for (const QString &id : idler)
    for (const auto &p : aktif)
      if (p.havuzId == id) dizili.append(p);
  // A single stop has no order to suggest; grupKarti adds no label for the empty text.
  if (dizili.size() < 2) return {};
  QStringList parcalar;
  for (int i = 0; i < dizili.size(); ++i)
    parcalar << QString::number(i + 1) + QStringLiteral(". ") +
                    adisyonYazi(dizili[i], QStringLiteral("Adisyonsuz"));
  QString s = QStringLiteral("🧭 Önerilen sıra: ") + parcalar.join(QStringLiteral(" → "));
  // km is text with a decimal point, shown with a comma: "4.5" becomes "4,5". replace() edits in
  // place, hence the copy of the const value.
  if (!onerilenSira.km.isEmpty())
    s += QStringLiteral(" · ~") + QString(onerilenSira.km).replace(u'.', u',') + QStringLiteral(" km");
  if (onerilenSira.dk)
    s += QStringLiteral(" · ~") + QString::number(*onerilenSira.dk) + QStringLiteral(" dk");
  return s;
}

std::optional<Kurye> DagitimSayfasi::kurye(const QString &tel) const {
  for (const auto &k : kuryeler_)
    if (k.tel == tel) return k;
  return std::nullopt;
}

KuryeReferansi DagitimSayfasi::kuryeKaydi(const DagitimPaketi &p) const {
  KuryeReferansi r;
  r.tel = p.kuryeTel();
  if (const auto k = kurye(r.tel)) {
    r.adSoyad = k->adSoyad();
    r.tur = k->tur;
  } else {
    // The courier is not in the list, so the name written on the package is used, with "ana" as
    // the type.
    r.adSoyad = p.kuryeAd();
    r.tur = QStringLiteral("ana");
  }
  return r;
}

void DagitimSayfasi::listedenSec(const QString &tel) {
  // This test has to come before secili_ changes. It opens a closed map for a new selection but
  // not when the press clears one, and haritaDegistir also saves the opened state.
  if (secili_ != tel && !haritaAcik_) haritaDegistir();
  secili_ = (secili_ == tel) ? std::nullopt : std::optional<QString>(tel);
  ciz();
}

void DagitimSayfasi::haritaDegistir() {
  haritaAcik_ = !haritaAcik_;
  KaliciDurum::yaz(haritaBayragi, haritaAcik_);
  ciz();
}

// The package is taken by value because the coroutine outlasts the click, and ciz may rebuild the
// rows while the question or the request is pending.
QCoro::Task<> DagitimSayfasi::geriAl(DagitimPaketi p) {
  QPointer<DagitimSayfasi> ben(this);
  const QString id = p.havuzId;
  // a run on this package is under way: this press does nothing
  if (kilit_.mesgulMu(id)) co_return;
  const bool evet = co_await bilesenler::onayIste(
      this,
      QString::fromUtf8("Bu paket zaten yolda. Yine de atamayı geri alıp havuza döndürmek istiyor musunuz?"),
      QString::fromUtf8("Geri al"));
  // The lock is tested again because another run on this package may have begun while the question
  // was open, and this one must not touch that run's mark in geriAlinanlar_.
  if (!evet || !ben || kilit_.mesgulMu(id)) co_return;
  // before the request, so that a stream update ahead of the answer does not
  // count the package as delivered
  geriAlinanlar_.insert(id);
  const QString kod = kod_;
  const KuryeReferansi k = kuryeKaydi(p);
  std::function<QCoro::Task<>()> is = geriAlIsi(kod, id, k);
  const bool oldu = co_await kilit_.calistir(this, id, std::move(is),
                                             QString::fromUtf8("Atama geri alındı, paket havuza döndü."));
  if (!ben) co_return;
  // only this run's own failure takes the id out again
  if (!oldu) geriAlinanlar_.remove(id);
}

// Unlike geriAl, this leaves no mark in geriAlinanlar_: when the package drops out of the stream,
// teslimleriHesapla should count it as delivered, provided its courier is still out.
QCoro::Task<> DagitimSayfasi::teslimEt(DagitimPaketi p) {
  QPointer<DagitimSayfasi> ben(this);
  const QString id = p.havuzId;
  if (kilit_.mesgulMu(id)) co_return;
  const QString kim = p.kuryeAd().isEmpty() ? p.kuryeTel() : p.kuryeAd();
  const QString soru = QString::fromUtf8("Adisyon ") + adisyonYazi(p, QString::fromUtf8("yok")) +
                       QString::fromUtf8(" paketi ") + kim +
                       QString::fromUtf8(
                           " yerine teslim edilmiş olarak kapatılsın mı? Paket geçmişe \"teslim "
                           "edildi\" yazılır ve kuryenin listesinden kalkar.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QString::fromUtf8("Teslim et"));
  if (!evet || !ben) co_return;
  const QString kod = kod_;
  const KuryeReferansi k = kuryeKaydi(p);
  std::function<QCoro::Task<>()> is = teslimIsi(kod, id, k);
  co_await kilit_.calistir(this, id, std::move(is),
                           QString::fromUtf8("Paket teslim edildi olarak kapatıldı."));
}

QWidget *DagitimSayfasi::paketSatiri(const DagitimPaketi &p, bool teslimEdildi,
                                     const std::optional<Kurye> &kurye) {
  auto *satir = new QFrame;
  satir->setObjectName(QStringLiteral("dagitimSatiri"));
  ogeler::rol(satir, teslimEdildi ? ogeler::Rol::solukSatir : ogeler::Rol::basariKalinCerceve,
              QStringLiteral("QFrame#dagitimSatiri{border-radius:8px;}"));
  auto *y = new QHBoxLayout(satir);
  y->setContentsMargins(10, 8, 10, 8);
  auto *sol = new QVBoxLayout;
  auto *ilk = new QHBoxLayout;
  ilk->setSpacing(0);
  ilk->addWidget(ogeler::duzYazi(
      QStringLiteral("Adisyon ") + adisyonYazi(p, QStringLiteral("yok")) + QStringLiteral(" - "), satir,
      ogeler::Rol::metin, {}, false));
  auto *adres = new QPushButton(p.adres());
  adres->setObjectName(QStringLiteral("adresBaglantisi"));
  ogeler::rol(adres, ogeler::Rol::sonukBaglanti);
  adres->setToolTip(QStringLiteral("Haritada göster"));
  adres->setCursor(Qt::PointingHandCursor);
  // The package is copied into the handler, as the reference does not outlive this call; merkez_
  // is read at the press, not when the row is built.
  connect(adres, &QPushButton::clicked, this, [this, p] {
    bilesenler::arkada(harita::paketHaritasiAc(this, harita::dagitimPaketBilgisi(p), merkez_), this);
  });
  ilk->addWidget(adres);
  ilk->addStretch(1);
  sol->addLayout(ilk);
  sol->addWidget(new QLabel(teslimEdildi ? QStringLiteral("Teslim edildi") : QStringLiteral("Yolda")));
  if (!teslimEdildi && kurye) {
    // The predicted times are keyed by pool id; a package without an entry gets no label.
    const auto teslim = kurye->tahminTeslim();
    if (teslim.contains(p.havuzId))
      sol->addWidget(
          new QLabel(QStringLiteral("Tahmini teslim ") + tema::saatMetni(teslim.value(p.havuzId))));
  }
  y->addLayout(sol, 1);
  if (!teslimEdildi) {
    // the customer's live tracking link
    y->addWidget(new TakipBaglantisiDugmesi(kod_, p.havuzId));
  }
  auto *teslim = new QPushButton(QStringLiteral("Teslim et"));
  ogeler::rol(teslim, ogeler::Rol::birincil);
  auto *geri = new QPushButton(QStringLiteral("Geri al"));
  ogeler::rol(geri, ogeler::Rol::cizgili);
  teslim->setEnabled(!teslimEdildi);
  geri->setEnabled(!teslimEdildi);
  connect(teslim, &QPushButton::clicked, this, [this, p] { bilesenler::arkada(teslimEt(p), this); });
  connect(geri, &QPushButton::clicked, this, [this, p] { bilesenler::arkada(geriAl(p), this); });
  y->addWidget(teslim);
  y->addWidget(geri);
  return satir;
}

QWidget *DagitimSayfasi::grupKarti(const Grup &g) {
  const std::optional<Kurye> k = kurye(g.tel);
  auto *kart = new QFrame;
  kart->setObjectName(QStringLiteral("grup_") + g.tel);
  ogeler::rol(kart, ogeler::Rol::kart);
  auto *d = new QVBoxLayout(kart);
  d->setContentsMargins(12, 10, 12, 10);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QPushButton(grupBasligi(g));
  baslik->setObjectName(QStringLiteral("grupBasligi"));
  // With nothing selected, secili_ is an empty optional and equals no phone, not even an empty
  // one.
  const bool secili = secili_ == g.tel;
  ogeler::rol(baslik, secili ? ogeler::Rol::birincil : ogeler::Rol::cizgili);
  baslik->setToolTip(secili ? QStringLiteral("Hepsini göster")
                            : QStringLiteral("Yalnız bu kurye ve haritada yolu"));
  const QString tel = g.tel;
  connect(baslik, &QPushButton::clicked, this, [this, tel] { listedenSec(tel); });
  ust->addWidget(baslik);
  QList<DagitimPaketi> hepsi = g.aktif + g.teslim;
  // The first package with a pool institution gives the badge, active ones before delivered; the
  // break keeps it to one per card.
  for (const auto &p : hepsi)
    if (!p.havuzKurumu().isEmpty()) {
      QString r = QStringLiteral("Havuz kuryesi");
      if (!p.kuryeTelefon().isEmpty()) r += QStringLiteral(" · ") + p.kuryeTelefon();
      auto *rozet = new QLabel(r);
      ogeler::rol(rozet, ogeler::Rol::rozet, QStringLiteral("padding:2px 8px;border-radius:8px;"));
      ust->addWidget(rozet);
      break;
    }
  if (k && k->tahminDonus()) {
    auto *donus = new QLabel(QStringLiteral("Tahmini dönüş ") + tema::saatMetni(*k->tahminDonus()));
    ogeler::rol(donus, ogeler::Rol::ikincil);
    ust->addWidget(donus);
  }
  ust->addStretch(1);
  d->addLayout(ust);
  if (k) {
    // Passing just the active packages takes delivered stops out of the suggestion, so number 1 is
    // the next one still to be made.
    const QString sira = onerilenSiraSatiri(havuz_arka::kuryeninSirasi(k->ham()), g.aktif);
    if (!sira.isEmpty()) {
      auto *l = new QLabel(sira);
      l->setObjectName(QStringLiteral("onerilenSira"));
      l->setWordWrap(true);
      d->addWidget(l);
    }
  }
  for (const auto &p : g.aktif) d->addWidget(paketSatiri(p, false, k));
  for (const auto &p : g.teslim) d->addWidget(paketSatiri(p, true, k));
  return kart;
}

void DagitimSayfasi::ciz() {
  haritaDugmesi_->setText(haritaAcik_ ? QStringLiteral("🗺 Dağıtım haritası ▴")
                                      : QStringLiteral("🗺 Dağıtım haritası ▾"));
  ogeler::rol(haritaDugmesi_, haritaAcik_ ? ogeler::Rol::birincil : ogeler::Rol::cizgili);

  DagitimHaritasi::Girdi g;
  g.gosterilir = haritaAcik_;
  const QList<DagitimPaketi> paketler = paketler_.value_or(QList<DagitimPaketi>());
  for (const auto &k : kuryeler_) {
    bool tasiyor = false;
    for (const auto &p : paketler)
      if (p.kuryeTel() == k.tel) tasiyor = true;
    // A courier who is off shift still goes to the map while a package is in his name.
    if (k.mesaide || tasiyor) g.kuryeler.append(k);
  }
  g.paketler = paketler;
  g.merkez = merkez_;
  g.seciliTel = secili_;
  g.firmaKodu = kod_;
  harita_->ayarla(std::move(g));

  // Emptied ahead of both branches below, or the old content would stay beside the new.
  bilesenler::duzeniBosalt(govde_);
  if (!paketler_) {
    // The streams' failures are not shown: loading until the first list.
    auto *l = new OkumaDurumu;
    l->kenarlariAyarla(0, 0, 0, 0);
    govde_->addWidget(l);
    return;
  }
  const QList<Grup> hepsi = gruplar();
  QString baslik = QStringLiteral("Dağıtımdaki Paketler");
  QList<Grup> gosterilen;
  // When the selected courier no longer has a group, the empty message is shown and the selection
  // stays until it is pressed away.
  if (secili_) {
    QString ad;
    for (const auto &gr : hepsi)
      if (gr.tel == *secili_) {
        ad = gr.ad;
        gosterilen.append(gr);
      }
    baslik += QStringLiteral(" · ") + ad;
  } else {
    gosterilen = hepsi;
  }
  auto *icerik = new QWidget;
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(0, 0, 0, 0);
  if (gosterilen.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Dağıtımda paket yok."));
    ogeler::rol(l, ogeler::Rol::ikincil);
    d->addWidget(l);
  }
  for (const auto &gr : gosterilen) d->addWidget(grupKarti(gr));
  // The count covers the packages of all couriers, even with one selected, and leaves out
  // delivered ones: with 5 on the way and 2 of them his, it stays 5.
  auto *bolum = new Bolum(baslik, icerik, QVariant(int(paketler_->size())));
  bolum->setObjectName(QStringLiteral("dagitimBolumu"));
  govde_->addWidget(bolum);
}
