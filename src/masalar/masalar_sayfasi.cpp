/*
 * Shows a floor plan of tables or shelves, keeps it fresh and lets the user edit it. Reads arrive
 * through oku(), replies to writes through yap(); both hand the plan to planKoy(), which stores it
 * with its split layers, and then yenile() rebuilds the widgets from the page's fields. Handlers
 * therefore change a field or start a write and leave the drawing to yenile(), while the plan view
 * takes its picture from girdi(). Work that waits on the backend holds the page by QPointer and
 * tests it after waiting, as the page may be gone by then. Nothing is drawn before the first plan.
 */
#include "masalar/masalar_sayfasi.h"

#include <QComboBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "masalar/masa_paneli.h"
#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/raf_paneli.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "tema/masa_plani_renkleri.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_profili.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace {

// The function-local static starts with the class's own interval on the first call. Returning a
// reference lets yenilemeAraligiAyarla write the same value that the constructor reads.
int &yenilemeAraligiDegeri() {
  static int ms = MasalarSayfasi::yenilemeAraligi;
  return ms;
}

qint64 simdiMs() { return QDateTime::currentMSecsSinceEpoch(); }

// A dot of a state colour and its name.
QWidget *aciklama(QRgb renk, const QString &metin, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 8, 0);
  l->setSpacing(4);
  auto *nokta = new QLabel(QStringLiteral("●"), w);
  tema::stilVer(nokta, QStringLiteral("color:%1;").arg(tema::css(tema::masa_plani::renk(renk))));
  auto *t = new QLabel(metin, w);
  ogeler::rol(t, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  l->addWidget(nokta);
  l->addWidget(t);
  return w;
}

// The pill of an area tab's late tables, bright and dim with the page's pulse
// (the page draws it again at each step; `parlak` is the page's, which
// outlives its tabs).
class GecikmeHapi : public QWidget {
 public:
  // Keeps a pointer to the page's flag instead of its value, so a pulse step needs only update()
  // and no new pill. The object name matters: the pulse finds the pills by it.
  GecikmeHapi(int adet, const bool *parlak, QWidget *ust) : QWidget(ust), adet_(adet), parlak_(parlak) {
    setFixedSize(22, 18);
    setObjectName(QStringLiteral("gecikmeHapi"));
    setToolTip(QString::number(adet) + QStringLiteral(" masada sipariş gecikti"));
  }
  // The condition is read as a whole before the question mark: bright, or no flag at all, gives
  // 0.45 + 0.55 = 1.0, and dim gives 0.45, so the number never vanishes.
  double opaklik() const { return 0.45 + 0.55 * (!parlak_ || *parlak_ ? 1.0 : 0.0); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opaklik());
    p.setPen(Qt::NoPen);
    p.setBrush(tema::masa_plani::renk(tema::masa_plani::gecikme));
    p.drawRoundedRect(rect(), 9, 9);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(tema::masa_plani::renk(tema::masa_plani::rozetYazi));
    p.drawText(rect(), Qt::AlignCenter, QString::number(adet_));
  }

 private:
  int adet_;
  const bool *parlak_;
};

}  // namespace

// Reaches only pages built afterwards, since the constructor copies the value into its timer once.
void MasalarSayfasi::yenilemeAraligiAyarla(int ms) { yenilemeAraligiDegeri() = ms; }

// Builds two alternatives in the same place, the reading state and the hidden content, then starts
// the reads. The widgets made here stay for the page's life; yenile() only refills the rows inside
// them.
MasalarSayfasi::MasalarSayfasi(QString kod, bool gomulu, std::function<void(qint64)> masayiAc, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), gomulu_(gomulu), masayiAc_(std::move(masayiAc)) {
  duzenI_ = new QVBoxLayout(this);
  // as a page of its own it keeps a page's margins; inside the register's
  // tab the tab gives them
  if (gomulu_)
    duzenI_->setContentsMargins(0, 0, 0, 0);
  else
    duzenI_->setContentsMargins(16, 8, 16, 8);
  duzenI_->setSpacing(8);
  auto *durum = new OkumaDurumu(nullptr, this);
  durum->setObjectName(QStringLiteral("okumaDurumu"));
  durum->yukleniyor();
  // Takes the first label inside the reading state, so it depends on that widget already having
  // built its labels.
  yukleniyor_ = durum->findChild<QLabel *>();
  duzenI_->addWidget(durum, 1);

  icerik_ = new QWidget(this);
  // Stays hidden until yenile() runs with a plan, which hides the reading state and shows this in
  // its place.
  icerik_->hide();
  auto *ic = new QVBoxLayout(icerik_);
  ic->setContentsMargins(0, 0, 0, 0);
  ic->setSpacing(8);
  ust_ = new QWidget(icerik_);
  ust_->setObjectName(QStringLiteral("ust"));
  ustDuzeni_ = new QVBoxLayout(ust_);
  ustDuzeni_->setContentsMargins(0, 0, 0, 0);
  ic->addWidget(ust_);
  alanSatiri_ = new QWidget(icerik_);
  auto *satir = new QHBoxLayout(alanSatiri_);
  satir->setContentsMargins(0, 0, 0, 0);
  // The tabs get a widget apart from the tools because the two are rebuilt at different times: the
  // tabs at each yenile(), the tools only when their signature changes.
  auto *sekmeler = new QWidget(alanSatiri_);
  sekmeDuzeni_ = new QHBoxLayout(sekmeler);
  sekmeDuzeni_->setContentsMargins(0, 0, 0, 0);
  satir->addWidget(sekmeler);
  alanAraclari_ = new QWidget(alanSatiri_);
  new QHBoxLayout(alanAraclari_);
  alanAraclari_->layout()->setContentsMargins(0, 0, 0, 0);
  satir->addWidget(alanAraclari_);
  satir->addStretch();
  ic->addWidget(alanSatiri_);
  hataEtiketi_ = new QLabel(icerik_);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata);
  hataEtiketi_->hide();
  ic->addWidget(hataEtiketi_);
  gorunum_ = new masalar::PlanGorunumu(this, icerik_);
  gorunum_->setObjectName(QStringLiteral("plan"));
  ic->addWidget(gorunum_, 1);
  duzenI_->addWidget(icerik_, 1);

  // The late badges and the tabs' late pills blink in two steps a second,
  // bright and dim: only they are drawn again, and the pulse runs only while
  // a table is late and the page is shown.
  nabiz_ = new QTimer(this);
  nabiz_->setInterval(nabizAdimiMs);
  // The flag is turned before the repaints are asked for, because the pills read it through their
  // pointer and the plan through girdi(). With the plan view as context, the connection ends when
  // that view is destroyed.
  connect(nabiz_, &QTimer::timeout, gorunum_, [this] {
    nabizParlak_ = !nabizParlak_;
    gorunum_->nabizAdimi();
    if (alanSatiri_)
      for (QWidget *hap : alanSatiri_->findChildren<QWidget *>(QStringLiteral("gecikmeHapi"))) hap->update();
  });

  // The same read is started from three places: here for the first plan, by the timer, and by news
  // on the two subscribed topics.
  bilesenler::arkada(oku(), this);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yenilemeAraligiDegeri());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(oku(), this); });
  zamanlayici_->start();
  // The callback holds a bare `this`, so the subscription must be cancelled before the page is
  // gone; the destructor does that.
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("masa"), QStringLiteral("siparis")},
                           [this] { bilesenler::arkada(oku(), this); });
  // The lambda captures nothing and takes its data as parameters, because parameters are copied
  // into the coroutine's frame. Captures would live in the temporary lambda, which is gone when
  // the coroutine resumes.
  [](QPointer<MasalarSayfasi> ben, QString kod) -> QCoro::Task<> {
    const auto profil = co_await siparis_girisi::isProfili(kod);
    if (ben && profil && isletme_profili::rafProfiliMi(*profil)) {
      // The flag decides what raf() and aktifAlan() answer when the plan itself does not say, so a
      // plan already on screen has to be drawn again.
      ben->dukkan_ = true;
      ben->yenile();
    }
  }(this, kod_);
  [](QPointer<MasalarSayfasi> ben, QString kod) -> QCoro::Task<> {
    try {
      // The list is handed to a table panel when the panel is opened, so this read can finish at
      // its own pace without holding up the plan.
      auto u = co_await siparis_girisi::girisUrunleri(kod);
      if (ben) ben->urunler_ = std::move(u);
    } catch (...) {
      // The table panel then works with no products, as order entry does.
    }
  }(this, kod_);
}

