// The pool page's state: opening, the live feeds, the polls, the suggestions
// and the actions. Its drawing is in havuz_cizim.cpp, the assignment dialog
// in havuz_atama.cpp.
#include "havuz/havuz_sayfasi.h"

#include <QDateTime>
#include <QSet>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/paket/paket_ekleri.h"
#include "ortak/paket/paket_ilan.h"
#include "veri/isletme_kayitlari.h"
#include "veri/isletme_profili.h"
#include "veri/ortak_havuz.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/deger.h"
#include "zemvar/kalici_durum.h"

namespace {

// Function-local so that the setter and ac() share one value. ac() copies it into the two poll
// timers as it creates them, so a later change reaches only pages opened afterwards.
int &havuzYoklamaAraligi() {
  static int ms = 15000;
  return ms;
}

}  // namespace

// Set it before the page is constructed: the constructor runs ac(), and timers that already exist
// keep the interval they were given.
void HavuzSayfasi::yoklamaAraligiAyarla(int ms) { havuzYoklamaAraligi() = ms; }

// Draws once before any feed is connected, so drawing has to cope with an unset pool, no couriers
// and no settings. ac() comes last because its reads and streams write into members that must
// already hold their starting values.
HavuzSayfasi::HavuzSayfasi(Isletme isletme, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletme)), simdi_(Paketler::simdiMs()) {
  // These defaults stand until kucukOkumalar() brings the firm's own lists, and remain if that
  // read fails.
  secimler_.odeme = Firma::varsayilanOdemeler();
  secimler_.platform = Firma::varsayilanPlatformlar();
  // The remembered map switches are read before the first drawing, so it already has them. The key
  // names must match those haritaAcKapa() writes.
  havuzHaritasi_ = KaliciDurum::oku(QStringLiteral("havuzHaritasi"));
  hazirHaritasi_ = KaliciDurum::oku(QStringLiteral("hazirHaritasi"));
  ciz();
  ac();
}

// The timers and streams have callbacks that capture a bare `this`. They are ended here, while the
// other members still exist, and not left to member destruction or to QWidget deleting its
// children afterwards.
HavuzSayfasi::~HavuzSayfasi() {
  // Closing, in order: the polls, the pool debounce, the highlight, the
  // streams, the clock.
  delete talepSaati_;
  delete yabanciSaati_;
  delete havuzBekleme_;
  // Still null if no highlight timer was created; deleting a null pointer does nothing.
  delete vurguSaati_;
  havuzAkisi_.reset();
  kuryeAkisi_.reset();
  siraAkisi_.reset();
  yukAkisi_.reset();
  delete saat_;
}

// Starts every feed without waiting for one to finish, so the results may arrive in any order and
// each handler must manage with the others still unset. The coroutines guard themselves with a
// QPointer; the timer and stream callbacks end with the page.
void HavuzSayfasi::ac() {
  // 1. the 30 s clock
  saat_ = new QTimer(this);
  saat_->setInterval(30000);
  connect(saat_, &QTimer::timeout, this, [this] {
    // The time is taken once per tick and kept, so that it also moves on when no stream delivers
    // anything.
    simdi_ = Paketler::simdiMs();
    yenidenCiz();
  });
  saat_->start();
  // 2, 3. the requests and the foreign packages, then every 15 s
  talepleriOku();
  // A timer's first tick comes one full interval after start(), which is why the read is also
  // called directly just before.
  talepSaati_ = new QTimer(this);
  talepSaati_->setInterval(havuzYoklamaAraligi());
  connect(talepSaati_, &QTimer::timeout, this, [this] { talepleriOku(); });
  talepSaati_->start();
  yabancilariOku();
  yabanciSaati_ = new QTimer(this);
  yabanciSaati_->setInterval(havuzYoklamaAraligi());
  connect(yabanciSaati_, &QTimer::timeout, this, [this] { yabancilariOku(); });
  yabanciSaati_->start();
  // 4 .. 14. the one-off reads
  kucukOkumalar();
  profilOku();
  // 15. the first question about the listings' winner, after the first frame
  QTimer::singleShot(0, this, [this] {
    // The zero timer fires once control is back in the event loop, and having the page as its
    // context cancels it if the page is destroyed first.
    QPointer<QWidget> ekran(this);
    bilesenler::arkada(paket_ilan::ilanSecimIlkSorgu(ekran, isletme_.kod), this);
  });
  // 16. the four streams
  const QString kod = isletme_.kod;
  QPointer<HavuzSayfasi> ben(this);
  // Must exist before havuzDinle() below, whose list handler starts it.
  havuzBekleme_ = new QTimer(this);
  havuzBekleme_->setSingleShot(true);
  // Each arriving list restarts the countdown. Lists at 0, 50 and 100 ms therefore lead to one
  // application, at about 220 ms, with the last of them.
  havuzBekleme_->setInterval(120);
  connect(havuzBekleme_, &QTimer::timeout, this, [this] {
    // The exchange empties gelenHavuz_ while handing its list over, so the same value can't be
    // applied twice.
    if (gelenHavuz_) havuzUygula(*std::exchange(gelenHavuz_, std::nullopt));
  });
  havuzDinle();
  kuryeAkisi_ = Kuryeler::dinle(kod);
  // Suggestions are not worked out again here; that happens on a new pool list, on new loads and
  // when the switch is pressed.
  kuryeAkisi_->dinle([this](const QList<Kurye> &l) {
    kuryeler_ = l;
    yenidenCiz();
  });
  siraAkisi_ = Firma::sira(kod);
  siraAkisi_->dinle([this](const QStringList &l) {
    // Until the first value comes sira_ is unset, which differs from an empty queue:
    // onerileriHesapla() does nothing while it is unset.
    sira_ = l;
    yenidenCiz();
  });
  yukAkisi_ = Paketler::kuryeYukleri(kod);
  yukAkisi_->dinle([this](const KuryeYukleri &y) {
    yukler_ = y;
    yenidenCiz();
    // The loads are part of the signature that suggestions are kept under, so a changed load can
    // make the kept ones out of date.
    onerileriHesapla();
  });
}

