/*
 * Builds the card of a business's managers: a picker, the profile of the chosen one, and a box of
 * employees who can be made managers. A click starts a coroutine, which awaits the data layer,
 * stores the answer in the fields and calls `ciz()`, which replaces the old body with one built
 * from those fields. `plan_` is a working copy of the chosen profile's shift plan: day boxes and
 * time buttons change it locally, and it is sent when `ayarla()` is called with `planla` true.
 */
#include "ortak/ekip/mudurler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_kullanicilari.h"
#include "veri/mudur_kayitlari.h"
#include "veri/mudurler.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

namespace mudurler {

// Local time without the year, the day without a leading zero: 7 March, 14:05 becomes "7 Mar
// 14:05". `month()` counts from 1, the table from 0.
QString saat(qint64 ms) {
  static const char *const aylar[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                      "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
  return QString::number(t.date().day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[t.date().month() - 1]) +
         QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm"));
}

QString durumEtiketi(const QString &durum) {
  if (durum == QLatin1String("davet")) return QStringLiteral("davet gönderildi");
  if (durum == QLatin1String("aktif")) return QStringLiteral("aktif");
  if (durum == QLatin1String("kapali")) return QStringLiteral("kapalı");
  return durum;
}

// The order of the tests matters. With the obligation off the text is "kapalı" even if the profile
// carries a code. Without a code, an active manager gets a dash, and others learn that it follows
// their acceptance.
QString kodMetni(const mudur_kayitlari::MudurProfili &profil) {
  if (!profil.kodZorunlu) return QStringLiteral("kapalı");
  if (profil.gunKodu) return *profil.gunKodu;
  return profil.durum == QLatin1String("aktif") ? QStringLiteral("—")
                                                : QStringLiteral("davet kabul edilince");
}

// Returns a pointer into `plan` itself, so writing through it edits the plan; it must not be kept
// across a change of the plan or a `co_await`. `nullptr` means that the day has no entry, shown as
// a day off.
mudur_kayitlari::PlanGunu *planGunu(mudur_kayitlari::Plan &plan, const QString &gun) {
  for (auto &[g, saat] : plan)
    if (g == gun) return &saat;
  return nullptr;
}

// The first text is the key under which a day stands in the plan, the second its shown name. The
// order is that of the rows in the panel.
const QList<std::pair<QString, QString>> &gunler() {
  static const QList<std::pair<QString, QString>> g{
      {"pzt", "Pazartesi"}, {"sal", "Salı"},      {"car", "Çarşamba"}, {"per", "Perşembe"},
      {"cum", "Cuma"},      {"cmt", "Cumartesi"}, {"paz", "Pazar"},
  };
  return g;
}

// Wraps `ic` in a card and records that card in `govde`, which is how the next `ciz()` finds the
// body to remove.
void govdeyiGoster(QWidget *panel, QVBoxLayout *duzen, QPointer<QWidget> &govde, QWidget *ic) {
  auto *kart = new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), panel);
  govde = kart;
  duzen->addWidget(kart);
  kart->show();
}

}  // namespace mudurler

namespace {}  // namespace