MasalarSayfasi::~MasalarSayfasi() {
  *canli_ = false;
  // Without this a later message would call into a destroyed page through the captured `this`.
  abonelik_.iptal();
}

// Brings the timer in line with two conditions: some table is late and the page is visible. It is
// called after each successful read of the late tables and on show and hide, and may be called at
// any time.
void MasalarSayfasi::nabziKur() {
  const bool gerek = !gecikenler_.isEmpty() && isVisible();
  // Leaves a running timer alone. Starting it again would restart its interval, and frequent reads
  // could then keep putting off the next step.
  if (gerek == nabiz_->isActive()) return;
  if (gerek) {
    nabiz_->start();
    return;
  }
  nabiz_->stop();
  if (!nabizParlak_) {
    // A pulse stopped dim would leave the badges dim: bright again.
    nabizParlak_ = true;
    // The timer no longer runs, so this last repaint has to be asked for by hand, for the plan's
    // badges and for the pills below.
    gorunum_->nabizAdimi();
    if (alanSatiri_)
      for (QWidget *hap : alanSatiri_->findChildren<QWidget *>(QStringLiteral("gecikmeHapi"))) hap->update();
  }
}

// Qt has already set the visible state when this event arrives, so nabziKur() sees the page as
// shown and can start the pulse.
void MasalarSayfasi::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  nabziKur();
}

// Here isVisible() is already false, so the pulse stops even though tables are still late.
void MasalarSayfasi::hideEvent(QHideEvent *e) {
  QWidget::hideEvent(e);
  nabziKur();
}

// ---- loading and writing -------------------------------------------------

QCoro::Task<> MasalarSayfasi::oku() {
  // The page can be destroyed during any of the waits below. From here on the coroutine goes
  // through `ben` and tests it after each wait, and it reads with its own copy of the code.
  QPointer<MasalarSayfasi> ben(this);
  const QString kod = kod_;
  Json plan;
  std::optional<masalar_arka::Gecikenler> gec;
  std::exception_ptr hata;
  try {
    plan = co_await masalar_arka::planiOku(kod);
  } catch (...) {
    // Kept instead of handled at once, for two reasons: the late tables are still read after a
    // failed plan read, and the error is shown only if there is no earlier plan to fall back on.
    hata = std::current_exception();
  }
  if (!ben) co_return;
  try {
    gec = co_await masalar_arka::gecikenler(kod);
  } catch (...) {
    gec.reset();  // the previous late tables stay
  }
  if (!ben) co_return;
  // While something is pressed or a size handle is held, the new plan is dropped, or the table
  // under the pointer could jump back to its stored place in mid-drag. The next read after the
  // release brings the plan in.
  if (plan.is_object() && !ben->basili_ && !ben->tutamak_) ben->planKoy(std::move(plan));
  if (gec) {
    // Taken even when the plan was held back or its read failed, as the two answers do not depend
    // on each other. The pulse is then started or stopped to match the new set.
    ben->gecikenler_ = std::move(*gec);
    ben->nabziKur();
  }
  if (!ben->plan_) {
    // Before the first plan a failed read says why, with a way to try again;
    // once a plan is shown a failed read keeps it silently until the next.
    auto *d = ben->findChild<OkumaDurumu *>(QStringLiteral("okumaDurumu"));
    if (d && hata) {
      d->hata(hata);
      // The retry runs the whole read again. The button may be pressed long after this coroutine
      // has ended, so the callback tests the page itself.
      d->yenidenDenemeAyarla([ben] {
        if (ben) bilesenler::arkada(ben->oku(), ben);
      });
    } else if (d && !plan.is_null()) {
      // Reached when an answer came but was not taken as a plan. With a null answer and no error,
      // neither branch runs and the loading state stays up.
      d->hata(QStringLiteral("Masa planı okunamadı."));
    }
    co_return;
  }
  // Runs also when this plan read failed but an older plan exists, because the late tables may
  // have changed and the tab pills are built from them.
  ben->yenile();
  Q_EMIT ben->planDegisti();
  co_await ben->kapananlariOku();
}

// Wraps a named write as a call for the overload below. The closure owns copies of the code, the
// name and the arguments, so the caller's values need not last until the answer comes.
QCoro::Task<std::optional<Json>> MasalarSayfasi::yap(QString ad, Json p) {
  return yap([kod = kod_, ad = std::move(ad), p = std::move(p)] { return masalar_arka::yaz(kod, ad, p); });
}

// The common path for calls whose answer is a plan. On success the page has the new plan and the
// result holds it; on failure the old plan stays, hata_ holds the text to show, and the result is
// empty. `cagri` is taken by value, so its captures live in the coroutine's frame while the call
// runs.
QCoro::Task<std::optional<Json>> MasalarSayfasi::yap(Cagri cagri) {
  QPointer<MasalarSayfasi> ben(this);
  // The message of the previous action is removed before the call starts, so an error on screen
  // belongs to the latest action.
  hata_.clear();
  yenile();
  Json cevap;
  try {
    cevap = co_await cagri();
  } catch (...) {
    if (ben) {
      // An exception that yields no text still gets a general message, because yenile() hides the
      // error label when hata_ is empty.
      ben->hata_ = paketler::hataMetni(std::current_exception());
      if (ben->hata_.isEmpty()) ben->hata_ = QStringLiteral("İşlem yapılamadı.");
      ben->yenile();
    }
    co_return std::nullopt;
  }
  if (!ben) co_return std::nullopt;
  // A null answer means the call went through without sending a plan, so the current plan is the
  // result and nothing is redrawn.
  if (cevap.is_null()) co_return ben->plan_;
  if (!cevap.is_object()) {
    ben->hata_ = QStringLiteral("Sunucudan beklenmeyen bir yanıt geldi.");
    ben->yenile();
    co_return std::nullopt;
  }
  if (ben->plan_)
    for (const char *k : {"nesneler", "cizimler", "zeminler"})
      if (!cevap.contains(k) && ben->plan_->contains(k)) cevap[k] = (*ben->plan_)[k];
  // By now the layers missing from the answer have been copied in from the old plan. planKoy()
  // replaces the plan as a whole, so objects, drawings and floors would otherwise vanish after a
  // write that answers with tables only. A layer that is present, even an empty one, wins over the
  // old.
  ben->planKoy(cevap);
  ben->yenile();
  Q_EMIT ben->planDegisti();
  co_return cevap;
}