// Can be called again after a failure: assigning the new stream destroys the one before it, and
// the old error is cleared first. havuzBekleme_ must already have been created.
void HavuzSayfasi::havuzDinle() {
  havuzHatasi_ = nullptr;
  havuzAkisi_ = Paketler::havuz(isletme_.kod);
  havuzAkisi_->dinle(
      [this](const QList<HavuzPaketi> &l) {
        // Only the newest list is held. A list replaced before the quiet time ends is dropped
        // unseen, which loses nothing because each value is the whole pool.
        gelenHavuz_ = l;
        havuzBekleme_->start();
      },
      [this](std::exception_ptr h) {
        // Once a list has arrived the page keeps it silently; the stream reads
        // again at the next change.
        if (havuz_ || gelenHavuz_) return;
        // Reached only while no list has been applied or is waiting, so a stored error means that
        // the page has nothing to show for the pool.
        havuzHatasi_ = h;
        yenidenCiz();
      });
}

// Takes over a new pool list. Pending moves are compared with it first, then it becomes the page's
// state, and only then are the drawing and the suggestions brought up to date, since both read
// havuz_.
void HavuzSayfasi::havuzUygula(QList<HavuzPaketi> liste) {
  havuzHatasi_ = nullptr;
  QHash<QString, const HavuzPaketi *> kimlik;
  // The index points into `liste` without copying the packages, so it is used only before the list
  // is moved away below.
  for (const auto &p : liste) kimlik.insert(p.id, &p);
  // A pending move ends when its package has left the pool or when the record agrees with the
  // move. Otherwise it stays, and a list from before the write doesn't throw the card back.
  for (auto it = bekleyenler_.begin(); it != bekleyenler_.end();) {
    const auto p = kimlik.constFind(it.key());
    // With a pending move to ready (hazir = true), a record whose durum is "hazir" gives true ==
    // true and the entry goes; another durum gives false == true and it stays. For a move back,
    // each durum other than "hazir" counts as agreement.
    const bool kalkar =
        p == kimlik.cend() || (havuz::str((*p)->ham(), "durum") == QLatin1String("hazir")) == it->hazir;
    // erase() returns the following entry, so the loop must not advance a second time after a
    // removal.
    it = kalkar ? bekleyenler_.erase(it) : std::next(it);
  }
  havuz_ = std::move(liste);
  yenidenCiz();
  onerileriHesapla();
}

// Reads the business profile once. After the wait the page may be gone, so members are touched
// only once `ben` has been checked.
QCoro::Task<> HavuzSayfasi::profilOku() {
  QPointer<HavuzSayfasi> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(isletme_.kod);
  } catch (...) {
    // The thresholds stay as they were; the profile still counts as read.
    if (ben) {
      ben->profilOkundu_ = true;
      ben->yenidenCiz();
    }
    co_return;
  }
  if (!ben) co_return;
  // A missing profile, or a setting that isn't an object, passes an empty Json on to the
  // thresholds. This differs from a failed read, which leaves them untouched.
  const Json gecikmeAyari = p ? havuz_arka::gecikmeAyari(p->ham) : Json();
  gecikme::gecikmeEsikleriniAyarla(gecikmeAyari.is_object() ? gecikmeAyari : Json());
  if (p && p->ham.is_object())
    profil_ = p->ham;
  else
    profil_.reset();
  // Set on success and on failure alike, so code that waits for the profile isn't held up by an
  // error. Whether there is a usable profile is told by profil_ alone.
  profilOkundu_ = true;
  yenidenCiz();
}

