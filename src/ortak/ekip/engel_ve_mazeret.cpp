/*
 * Shows and changes the blocks and penalties between businesses and couriers, the strip with a
 * block message, and the late or missed shift starts of a courier. Each widget starts its first
 * read in its constructor, keeps the answer in a member and draws from that. An action calls the
 * back end, reports a failure as a notice and reads the list again after success, so the rows come
 * from a fresh answer and not from a local edit. Every coroutine holds a QPointer to its widget
 * and tests it after a wait, because the widget may be destroyed meanwhile.
 */
#include "ortak/ekip/engel_ve_mazeret.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/gecmis_renkleri.h"
#include "tema/tema.h"
#include "veri/calisan_engelleri.h"

namespace gr = gecmis_renkleri;
using GR = gecmis_renkleri::R;

namespace engel_ve_mazeret {

// Milliseconds since the epoch, shown in the machine's local time zone; no value gives an empty
// text.
QString tarih(std::optional<qint64> ms) {
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// `e` must hold an exception, since rethrowing a null pointer is undefined; callers pass the
// current exception or test `hata` first. ArkaUcHatasi is caught ahead of std::exception so that
// its own `mesaj` is taken.
QString hata(std::exception_ptr e) {
  QString m;
  try {
    std::rethrow_exception(e);
  } catch (const ArkaUcHatasi &h) {
    m = h.mesaj;
  } catch (const std::exception &h) {
    m = QString::fromUtf8(h.what());
  } catch (...) {  // an unknown failure has no text of its own
  }
  // What follows the mark "ENGEL:" is the part meant for the user, wherever the mark stands: "x
  // ENGEL: Süre doldu" gives "Süre doldu". The 6 is the length of the mark. Without it the whole
  // text is returned, which is empty for an unknown failure.
  const qsizetype yer = m.indexOf(QLatin1String("ENGEL:"));
  if (yer >= 0) return m.mid(yer + 6).trimmed();
  return m;
}

// No `gun` means a block until lifted, and only then does `donduruldu` matter: true says the
// courier has already left the list, false that this follows the current package. With days it is
// a penalty: 7 reads "1 hafta", 3 reads "3 gün".
QString uygulamaMesaji(std::optional<int> gun, bool donduruldu) {
  if (!gun)
    return donduruldu ? QStringLiteral("Kurye engellendi ve listenizden kalktı.")
                      : QStringLiteral("Kurye engellendi; üzerindeki paket bitince listenizden kalkacak.");
  return QStringLiteral("Kurye ") +
         (*gun == 7 ? QStringLiteral("1 hafta") : QString::number(*gun) + QStringLiteral(" gün")) +
         QStringLiteral(" cezalandırıldı.");
}

}  // namespace engel_ve_mazeret

namespace {

// A call of these screens: its answer, or the failure that the screen reports.
template <typename T>
struct Deneme {
  // Meaningful only while `hata` is null; after a failure it is still the default value.
  T cevap{};
  std::exception_ptr hata;
};
// Turns a thrown failure into a value. co_await is not allowed inside a catch block, so callers
// can test their widget first and then handle success and failure in ordinary code, further waits
// included.
template <typename T>
QCoro::Task<Deneme<T>> dene(QCoro::Task<T> is) {
  Deneme<T> d;
  try {
    d.cevap = co_await std::move(is);
  } catch (...) {
    d.hata = std::current_exception();
  }
  co_return d;
}
// A call without an answer: `cevap` is true once it went through.
QCoro::Task<Deneme<bool>> dene(QCoro::Task<> is) {
  Deneme<bool> d;
  try {
    co_await std::move(is);
    d.cevap = true;
  } catch (...) {
    d.hata = std::current_exception();
  }
  co_return d;
}

// Asks `soru` and, once confirmed, lifts the entry `kayit` of `sahip`. True
// when it was lifted and `ekran` is still there; a failure is reported on
// `ekran`.
QCoro::Task<bool> sorupKaldir(QWidget *ekran, QString soru, QString sahip, calisan_engelleri::Engel kayit) {
  // The screen can close while the question is open or the call runs, so after the first wait
  // `ekran` is reached only through this pointer. `sahip` and `kayit` are taken by value for the
  // same reason: they live in the coroutine and not in a list that may be replaced.
  QPointer<QWidget> ben(ekran);
  const bool evet = co_await bilesenler::onayIste(ekran, soru, QStringLiteral("Kaldır"));
  if (!ben || !evet) co_return false;
  try {
    co_await calisan_engelleri::kaldir(sahip, kayit.id);
  } catch (...) {
    if (ben) bilesenler::bildir(ben, engel_ve_mazeret::hata(std::current_exception()), true);
    co_return false;
  }
  // False here means that the entry was lifted but the screen has gone, so the caller must not
  // touch its widget.
  co_return bool(ben);
}

const QString evSebepIpucu = QStringLiteral("Sebep (yalnız siz ve sistem yöneticisi görür)");

// The text wraps by default; the rows turn that off for names, so that the reason beside them
// takes the remaining width.
QLabel *evYazi(const QString &m, QWidget *ust, ogeler::Rol r = ogeler::Rol::metin, const QString &olcu = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);  // names and reasons as they were written
  l->setWordWrap(true);
  ogeler::rol(l, r, olcu);
  return l;
}

// A small badge in one of the fixed colours.
QLabel *evRozet(const QString &m, GR zemin, std::optional<GR> yaziRengi, QWidget *ust) {
  auto *l = new QLabel(m, ust);
  l->setObjectName(QStringLiteral("rozet"));
  // Without a colour of its own the text gets the theme's "@metin". Qt style sheets do not know
  // such names, so the sheet has to go through tema::stilVer and not setStyleSheet.
  const QString renk = yaziRengi ? gr::css(*yaziRengi) : QStringLiteral("@metin");
  tema::stilVer(
      l, QStringLiteral("QLabel{background:%1;color:%2;border-radius:4px;padding:2px 6px;font-size:11px;}")
             .arg(gr::css(zemin), renk));
  // Keeps the badge as wide as its text when the row has room to spare.
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return l;
}

// The red apply button; grey while disabled.
QPushButton *evKirmiziDugme(const QString &m, QWidget *ust) {
  auto *b = new QPushButton(m, ust);
  tema::stilVer(b, QStringLiteral("QPushButton{background:%1;color:@markaUstu;border:none;border-radius:6px;"
                                  "padding:6px 14px;font-weight:600;}"
                                  "QPushButton:disabled{background:@metinSonuk;color:@yuzey;}")
                       .arg(gr::css(GR::hata)));
  b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return b;
}

QPushButton *evCizgiliDugme(const QString &m, QWidget *ust) {
  auto *b = new QPushButton(m, ust);
  ogeler::rol(b, ogeler::Rol::sessiz, QStringLiteral("padding:4px 10px;font-size:12px;"));
  b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return b;
}

// The end of a record's row: its reason, taking the free width, then
// "Kaldır", which runs `kaldir`.
void sebepVeKaldir(QHBoxLayout *y, const calisan_engelleri::Engel &k, QWidget *satir, QObject *baglam,
                   std::function<void()> kaldir) {
  auto *s = evYazi(k.sebep, satir, ogeler::Rol::orta, QStringLiteral("font-size:12px;"));
  s->setObjectName(QStringLiteral("sebep"));
  y->addWidget(s, 1);
  auto *d = evCizgiliDugme(QStringLiteral("Kaldır"), satir);
  d->setObjectName(QStringLiteral("kaldir"));
  // `baglam` is the connection's context: once it is destroyed the click no longer runs `kaldir`.
  QObject::connect(d, &QPushButton::clicked, baglam, std::move(kaldir));
  y->addWidget(d);
}

}  // namespace