Mudurler::Mudurler(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("Mudurler"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Without a user list this hides the card. The first read is silent: if it fails, the card just
  // stays hidden.
  ciz();
  bilesenler::arkada(listeyiOku(true), this);
}

QCoro::Task<> Mudurler::listeyiOku(bool sessiz) {
  QPointer<Mudurler> ben(this);
  std::exception_ptr hata;
  std::optional<isletme_kullanicilari::Kullanicilar> c;
  try {
    c = co_await isletme_kullanicilari::kullanicilarim(kod_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    if (!sessiz) {
      hata_ = paketler::hataMetni(hata);
      ciz();
    }
    co_return;
  }
  // The headquarters' responsible persons are not managers.
  QList<isletme_kullanicilari::Hesap> l;
  // An answer without a value gives an empty list rather than an unset one, so `ciz()` shows the
  // card, its picker holding just the prompt.
  if (c)
    for (const isletme_kullanicilari::Hesap &k : c->liste)
      if (!k.merkezHesabi) l << k;
  kullanicilar_ = std::move(l);
  ciz();
}

// Chooses a manager, or none with `std::nullopt`. The old profile and any unsaved plan changes are
// dropped before the read, so the old panel is gone while the new profile is on its way.
QCoro::Task<> Mudurler::sec(std::optional<qint64> id) {
  QPointer<Mudurler> ben(this);
  secili_ = id;
  profil_.reset();
  plan_.clear();
  hata_.clear();
  mesaj_.clear();
  // Counted up even when the choice is cleared, which makes a read still under way stale. Choosing
  // A (1) and then B (2) means that a late answer for A finds 1 against 2 and is dropped.
  const int istek = ++profilIstegi_;
  ciz();
  if (!id) co_return;
  std::exception_ptr hata;
  std::optional<mudur_kayitlari::MudurProfili> c;
  try {
    c = co_await mudur_kayitlari::mudurProfili(kod_, *id);
  } catch (...) {
    hata = std::current_exception();
  }
  // Only the answer of the last choice counts.
  if (!ben || istek != profilIstegi_) co_return;
  if (hata) {
    hata_ = paketler::hataMetni(hata);
  } else if (c) {
    // Copied before the move: after the next line `c` no longer holds the profile's contents.
    plan_ = c->vardiya;
    profil_ = std::move(c);
  }
  ciz();
}

// Sends a change for the chosen manager. `kodZorunlu` and the plan are optional so that one can go
// without the other: ticking the code box does not send plan edits that are still unsaved. `mesaj`
// appears after success.
QCoro::Task<> Mudurler::ayarla(QString mesaj, std::optional<bool> kodZorunlu, bool planla) {
  if (!profil_) co_return;
  QPointer<Mudurler> ben(this);
  hata_.clear();
  mesaj_.clear();
  ciz();
  std::optional<mudur_kayitlari::Plan> vardiya;
  if (planla) vardiya = plan_;
  QCoro::Task<std::optional<mudur_kayitlari::MudurProfili>> is =
      mudur_kayitlari::mudurAyarla(kod_, profil_->id, kodZorunlu, std::move(vardiya));
  std::optional<std::optional<mudur_kayitlari::MudurProfili>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  // The outer optional is empty when the call brought no result, the inner one when the answer
  // holds no profile. No test of `ben` follows, so this relies on `yap` coming back empty if the
  // card is gone.
  if (!c) co_return;
  // The plan being edited stays as it is; only the profile follows the answer.
  if (*c) profil_ = std::move(*c);
  mesaj_ = mesaj;
  ciz();
  co_await listeyiOku();
}

// Opens or closes the candidate box. Each opening reads the list again, with the list read
// earlier, if there is one, on show until the answer comes.
QCoro::Task<> Mudurler::adaylariAc() {
  adayAcik_ = !adayAcik_;
  hata_.clear();
  mesaj_.clear();
  ciz();
  if (!adayAcik_) co_return;
  co_await adaylariOku();
}

QCoro::Task<> Mudurler::adaylariOku() {
  QPointer<Mudurler> ben(this);
  adayHatasi_ = nullptr;
  std::exception_ptr hata;
  QList<mudur_kayitlari::Aday> c;
  try {
    c = co_await mudur_kayitlari::adaylar(kod_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  // A failed first read shows in the box (with "Yeniden dene"); a list read
  // before stays, with the failure in the card's red line.
  if (hata && adaylar_)
    hata_ = paketler::hataMetni(hata);
  else if (hata)
    adayHatasi_ = hata;
  else
    adaylar_ = std::move(c);
  ciz();
}

// Both texts are taken by value: `ciz()` replaces the body that holds the pressed button, and the
// candidate they came from may be replaced too.
QCoro::Task<> Mudurler::ata(QString tel, QString ad) {
  QPointer<Mudurler> ben(this);
  hata_.clear();
  mesaj_.clear();
  ciz();
  QCoro::Task<> is = mudurler::mudurAta(kod_, tel);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  mesaj_ =
      ad + QStringLiteral(
               " kişisine \"müdür olarak atandınız\" mesajı gitti. Velnora'da Kabul et deyince müdür olur ve "
               "kodu burada görünür.");
  // The candidates read earlier are out of date now; the box closes, and its next opening reads
  // them again.
  adayAcik_ = false;
  ciz();
  co_await listeyiOku();
}

// Lets the user pick the start or, with `bitis`, the end time of one day. The result changes
// `plan_` alone and goes out with the save button.
QCoro::Task<> Mudurler::saatSec(QString gun, bool bitis) {
  QPointer<Mudurler> ben(this);
  const mudur_kayitlari::PlanGunu *gunu = mudurler::planGunu(plan_, gun);
  const QString metin = gunu ? (bitis ? gunu->bit : gunu->bas) : QString();
  const QStringList p = metin.split(QLatin1Char(':'));
  // Each part falls back separately: an empty text gives 09:00, "x:30" gives 09:30. Numbers
  // outside a clock's range, as in "25:10", make the `QTime` invalid and also end at 09:00.
  bool tamam = false;
  int sa = p.value(0).toInt(&tamam);
  if (!tamam) sa = 9;
  int dk = p.value(1).toInt(&tamam);
  if (!tamam) dk = 0;
  QTime bas(sa, dk);
  if (!bas.isValid()) bas = QTime(9, 0);
  const auto secilen = co_await stok_ortak::saatSecici(this, bas);
  if (!ben || !secilen) co_return;
  // The day may have been unticked (or the manager changed) meanwhile.
  mudur_kayitlari::PlanGunu *simdi = mudurler::planGunu(plan_, gun);
  if (!simdi) co_return;
  (bitis ? simdi->bit : simdi->bas) = secilen->toString(QStringLiteral("HH:mm"));
  ciz();
}

// Rebuilds the whole body from the fields. It can run inside a click on a widget of that same
// body, as with the day boxes, so the old body must outlive the running handler.
void Mudurler::ciz() {
  bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  if (!kullanicilar_) {
    // Nothing at all until the users are read.
    setVisible(false);
    return;
  }
  setVisible(true);
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(12);

  auto *ust = new QWidget(ic);
  auto *uh = new QHBoxLayout(ust);
  uh->setContentsMargins(0, 0, 0, 0);
  uh->setSpacing(12);
  uh->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Müdürler"), ogeler::Rol::metin, ust,
                                     QStringLiteral("font-weight:bold;font-size:16px;")));
  auto *secim = new QComboBox(ust);
  secim->setObjectName(QStringLiteral("mudurSec"));
  secim->setAccessibleName(QStringLiteral("Müdür seç"));
  ogeler::rol(secim, ogeler::Rol::sessiz, QStringLiteral("font-size:13px;padding:2px 8px;"));
  // This entry carries no data, so choosing it calls `sec()` with no id and closes the profile
  // panel.
  secim->addItem(QStringLiteral("Müdür seçin…"));
  int gosterilen = 0;
  for (const isletme_kullanicilari::Hesap &k : *kullanicilar_) {
    const std::optional<qint64> id = k.id;
    const QString &durum = k.durum;
    QString metin = k.ad;
    if (durum != QLatin1String("aktif"))
      metin += QStringLiteral(" (") + mudurler::durumEtiketi(durum) + QLatin1Char(')');
    secim->addItem(metin, id ? QVariant(*id) : QVariant());
    // Index 0 is the prompt, so 0 also means "not found yet". With the first account just added,
    // `count()` is 2 and its index 1. The test of `id` keeps an account without an id from
    // matching an empty `secili_`.
    if (id && secili_ == id && !gosterilen) gosterilen = secim->count() - 1;
  }
  secim->setCurrentIndex(gosterilen);
  // `activated` comes from the user's choice and not from `setCurrentIndex`, so a redraw starts no
  // read. It also comes when the same entry is chosen again, which reads the profile afresh and
  // drops unsaved plan changes.
  connect(secim, &QComboBox::activated, this, [this, secim](int i) {
    const QVariant v = secim->itemData(i);
    std::optional<qint64> id;
    if (v.isValid()) id = v.toLongLong();
    bilesenler::arkada(sec(id), this);
  });
  uh->addWidget(secim);
  uh->addStretch(1);
  auto *ataDugmesi = new QPushButton(
      yazi_tipi::yedekli(QStringLiteral("＋ Çalışandan müdür ata"), QStringLiteral("+ Çalışandan müdür ata")),
      ust);
  ataDugmesi->setObjectName(QStringLiteral("adaylar"));
  ogeler::rol(ataDugmesi, ogeler::Rol::birincil);
  connect(ataDugmesi, &QPushButton::clicked, this, [this] { bilesenler::arkada(adaylariAc(), this); });
  uh->addWidget(ataDugmesi);
  d->addWidget(ust);

  if (adayAcik_) d->addWidget(adayKutusu(ic));
  if (profil_) d->addWidget(profilPaneli(ic));
  if (!mesaj_.isEmpty()) {
    auto *m = new stok_ortak::MesajSeridi(QStringLiteral("✓ ") + mesaj_, false, ic);
    m->setObjectName(QStringLiteral("mesaj"));
    d->addWidget(m);
  }
  if (!hata_.isEmpty()) {
    auto *h = ekip_ortak::ekipYazi(hata_, ogeler::Rol::hataKoyu, ic, QStringLiteral("font-size:13px;"));
    h->setObjectName(QStringLiteral("hata"));
    d->addWidget(h);
  }
  mudurler::govdeyiGoster(this, duzen_, govde_, ic);
}

QWidget *Mudurler::adayKutusu(QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("adayKutusu"));
  ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("QFrame#adayKutusu{border-radius:8px;}"));
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(12, 10, 12, 10);
  d->setSpacing(6);
  d->addWidget(ekip_ortak::ekipYazi(
      QStringLiteral("Müdür yalnız bu işletmenin kayıtlı çalışanlarından seçilir (yalnız ana "
                     "cihazdan). Seçilen kişiye mesaj gider; kabul edince müdür olur."),
      ogeler::Rol::ikincil, k, QStringLiteral("font-size:12px;")));
  // An unset `adaylar_` has not been read, an empty one was read and holds nobody. With neither a
  // list nor an error, the first read is still under way and the widget keeps its starting state.
  if (!adaylar_ || adaylar_->isEmpty()) {
    auto *o = new OkumaDurumu(nullptr, k);
    o->setObjectName(QStringLiteral("adayYok"));
    o->kenarlariAyarla(0, 0, 0, 0);
    o->yenidenDenemeAyarla([this] { bilesenler::arkada(adaylariOku(), this); });
    if (adaylar_)
      o->bos(QStringLiteral("Kayıtlı çalışan yok; önce Çalışanlar ya da Kuryeler'den ekleyin."));
    else if (adayHatasi_)
      o->hata(adayHatasi_);
    d->addWidget(o);
    return k;
  }
  bool ilk = true;
  for (const mudur_kayitlari::Aday &a : *adaylar_) {
    if (!ilk) d->addWidget(ekip_ortak::ayrac(k));
    ilk = false;
    auto *s = new QWidget(k);
    s->setObjectName(QStringLiteral("aday"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(0);
    auto *ad = ekip_ortak::ekipYazi(a.ad, ogeler::Rol::metin, s, QStringLiteral("font-weight:bold;"));
    ad->setObjectName(QStringLiteral("ad"));
    ad->setWordWrap(false);
    h->addWidget(ad);
    if (a.tur) {
      auto *t = ekip_ortak::ekipYazi(QStringLiteral("  ") + *a.tur, ogeler::Rol::ikincil, s);
      t->setWordWrap(false);
      h->addWidget(t);
    }
    h->addStretch(1);
    const QString &mudur = a.mudur;
    QWidget *son = nullptr;
    // The manager state is tested before the account: someone whose state is "davet" gets the
    // waiting text and no button even with an account. In other states an account brings the
    // button, and a missing one the closing text.
    if (mudur == QLatin1String("aktif")) {
      son = ekip_ortak::ekipYazi(QStringLiteral("müdür"), ogeler::Rol::basari, s);
    } else if (mudur == QLatin1String("davet")) {
      son = ekip_ortak::ekipYazi(QStringLiteral("kabul bekleniyor"), ogeler::Rol::uyari, s);
    } else if (a.hesap) {
      // Copies, because `a` is a reference into `adaylar_`, which a later read replaces.
      const QString tel = a.tel;
      const QString adi = a.ad;
      son = stok_ortak::kucukDugme(
          QStringLiteral("Müdür ata"), [this, tel, adi] { bilesenler::arkada(ata(tel, adi), this); }, true,
          std::nullopt, s);
    } else {
      son = ekip_ortak::ekipYazi(QStringLiteral("Velnora'ya henüz girmemiş"), ogeler::Rol::sonuk, s);
    }
    son->setObjectName(QStringLiteral("durum"));
    if (auto *l = qobject_cast<QLabel *>(son)) l->setWordWrap(false);
    h->addWidget(son);
    d->addWidget(s);
  }
  return k;
}

// Needs a loaded profile; `ciz()` checks that. `p` serves the building alone, and the handlers
// reach the fields through `this`, since `profil_` may be replaced before they run.
QWidget *Mudurler::profilPaneli(QWidget *ust) {
  const mudur_kayitlari::MudurProfili &p = *profil_;
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("profil"));
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("QFrame#profil{border-radius:8px;}"));
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(12, 12, 12, 12);
  d->setSpacing(14);

  // 1. The account fields, two columns from 640 px.
  auto alan = [k](const QString &etiket, const QString &deger, const QString &ad) {
    auto *w = new QWidget(k);
    w->setObjectName(ad);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(ekip_ortak::ekipYazi(etiket, ogeler::Rol::ikincil, w, QStringLiteral("font-size:12px;")));
    auto *l = ekip_ortak::ekipYazi(deger, ogeler::Rol::metin, w);
    l->setObjectName(QStringLiteral("deger"));
    v->addWidget(l);
    return static_cast<QWidget *>(w);
  };
  const QString &ad = p.ad;
  QString durum = mudurler::durumEtiketi(p.durum);
  if (p.kabul) {
    const QString kabul = mudurler::saat(*p.kabul);
    durum += QStringLiteral(" · ") + kabul + metin::ayrilmaEki(kabul) + QStringLiteral(" beri");
  }
  const QString &eposta = p.eposta;
  QString telefon = p.telefon;
  if (telefon.isEmpty()) telefon = QStringLiteral("—");
  QList<QWidget *> alanlar{alan(QStringLiteral("Ad"), ad, QStringLiteral("alanAd")),
                           alan(QStringLiteral("Durum"), durum, QStringLiteral("alanDurum")),
                           alan(QStringLiteral("E-posta"), eposta, QStringLiteral("alanEposta")),
                           alan(QStringLiteral("Telefon"), telefon, QStringLiteral("alanTelefon"))};
  auto *izgara = stok_ortak::izgara(alanlar, 2, 2, 12, k);
  izgara->setObjectName(QStringLiteral("hesapAlanlari"));
  d->addWidget(izgara);

  // 2. Today's code and the code obligation.
  auto *kodSatiri = new QWidget(k);
  auto *kh = new QHBoxLayout(kodSatiri);
  kh->setContentsMargins(0, 0, 0, 0);
  kh->setSpacing(12);
  kh->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Bugünkü kodu"), ogeler::Rol::ikincil, kodSatiri,
                                     QStringLiteral("font-size:12px;")));
  auto *kod = new QLabel(mudurler::kodMetni(p), kodSatiri);
  kod->setObjectName(QStringLiteral("kod"));
  kod->setTextFormat(Qt::PlainText);
  kod->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont kf = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  kf.setPixelSize(20);
  kf.setBold(true);
  kf.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  kod->setFont(kf);
  ogeler::rol(kod, ogeler::Rol::metin);
  kh->addWidget(kod);
  auto *zorunlu = new QCheckBox(QStringLiteral("Kod zorunlu"), kodSatiri);
  zorunlu->setObjectName(QStringLiteral("kodZorunlu"));
  zorunlu->setChecked(p.kodZorunlu);
  // `ayarla()` redraws first, so the new box shows the stored value again until the answer changes
  // `profil_`; a refused change thus leaves no wrong tick. `setChecked` above does not raise
  // `clicked`, so drawing sends nothing.
  connect(zorunlu, &QCheckBox::clicked, this, [this](bool acik) {
    const QString m = acik ? QStringLiteral("Kod zorunlu: bu müdür her girişte kodunu yazar.")
                           : QStringLiteral("Kod kapatıldı: bu müdür kod yazmadan girer.");
    bilesenler::arkada(ayarla(m, acik, false), this);
  });
  kh->addWidget(zorunlu);
  kh->addStretch(1);
  d->addWidget(kodSatiri);

  // 3. The weekly plan.
  auto *plan = new QWidget(k);
  plan->setObjectName(QStringLiteral("plan"));
  auto *pv = new QVBoxLayout(plan);
  pv->setContentsMargins(0, 0, 0, 0);
  pv->setSpacing(4);
  pv->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Vardiya planı"), ogeler::Rol::ikincil, plan,
                                     QStringLiteral("font-size:12px;font-weight:600;")));
  // The rows follow `gunler()`, not the order of `plan_`, to which newly ticked days are appended.
  for (const auto &[gun, adi] : mudurler::gunler()) pv->addWidget(planSatiri(gun, adi, plan));
  auto *kaydet = stok_ortak::kucukDugme(
      QStringLiteral("Vardiyayı kaydet"),
      [this] {
        bilesenler::arkada(ayarla(QStringLiteral("Vardiya planı kaydedildi."), std::nullopt, true), this);
      },
      false, std::nullopt, plan);
  kaydet->setObjectName(QStringLiteral("vardiyaKaydet"));
  pv->addWidget(kaydet, 0, Qt::AlignLeft);
  d->addWidget(plan);

  // 4. The last shifts.
  const QList<mudur_kayitlari::SonVardiya> &sonlar = p.sonVardiyalar;
  // An open shift with a device reads like "7 Mar 09:00 – sürüyor · Tablet"; the whole section is
  // left out when there are no shifts.
  if (!sonlar.isEmpty()) {
    auto *s = new QWidget(k);
    s->setObjectName(QStringLiteral("sonVardiyalar"));
    auto *sv = new QVBoxLayout(s);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(2);
    sv->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Son vardiyaları"), ogeler::Rol::ikincil, s,
                                       QStringLiteral("font-size:12px;font-weight:600;")));
    for (const mudur_kayitlari::SonVardiya &v : sonlar) {
      // A shift still open has no end yet.
      QString satir = mudurler::saat(v.baslangic) + QStringLiteral(" – ") +
                      (!v.bitis ? QStringLiteral("sürüyor") : mudurler::saat(*v.bitis));
      if (v.cihaz) satir += QStringLiteral(" · ") + *v.cihaz;
      auto *l = ekip_ortak::ekipYazi(satir, ogeler::Rol::metin, s, QStringLiteral("font-size:13px;"));
      l->setObjectName(QStringLiteral("sonVardiya"));
      sv->addWidget(l);
    }
    d->addWidget(s);
  }
  return k;
}