// QCoro tasks run as soon as they are created, so each push_back below starts its read and the
// loop at the end only collects them. One slow or failed read doesn't hold back the others.
QCoro::Task<> HavuzSayfasi::kucukOkumalar() {
  QPointer<HavuzSayfasi> ben(this);
  const QString kod = isletme_.kod;
  // Each read is started at once and applied as it arrives; its failure
  // keeps the item's previous value and shows nothing.
  auto uygula = [ben](auto is, auto isleyici) -> QCoro::Task<> {
    // The catch covers the handler as well as the read, so nothing thrown here reaches the
    // collecting loop and stops it.
    try {
      auto deger = co_await std::move(is);
      // The handlers get a plain pointer and run without a wait inside, so this one check is
      // enough for each of them.
      if (ben) {
        isleyici(ben.data(), std::move(deger));
        ben->yenidenCiz();
      }
    } catch (...) {
      // A failed one-off read leaves its item as it was (nothing shown).
      co_return;
    }
  };
  std::vector<QCoro::Task<>> isler;
  isler.push_back(
      uygula(Paketler::atamaKurallari(kod), [](HavuzSayfasi *s, AtamaKurallari k) { s->kurallar_ = k; }));
  isler.push_back(uygula(Firma::ayarlar(kod), [](HavuzSayfasi *s, FirmaAyarlari a) {
    // Remembers the last order that isn't automatic, as the value otomatikDegistir() returns to.
    // With "otomatik" stored, the earlier value stays, at first "yonetici".
    if (a.paketDuzeni != QLatin1String("otomatik")) s->sonElleDuzen_ = a.paketDuzeni;
    s->ayarlar_ = a;
  }));
  isler.push_back(
      uygula(Firma::secimListeleri(kod), [](HavuzSayfasi *s, SecimListeleri l) { s->secimler_ = l; }));
  isler.push_back(
      uygula(Firma::merkez(kod), [](HavuzSayfasi *s, std::optional<Konum> m) { s->merkez_ = m; }));
  isler.push_back(uygula(paket_ekleri::kuryeEkraniOzellikleri(),
                         [](HavuzSayfasi *s, std::optional<Json> o) { s->ozellikler_ = std::move(o); }));
  isler.push_back(uygula(genel_havuz::durum(kod), [](HavuzSayfasi *s, Json c) {
    // An answer that isn't an object says nothing about membership, so the earlier value is kept.
    if (c.is_object()) s->genelHavuzUyesi_ = genel_havuz::uyeMi(c);
  }));
  isler.push_back(uygula(havuz_arka::platformReddetmeDurumu(),
                         [](HavuzSayfasi *s, std::optional<QHash<QString, bool>> c) {
                           if (c) s->platformRet_ = std::move(*c);
                         }));
  isler.push_back(uygula(ortak_havuz::havuzlarim(kod), [](HavuzSayfasi *s, Json c) {
    s->ortakHavuzlar_ = havuz_arka::uyeOlunanHavuzlar(c);
  }));
  isler.push_back(uygula(paket_ilanlari::cariDurum(kod),
                         [](HavuzSayfasi *s, Json c) { s->cariOnayli_ = paket_ilanlari::cariOnayli(c); }));
  isler.push_back(uygula(paket_ilanlari::kosullar(),
                         [](HavuzSayfasi *s, Json c) { s->ilanKosullari_ = havuz_arka::ilanKosullari(c); }));
  // The wait also keeps `uygula` alive: the running coroutines read `ben` out of that lambda's
  // captures, so this function must not end before the last of them.
  for (auto &is : isler) co_await std::move(is);
}

// Two reads, one after the other, each with its own try block, so a failure of the listings'
// applications still lets the drop requests be read.
QCoro::Task<> HavuzSayfasi::talepleriOku() {
  QPointer<HavuzSayfasi> ben(this);
  const QString kod = isletme_.kod;
  try {
    const Json c = co_await paket_ilanlari::oku(kod);
    const QHash<QString, IlanTalepleri> yeni = havuz_arka::ilanTalepleri(c);
    if (!ben) co_return;
    // The whole map is replaced, so applications that have ended disappear with the next
    // successful poll.
    ben->ilanTalepleri_ = yeni;
    ben->yenidenCiz();
  } catch (...) {
    // A failed reading keeps the previous applications; the next poll tries again.
  }
  if (!ben) co_return;
  try {
    const auto yeni = co_await havuz_arka::birakmaTalepleri(kod);
    // An empty answer is treated like a failure: the earlier drop requests stay. An empty map, in
    // contrast, clears them.
    if (!yeni || !ben) co_return;
    ben->birakmaTalepleri_ = *yeni;
    ben->yenidenCiz();
  } catch (...) {
    // A failed reading keeps the previous drop requests.
  }
}