// For callers that only need to know whether it worked; the reason for a failure is left in hata_.
QCoro::Task<bool> MasalarSayfasi::yapB(QString ad, Json p) {
  const auto c = co_await yap(std::move(ad), std::move(p));
  co_return c.has_value();
}

// Unlike oku(), this goes through yap(): a failure is shown on the page even when a plan exists,
// the new plan is taken even during a press, and the late tables are not read.
QCoro::Task<bool> MasalarSayfasi::planiOku() {
  const Cagri okuma = [kod = kod_] { return masalar_arka::planiOku(kod); };
  const auto c = co_await yap(okuma);
  co_return c.has_value();
}

// Sends a table's new place without taking a plan from the answer, so the page's own plan is not
// changed here. With hataGoster false a failure passes silently.
QCoro::Task<> MasalarSayfasi::tasiGonder(qint64 masa, double x, double y, bool hataGoster) {
  QPointer<MasalarSayfasi> ben(this);
  const QString kod = kod_;
  try {
    co_await masalar_arka::tasi(kod, masa, x, y);
  } catch (...) {
    if (ben && hataGoster) {
      ben->hata_ = paketler::hataMetni(std::current_exception());
      if (ben->hata_.isEmpty()) ben->hata_ = QStringLiteral("İşlem yapılamadı.");
      ben->yenile();
    }
  }
}

// Writes a table's plan fields as a full set: the current record's values first, then the changes
// over them. With {"kisi": 6} the table is sent with its present place and shape, and only the
// seats differ.
void MasalarSayfasi::planYaz(const Json &masa, const Json &degisiklik) {
  // The place comes from konum(), which also gets the table's order within the active area, and
  // not straight from the record's fields.
  const QPointF k = masalar::konum(masalar_arka::planMasasi(masa),
                                   siraBul(masalar::i(masalar_arka::kimlik(masa)).value_or(0)));
  Json p = masalar_arka::masaPlanArgumanlari(masa, k.x(), k.y());
  // The undo entry is made before the changes are laid over `p`, so it is given the old values.
  // After the loop it would be given the new ones, and undoing would change nothing.
  geriEkle(masalar_arka::yordam::planKaydet(), p);
  for (auto it = degisiklik.begin(); it != degisiklik.end(); ++it) p[it.key()] = it.value();
  // The bare page pointer is used only to start yap(), before anything waits; from then on yap()
  // guards the page with its own QPointer.
  bilesenler::arkada(
      [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
        co_await s->yap(masalar_arka::yordam::planKaydet(), p);
      }(this, p),
      this);
}

// The same pattern as planYaz() for the look: current values, undo entry, then changes. A change
// may be null, and the null is sent as such; the automatic size relies on this to clear a table's
// own width and length.
void MasalarSayfasi::gorunumYaz(const Json &masa, const Json &degisiklik) {
  Json p = masalar_arka::masaGorunumArgumanlari(masa);
  geriEkle(masalar_arka::yordam::gorunumKaydet(), p);
  for (auto it = degisiklik.begin(); it != degisiklik.end(); ++it) p[it.key()] = it.value();
  bilesenler::arkada(
      [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
        co_await s->yap(masalar_arka::yordam::gorunumKaydet(), p);
      }(this, p),
      this);
}

// Deletes a drawing or an object; for another kind of selection it only clears the selection. The
// selection comes by value because the next line empties secim_, from which callers pass it.
QCoro::Task<> MasalarSayfasi::sil(masalar::Secim secim) {
  QPointer<MasalarSayfasi> ben(this);
  secim_.reset();
  yenile();
  if (secim.tur == QLatin1String("cizim")) {
    // The drawing is looked up before the deletion, since afterwards the page holds a plan without
    // it. Its undo entry is added only once the deletion has succeeded.
    std::optional<Json> bulunan;
    if (plan_) bulunan = masalar_arka::kayitBul(*plan_, masalar_arka::Katman::cizimler, secim.id);
    Json istek = Json::object();
    istek["id"] = secim.id;
    const bool tamam = co_await yapB(masalar_arka::yordam::cizimSil(), istek);
    if (ben && tamam && bulunan)
      ben->geriEkle(masalar_arka::yordam::cizimKaydet(), masalar_arka::cizimGeriArgumanlari(*bulunan));
  } else if (secim.tur == QLatin1String("nesne")) {
    // An object is deleted without an undo entry.
    Json istek = Json::object();
    istek["id"] = secim.id;
    co_await yap(masalar_arka::yordam::nesneSil(), istek);
  }
}

// ---- derived views -------------------------------------------------------

QStringList MasalarSayfasi::alanlar() const {
  return plan_ ? masalar_arka::planAlanlari(*plan_) : QStringList();
}

// The chosen area counts only while the plan still has it. After an area is removed, here or on
// another device, the page falls back to the first one; with no areas at all it uses a default
// name that fits the business.
QString MasalarSayfasi::aktifAlan() const {
  const QStringList l = alanlar();
  if (!secilenAlan_.isEmpty() && l.contains(secilenAlan_)) return secilenAlan_;
  if (!l.isEmpty()) return l.first();
  return dukkan_ ? QStringLiteral("Reyon") : QStringLiteral("Salon");
}

// The active area's own type decides. The business profile is asked only when there is no plan or
// the area has no type, so a shop can still have a table area.
bool MasalarSayfasi::raf() const {
  if (!plan_) return dukkan_;
  const auto t = masalar_arka::alanTuru(*plan_, aktifAlan());
  if (!t) return dukkan_;
  return *t == QLatin1String("raf");
}

bool MasalarSayfasi::ikiTur() const { return plan_ && masalar_arka::planTuruSayisi(*plan_) > 1; }

// The active area's width and length. Both fall back to 20 by 12.5 when there is no plan, and each
// falls back on its own when it is unusable.
std::pair<double, double> MasalarSayfasi::olcu() const {
  if (!plan_) return {20, 12.5};
  auto [g, y] = masalar_arka::alanOlcusu(*plan_, aktifAlan());
  // A size of nothing would make the scale endless.
  if (!(g > 0)) g = 20;
  // Written as !(y > 0) and not y <= 0, so that a NaN is caught as well. An area stored as 30 by 0
  // becomes 30 by 12.5.
  if (!(y > 0)) y = 12.5;
  return {g, y};
}

// Answers only with a key from zeminler(). An unknown key becomes "beyaz", so the floor box on the
// tool row finds an entry for it.
QString MasalarSayfasi::zemin() const {
  if (!plan_) return QStringLiteral("beyaz");
  const QString z = masalar_arka::alanZemini(*plan_, aktifAlan());
  for (const auto &[k, ad] : masalar::zeminler())
    if (k == z) return z;
  return QStringLiteral("beyaz");
}

// plan_ and katmanlar_ must describe the same plan, so they are set together here. The layers are
// made first, because `plan` is empty once it has been moved from.
void MasalarSayfasi::planKoy(Json plan) {
  katmanlar_ = masalar_arka::planKatmanlari(plan);
  plan_ = std::move(plan);
}

namespace {
// Copies the records of one area and keeps the plan's order, the same order in which siraBul()
// counts.
template <typename Kayit>
std::vector<Kayit> alandakiler(const std::vector<Kayit> &hepsi, const QString &alan) {
  std::vector<Kayit> l;
  for (const Kayit &r : hepsi)
    if (r.alan == alan) l.push_back(r);
  return l;
}
}  // namespace