// A day is worked exactly when `plan_` has an entry for it; the tick, and the choice between time
// buttons and "izinli", both come from that.
QWidget *Mudurler::planSatiri(const QString &gun, const QString &ad, QWidget *ust) {
  const bool calisir = mudurler::planGunu(plan_, gun) != nullptr;
  auto *s = new QWidget(ust);
  s->setObjectName(QStringLiteral("gun:") + gun);
  auto *h = new QHBoxLayout(s);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);
  auto *kutu = new QCheckBox(ad, s);
  kutu->setObjectName(QStringLiteral("gunKutusu"));
  kutu->setChecked(calisir);
  kutu->setFixedWidth(130);
  // Unticking erases the day together with its times; ticking it again starts from a default
  // `PlanGunu`, not from the former times. An existing entry is reset instead of adding a second
  // one, because `planGunu()` finds just the first.
  connect(kutu, &QCheckBox::clicked, this, [this, gun](bool acik) {
    if (acik) {
      if (auto *g = mudurler::planGunu(plan_, gun))
        *g = mudur_kayitlari::PlanGunu();
      else
        plan_.emplace_back(gun, mudur_kayitlari::PlanGunu());
    } else {
      std::erase_if(plan_, [&](const auto &g) { return g.first == gun; });
    }
    ciz();
  });
  h->addWidget(kutu);
  if (!calisir) {
    auto *l = ekip_ortak::ekipYazi(QStringLiteral("izinli"), ogeler::Rol::sonuk, s,
                                   QStringLiteral("font-size:12px;"));
    l->setObjectName(QStringLiteral("izinli"));
    h->addWidget(l);
  } else {
    // Called in this branch alone, where the day has an entry, so `gunu` is not null. The click
    // handler copies `gun` and `bitis`, as it runs after this function has returned.
    auto dugme = [&](bool bitis) {
      const mudur_kayitlari::PlanGunu *gunu = mudurler::planGunu(plan_, gun);
      const QString metin = bitis ? gunu->bit : gunu->bas;
      auto *b = stok_ortak::kucukDugme(
          metin, [this, gun, bitis] { bilesenler::arkada(saatSec(gun, bitis), this); }, false, std::nullopt,
          s);
      b->setObjectName(bitis ? QStringLiteral("bitis") : QStringLiteral("baslangic"));
      b->setAccessibleName(ad + (bitis ? QStringLiteral(" bitiş") : QStringLiteral(" başlangıç")));
      return b;
    };
    h->addWidget(dugme(false));
    h->addWidget(ekip_ortak::ekipYazi(QStringLiteral("–"), ogeler::Rol::metin, s));
    h->addWidget(dugme(true));
  }
  h->addStretch(1);
  return s;
}