// The list is built up in a local and put in place as a whole, so a failed poll can't leave half
// of it on the page.
QCoro::Task<> HavuzSayfasi::yabancilariOku() {
  QPointer<HavuzSayfasi> ben(this);
  const QString kod = isletme_.kod;
  QList<HavuzPaketi> l;
  try {
    l = co_await havuz_arka::yabanciPaketler(kod);
  } catch (...) {
    // A failed read keeps the previous foreign packages.
    co_return;
  }
  if (!ben) co_return;
  ben->yabancilar_ = l;
  ben->yenidenCiz();
}

// ---- suggestions

atama::Adaylar HavuzSayfasi::adaylar() const {
  // A queue that hasn't arrived counts as empty here; callers that need the real one check sira_
  // themselves.
  return atama::adaylar(kuryeler_, sira_.value_or(QStringList()), yukler_);
}

// Sums up what suggestions depend on in one text, to be compared cheaply. With A queued (1 on the
// road, 2 waiting), B on the road without a load record and a limit of 3 it reads "A:1/2|B:0/0#3".
// The couriers' order counts too, while a changed name alone leaves the text the same.
QString HavuzSayfasi::adayImzasi() const {
  const auto a = adaylar();
  QStringList parcalar;
  for (const auto *l : {&a.sira, &a.yolda})
    for (const auto &k : *l) {
      const auto y = atama::yuk(yukler_, k.tel);
      parcalar << k.tel + QLatin1Char(':') + QString::number(y ? y->yolda : 0) + QLatin1Char('/') +
                      QString::number(y ? y->bekleyen : 0);
    }
  return parcalar.join(QLatin1Char('|')) + QLatin1Char('#') + QString::number(kurallar_.maxPaket);
}

// Works through the unassigned packages one at a time, drawing after each result. It needs the
// switch on and both pool and queue present, and only one run goes at a time; calls made during a
// run return at once.
QCoro::Task<> HavuzSayfasi::onerileriHesapla() {
  if (!onerilerAcik_ || !havuz_ || !sira_ || oneriCalisiyor_) co_return;
  const QString imza = adayImzasi();
  // Under a new signature all kept suggestions go. Under the same one they stay, so a new pool
  // list costs questions only for packages that have no entry.
  if (imza != oneriImzasi_) {
    oneriImzasi_ = imza;
    oneriler_.clear();
  }
  oneriCalisiyor_ = true;
  QPointer<HavuzSayfasi> ben(this);
  // A copy, because havuz_ can be replaced during the waits in the loop.
  const QList<HavuzPaketi> liste = *havuz_;
  try {
    for (const auto &p : liste) {
      // Checked before each package, so closing the page or turning suggestions off ends the run
      // without asking for the rest.
      if (!ben || !ben->onerilerAcik_ || ben->oneriImzasi_ != imza) break;
      if (p.kuryeTel || ben->oneriler_.contains(p.id)) continue;
      // The default entry has hesaplaniyor set, which marks the package as being worked on until
      // the result replaces it.
      ben->oneriler_.insert(p.id, HavuzunOnerisi{});
      ben->yenidenCiz();
      // Counts as off until the firm settings have been read.
      const bool yolUstu = ben->ayarlar_ && ben->ayarlar_->yolUstuPaketAlma;
      // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
      const atama::Adaylar adaylar = ben->adaylar();
      const KuryeYukleri yukler = ben->yukler_;
      const int maxPaket = ben->kurallar_.maxPaket;
      const auto o = co_await oneri::enIyiKurye(p, adaylar, yukler, maxPaket, yolUstu);
      // The answer belongs to the signature the run began with, so it is dropped if that has
      // changed or the page has gone.
      if (!ben || ben->oneriImzasi_ != imza) break;
      ben->oneriler_.insert(p.id, HavuzunOnerisi{false, o});
      ben->yenidenCiz();
    }
  } catch (...) {
    // Without this release the flag would stay set, and each later call would return at the first
    // check.
    if (ben) ben->oneriCalisiyor_ = false;
    throw;
  }
  if (ben) ben->oneriCalisiyor_ = false;
}