std::vector<masalar::PlanMasasi> MasalarSayfasi::buradakiler() const {
  return alandakiler(katmanlar_.masalar, aktifAlan());
}
std::vector<masalar::PlanNesnesi> MasalarSayfasi::nesneler() const {
  return alandakiler(katmanlar_.nesneler, aktifAlan());
}
std::vector<masalar::PlanCizimi> MasalarSayfasi::cizimler() const {
  return alandakiler(katmanlar_.cizimler, aktifAlan());
}

// A value only in edit mode, with a table selected that lies in the active area. The record is
// looked up in the current layers, so a selected table that a new plan no longer has simply gives
// nothing.
std::optional<Json> MasalarSayfasi::seciliMasa() const {
  if (!duzen_ || !secim_ || secim_->tur != QLatin1String("masa")) return std::nullopt;
  const QString alan = aktifAlan();
  for (const masalar::PlanMasasi &m : katmanlar_.masalar)
    if (m.alan == alan && m.no == secim_->id) return *m.kayit;
  return std::nullopt;
}

// The table's position among the tables of the active area, counted from 0. If the plan lists 7
// (Salon), 8 (Bahçe) and 9 (Salon) and Salon is active, table 9 gets 1, as 8 is skipped. An
// unknown id gives 0, the same as the first table.
int MasalarSayfasi::siraBul(qint64 id) const {
  int k = 0;
  const QString alan = aktifAlan();
  for (const masalar::PlanMasasi &m : katmanlar_.masalar) {
    if (m.alan != alan) continue;
    if (m.no == id) return k;
    ++k;
  }
  return 0;
}

// Collects what one frame needs, already narrowed to the active area, so the drawing need not ask
// the page for single values.
masalar::PlanGirdisi MasalarSayfasi::girdi() const {
  masalar::PlanGirdisi g;
  g.nabiz = nabizParlak_ ? 1 : 0;
  g.panX = panX_;
  g.panY = panY_;
  g.w = w();
  g.h = h();
  g.s = s();
  g.zemin = zemin();
  g.arac = arac_;
  // The grid shows when it is set to stay on, or in edit mode while the drawing tools are open.
  g.izgara = izgaraHep_ || (duzen_ && cizimAraclari_);
  g.duzen = duzen_;
  g.raf = raf();
  g.masalar = buradakiler();
  g.nesneler = nesneler();
  g.cizimler = cizimler();
  g.gecikenler = gecikenler_;
  g.secim = secim_;
  g.basili = basili_;
  g.kayma = kayma_;
  g.tutamak = tutamak_;
  const bool cizer = arac_ == QLatin1String("cizgi") || arac_ == QLatin1String("dikdortgen") ||
                     arac_ == QLatin1String("daire");
  // The preview needs a start point, a pointer position and one of the three tools that draw
  // between two points. For text and for a new table both points stay empty.
  if (cizer && baslangic_ && imlec_) {
    g.baslangic = baslangic_;
    g.imlec = imlec_;
  }
  // One reading of the clock for the whole frame, so tables drawn in the same frame measure
  // against the same moment.
  g.simdi = simdiMs();
  return g;
}

// ---- the screen ----------------------------------------------------------

void MasalarSayfasi::yenile() {
  // Makes yenile() harmless before the first plan, so the profile read and yap() can call it
  // without asking. The builders below dereference plan_ and rely on this check.
  if (!plan_) return;
  if (auto *d = findChild<OkumaDurumu *>(QStringLiteral("okumaDurumu"))) d->hide();
  icerik_->show();
  ustKur();
  alanSatiriKur();
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  araclarKur();
  ekleriKur();
  gorunum_->ustleriKur();
  gorunum_->update();
}

// Refills the top part: the section header unless embedded, then the legend and today's totals.
// Shelf areas stop after the header, as free, occupied and reserved say nothing about shelves.
void MasalarSayfasi::ustKur() {
  bilesenler::duzeniBosalt(ustDuzeni_);
  // In the enlarged view the whole strip is hidden as well as emptied, so it leaves its height to
  // the plan.
  ust_->setVisible(!buyuk_);
  if (buyuk_) return;
  if (!gomulu_) ustDuzeni_->addWidget(new BolumUstu(QStringLiteral("masa"), ust_));
  if (raf()) return;
  auto *satir = new QWidget(ust_);
  auto *l = new QHBoxLayout(satir);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(aciklama(tema::masa_plani::bosLejant, QStringLiteral("Boş"), satir));
  l->addWidget(aciklama(tema::masa_plani::dolu, QStringLiteral("Dolu (açık hesap)"), satir));
  l->addWidget(aciklama(tema::masa_plani::rezervasyon, QStringLiteral("3 saat içinde rezervasyon"), satir));
  l->addStretch();
  const masalar_arka::GunOzeti bugun = masalar_arka::gunOzeti(*plan_);
  auto *b =
      new QPushButton(QStringLiteral("Bugün: ") + QString::number(bugun.kapanan) +
                          QStringLiteral(" hesap · ") + para::tlKisa(bugun.ciro) + QStringLiteral(" · ") +
                          QString::number(bugun.rezervasyon) + QStringLiteral(" rezervasyon ›"),
                      satir);
  b->setObjectName(QStringLiteral("bugun"));
  b->setToolTip(QStringLiteral("Kapanan hesaplar (bu bilgisayarda 7 gün)"));
  ogeler::rol(b, ogeler::Rol::cizgili);
  connect(b, &QPushButton::clicked, this, &MasalarSayfasi::kapananlarAc);
  l->addWidget(b);
  ustDuzeni_->addWidget(satir);
}