// ---------------------------------------------------------------- KuryeEngeli

KuryeEngeli::KuryeEngeli(QString sahip, std::optional<QString> tel, QWidget *ust)
    : QWidget(ust), sahip_(std::move(sahip)), tel_(std::move(tel)) {
  // With a phone number this is the card of one courier and may offer the form; without one it
  // lists all entries of the business. The two inputs are made once here and only moved about
  // later, so typed text outlives a redraw.
  setObjectName(QStringLiteral("KuryeEngeli"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  if (tel_) {
    sebep_ = new QLineEdit(this);
    sebep_->setObjectName(QStringLiteral("sebep"));
    sebep_->setPlaceholderText(evSebepIpucu);
    sebep_->hide();
    connect(sebep_, &QLineEdit::textChanged, this, [this] { dugmeyiAyarla(); });
    sure_ = new QComboBox(this);
    sure_->setObjectName(QStringLiteral("sure"));
    // An invalid QVariant stands for "until lifted"; the other entries carry their days. The same
    // mapping is read back in ciz(), so both places must agree.
    sure_->addItem(QStringLiteral("Engelle (kaldırana kadar)"), QVariant());
    sure_->addItem(QStringLiteral("1 gün ceza"), 1);
    sure_->addItem(QStringLiteral("3 gün ceza"), 3);
    sure_->addItem(QStringLiteral("1 hafta ceza"), 7);
    sure_->hide();
    // `activated` fires for the user's choices only, so the setCurrentIndex() in ciz() does not
    // write back to `gun_`.
    connect(sure_, &QComboBox::activated, this, [this](int i) {
      const QVariant v = sure_->itemData(i);
      gun_ = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    });
  }
  hide();
  // The coroutine runs at once up to its first wait and goes on although the returned task is
  // dropped.
  _yukle();
}

QCoro::Task<> KuryeEngeli::_yukle() {
  QPointer<KuryeEngeli> ben(this);
  // Each load takes the next number, and an answer counts only while its number is the latest. If
  // load 5 starts while 4 is under way, the answer of 4 finds 5 in `yukleme_` and is dropped,
  // however late it comes.
  const quint64 no = ++yukleme_;
  QList<calisan_engelleri::Engel> l;
  try {
    l = co_await calisan_engelleri::kuryeEngelleri(sahip_, tel_);
  } catch (...) {  // a failed load shows an empty list (on a courier's page: the form)
  }
  if (!ben || no != yukleme_) co_return;
  // From here `kayitlar_` has a value, even if the list is empty; no value means that nothing was
  // loaded yet, and ciz() keeps the widget hidden then.
  kayitlar_ = l;
  ciz();
}

void KuryeEngeli::dugmeyiAyarla() {
  // The button exists only once a form was drawn, while the reason field can change without one,
  // hence the first test. The reason needs three characters after trimming: " ab " counts as 2 and
  // leaves the button grey.
  if (uygula_) uygula_->setEnabled(!mesgul_ && sebep_ && sebep_->text().trimmed().size() >= 3);
}

// Rebuilds the whole card from `kayitlar_`, `gun_` and `mesgul_`. Every way out emits `cizildi`,
// also the one that hides the widget.
void KuryeEngeli::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  // The inputs may still sit in the old body's form. They must be back under this widget before
  // that body is destroyed, or they would be destroyed with it and leave `sebep_` and `sure_`
  // dangling.
  if (sebep_) {
    sebep_->hide();
    sebep_->setParent(this);
    sure_->hide();
    sure_->setParent(this);
  }
  const bool sayfa = !tel_;
  // The list of all couriers vanishes when it is empty; the card of one courier stays, because it
  // then holds the form.
  if (!kayitlar_ || (sayfa && kayitlar_->isEmpty())) {
    hide();
    Q_EMIT cizildi();
    return;
  }
  govde_ = new QFrame(this);
  govde_->setObjectName(QStringLiteral("engelKarti"));
  ogeler::rol(govde_, ogeler::Rol::kart, QStringLiteral("border-radius:12px;"));
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(16, 12, 16, 12);
  dz->setSpacing(8);
  auto *baslik =
      evYazi(sayfa ? QStringLiteral("Engellediğiniz ve cezalı kuryeler") : QStringLiteral("Engel / ceza"),
             govde_, ogeler::Rol::metin, QStringLiteral("font-weight:bold;font-size:15px;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  dz->addWidget(baslik);
  QPointer<KuryeEngeli> ben(this);
  for (const calisan_engelleri::Engel &k : *kayitlar_) {
    auto *satir = new QWidget(govde_);
    satir->setObjectName(QStringLiteral("engelSatiri"));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 2, 0, 2);
    y->setSpacing(8);
    if (sayfa) {
      auto *ad = evYazi(k.kim, satir, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
      ad->setObjectName(QStringLiteral("kim"));
      ad->setWordWrap(false);
      y->addWidget(ad);
    }
    QLabel *rozet = k.ceza ? evRozet(QStringLiteral("Ceza · ") + engel_ve_mazeret::tarih(k.bitis) +
                                         QStringLiteral(" bitiyor"),
                                     GR::amberZemin, std::nullopt, satir)
                           : evRozet(QStringLiteral("Engelli"), GR::kirmiziZemin, std::nullopt, satir);
    y->addWidget(rozet);
    // The click comes long after this loop, perhaps after a reload, so the handler holds its own
    // copy of the entry.
    sebepVeKaldir(y, k, satir, this, [ben, k] {
      if (ben) bilesenler::arkada(ben->_kaldir(k), ben);
    });
    dz->addWidget(satir);
  }
  // The form appears only without an entry: a courier who is blocked or penalised must first be
  // released before another measure can be set.
  if (!sayfa && kayitlar_->isEmpty()) {
    auto *form = new QWidget(govde_);
    form->setObjectName(QStringLiteral("engelFormu"));
    auto *y = new QHBoxLayout(form);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    int i = 0;
    // Finds the entry that matches `gun_`: 3 gives index 2, no value matches the invalid data at
    // index 0. Index 0 is also the fallback.
    for (int j = 0; j < sure_->count(); ++j) {
      const QVariant v = sure_->itemData(j);
      const std::optional<int> g = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
      if (g == gun_) i = j;
    }
    sure_->setCurrentIndex(i);
    sure_->setParent(form);
    y->addWidget(sure_);
    // The field was hidden explicitly above, which lasts until an explicit show(); adding it to a
    // layout does not undo that.
    sure_->show();
    sebep_->setParent(form);
    y->addWidget(sebep_, 1);
    sebep_->show();
    uygula_ = evKirmiziDugme(QStringLiteral("Uygula"), form);
    uygula_->setObjectName(QStringLiteral("uygula"));
    connect(uygula_, &QPushButton::clicked, this, [ben] {
      if (ben) bilesenler::arkada(ben->_uygula(), ben);
    });
    y->addWidget(uygula_);
    // A new button starts enabled, so it is set to match the kept reason and a call that may still
    // be running.
    dugmeyiAyarla();
    dz->addWidget(form);
  }
  if (!sayfa) {
    auto *n = evYazi(
        QStringLiteral("Engel: kurye işletmenize hiç bağlanamaz, denerken \"istek zaman aşımına uğradı\" "
                       "görür; bekleyen isteği reddedilir, elindeki paket bitince listenizden kalkar. "
                       "Engeli kaldırsanız da kendiliğinden geri gelmez; yeniden istek gönderirse siz "
                       "kabul edersiniz. Ceza: kaydı kalır ama süre bitene kadar sizde paket alamaz, "
                       "sıraya giremez, mesai açamaz. Başka işletmelerde çalışmaya devam eder."),
        govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
    n->setObjectName(QStringLiteral("not"));
    dz->addWidget(n);
  }
  duzen_->addWidget(govde_);
  govde_->show();
  show();
  Q_EMIT cizildi();
}

QCoro::Task<> KuryeEngeli::_uygula() {
  // The phone number test also guarantees that `sebep_` exists, as both come with it; `mesgul_`
  // stops a second call while one is under way.
  if (!tel_ || mesgul_) co_return;
  QPointer<KuryeEngeli> ben(this);
  mesgul_ = true;
  dugmeyiAyarla();
  // Taken before the wait, because the list stays usable during the call and the message must name
  // the length that was sent.
  const std::optional<int> gun = gun_;
  const QString s = sebep_->text().trimmed();
  QCoro::Task<bool> is = calisan_engelleri::kuryeEngelle(sahip_, *tel_, s, gun);
  const Deneme<bool> d = co_await dene(std::move(is));
  if (!ben) co_return;
  if (d.hata) {
    // The reason and the chosen length stay for another try.
    bilesenler::bildir(this, engel_ve_mazeret::hata(d.hata), true);
  } else {
    sebep_->clear();
    bilesenler::bildir(this, engel_ve_mazeret::uygulamaMesaji(gun, d.cevap));
    // Reset before the reload: ciz() picks the shown length from `gun_`, so a form drawn again
    // starts at "until lifted".
    gun_.reset();
    co_await _yukle();
    if (!ben) co_return;
  }
  // Freed only after the reload, so a form drawn by it has its button grey until this point.
  mesgul_ = false;
  dugmeyiAyarla();
}

QCoro::Task<> KuryeEngeli::_kaldir(calisan_engelleri::Engel kayit) {
  QPointer<KuryeEngeli> ben(this);
  const QString soru = kayit.kim + QStringLiteral(" için ") +
                       (kayit.ceza ? QStringLiteral("ceza") : QStringLiteral("engel")) +
                       QStringLiteral(" kaldırılsın mı?");
  const bool kalkti = co_await sorupKaldir(this, soru, sahip_, kayit);
  // A refusal or a failure ends here without a reload; sorupKaldir() has already reported the
  // failure.
  if (!ben || !kalkti) co_return;
  bilesenler::bildir(this, QStringLiteral("Kaldırıldı."));
  co_await _yukle();
}

// ---------------------------------------------------------------- IsletmeEngeli

IsletmeEngeli::IsletmeEngeli(QString sahip, QWidget *ust) : QWidget(ust), sahip_(std::move(sahip)) {
  // The heading, the inputs and the note are built once; later draws refill only `satirDuzeni_`.
  // Text being typed is therefore untouched by a reload.
  setObjectName(QStringLiteral("IsletmeEngeli"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 8, 0, 0);
  dz->setSpacing(8);
  auto *baslik = evYazi(QStringLiteral("Engellediğiniz işletmeler"), this, ogeler::Rol::metin,
                        QStringLiteral("font-weight:bold;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  dz->addWidget(baslik);
  satirDuzeni_ = new QVBoxLayout;
  satirDuzeni_->setSpacing(4);
  dz->addLayout(satirDuzeni_);
  auto *sira = new QHBoxLayout;
  sira->setSpacing(8);
  hedef_ = new QLineEdit(this);
  hedef_->setObjectName(QStringLiteral("hedef"));
  hedef_->setPlaceholderText(QStringLiteral("İşletme No ya da vergi no"));
  hedef_->setFixedWidth(200);
  sebep_ = new QLineEdit(this);
  sebep_->setObjectName(QStringLiteral("sebep"));
  sebep_->setPlaceholderText(evSebepIpucu);
  engelle_ = evKirmiziDugme(QStringLiteral("Engelle"), this);
  engelle_->setObjectName(QStringLiteral("engelle"));
  connect(hedef_, &QLineEdit::textChanged, this, [this] { dugmeyiAyarla(); });
  connect(sebep_, &QLineEdit::textChanged, this, [this] { dugmeyiAyarla(); });
  connect(engelle_, &QPushButton::clicked, this, [this] { bilesenler::arkada(_engelle(), this); });
  sira->addWidget(hedef_);
  sira->addWidget(sebep_, 1);
  sira->addWidget(engelle_);
  dz->addLayout(sira);
  dz->addWidget(evYazi(
      QStringLiteral("Engellenen işletmeyle bağınız kalkar; iki taraf da birbirine bağlanamaz, istek "
                     "ya da kurye gönderemez. Karşı taraf yalnız \"istek zaman aşımına uğradı\" görür."),
      this, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;")));
  // Runs once all three widgets it reads exist and greys the button for the empty fields.
  dugmeyiAyarla();
  _yukle();
}

void IsletmeEngeli::dugmeyiAyarla() {
  // Needs a target that is not blank and a reason of at least three characters, both trimmed, and
  // no call under way.
  engelle_->setEnabled(!mesgul_ && !hedef_->text().trimmed().isEmpty() &&
                       sebep_->text().trimmed().size() >= 3);
}

QCoro::Task<> IsletmeEngeli::_yukle() {
  QPointer<IsletmeEngeli> ben(this);
  const quint64 no = ++yukleme_;
  QList<calisan_engelleri::Engel> l;
  try {
    l = co_await calisan_engelleri::isletmeEngelleri(sahip_);
  } catch (...) {  // a failed load keeps the entries shown before
    co_return;
  }
  // As in KuryeEngeli, an answer overtaken by a newer load is dropped.
  if (!ben || no != yukleme_) co_return;
  kayitlar_ = l;
  satirlariCiz();
}

void IsletmeEngeli::satirlariCiz() {
  // The old rows go first, otherwise each reload would add the list again below them.
  bilesenler::duzeniBosalt(satirDuzeni_);
  QPointer<IsletmeEngeli> ben(this);
  for (const calisan_engelleri::Engel &k : kayitlar_) {
    auto *satir = new QWidget(this);
    satir->setObjectName(QStringLiteral("isletmeSatiri"));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 2, 0, 2);
    y->setSpacing(8);
    auto *ad = evYazi(k.kim, satir, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    ad->setObjectName(QStringLiteral("kim"));
    ad->setWordWrap(false);
    y->addWidget(ad);
    sebepVeKaldir(y, k, satir, this, [ben, k] {
      if (ben) bilesenler::arkada(ben->_kaldir(k), ben);
    });
    satirDuzeni_->addWidget(satir);
    // Shown here so that the rows are not left hidden under a visible parent when `cizildi` goes
    // out.
    satir->show();
  }
  Q_EMIT cizildi();
}

QCoro::Task<> IsletmeEngeli::_engelle() {
  if (mesgul_) co_return;
  QPointer<IsletmeEngeli> ben(this);
  mesgul_ = true;
  dugmeyiAyarla();
  // Trimmed copies, so edits made during the call do not alter what is sent.
  const QString hedef = hedef_->text().trimmed(), s = sebep_->text().trimmed();
  QCoro::Task<std::optional<QString>> is = calisan_engelleri::isletmeEngelle(sahip_, hedef, s);
  const Deneme<std::optional<QString>> d = co_await dene(std::move(is));
  if (!ben) co_return;
  if (d.hata) {
    bilesenler::bildir(this, engel_ve_mazeret::hata(d.hata), true);
  } else {
    hedef_->clear();
    sebep_->clear();
    // A success may come without a name; the notice then says "İşletme".
    const QString kimi = d.cevap.value_or(QStringLiteral("İşletme"));
    bilesenler::bildir(this, kimi + QStringLiteral(" engellendi; varsa bağınız kaldırıldı."));
    co_await _yukle();
    if (!ben) co_return;
  }
  // Reached after success and failure alike; every earlier return past the first wait is for a
  // destroyed widget, so the button cannot stay grey.
  mesgul_ = false;
  dugmeyiAyarla();
}

QCoro::Task<> IsletmeEngeli::_kaldir(calisan_engelleri::Engel kayit) {
  QPointer<IsletmeEngeli> ben(this);
  const bool kalkti =
      co_await sorupKaldir(this, kayit.kim + QStringLiteral(" engeli kaldırılsın mı?"), sahip_, kayit);
  // Success shows no notice here; the reloaded list without the entry is the answer.
  if (ben && kalkti) co_await _yukle();
}

// ---------------------------------------------------------------- EngelSeridi

EngelSeridi::EngelSeridi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("EngelSeridi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  etiket_ = new QLabel(this);
  etiket_->setObjectName(QStringLiteral("engelMesaji"));
  etiket_->setWordWrap(true);
  etiket_->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;padding:8px 12px;"
                                        "font-weight:600;}")
                             .arg(gr::css(GR::seritYazi), gr::css(GR::seritZemin), gr::css(GR::seritKenar)));
  dz->addWidget(etiket_);
  hide();
  // Hidden until an answer brings a text, so the strip does not flash up empty.
  sor();
}

QCoro::Task<> EngelSeridi::sor() {
  QPointer<EngelSeridi> ben(this);
  QString m;
  try {
    m = co_await calisan_engelleri::engelMesaji(kod_);
  } catch (...) {  // no answer, no strip
    // `soruldu` is emitted after a failure too, so a listener learns that the question is over;
    // the label keeps its state.
    if (ben) Q_EMIT ben->soruldu();
    co_return;
  }
  if (!ben) co_return;
  // An empty answer does not erase an earlier message: a strip once shown stays for the widget's
  // life, and a later text replaces it.
  if (!m.isEmpty()) mesaj_ = m;
  etiket_->setText(mesaj_);
  setVisible(!mesaj_.isEmpty());
  Q_EMIT soruldu();
}

// ---------------------------------------------------------------- MesaiGecikmeleri

MesaiGecikmeleri::MesaiGecikmeleri(QString sahip, QString tel, QWidget *ust)
    : QWidget(ust), sahip_(std::move(sahip)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("MesaiGecikmeleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  hide();
  _yukle();
}

// The two states that cost no points: granted by itself and accepted by the business. Any other
// text counts against the score. The badge, the button's label and the direction of _karar() all
// follow from this one test.
bool MesaiGecikmeleri::_cezasiz(const QString &durum) { return durum == u"otomatik" || durum == u"kabul"; }

QCoro::Task<> MesaiGecikmeleri::_yukle() {
  QPointer<MesaiGecikmeleri> ben(this);
  QList<calisan_engelleri::Gecikme> l;
  try {
    l = co_await calisan_engelleri::gecikmeler(sahip_, tel_);
  } catch (...) {  // a failed read hides the list without a message
  }
  if (!ben) co_return;
  // After a failure `l` is empty, which ciz() treats like a courier without events.
  olaylar_ = l;
  ciz();
}

QCoro::Task<> MesaiGecikmeleri::_karar(calisan_engelleri::Gecikme olay) {
  QPointer<MesaiGecikmeleri> ben(this);
  // Marks the event as under way and redraws, so its button is grey before the call starts; the
  // other rows stay usable.
  suren_ = olay.olayMetni;
  ciz();
  // The button flips the present state: "kabul" or "otomatik" sends false, anything else true. It
  // must be read before `olay` is moved into the call below.
  const bool kabul = !_cezasiz(olay.durum);
  QCoro::Task<> is = calisan_engelleri::mazeret(sahip_, std::move(olay), kabul);
  const Deneme<bool> d = co_await dene(std::move(is));
  if (!ben) co_return;
  if (!d.hata) {
    // The reload draws while `suren_` is still set, so the button stays grey until the last ciz()
    // below.
    co_await _yukle();
    if (!ben) co_return;
  } else {
    bilesenler::bildir(this, engel_ve_mazeret::hata(d.hata), true);
  }
  suren_.clear();
  ciz();
}

void MesaiGecikmeleri::ciz() {
  // _karar() gets here straight from the click of a button inside this body, so the body must not
  // be deleted on the spot.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  if (!olaylar_ || olaylar_->isEmpty()) {
    hide();
    Q_EMIT cizildi();
    return;
  }
  govde_ = new QWidget(this);
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 4, 0, 4);
  dz->setSpacing(6);
  auto *cizgi = new QFrame(govde_);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  dz->addWidget(cizgi);
  auto *baslik = evYazi(QStringLiteral("Mesaiye geç kalma / girmeme (son 90 gün)"), govde_,
                        ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  dz->addWidget(baslik);
  QPointer<MesaiGecikmeleri> ben(this);
  for (const calisan_engelleri::Gecikme &o : *olaylar_) {
    auto *satir = new QWidget(govde_);
    satir->setObjectName(QStringLiteral("olay:") + o.olayMetni);
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(6);
    // Gives for example "07.03.2025 09:12  15 dk geç · Merkez"; the place is left out when the
    // event has none.
    QString m = engel_ve_mazeret::tarih(o.zaman) + QStringLiteral("  ");
    if (o.gelmedi)
      m += QStringLiteral("Mesaiye girmedi");
    else
      m += o.dk + QStringLiteral(" dk geç");
    if (o.yerAdi) m += QStringLiteral(" · ") + *o.yerAdi;
    m += QStringLiteral("  ");
    auto *l = evYazi(m, satir, ogeler::Rol::metin, QStringLiteral("font-size:12px;"));
    l->setObjectName(QStringLiteral("metin"));
    y->addWidget(l);
    const bool cezasiz = _cezasiz(o.durum);
    QLabel *rozet;
    if (cezasiz)
      rozet =
          evRozet(QStringLiteral("Mazeretli, puandan düşmez") +
                      (o.durum == u"otomatik" ? QStringLiteral(" (uzaktan başlatma istenmişti)") : QString()),
                  GR::yesilZemin, GR::yesilYazi, satir);
    else
      rozet = evRozet(QStringLiteral("Puandan düşer"), GR::amberZemin, GR::amberYazi, satir);
    y->addWidget(rozet);
    y->addStretch(1);
    auto *b =
        evCizgiliDugme(cezasiz ? QStringLiteral("Ceza uygula") : QStringLiteral("Mazeret kabul"), satir);
    b->setObjectName(QStringLiteral("karar"));
    // The second test is for an event whose own `olayMetni` is empty: it would equal the empty
    // `suren_` and stay grey although nothing is running.
    b->setEnabled(o.olayMetni != suren_ || suren_.isEmpty());
    // Captures the event by value, since _karar() leads to a reload that replaces `olaylar_`.
    connect(b, &QPushButton::clicked, this, [ben, o] {
      if (ben) bilesenler::arkada(ben->_karar(o), ben);
    });
    y->addWidget(b);
    dz->addWidget(satir);
  }
  dz->addWidget(
      evYazi(QStringLiteral("Kurye uygulama sorunu yüzünden mesaiye başlayamadıysa \"Mazeret kabul\" deyin; "
                            "kayıt kalır ama puandan düşmez. O gün mesaisini uzaktan başlatmak istediyseniz "
                            "mazeret kendiliğinden verilir."),
             govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;")));
  duzen_->addWidget(govde_);
  govde_->show();
  show();
  Q_EMIT cizildi();
}