// ---- actions

QCoro::Task<bool> HavuzSayfasi::calistir(QString anahtar, std::function<QCoro::Task<>()> eylem,
                                         QString basari) {
  // The one way from the actions in this file to the lock. The result tells the caller whether the
  // operation went through; tasi() relies on it to undo its pending move.
  return kilit_.calistir(this, std::move(anahtar), std::move(eylem), std::move(basari));
}

// Moves a package between the columns and shows it at once through bekleyenler_. On success the
// entry is left for havuzUygula() to clear when the stream agrees; on failure it is taken out here
// and the card goes back.
QCoro::Task<> HavuzSayfasi::tasi(HavuzPaketi paket, bool hazir) {
  const QString anahtar = QStringLiteral("tasi-") + paket.id;
  // Looked up before the pending entry is written, or a second press during the first operation
  // would replace that entry.
  if (kilit_.mesgulMu(anahtar)) co_return;
  bekleyenler_.insert(paket.id, havuz::BekleyenTasima{hazir, Paketler::simdiMs()});
  yenidenCiz();
  QPointer<HavuzSayfasi> ben(this);
  const QString kod = isletme_.kod;
  // Worked out before the wait, while the page and its courier list are sure to exist. The action
  // captures values only, so it doesn't need the page.
  const QString kuryeTuru = paket.kuryeTel ? tur(*paket.kuryeTel) : QStringLiteral("ana");
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari1 = anahtar;
  const std::function<QCoro::Task<>()> kilitEylemi1 = [kod, paket, hazir, kuryeTuru]() -> QCoro::Task<> {
    return hazir ? Paketler::hazirYap(kod, paket, kuryeTuru) : Paketler::havuzaAl(kod, paket, kuryeTuru);
  };
  const QString kilitBasarisi1 =
      hazir ? QStringLiteral("Paket Hazır'a geçti.") : QStringLiteral("Paket Havuz'a alındı.");
  const bool tamam = co_await calistir(kilitAnahtari1, kilitEylemi1, kilitBasarisi1);
  if (!tamam && ben) {
    ben->bekleyenler_.remove(paket.id);
    ben->yenidenCiz();
  }
}

// The result points into kuryeler_, which the stream replaces as a whole. Use it at once and copy
// what is needed before a co_await.
const Kurye *HavuzSayfasi::kurye(const QString &tel) const {
  for (const auto &k : kuryeler_)
    if (k.tel == tel) return &k;
  return nullptr;
}

// A package can name a courier who isn't in the current list. The name stored with the package
// then serves, or the phone if that is empty too, with the type "ana".
KuryeReferansi HavuzSayfasi::kuryeKaydi(const QString &tel, const QString &yedekAd) const {
  if (const Kurye *k = kurye(tel)) return KuryeReferansi{k->adSoyad(), tel, k->tur};
  return KuryeReferansi{yedekAd.isEmpty() ? tel : yedekAd, tel, QStringLiteral("ana")};
}

QString HavuzSayfasi::tur(const QString &tel) const {
  const Kurye *k = kurye(tel);
  return k ? k->tur : QStringLiteral("ana");
}

// Not a coroutine itself: it hands on the lock's task and doesn't touch the page afterwards, so it
// needs no guard.
QCoro::Task<bool> HavuzSayfasi::ortakHavuzaAt(HavuzPaketi paket) {
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  return calistir(
      QStringLiteral("ortak-") + id, [kod, id]() { return havuz_arka::ortakHavuzaAc(kod, id); },
      QStringLiteral("Paket ortak havuza açıldı."));
}

// Reserves a package, first taking it back from its courier if it has one. Only that second case
// asks for confirmation.
QCoro::Task<> HavuzSayfasi::rezerveEt(HavuzPaketi paket) {
  QPointer<HavuzSayfasi> ben(this);
  // The card may be drawn from an older state than the live one (an
  // assignment that came in since): the press acts on the package as it is.
  if (havuz_)
    for (const HavuzPaketi &g : *havuz_)
      if (g.id == paket.id) {
        // If the package is no longer in the live list, the card's own record is used as it is.
        paket = g;
        break;
      }
  std::optional<KuryeReferansi> k;
  if (paket.kuryeTel) {
    const QString etiket = paket.kuryeAd.value_or(QString()).isEmpty() ? *paket.kuryeTel : *paket.kuryeAd;
    if (!co_await bilesenler::onayIste(
            this, etiket + QStringLiteral(" kuryesinin ataması kaldırılıp paket rezerveye alınsın mı?"),
            QStringLiteral("Rezerveye al")))
      co_return;
    if (!ben) co_return;
    // Stays unset for a package without a courier, and the action below uses that to decide
    // whether a take-back is needed.
    k = kuryeKaydi(*paket.kuryeTel, paket.kuryeAd.value_or(QString()));
  }
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari2 = QStringLiteral("rez-") + id;
  const std::function<QCoro::Task<>()> kilitEylemi2 = [kod, id, k]() -> QCoro::Task<> {
    // The assignment has to go first. If that fails, the exception leaves the action before the
    // reserve call, and the package isn't reserved.
    if (k) co_await Paketler::geriAl(kod, id, *k);
    co_await Paketler::rezerveEt(kod, id);
  };
  const QString kilitBasarisi2 = QStringLiteral("Paket rezerveye alındı.");
  co_await calistir(kilitAnahtari2, kilitEylemi2, kilitBasarisi2);
}