// Builds one area's tab with its counter and, if needed, its late pill. `tum` is the plan's whole
// table list, fetched once by the caller and filtered here for each tab.
QWidget *MasalarSayfasi::alanSekmesi(const QString &alan, const Json &tum) {
  int toplam = 0, dolu = 0, gec = 0;
  for (const Json &m : json::liste(tum)) {
    const masalar_arka::MasaAraci a = masalar_arka::masaAraci(m);
    if (a.alan != alan) continue;
    ++toplam;
    if (a.hesapAcik) ++dolu;
    // A table without a number counts in the total but cannot be matched with the late ones. With
    // five tables, two open bills and one late, the tab reads 2/5 and its pill 1.
    if (a.no && gecikenler_.contains(*a.no)) ++gec;
  }
  const bool aktif = alan == aktifAlan();
  auto *sekme = new QFrame(alanSatiri_);
  sekme->setObjectName(QStringLiteral("sekme"));
  // The colour change looks the tabs up by this property after a rebuild, so its name must not
  // change on one side alone.
  sekme->setProperty("alan", alan);
  sekme->setProperty("aktif", aktif);
  auto *l = new QHBoxLayout(sekme);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  auto *b = new QPushButton(alan, sekme);
  b->setObjectName(QStringLiteral("sekmeDugmesi"));
  ogeler::rol(b, aktif ? ogeler::Rol::birincil : ogeler::Rol::sessiz, QStringLiteral("font-weight:600;"));
  // A half-drawn shape and the selection belong to the area being left, so both are dropped before
  // the new area is drawn.
  connect(b, &QPushButton::clicked, this, [this, alan] {
    secilenAlan_ = alan;
    baslangic_.reset();
    secim_.reset();
    yenile();
  });
  l->addWidget(b);
  auto *sayac = new QLabel(
      raf() ? QString::number(toplam) : QString::number(dolu) + QLatin1Char('/') + QString::number(toplam),
      sekme);
  sayac->setObjectName(QStringLiteral("sayac"));
  sayac->setToolTip(raf() ? QStringLiteral("raf sayısı") : QStringLiteral("dolu / toplam masa"));
  ogeler::rol(sayac, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  l->addWidget(sayac);
  if (gec > 0) l->addWidget(new GecikmeHapi(gec, &nabizParlak_, sekme));
  return sekme;
}

void MasalarSayfasi::alanSatiriKur() {
  bilesenler::duzeniBosalt(sekmeDuzeni_);
  const Json tum = masalar_arka::planMasalari(*plan_);
  QStringList l = alanlar();
  // A plan without areas still gets one tab, under the default name, so the row is never empty.
  if (l.isEmpty()) l << aktifAlan();
  for (const QString &a : l) sekmeDuzeni_->addWidget(alanSekmesi(a, tum));
  // Made once and kept, because it has to remember the previously active area while the tabs
  // themselves are thrown away and built again.
  if (!sekmeGecisi_) sekmeGecisi_ = new masalar::SekmeGecisi(this);
  // Must come after the loop, since the change of colour looks for the finished tabs in this
  // layout.
  sekmeGecisi_->cizildi(sekmeDuzeni_, aktifAlan());

  // The tools are built again only when what they show changed, so that the
  // size fields keep what is typed into them until the area or its size
  // changes.
  const auto [gen, yuk] = olcu();
  // An area counts as empty only with no tables, no objects and no drawings; the delete button
  // below depends on it.
  const bool bos = buradakiler().empty() && nesneler().empty() && cizimler().empty();
  // The signature joins the values the tool row is built from, for example
  // 1|0|Salon|20|12.5|beyaz|0|0|0 for Salon in edit mode with something on its plan. A new tool
  // that shows another value needs that value in here, or it will go on showing the old one.
  const QString imza = QStringList{QString::number(duzen_), QString::number(qr_),      aktifAlan(),
                                   QString::number(gen),    QString::number(yuk),      zemin(),
                                   QString::number(raf()),  QString::number(ikiTur()), QString::number(bos)}
                           .join(QLatin1Char('|'));
  if (imza == alanAraclariImza_) return;
  alanAraclariImza_ = imza;
  auto *al = static_cast<QHBoxLayout *>(alanAraclari_->layout());
  bilesenler::duzeniBosalt(al);
  auto dugme = [&](const QString &metin, const char *ad, ogeler::Rol r, auto eylem) {
    auto *b = new QPushButton(metin, alanAraclari_);
    b->setObjectName(QString::fromLatin1(ad));
    ogeler::rol(b, r);
    connect(b, &QPushButton::clicked, this, eylem);
    al->addWidget(b);
    return b;
  };
  if (duzen_) {
    // With both kinds in the plan the user picks the kind through the button. Otherwise one button
    // sends no kind, and raf() only chooses its label.
    if (ikiTur()) {
      dugme(QStringLiteral("+ Masa alanı"), "alanEkleMasa", ogeler::Rol::sessiz,
            [this] { alanEkle(QStringLiteral("masa")); });
      dugme(QStringLiteral("+ Reyon"), "alanEkleRaf", ogeler::Rol::sessiz,
            [this] { alanEkle(QStringLiteral("raf")); });
    } else {
      dugme(raf() ? QStringLiteral("+ Reyon") : QStringLiteral("+ Alan"), "alanEkle", ogeler::Rol::sessiz,
            [this] { alanEkle(std::nullopt); });
    }
    // The old name is passed as an argument when the button is pressed, so switching areas while
    // the prompt is open does not change which area gets renamed. A cancelled, blank or unchanged
    // name writes nothing.
    dugme(QStringLiteral("adını değiştir"), "alanAdi", ogeler::Rol::baglanti, [this] {
      bilesenler::arkada(
          [](QPointer<MasalarSayfasi> ben, QString eski) -> QCoro::Task<> {
            const auto ad = co_await ben->yaziSor(QStringLiteral("Alanın yeni adı:"), eski);
            if (!ben || !ad) co_return;
            const QString yeni = ad->trimmed();
            if (yeni.isEmpty() || yeni == eski) co_return;
            Json istek = Json::object();
            istek["ad"] = json::ss(yeni);
            istek["eski"] = json::ss(eski);
            // The choice follows the new name only after the write has succeeded. yap() has by
            // then drawn the new plan, where the old name is no longer found and the first area
            // may be showing, hence the second yenile().
            if (co_await ben->yapB(masalar_arka::yordam::alanKaydet(), istek) && ben) {
              ben->secilenAlan_ = yeni;
              ben->yenile();
            }
          }(this, aktifAlan()),
          this);
    });
    // Offered only for an area with nothing on it, so deleting an area cannot take tables or
    // drawings along.
    if (bos)
      dugme(QStringLiteral("alanı sil"), "alanSil", ogeler::Rol::tehlikeCizgi, [this] {
        bilesenler::arkada(
            [](QPointer<MasalarSayfasi> ben, QString alan) -> QCoro::Task<> {
              Json istek = Json::object();
              istek["ad"] = json::ss(alan);
              if (co_await ben->yapB(masalar_arka::yordam::alanSil(), istek) && ben) {
                // With the choice cleared, aktifAlan() picks the first remaining area.
                ben->secilenAlan_.clear();
                ben->yenile();
              }
            }(this, aktifAlan()),
            this);
      });
    // The fields start with the size in use, which may be the fallback from olcu(). Committing
    // them sends both sides under the name of the area active at that moment.
    auto *boyut = new masalar::AlanBoyutu(
        gen, yuk,
        [this](double g, double y) {
          bilesenler::arkada(
              [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
                co_await s->yap(masalar_arka::yordam::alanBoyutu(), p);
              }(this, Json{{"ad", json::ss(aktifAlan())}, {"gen", g}, {"yuk", y}}),
              this);
        },
        alanAraclari_);
    boyut->setObjectName(QStringLiteral("ab") + aktifAlan() + QString::number(gen) + QString::number(yuk));
    al->addWidget(boyut);
    auto *ze = new QLabel(QStringLiteral("Zemin "), alanAraclari_);
    al->addWidget(ze);
    auto *zs = new QComboBox(alanAraclari_);
    zs->setObjectName(QStringLiteral("zemin"));
    for (const auto &[k, ad] : masalar::zeminler()) zs->addItem(ad, k);
    zs->setCurrentIndex(zs->findData(zemin()));
    // activated fires only on a choice by the user. Setting the current entry above, or building
    // the box anew, therefore never sends a write.
    connect(zs, &QComboBox::activated, this, [this, zs](int i) {
      if (i < 0) return;
      const QString k = zs->itemData(i).toString();
      bilesenler::arkada(
          [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
            co_await s->yap(masalar_arka::yordam::alanZemini(), p);
          }(this, Json{{"ad", json::ss(aktifAlan())}, {"zemin", json::ss(k)}}),
          this);
    });
    al->addWidget(zs);
  }
  // Embedded in another page, the row has neither the edit button nor the QR button.
  if (!gomulu_) {
    if (duzen_)
      dugme(QStringLiteral("Düzenlemeyi bitir"), "duzenle", ogeler::Rol::birincil,
            [this] { duzenleKapat(); });
    else
      dugme(QStringLiteral("Planı düzenle"), "duzenle", ogeler::Rol::cizgili, [this] {
        duzen_ = true;
        yenile();
      });
    if (!raf())
      dugme(QStringLiteral("QR ") + (qr_ ? QStringLiteral("kapat") : QStringLiteral("aç")), "qr",
            qr_ ? ogeler::Rol::birincil : ogeler::Rol::cizgili, [this] {
              qr_ = !qr_;
              yenile();
            });
  }
}

// Asks for a name and adds an area. The kind given, or else that of the active area, sets the
// wording of the question; the request carries only a kind that was given, and null otherwise.
void MasalarSayfasi::alanEkle(std::optional<QString> tur) {
  const bool rafMi = tur ? *tur == QLatin1String("raf") : raf();
  const QString soru = rafMi ? QStringLiteral("Yeni reyon / bölüm adı (ör. İçecek, Kuru gıda, Depo):")
                             : QStringLiteral("Yeni alan adı (ör. Bahçe, 1. Kat, Teras):");
  bilesenler::arkada(
      [](QPointer<MasalarSayfasi> ben, QString soru, std::optional<QString> tur) -> QCoro::Task<> {
        const auto ad = co_await ben->yaziSor(soru);
        if (!ben || !ad) co_return;
        const QString yeni = ad->trimmed();
        if (yeni.isEmpty()) co_return;
        Json p = Json::object();
        p["ad"] = json::ss(yeni);
        // Adding and renaming use the same call: a rename sends the old name here, a new area
        // sends null.
        p["eski"] = nullptr;
        p["tur"] = tur ? Json(json::ss(*tur)) : Json(nullptr);
        if (co_await ben->yapB(masalar_arka::yordam::alanKaydet(), p) && ben) {
          ben->secilenAlan_ = yeni;
          ben->yenile();
        }
      }(this, soru, tur),
      this);
}

// Leaving edit mode also resets what only makes sense inside it: the tool, the start point, the
// selection and the open drawing tools. Otherwise a later return to editing would begin with a
// drawing tool still active.
void MasalarSayfasi::duzenleKapat() {
  duzen_ = false;
  arac_ = QStringLiteral("sec");
  baslangic_.reset();
  secim_.reset();
  cizimAraclari_ = false;
  yenile();
}

// The start point was set with the previous tool, so it is dropped; a line begun there would
// otherwise continue as a rectangle or circle.
void MasalarSayfasi::aracSec(const QString &arac) {
  arac_ = arac;
  baslangic_.reset();
  yenile();
}

namespace {
// One chip of the tool bar: a flat button, filled in the brand colour (or
// `secRenk`) while selected.
template <class Eylem>
QToolButton *cip(QFrame *kart, MasalarSayfasi *sayfa, QHBoxLayout *hedef, const QString &metin, bool secili,
                 const QString &ipucu, Eylem eylem, std::optional<QRgb> secRenk = std::nullopt,
                 const QString &ad = {}) {
  auto *b = new QToolButton(kart);
  b->setText(metin);
  b->setToolTip(ipucu);
  // Chips without a name of their own share "arac"; the others can be found one by one.
  b->setObjectName(ad.isEmpty() ? QStringLiteral("arac") : ad);
  b->setProperty("secili", secili);
  b->setAutoRaise(true);
  if (secili) {
    const QColor c = secRenk ? tema::masa_plani::renk(*secRenk) : tema::marka();
    tema::stilVer(
        b, QStringLiteral("QToolButton{background:%1;color:@markaUstu;border-radius:6px;padding:3px 8px;}")
               .arg(tema::css(c)));
  } else {
    ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("QToolButton{border-radius:6px;padding:3px 8px;}"));
  }
  // The page is the connection's context, so a handler that captured it is not called once the
  // page is gone.
  QObject::connect(b, &QToolButton::clicked, sayfa, eylem);
  hedef->addWidget(b);
  return b;
}

// Each pair holds the key that goes into requests and the label shown on the chip. The list is
// static, so the returned reference stays valid.
const QList<std::pair<QString, QString>> &masaSekilleri() {
  static const QList<std::pair<QString, QString>> l{
      {"kare", "Kare"}, {"yuvarlak", "Yuvarlak"}, {"dikdortgen", "Dikdörtgen"}};
  return l;
}

const QList<std::pair<QString, QString>> &masaGorunumleri() {
  static const QList<std::pair<QString, QString>> l{
      {"ahsap", "Ahşap"}, {"duz", "Düz renk"}, {"plastik", "Plastik"}, {"cam", "Cam"}};
  return l;
}
}  // namespace