// Assigns the courier already suggested, without asking again. A package with no entry, or whose
// result names no courier, is left alone.
QCoro::Task<> HavuzSayfasi::oneriUygula(HavuzPaketi paket) {
  const auto it = oneriler_.constFind(paket.id);
  if (it == oneriler_.cend() || !it->oneri.kurye) co_return;
  // Copied out of the hash, because a new signature can clear oneriler_ while the assignment is
  // under way.
  const Kurye k = *it->oneri.kurye;
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  const KuryeReferansi ref{k.adSoyad(), k.tel, k.tur};
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari3 = QStringLiteral("ata-") + id;
  const std::function<QCoro::Task<>()> kilitEylemi3 = [kod, id, ref]() -> QCoro::Task<> {
    return Paketler::ata(kod, id, ref);
  };
  const QString kilitBasarisi3 =
      QStringLiteral("Paket ") + k.adSoyad() + QStringLiteral(" kuryesine atandı.");
  co_await calistir(kilitAnahtari3, kilitEylemi3, kilitBasarisi3);
}

// Accepts or refuses a courier's drop request. Unlike the other actions here, its answer carries
// the remaining requests, so they are shown without waiting for the next poll.
QCoro::Task<> HavuzSayfasi::birakmaKarar(havuz_arka::BirakmaTalebi talep, bool kabul) {
  QPointer<HavuzSayfasi> ben(this);
  const QString kod = isletme_.kod;
  // The id is kept as Json and sent in that form; only the lock key needs it as text.
  const Json id = talep.id;
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari4 = QStringLiteral("birak-") + deger::metinHali(id);
  const std::function<QCoro::Task<>()> kilitEylemi4 = [ben, kod, id, kabul]() -> QCoro::Task<> {
    const QHash<QString, havuz_arka::BirakmaTalebi> yeni = co_await havuz_arka::birakmaKarar(kod, id, kabul);
    // The decision has been made by then; with the page gone only the display is skipped.
    if (!ben) co_return;
    ben->birakmaTalepleri_ = yeni;
    ben->yenidenCiz();
  };
  const QString kilitBasarisi4 = kabul ? QStringLiteral("Kabul edildi; paket havuza döndü.")
                                       : QStringLiteral("Reddedildi; paket kuryede kalıyor.");
  co_await calistir(kilitAnahtari4, kilitEylemi4, kilitBasarisi4);
}

// Asks first and takes the lock only afterwards, so a refused question leaves nothing to release.
QCoro::Task<> HavuzSayfasi::platformdaReddet(HavuzPaketi paket) {
  QPointer<HavuzSayfasi> ben(this);
  if (!co_await bilesenler::onayIste(
          this,
          QStringLiteral("Sipariş ") + paket.platform() +
              QStringLiteral(" üzerinde reddedilsin ve havuzdan kalksın mı? Platform müşteriye bildirir."),
          QStringLiteral("Reddet"), true))
    co_return;
  if (!ben) co_return;
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari5 = QStringLiteral(
                                     "re"
                                     "d-") +
                                 id;  // the lock key "red-" (a colour word to the colour check)
  const std::function<QCoro::Task<>()> kilitEylemi5 = [kod, id]() {
    return havuz_arka::platformdaReddet(kod, id);
  };
  const QString kilitBasarisi5 = QStringLiteral("Sipariş platformda reddedildi.");
  co_await calistir(kilitAnahtari5, kilitEylemi5, kilitBasarisi5);
}

// Sends several packages of one courier out together. `paketler` must not be empty, since its
// first entry supplies the courier's name.
QCoro::Task<> HavuzSayfasi::topluDagitim(QString tel, QList<HavuzPaketi> paketler) {
  QPointer<HavuzSayfasi> ben(this);
  const QString etiket =
      paketler.first().kuryeAd.value_or(QString()).isEmpty() ? tel : *paketler.first().kuryeAd;
  const int adet = int(paketler.size());
  if (!co_await bilesenler::onayIste(this,
                                     etiket + QStringLiteral(" için ") + QString::number(adet) +
                                         QStringLiteral(" paket birlikte dağıtıma çıkarılsın mı? Paketler "
                                                        "yola çıkmış ve kurye tarafından alınmış sayılır."),
                                     QStringLiteral("Hepsini dağıtıma çıkar")))
    co_return;
  if (!ben) co_return;
  const QString kod = isletme_.kod;
  // Looked up after the question, so it reflects the courier list as it stands when the user
  // agrees.
  const KuryeReferansi ref = kuryeKaydi(tel, paketler.first().kuryeAd.value_or(QString()));
  // The action needs only the ids, so the full records aren't carried into it.
  QStringList kimlikler;
  for (const auto &p : paketler) kimlikler << p.id;
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari6 = QStringLiteral("toplu-") + tel;
  const std::function<QCoro::Task<>()> kilitEylemi6 = [kod, kimlikler, ref]() -> QCoro::Task<> {
    // One after the other; a failure stops the rest, those sent stay sent.
    for (const auto &id : kimlikler)
      co_await Paketler::_sunucu(QStringLiteral("dagitimaCikar"), kod, id, ref);
  };
  const QString kilitBasarisi6 = QString::number(adet) + QStringLiteral(" paket dağıtıma çıkarıldı.");
  co_await calistir(kilitAnahtari6, kilitEylemi6, kilitBasarisi6);
}

// Serves two cases that both end in Paketler::sil: deleting a package, and noting that the
// platform's own courier took it. The flag changes the lock key, the question and the messages,
// not the call.
QCoro::Task<> HavuzSayfasi::sil(HavuzPaketi paket, bool platformKuryesi) {
  QPointer<HavuzSayfasi> ben(this);
  const QString onek = platformKuryesi ? QStringLiteral("pk-") : QStringLiteral("sil-");
  // Keeps a second question from opening while the removal is already running; the lock itself is
  // taken only after the answer.
  if (kilit_.mesgulMu(onek + paket.id)) co_return;
  // The question names the package, so that the right one goes.
  const QString tanim = havuz::paketTanimi(paket.ham());
  const QString ad = tanim.isEmpty() ? QString() : QStringLiteral("\n") + tanim;
  const QString soru = platformKuryesi
                           ? QStringLiteral("Platform kuryesi paketi aldı mı? Paket havuzdan kalkar.") + ad
                           : QStringLiteral("Bu paketi silmek istediğinize emin misiniz?") + ad;
  const QString evetMetni = platformKuryesi ? QStringLiteral("Aldı") : QStringLiteral("Sil");
  const bool evet = co_await bilesenler::onayIste(this, soru, evetMetni, !platformKuryesi);
  if (!evet || !ben) co_return;
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari7 = onek + id;
  const std::function<QCoro::Task<>()> kilitEylemi7 = [kod, id]() -> QCoro::Task<> {
    return Paketler::sil(kod, id);
  };
  const QString kilitBasarisi7 = platformKuryesi ? QStringLiteral("Paket platform kuryesine verildi.")
                                                 : QStringLiteral("Paket silindi.");
  co_await calistir(kilitAnahtari7, kilitEylemi7, kilitBasarisi7);
}

// Takes a package back from its courier after a question. It uses the same "ata-" key as
// oneriUygula(), so assigning and unassigning one package share a lock key.
QCoro::Task<> HavuzSayfasi::atamayiKaldir(HavuzPaketi paket) {
  QPointer<HavuzSayfasi> ben(this);
  if (!paket.kuryeTel) co_return;
  if (!co_await bilesenler::onayIste(this, QStringLiteral("Kurye atamasını kaldırmak istiyor musunuz?"),
                                     QStringLiteral("Kaldır")))
    co_return;
  if (!ben) co_return;
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  // Built from the package's own phone and name, so it also works for a courier who has left the
  // list.
  const KuryeReferansi ref = kuryeKaydi(*paket.kuryeTel, paket.kuryeAd.value_or(QString()));
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari8 = QStringLiteral("ata-") + id;
  const std::function<QCoro::Task<>()> kilitEylemi8 = [kod, id, ref]() -> QCoro::Task<> {
    return Paketler::geriAl(kod, id, ref);
  };
  const QString kilitBasarisi8 = QStringLiteral("Atama kaldırıldı.");
  co_await calistir(kilitAnahtari8, kilitEylemi8, kilitBasarisi8);
}