void MasalarSayfasi::araclarKur() {
  // A chip's click often leads here through yenile(), so the bar being removed may hold the very
  // button whose click is still being handled. It must outlive that click, which rules out a plain
  // delete.
  if (araclar_) bilesenler::cikarSonraSil(araclar_);
  araclar_ = nullptr;
  if (!duzen_) {
    gorunum_->araclarVer(nullptr);
    return;
  }
  auto *kart = new QFrame(gorunum_);
  kart->setObjectName(QStringLiteral("araclar"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("QFrame#araclar{border-radius:10px;}"));
  auto *dikey = new QVBoxLayout(kart);
  dikey->setContentsMargins(8, 6, 8, 6);
  dikey->setSpacing(4);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(4);
  dikey->addLayout(satir);
  const bool rafMi = raf();
  anaAraclarKur(kart, satir, rafMi);
  // The second row appears only while a table of the active area is selected, as seciliMasa()
  // gives nothing otherwise.
  if (const auto m = seciliMasa()) seciliMasaAraclari(kart, dikey, *m, rafMi);
  araclar_ = kart;
  gorunum_->araclarVer(kart);
}

// The first row: the tools, the new table's options, undo, delete and the
// drawing tools.
void MasalarSayfasi::anaAraclarKur(QFrame *kart, QHBoxLayout *satir, bool rafMi) {
  namespace R = tema::masa_plani;
  cip(
      kart, this, satir, QStringLiteral("⬉ Taşı"), arac_ == QLatin1String("sec"),
      QStringLiteral("Seç / taşı (V)"), [this] { aracSec(QStringLiteral("sec")); }, std::nullopt,
      QStringLiteral("aracSec"));
  cip(
      kart, this, satir,
      rafMi ? yazi_tipi::yedekli(QStringLiteral("＋ Raf"), QStringLiteral("+ Raf"))
            : yazi_tipi::yedekli(QStringLiteral("＋ Masa"), QStringLiteral("+ Masa")),
      arac_ == QLatin1String("masa"),
      rafMi ? QStringLiteral("Raf ekle (M)") : QStringLiteral("Masa ekle (M)"),
      [this] { aracSec(QStringLiteral("masa")); }, std::nullopt, QStringLiteral("aracMasa"));
  if (arac_ == QLatin1String("masa")) yeniMasaSecenekleri(kart, satir);
  auto *geri = cip(
      kart, this, satir, QStringLiteral("↶ Geri al"), false, QStringLiteral("Geri al (Ctrl+Z)"),
      [this] {
        // The chip can still be clicked when there is nothing to undo, so the list is tested at
        // the moment of the click.
        if (!geri_.isEmpty()) bilesenler::arkada(geriAl(), this);
      },
      std::nullopt, QStringLiteral("geriAl"));
  // Only faded and not disabled, so the chip keeps its tooltip and its normal look otherwise.
  if (geri_.isEmpty()) {
    auto *etki = new QGraphicsOpacityEffect(geri);
    etki->setOpacity(0.4);
    geri->setGraphicsEffect(etki);
  }
  // Shown for the kinds that sil() can delete. For a table, the second row's settings chip takes
  // this place.
  if (secim_ && secim_->tur != QLatin1String("masa"))
    cip(
        kart, this, satir, QStringLiteral("Sil"), false, QStringLiteral("Seçiliyi sil (Del)"),
        [this] {
          if (secim_) bilesenler::arkada(sil(*secim_), this);
        },
        std::nullopt, QStringLiteral("sil"));
  cip(
      kart, this, satir, QStringLiteral("✏ Çizim araçları"), cizimAraclari_,
      QStringLiteral("Duvar, alan, yazı çizimi"),
      [this] {
        // Closing the group goes back to the select tool; without that, a drawing tool would stay
        // active with no chip on screen to show it. Opening the group leaves the current tool as
        // it is.
        cizimAraclari_ = !cizimAraclari_;
        if (!cizimAraclari_) arac_ = QStringLiteral("sec");
        baslangic_.reset();
        yenile();
      },
      R::seciliSecenek, QStringLiteral("cizimAraclari"));
  if (cizimAraclari_) {
    const QList<std::tuple<QString, QString, QString>> araclar{{"╱", "Duvar / çizgi (L)", "cizgi"},
                                                               {"▭", "Alan: bar, mutfak… (R)", "dikdortgen"},
                                                               {"◯", "Daire: sütun, saksı (C)", "daire"},
                                                               {"T", "Yazı (T)", "yazi"}};
    // The init-capture `k = k` makes a copy for each handler; plain capture of a structured
    // binding is not allowed before C++20.
    for (const auto &[simge, ipucu, k] : araclar)
      cip(
          kart, this, satir, simge, arac_ == k, ipucu, [this, k = k] { aracSec(k); }, R::secim,
          QStringLiteral("arac_") + k);
  }
  satir->addStretch();
}

// The new table's shape, seats and look, while the table tool is chosen.
void MasalarSayfasi::yeniMasaSecenekleri(QFrame *kart, QHBoxLayout *satir) {
  namespace R = tema::masa_plani;
  // The chips of this row only remember choices for the next table in yeniSekil_, yeniKisi_ and
  // yeniGorunum_, and redraw. Unlike those of the selected table, they send nothing.
  for (const auto &[k, ad] : masaSekilleri())
    cip(
        kart, this, satir, ad, yeniSekil_ == k, {},
        [this, k = k] {
          yeniSekil_ = k;
          yenile();
        },
        R::seciliSecenek, QStringLiteral("yeniSekil_") + k);
  for (int n : {2, 3, 4, 6, 8})
    cip(
        kart, this, satir, QString::number(n) + QStringLiteral("'li"), yeniKisi_ == n, {},
        [this, n] {
          yeniKisi_ = n;
          yenile();
        },
        R::seciliSecenek, QStringLiteral("yeniKisi_") + QString::number(n));
  satir->addWidget(new QLabel(QStringLiteral(" | "), kart));
  for (const auto &[k, ad] : masaGorunumleri())
    cip(
        kart, this, satir, ad, yeniGorunum_ == k, {},
        [this, k = k] {
          yeniGorunum_ = k;
          yenile();
        },
        R::seciliSecenek, QStringLiteral("yeniGorunum_") + k);
  auto *ipucu = new QLabel(QStringLiteral(" plana tıklayın"), kart);
  ogeler::rol(ipucu, ogeler::Rol::ikincil);
  satir->addWidget(ipucu);
}

// The second row, for the selected table: its name, shape, seats, look and
// colour, turning, the automatic size, its size and its settings.
void MasalarSayfasi::seciliMasaAraclari(QFrame *kart, QVBoxLayout *dikey, const Json &masa, bool rafMi) {
  namespace R = tema::masa_plani;
  auto *cizgi = new QFrame(kart);
  cizgi->setFrameShape(QFrame::HLine);
  dikey->addWidget(cizgi);
  auto *ikinci = new QHBoxLayout;
  ikinci->setSpacing(4);
  dikey->addLayout(ikinci);
  const masalar_arka::MasaAraci arac = masalar_arka::masaAraci(masa);
  auto *ad = new QLabel(QStringLiteral("  ") + (rafMi ? QStringLiteral("Raf") : QStringLiteral("Masa")) +
                            QStringLiteral(" ") + arac.ad + QStringLiteral("  "),
                        kart);
  ad->setObjectName(QStringLiteral("seciliAd"));
  ad->setStyleSheet(QStringLiteral("font-weight:700;"));
  ikinci->addWidget(ad);
  const QString &sekil = arac.sekil;
  // Each handler carries its own copy of the record, the base on which planYaz() lays the change.
  // The bar is rebuilt at each yenile(), so the copies follow the latest plan.
  for (const auto &[k, adi] : masaSekilleri())
    cip(
        kart, this, ikinci, adi, sekil == k, {},
        [this, masa, k = k] {
          planYaz(masa, Json{{"sekil", json::ss(k)}});
        },
        R::seciliSecenek, QStringLiteral("sekil_") + k);
  if (!rafMi) {
    auto *kisi = new QComboBox(kart);
    kisi->setObjectName(QStringLiteral("kisi"));
    for (int n = 1; n <= 20; ++n) kisi->addItem(QString::number(n) + QStringLiteral(" kişi"), n);
    const int k = arac.kisi;
    // Entries start at one person, so the index is the count less one: 4 people is index 3, and
    // the handler adds the one back. A count outside 1 to 20 leaves the box without a chosen
    // entry.
    kisi->setCurrentIndex(k - 1);
    connect(kisi, &QComboBox::activated, this, [this, masa](int i) { planYaz(masa, Json{{"kisi", i + 1}}); });
    ikinci->addWidget(kisi);
  }
  ikinci->addWidget(new QLabel(QStringLiteral(" | "), kart));
  const QString &gor = arac.gorunum;
  for (const auto &[k, adi] : masaGorunumleri())
    cip(
        kart, this, ikinci, adi, gor == k, {},
        [this, masa, k = k] {
          gorunumYaz(masa, Json{{"gorunum", json::ss(k)}});
        },
        R::seciliSecenek, QStringLiteral("gorunum_") + k);
  // Colour dots come only with the plain and plastic looks; for wood and glass the row goes
  // straight on to turning.
  if (gor == QLatin1String("duz") || gor == QLatin1String("plastik")) masaRenkleri(kart, ikinci, masa);
  ikinci->addWidget(new QLabel(QStringLiteral(" | "), kart));
  cip(
      kart, this, ikinci, QStringLiteral("↻ Döndür"), false, QStringLiteral("90° döndür"),
      [this, masa, a = arac.aci] {
        // The second + 360 and % 360 keep the result within 0 to 359 for negative angles too: 270
        // becomes 0, and -135 becomes 315, where a single % would leave -45.
        gorunumYaz(masa, Json{{"aci", ((a + 90) % 360 + 360) % 360}});
      },
      std::nullopt, QStringLiteral("dondur"));
  // Offered only when the table has a size of its own. Sending null for both sides removes it.
  if (arac.boyutVar)
    cip(
        kart, this, ikinci, QStringLiteral("Oto boyut"), false, QStringLiteral("Boyutu kişi sayısına göre"),
        [this, masa] {
          gorunumYaz(masa, Json{{"gen", nullptr}, {"yuk", nullptr}});
        },
        std::nullopt, QStringLiteral("otoBoyut"));
  const QSizeF b = masalar::boyut(masalar_arka::planMasasi(masa));
  auto *olc = new QLabel(QStringLiteral(" ") + masalar::metre(b.width()) + QStringLiteral(" × ") +
                             masalar::metre(b.height()) + QStringLiteral(" · köşelerden sürükleyin "),
                         kart);
  ogeler::rol(olc, ogeler::Rol::ikincil);
  ikinci->addWidget(olc);
  const qint64 id = arac.no.value_or(0);
  cip(
      kart, this, ikinci, QStringLiteral("⚙ Ad, alan, sil"), false, {}, [this, id] { masaAc(id); },
      std::nullopt, QStringLiteral("ayarlar"));
  ikinci->addStretch();
}

// The colour dots of a plain or plastic table.
void MasalarSayfasi::masaRenkleri(QFrame *kart, QHBoxLayout *ikinci, const Json &masa) {
  namespace R = tema::masa_plani;
  const QString mevcut = masalar_arka::masaAraci(masa).renk;
  for (const QString &r : R::masaRenkleri()) {
    auto *b = new QToolButton(kart);
    // The name leaves out the first character of the colour string and keeps the rest.
    b->setObjectName(QStringLiteral("renk_") + r.mid(1));
    b->setFixedSize(18, 18);
    // The current colour is marked twice, by a border of 2 px instead of 1 and by the selection
    // colour instead of the grid's.
    b->setStyleSheet(QStringLiteral("QToolButton{background:%1;border-radius:9px;border:%2px solid %3;}")
                         .arg(r)
                         .arg(r == mevcut ? 2 : 1)
                         .arg(tema::css(tema::masa_plani::renk(r == mevcut ? R::secim : R::izgara))));
    connect(b, &QToolButton::clicked, this, [this, masa, r] {
      gorunumYaz(masa, Json{{"renk", json::ss(r)}});
    });
    ikinci->addWidget(b);
  }
}

namespace {

// The dialog of table `id` shows the table as the page's plan now has it.
void diyalogaMasaVer(const MasalarSayfasi &sayfa, QDialog &d, qint64 id) {
  if (!sayfa.plan()) return;
  const std::optional<Json> masa = masalar_arka::kayitBul(*sayfa.plan(), masalar_arka::Katman::masalar, id);
  // The dialog holds one kind of form, so at most one of these two lookups finds something. The
  // settings are updated only while the table still exists; the panel is also told when it is
  // gone, by an empty value.
  if (auto *a = d.findChild<masalar::MasaAyarlari *>(); a && masa) a->masaVer(*masa);
  if (auto *a = d.findChild<masalar::MasaPaneli *>()) a->masaVer(masa);
}

// The settings' writes: the page's plan write, then the dialog shows the
// table as the new plan has it.
QCoro::Task<bool> ayarYaz(QPointer<MasalarSayfasi> ben, QPointer<QDialog> dp, qint64 id, QString ad, Json p) {
  // Page and dialog are held apart because either can go while the write runs: the user may close
  // the dialog, and the page must still take the new plan. The dialog is refreshed after a failure
  // too, and then gets the unchanged record again.
  if (!ben) co_return false;
  const bool tamam = co_await ben->yapB(std::move(ad), std::move(p));
  if (dp && ben) diyalogaMasaVer(*ben, *dp, id);
  co_return tamam;
}

// The table panel's plan read, through the same path.
QCoro::Task<bool> panelPlaniOku(QPointer<MasalarSayfasi> ben, QPointer<QDialog> dp, qint64 id) {
  // Works like ayarYaz() but reads the plan without writing, so the panel shows what the page's
  // plan now says about its table.
  if (!ben) co_return false;
  const bool tamam = co_await ben->planiOku();
  if (dp && ben) diyalogaMasaVer(*ben, *dp, id);
  co_return tamam;
}

QCoro::Task<bool> nesneYaz(QPointer<MasalarSayfasi> ben, QString ad, Json p) {
  // Does not refresh the dialog afterwards; the object's settings keep their own values while they
  // are open.
  if (!ben) co_return false;
  co_return co_await ben->yapB(std::move(ad), std::move(p));
}

}  // namespace

// Opens the dialog for a table. The content depends on the mode: settings while editing, otherwise
// the shelf panel in a shelf area or the table panel in a table area.
void MasalarSayfasi::masaAc(qint64 id) {
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("masaDiyalogu"));
  d->setMaximumWidth(620);
  auto *dl = new QVBoxLayout(d);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  dl->addWidget(kaydir);
  QPointer<QDialog> dp(d);
  QPointer<MasalarSayfasi> ben(this);
  auto bul = [ben, id]() -> std::optional<Json> {
    if (!ben || !ben->plan_) return std::nullopt;
    return masalar_arka::kayitBul(*ben->plan_, masalar_arka::Katman::masalar, id);
  };
  // The form may call this after waiting for a write, when the dialog is perhaps already closed
  // and gone, hence the tested pointer.
  auto kapat = [dp] {
    if (dp) dp->accept();
  };
  const auto masa = bul();
  if (masa && duzen_) {
    auto *ayar = new masalar::MasaAyarlari(
        raf(), *masa, alanlar(), [ben, dp, id](QString ad, Json p) { return ayarYaz(ben, dp, id, ad, p); },
        kapat);
    // No parent is given to the form, because setWidget() hands it to the scroll area, which then
    // owns it.
    kaydir->setWidget(ayar);
  } else if (masa && raf()) {
    kaydir->setWidget(new masalar::RafPaneli(kod_, *masa, kapat));
  } else if (masa) {
    // The panel's write and read callbacks answer only with true or false, so the last callback
    // lets it fetch the reason from the page's hata_. The products are those loaded by the time
    // the dialog opens.
    kaydir->setWidget(new masalar::MasaPaneli(
        kod_, *masa, urunler_, [ben, dp, id](QString ad, Json p) { return ayarYaz(ben, dp, id, ad, p); },
        [ben, dp, id] { return panelPlaniOku(ben, dp, id); }, kapat,
        [ben] { return ben ? ben->hata_ : QString(); }));
  }
  bilesenler::arkada([](QDialog *d) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(d); }(d), this);
}

// Opens an object's settings. They are given the record and the area's width as they are now, and
// neither is renewed while the dialog is open.
void MasalarSayfasi::nesneAc(qint64 id) {
  std::optional<Json> nesne;
  if (plan_) nesne = masalar_arka::kayitBul(*plan_, masalar_arka::Katman::nesneler, id);
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("nesneDiyalogu"));
  d->setMaximumWidth(480);
  auto *dl = new QVBoxLayout(d);
  QPointer<QDialog> dp(d);
  QPointer<MasalarSayfasi> ben(this);
  if (nesne)
    dl->addWidget(new masalar::NesneAyarlari(
        *nesne, w(), [ben](QString ad, Json p) { return nesneYaz(ben, ad, p); },
        [dp] {
          if (dp) dp->accept();
        },
        d));
  bilesenler::arkada([](QDialog *d) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(d); }(d), this);
}

// Passes the page as the widget the prompt belongs to. An empty result means cancelled, which
// callers must keep apart from an entered but blank text.
QCoro::Task<std::optional<QString>> MasalarSayfasi::yaziSor(QString baslik, QString ilk) {
  return masalar::yaziSor(this, std::move(baslik), std::move(ilk));
}