// Sends one assigned package out. Without a courier there is nobody to send it with, so the call
// ends before asking.
QCoro::Task<> HavuzSayfasi::dagitimaCikar(HavuzPaketi paket) {
  QPointer<HavuzSayfasi> ben(this);
  if (!paket.kuryeTel) co_return;
  const QString etiket = paket.kuryeAd.value_or(QString()).isEmpty() ? *paket.kuryeTel : *paket.kuryeAd;
  if (!co_await bilesenler::onayIste(this,
                                     etiket + QStringLiteral(" için paket dağıtıma çıkarılsın mı? Paket yola "
                                                             "çıkmış ve kurye tarafından alınmış sayılır."),
                                     QStringLiteral("Dağıtıma çıkar")))
    co_return;
  if (!ben) co_return;
  const QString kod = isletme_.kod;
  const QString id = paket.id;
  const KuryeReferansi ref = kuryeKaydi(*paket.kuryeTel, paket.kuryeAd.value_or(QString()));
  // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
  const QString kilitAnahtari9 = QStringLiteral("dag-") + id;
  const std::function<QCoro::Task<>()> kilitEylemi9 = [kod, id, ref]() -> QCoro::Task<> {
    return Paketler::dagitimaCikar(kod, id, ref);
  };
  const QString kilitBasarisi9 = QStringLiteral("Paket dağıtıma çıkarıldı.");
  co_await calistir(kilitAnahtari9, kilitEylemi9, kilitBasarisi9);
}

// Switches between automatic and manual order, showing the change before it is saved. From
// "yonetici" it goes to "otomatik", and the next press returns to sonElleDuzen_. Nothing happens
// until the settings have been read, as there would be nothing to save back.
QCoro::Task<> HavuzSayfasi::otomatikDegistir() {
  if (!ayarlar_) co_return;
  QPointer<HavuzSayfasi> ben(this);
  const FirmaAyarlari eski = *ayarlar_;
  FirmaAyarlari yeni = eski;
  yeni.paketDuzeni =
      eski.paketDuzeni == QLatin1String("otomatik") ? sonElleDuzen_ : QStringLiteral("otomatik");
  ayarlar_ = yeni;
  yenidenCiz();
  try {
    co_await Firma::ayarlariKaydet(isletme_.kod, yeni);
  } catch (...) {
    // The switch returns to the kept settings without a message.
    if (ben) {
      // The whole settings record from before the press returns, not just the order.
      ben->ayarlar_ = eski;
      ben->yenidenCiz();
    }
  }
}

void HavuzSayfasi::onerileriAcKapa() {
  onerilerAcik_ = !onerilerAcik_;
  yenidenCiz();
  // Returns at once when the switch has just gone off. When it goes on again under the same
  // signature, the earlier suggestions are still there and only packages without an entry are
  // asked about.
  onerileriHesapla();
}

void HavuzSayfasi::haritaAcKapa(bool hazirSutunu) {
  // A reference, so the flip below changes the chosen column's member itself; the other column
  // keeps its state.
  bool &b = hazirSutunu ? hazirHaritasi_ : havuzHaritasi_;
  b = !b;
  KaliciDurum::yaz(hazirSutunu ? QStringLiteral("hazirHaritasi") : QStringLiteral("havuzHaritasi"), b);
  yenidenCiz();
}

// Lists the couriers for a column's map. Those without a position are left out. One who carries a
// package from `paketler` is included even when off shift; the others appear only if bosKuryelerle
// is set, they are on shift and they aren't marked ilanGecici.
QList<Json> HavuzSayfasi::haritaKuryeleri(const QList<HavuzPaketi> &paketler, bool bosKuryelerle) const {
  QSet<QString> atanmis;
  for (const auto &p : paketler)
    if (p.kuryeTel) atanmis.insert(*p.kuryeTel);
  QList<Json> l;
  for (const auto &k : kuryeler_) {
    const auto yer = k.konum();
    if (!yer) continue;
    const bool ilan = json::dogruMu(k.ham(), "ilanGecici");
    if (!atanmis.contains(k.tel) && !(bosKuryelerle && k.mesaide && !ilan)) continue;
    // Read from the raw record, so an empty name can be told apart and replaced by the phone.
    const QString ad = havuz::str(k.ham(), "adSoyad");
    l.append(Json{{"ad", json::ss(ad.isEmpty() ? k.tel : ad)},
                  {"ilan", ilan},
                  {"lat", yer->lat},
                  {"lng", yer->lng},
                  {"tel", json::ss(k.tel)}});
  }
  return l;
}
