/*
 * Shows one courier of a firm and runs the commands on him: shift start and end, break, extra
 * minutes and dismissal. The live courier list and several independent reads fill the page's
 * members and then plan a redraw; `ciz` rebuilds the whole body, while `parcaCiz` renews just the
 * header and the commands. Typed fields and panels with reads of their own outlive a redraw: they
 * are parked on the page before the old body goes and are placed again by the new one. Coroutines
 * hold a `QPointer` to their widget and check it after an await before touching members, since the
 * page can close meanwhile. Score readings are shared between panels through a cache with a
 * two-minute life.
 */
#include "kuryeler/kurye_detay.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "kuryeler/konum_gecmisi.h"
#include "kuryeler/kurye_detay_paneller.h"
#include "kuryeler/kuryeler_arka.h"
#include "kuryeler/teslim_gorev.h"
#include "kuryeler/teslim_kurye.h"
#include "ortak/ekip/engel_ve_mazeret.h"
#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "ortak/teslim/kurye_haftalik_mesai.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "tema/kurye_detay_renkleri.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_gorev_okuma.h"
#include "zemvar/deger.h"

namespace kdr = kurye_detay_renkleri;
using DR = kurye_detay_renkleri::R;

namespace kurye_detay {

namespace {

// `olcu` is extra style text handed on with the role, so the role decides the colours and the
// caller just adds sizes and weights.
QLabel *etiket(const QString &metin, QWidget *ust, ogeler::Rol r = ogeler::Rol::metin,
               const QString &olcu = {}) {
  auto *l = new ogeler::SarilanEtiket(metin, ust);
  l->setWordWrap(true);
  ogeler::rol(l, r, olcu);
  return l;
}

// A label in one of the page's fixed colours.
QLabel *renkliEtiket(const QString &metin, DR renk, QWidget *ust, const QString &olcu = {}) {
  auto *l = new ogeler::SarilanEtiket(metin, ust);
  l->setWordWrap(true);
  // `olcu` is pasted right after the colour, so it must be a list of complete style declarations
  // or empty.
  l->setStyleSheet(QStringLiteral("color:%1;%2").arg(kdr::css(renk), olcu));
  return l;
}

// A filled button in one of the page's fixed colours; grey while disabled.
QPushButton *doluDugme(const QString &metin, DR renk, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  // `arg` fills just %1 and %2; the names starting with @ stay in the text for `tema::stilVer` to
  // handle, which is why the style is not set with `setStyleSheet` directly.
  tema::stilVer(b, QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                                  "padding:6px 14px;font-weight:600;}"
                                  "QPushButton:disabled{background:@metinSonuk;color:@yuzey;}")
                       .arg(kdr::css(renk), kdr::css(DR::kartZemini)));
  return b;
}

}  // namespace

// ---- the arrangement of earnings ----

QCoro::Task<std::optional<Json>> kuryeninHakedisDuzeni(QString kod, QString tel) {
  // Nothing is caught here: a failed read reaches the awaiting caller, and `duzenOku` is the one
  // that turns it into "no arrangement".
  co_return co_await kuryeler_arka::kurye_detay_kayitlari::hakedisDuzeni(std::move(kod), std::move(tel));
}

// ---- the performance cache ----

QHash<QString, std::shared_ptr<PerformansOkumasi>> &_performansOnbellegi() {
  // One map for the whole process, keyed by the firm code and used without a lock, so it must be
  // touched from one thread. Entries are shared pointers because a running read and its callers
  // keep a reading alive after it has left the map.
  static QHash<QString, std::shared_ptr<PerformansOkumasi>> o;
  return o;
}

namespace {
// Fills one reading and then answers everybody who waited for it, after success and failure alike.
// The shared pointer parameter keeps the reading alive until the end, even if the map has replaced
// it by then.
QCoro::Task<> performansOku(QString kod, std::shared_ptr<PerformansOkumasi> okuma) {
  try {
    okuma->liste = co_await Mesai::kuryePerformanslari(kod);
  } catch (...) {  // the score panels show the failure; the next one asks again
    okuma->hata = std::current_exception();
    // A failed reading leaves the map so that the next request reads again instead of getting the
    // old failure for two minutes. The comparison matters when the read took longer than that: a
    // newer reading may already stand under the same code and must stay.
    auto &o = _performansOnbellegi();
    if (o.value(kod) == okuma) o.remove(kod);
  }
  // Set before the callbacks run: a callback that asks for the same reading again is then answered
  // at once instead of being queued in a list that nobody will go through any more.
  okuma->bitti = true;
  // The waiting list is taken out first, so the loop walks a list of its own that a callback
  // cannot change while it runs.
  const QList<PerformansOkumasi::Bekleyen> bekleyenler = std::move(okuma->bekleyenler);
  okuma->bekleyenler.clear();
  for (const auto &f : bekleyenler) f(okuma->liste, okuma->hata);
}
}  // namespace

// Gives the performance list of a firm to `bitince`, joining a read that is under way or recent
// where there is one. The callback may run before this function returns, so the caller must be
// ready for its answer at the time of the call.
std::shared_ptr<PerformansOkumasi> performansIste(const QString &kod, PerformansOkumasi::Bekleyen bitince) {
  const qint64 simdi = Paketler::simdiMs();
  auto &o = _performansOnbellegi();
  std::shared_ptr<PerformansOkumasi> okuma = o.value(kod);
  // The age counts from the start of the read, not from its answer. A reading begun at 0 ms still
  // serves a request at 119999 ms; at 120000 ms a new one is begun, even if the first has not
  // answered yet.
  if (!okuma || simdi - okuma->zaman >= 120000) {
    okuma = std::make_shared<PerformansOkumasi>();
    okuma->zaman = simdi;
    // The entry and the waiting callback are in place before the read starts, because a QCoro task
    // runs at once up to its first suspension. A read that ended without suspending would
    // otherwise miss the callback and, on failure, find no entry to remove.
    o.insert(kod, okuma);
    okuma->bekleyenler << std::move(bitince);
    performansOku(kod, okuma);
    return okuma;
  }
  if (okuma->bitti)
    bitince(okuma->liste, okuma->hata);
  else
    okuma->bekleyenler << std::move(bitince);
  return okuma;
}

// ---- Kart, Rozet, Acilir, Yer ----

Kart::Kart(const QString &baslik, const QString &baslikStili, QWidget *ust) : QFrame(ust) {
  // The style below selects by this name. Without it the rounded corners would also apply to
  // frames and labels inside the card, since a `QLabel` is a `QFrame` too.
  setObjectName(QStringLiteral("detayKarti"));
  // A hairline border in place of a blurred shadow: a shadow effect renders the
  // whole card again on every paint, and a live change redraws the header.
  ogeler::rol(this, ogeler::Rol::kabartmaYuzey, QStringLiteral("QFrame#detayKarti{border-radius:12px;}"));
  icerik_ = new QVBoxLayout(this);
  icerik_->setContentsMargins(20, 20, 20, 20);
  icerik_->setSpacing(8);
  // An empty title leaves out both the label and its gap, so the content begins right at the
  // margin.
  if (!baslik.isEmpty()) {
    auto *b = new QLabel(baslik, this);
    b->setObjectName(QStringLiteral("kartBasligi"));
    // Without a style of its own the title takes the theme's text role; with one, the given
    // declarations follow the size and weight and set the colour.
    if (baslikStili.isEmpty())
      ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:16pt;font-weight:bold;"));
    else
      b->setStyleSheet(QStringLiteral("font-size:16pt;font-weight:bold;") + baslikStili);
    icerik_->addWidget(b);
    icerik_->addSpacing(4);
  }
}

// Qt hides a widget when its parent is set, so the explicit `show` is needed for one that comes
// from elsewhere or is added to a card already on screen.
void Kart::ekle(QWidget *w) {
  w->setParent(this);
  icerik_->addWidget(w);
  w->show();
}

Rozet::Rozet(const QString &metin, const QColor &zemin, const QColor &yazi, QWidget *ust)
    : QLabel(metin, ust) {
  setObjectName(QStringLiteral("rozet"));
  setStyleSheet(
      QStringLiteral("QLabel{background:%1;color:%2;border-radius:12px;padding:2px 8px;font-size:12pt;}")
          .arg(tema::css(zemin), tema::css(yazi)));
  // A maximum width policy keeps the badge as wide as its text; otherwise a row layout could
  // stretch its coloured background.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// A section that starts closed and holds just its title button. The content is made by `kur_` when
// the section opens, so whatever the content reads is not asked for until somebody wants to see
// it.
Acilir::Acilir(QString baslik, std::function<QWidget *(QWidget *)> kur, QWidget *ust)
    : QFrame(ust), baslik_(std::move(baslik)), kur_(std::move(kur)) {
  setObjectName(QStringLiteral("acilir"));
  ogeler::rol(this, ogeler::Rol::yuzey, QStringLiteral("border-radius:12px;"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(16, 8, 16, 8);
  ust_ = new QPushButton(this);
  ust_->setObjectName(QStringLiteral("acilirBaslik"));
  ogeler::rol(ust_, ogeler::Rol::duz, QStringLiteral("text-align:left;font-weight:bold;padding:8px 0;"));
  ust_->setCursor(Qt::PointingHandCursor);
  ust_->setText(baslik_ + QStringLiteral("  ▾"));
  connect(ust_, &QPushButton::clicked, this, [this] { degistir(); });
  duzen_->addWidget(ust_);
}

// Opening builds the content with this frame as its parent, and closing throws it away. Anything
// the content had read or the user had set in it is therefore gone, and the next opening calls
// `kur_` again.
void Acilir::degistir() {
  acik_ = !acik_;
  ust_->setText(baslik_ + (acik_ ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
  if (acik_) {
    icerik_ = kur_(this);
    duzen_->addWidget(icerik_);
    icerik_->show();
  } else if (icerik_) {
    bilesenler::cikarSonraSil(icerik_);
    icerik_ = nullptr;
  }
}

Yer::Yer(const QString &ad, QVariantMap girdiler, QWidget *ust)
    : BosKatman(ad, ust), girdiler_(std::move(girdiler)) {
  // Each input also becomes a dynamic Qt property under its own key, so it can be read from
  // outside through `property()` without knowing this class.
  for (auto it = girdiler_.cbegin(); it != girdiler_.cend(); ++it)
    setProperty(it.key().toUtf8().constData(), *it);
}

// Hosts the plan editor and translates this page's inputs into the editor's own. `anahtar` is not
// passed on; the two send functions are handed over as they come and may be empty.
ProgramDuzenleyiciYeri::ProgramDuzenleyiciYeri(Girdi g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("programDuzenleyiciYeri"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  MesaiProgramiDuzenleyici::Girdi e;
  e.firmaKodu = g_.firmaKodu;
  e.tel = g_.tel;
  e.baslik = g_.baslik;
  e.programGonder = g_.haftalikGonder;
  e.sureliGonder = g_.sureliGonder;
  e.sureli = g_.sureli;
  e.gunSayisi = g_.sureliGun;
  // Only the collapsible form reads it.
  e.acik = !g_.katlanir;
  e.katlanir = g_.katlanir;
  duzenleyici_ = new MesaiProgramiDuzenleyici(std::move(e), this);
  d->addWidget(duzenleyici_);
}

// ---- KuryePuani ----

KuryePuani::KuryePuani(QString kod, QString tel, std::optional<double> bilinen, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tel_(std::move(tel)), bilinen_(bilinen) {
  setObjectName(QStringLiteral("KuryePuani"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The loading state is drawn before the read is asked for. When the cache already holds a
  // finished reading, `oku` answers inside the constructor and draws a second time with the
  // result.
  ciz();
  oku();
}

void KuryePuani::oku() {
  // The callback waits in the shared cache and can outlive this panel, for instance when the
  // section is closed during the read. The guarded pointer makes a late answer do nothing.
  QPointer<KuryePuani> ben(this);
  performansIste(kod_, [ben](const std::optional<QList<Json>> &liste, std::exception_ptr hata) {
    if (!ben) return;
    // The list covers the firm's couriers, so this one's row is picked by his phone. On failure
    // there is no list and `satir_` keeps what it had, while `hata_` makes `ciz` show the failure.
    if (liste) ben->satir_ = kuryeler_arka::kurye_detay_kayitlari::puanSatiri(*liste, ben->tel_);
    ben->hata_ = hata;
    ben->yuklendi_ = true;
    ben->ciz();
  });
}

// The score from the panel's own read wins over the one known when the panel was made. With a
// known 9.1 and a row saying 9.4 it gives 9.4; with no row, or a row without a score, it gives
// 9.1.
std::optional<double> KuryePuani::gosterilenPuan() const {
  if (satir_ && satir_->puan) return satir_->puan;
  return bilinen_;
}

// Rebuilds the whole panel body from the members; called once for the loading state and again with
// each answer.
void KuryePuani::ciz() {
  // The late starts read once and live on over the redraws.
  if (!gecikmeler_) gecikmeler_ = new MesaiGecikmeleri(kod_, tel_, this);
  // Taken out of the old body before that is removed: a child is deleted with its parent, and the
  // late starts would then have to be read again.
  gecikmeler_->setParent(this);
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(6);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  satir->addWidget(
      etiket(QStringLiteral("Puan "), govde_, ogeler::Rol::metin, QStringLiteral("font-weight:bold;")));
  satir->addWidget(new PuanRozeti(gosterilenPuan(), govde_));
  satir->addStretch(1);
  dz->addLayout(satir);
  if (yuklendi_ && !hata_) {
    // A successful read without a row for this courier gives a default row, so the three lines
    // still appear, with its default values.
    const kuryeler_arka::kurye_detay_kayitlari::PuanSatiri s =
        satir_.value_or(kuryeler_arka::kurye_detay_kayitlari::PuanSatiri{});
    for (const auto &[metin, gecikme] :
         {std::pair{"Son 90 gün mesaiye geç kalma: ", &s.mesaiGec},
          std::pair{"Paket geç teslim: ", &s.paketGec}, std::pair{"Merkeze geç dönüş: ", &s.donusGec}}) {
      auto *l = etiket(QString::fromUtf8(metin) + _g(*gecikme), govde_, ogeler::Rol::metin,
                       QStringLiteral("font-size:12px;"));
      l->setObjectName(QStringLiteral("gecikmeSatiri"));
      dz->addWidget(l);
    }
  } else {
    auto *d = new OkumaDurumu(nullptr, govde_);
    d->setObjectName(QStringLiteral("puanOkumasi"));
    d->kenarlariAyarla(0, 0, 0, 0);
    // The retry clears the failure and the finished flag before asking, as the answer may come at
    // once. The failed reading has already left the cache, so this causes a fresh read unless
    // another panel has started one.
    d->yenidenDenemeAyarla([this] {
      hata_ = nullptr;
      yuklendi_ = false;
      oku();
    });
    // With neither an answer nor a failure the widget is left in its initial, waiting state.
    if (hata_) d->hata(hata_);
    dz->addWidget(d);
  }
  gecikmeler_->setParent(govde_);
  dz->addWidget(gecikmeler_);
  // Hidden while its events are still unread as well as when the list is empty, so no empty block
  // stands in the panel.
  if (auto *g = qobject_cast<MesaiGecikmeleri *>(gecikmeler_.data()))
    g->setVisible(g->olaylar() && !g->olaylar()->isEmpty());
  // This text just explains the rule and nothing here computes it, so a change to the rule needs a
  // change here too. By the text, one delay of 200 minutes would cost 200 x 0.003 = 0.6 points but
  // is held at 0.5.
  dz->addWidget(
      etiket(QStringLiteral(
                 "Kurye puanı 10 üzerinden: 10 − son 90 günün gecikme cezası (her geç dakika 0,003 puan, tek "
                 "olayda en fazla 0,5; mesaiye gelmeme 0,5; paketi reddetme 0,1) + düzenli mesai günü ve "
                 "zamanında teslim başına 0,001 + ek mesai dakikası başına 0,0005; yöneticilerin haftalık "
                 "notlarının (−5..+5) son 90 gün ortalaması kadar yüzde değişir. Kuryenin çalıştığı bütün "
                 "firmalardaki gecikmeler sayılır; puan kuryeyle her yere gider. İşten çıkınca sıfırlanmaz."),
             govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;")));
  duzen_->addWidget(govde_);
  Q_EMIT cizildi();
}

// ---- AraciGorevBolumu ----

AraciGorevBolumu::AraciGorevBolumu(QString kod, QString tel, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("AraciGorevBolumu"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  oku();
}

// Leaves the widget empty until the firm's status arrives, and for good when there is none. Each
// call that gets a status adds another section to the layout, so it must run once per widget.
QCoro::Task<> AraciGorevBolumu::oku() {
  QPointer<AraciGorevBolumu> ben(this);
  std::optional<Json> d = co_await teslim_kurye::kuryeFirmasiDurumu(kod_);
  if (!ben || !d) co_return;
  durum_ = d;
  // Both lists come from the same status, so pools and firms in the section belong to the same
  // moment.
  layout()->addWidget(new TeslimGorevBolumu(kod_, tel_, teslim_kurye::havuzlarimOf(*d),
                                            teslim_kurye::firmalarimOf(*d), {}, this));
}

}  // namespace kurye_detay

// ---- KuryeDetaySayfasi ----

using namespace kurye_detay;

namespace {

// The weekly panel and the statement: side by side from 1100 units, else
// one under the other.
class ProgramBlogu : public QWidget {
 public:
  // The stretch factors give the weekly panel three fifths and the statement two fifths of the
  // width when they stand side by side. The top alignment keeps the shorter one from being
  // stretched to the height of the other.
  ProgramBlogu(QWidget *hafta, QWidget *dokum, QWidget *ust) : QWidget(ust) {
    setObjectName(QStringLiteral("programBlogu"));
    duzen_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(12);
    duzen_->addWidget(hafta, 3, Qt::AlignTop);
    duzen_->addWidget(dokum, 2, Qt::AlignTop);
  }
  bool yanYana() const { return duzen_->direction() == QBoxLayout::LeftToRight; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    // Decided from the block's own width, not the window's: 1100 puts the two side by side, 1099
    // stacks them.
    const auto yon = e->size().width() >= 1100 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Changing the direction lays the block out again, so it is done just when the limit is
    // crossed and not at each resize step.
    if (duzen_->direction() != yon) duzen_->setDirection(yon);
  }

 private:
  QBoxLayout *duzen_ = nullptr;
};

}  // namespace

KuryeDetaySayfasi::KuryeDetaySayfasi(const Isletme &isletme, QString tur, QString tel, bool sureli,
                                     QWidget *ust)
    : QWidget(ust), isletme_(isletme), tur_(std::move(tur)), tel_(std::move(tel)), sureli_(sureli) {
  setObjectName(QStringLiteral("KuryeDetaySayfasi"));
  // The request to open the shift editor is good for one page: it is read and reset at once, so
  // the next courier's page does not open with it.
  mesaiAc_ = kurye_detay::kuryeMesaiAc().deger();
  kurye_detay::kuryeMesaiAc().ayarla(false);

  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  kaydirma_->setObjectName(QStringLiteral("detayKaydirma"));
  icerik_ = new QWidget;
  icerikDuzeni_ = new QVBoxLayout(icerik_);
  icerikDuzeni_->setContentsMargins(16, 16, 16, 16);
  kaydirma_->setWidget(icerik_);
  dz->addWidget(kaydirma_);

  // The three input fields are made once, as hidden children of the page. The redraws move them
  // into the body and back, which keeps half-typed text when a live change redraws the page.
  saat_ = new QLineEdit(this);
  saat_->setObjectName(QStringLiteral("saatAlani"));
  saat_->setPlaceholderText(QStringLiteral("Saat"));
  saat_->hide();
  dakika_ = new QLineEdit(this);
  dakika_->setObjectName(QStringLiteral("dakikaAlani"));
  dakika_->setPlaceholderText(QStringLiteral("Dakika"));
  dakika_->hide();
  gerekce_ = new QPlainTextEdit(this);
  gerekce_->setObjectName(QStringLiteral("gerekceAlani"));
  gerekce_->setPlaceholderText(QStringLiteral("Gerekçe (isteğe bağlı ama önerilir)"));
  // Room for three lines of the current font plus 16 pixels for frame and margins.
  gerekce_->setFixedHeight(gerekce_->fontMetrics().lineSpacing() * 3 + 16);
  gerekce_->hide();

  // The reads run side by side and each draws when it answers. The direct `ciz` at the end puts up
  // the first view without waiting for them and also settles a redraw that an immediate answer has
  // already planned.
  kuryeleriDinle();
  if (tur_ == u"ana") durumOku();
  duzenOku();
  _gecmisiYukle();
  ciz();
}

KuryeDetaySayfasi::~KuryeDetaySayfasi() {
  // The stream's callbacks hold the bare page pointer, so the stream must be cancelled before the
  // page is gone.
  if (akis_) akis_->iptal();
}

namespace {
// What the page shows of the live record: the header's name, phone, score,
// agency and state line, and the commands' on-shift state.
struct KuryeIzi {
  QString ad, telefon, kurum;
  std::optional<double> puan;
  // `puanVar` is kept apart from `puan` because a score can be present without being a number. The
  // header then still shows a badge, which differs from having no score at all.
  bool puanVar = false, mesaide = false, molada = false;
  // The comparison covers all the fields. Something new that the header or the commands take from
  // the live record needs a field here, or its change alone will not cause a redraw.
  bool operator==(const KuryeIzi &) const = default;
};
KuryeIzi izi(const Kurye &k) {
  KuryeIzi i;
  i.ad = k.adSoyad();
  i.telefon = k.telefon();
  i.kurum = k.kaynakKurumKodu();
  const std::optional<Json> p = k.puan();
  i.puanVar = p.has_value();
  if (p) i.puan = json::gercekMi(*p);
  i.mesaide = k.mesaide;
  i.molada = k.molada();
  return i;
}
}  // namespace

// Starts the live courier list; also the retry after a first read that failed, which is why the
// old failure is cleared first.
void KuryeDetaySayfasi::kuryeleriDinle() {
  okumaHatasi_ = nullptr;
  akis_ = Kuryeler::dinle(isletme_.kod);
  akis_->dinle([this](const QList<Kurye> &l) { kuryeListesi(l); },
               [this](std::exception_ptr h) {
                 // Once the couriers have been read the page keeps them
                 // silently; the stream reads again at the next change.
                 if (yuklendi_) return;
                 okumaHatasi_ = h;
                 planla();
               });
}

// Takes each new list of the firm's couriers, finds this page's one, starts the reads that depend
// on him and chooses the smallest redraw that is enough.
void KuryeDetaySayfasi::kuryeListesi(const QList<Kurye> &l) {
  const bool ilk = !yuklendi_;
  // The shown values are captured before `kurye_` is replaced, as the comparison at the end needs
  // the old and the new ones.
  const std::optional<KuryeIzi> onceki = kurye_ ? std::optional(izi(*kurye_)) : std::nullopt;
  kurye_.reset();
  // The phone alone is not enough: the type must match too, so that a record of the other type
  // with the same phone is not shown here. The first match is taken.
  for (const Kurye &k : l)
    if (k.tel == tel_ && k.tur == tur_) {
      kurye_ = k;
      break;
    }
  yuklendi_ = true;
  // The former couriers are asked for once, the first time he is missing from the list. The flag
  // is set before the read so that further lists arriving meanwhile do not start it again.
  if (!kurye_ && !eskiSoruldu_) {
    eskiSoruldu_ = true;
    eskileriOku();
  }
  // One agency read runs at a time. If it brings nothing, `kurum_` stays empty and the next list
  // asks again.
  if (kurye_ && !kurum_ && !kurumSoruluyor_) {
    const QString kod = kurye_->kaynakKurumKodu();
    if (!kod.isEmpty()) {
      kurumSoruluyor_ = true;
      kurumOku(kod);
    }
  }
  // Another courier's change, or one of his that the page does not show
  // (his location, say), draws nothing; his own shown change only his parts.
  if (ilk || onceki.has_value() != kurye_.has_value())
    planla();
  else if (kurye_ && !(*onceki == izi(*kurye_)))
    parcaPlanla();
}

// Looks for the courier among those who have left the firm; the result decides between the former
// courier's card, "not found" and the failure in `eskiGorunum`.
QCoro::Task<> KuryeDetaySayfasi::eskileriOku() {
  QPointer<KuryeDetaySayfasi> ben(this);
  QList<Json> l;
  try {
    l = co_await Mesai::eskiKuryeler(isletme_.kod);
  } catch (...) {
    if (!ben) co_return;
    // A failed read is not "not found": the page shows the failure.
    eskiHatasi_ = std::current_exception();
    planla();
    co_return;
  }
  if (!ben) co_return;
  // Separates "read, but he is not in it" from "not read yet"; the view says that the courier was
  // not found just when this is set.
  eskiOkundu_ = true;
  if (std::optional<kuryeler_arka::kurye_detay_kayitlari::EskiKurye> e =
          kuryeler_arka::kurye_detay_kayitlari::eskiKurye(l, tel_, tur_))
    eski_ = std::move(e);
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::kurumOku(QString kod) {
  QPointer<KuryeDetaySayfasi> ben(this);
  const std::optional<AraciKurum> k = co_await KuryeIslemleri::kurumBilgisi(kod);
  if (!ben) co_return;
  kurumSoruluyor_ = false;
  // Until this is filled the header shows the agency's code in place of its name, and no agency
  // phone.
  kurum_ = k;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::durumOku() {
  QPointer<KuryeDetaySayfasi> ben(this);
  std::optional<kuryeler_arka::kurye_detay_kayitlari::MesaiDurumu> d;
  try {
    d = co_await kuryeler_arka::kurye_detay_kayitlari::mesaiDurumuOku(isletme_.kod, tel_);
  } catch (...) {  // without the status the task section is left out
    co_return;
  }
  if (!ben || !d) co_return;
  // The status opens two things: the task section when the firm is a courier firm, and through
  // `_firmadaki` the sending of plans to the firm he currently works for.
  mesaiDurumu_ = d;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::duzenOku() {
  QPointer<KuryeDetaySayfasi> ben(this);
  std::optional<Json> d;
  try {
    d = co_await kuryeninHakedisDuzeni(isletme_.kod, tel_);
  } catch (...) {  // the rows then show the hint that no arrangement is set
    co_return;
  }
  if (!ben) co_return;
  duzen_ = d;
  planla();
}

// Two independent reads, each with its own redraw. Their results meet in `_ozet`, which works with
// the history alone while the earnings are still missing.
void KuryeDetaySayfasi::_gecmisiYukle() {
  gecmisOku();
  hakedisOku();
}

QCoro::Task<> KuryeDetaySayfasi::gecmisOku() {
  QPointer<KuryeDetaySayfasi> ben(this);
  KuryeGecmisi g;
  try {
    g = co_await Mesai::kuryeGecmisi(isletme_.kod, tel_, tur_);
  } catch (...) {  // the message box says so; the history stays as it was
    if (!ben) co_return;
    // The failure flag is raised just when there is no history to show. A failed refresh keeps the
    // earlier rows and reports itself through the message box alone.
    if (!gecmis_) gecmisHatasi_ = true;
    mesajAyarla(QStringLiteral("Geçmiş yüklenemedi."), true);
    co_return;
  }
  if (!ben) co_return;
  gecmisHatasi_ = false;
  gecmis_ = std::move(g);
  // The moment of arrival goes into the summary as its "now", so the summary's times refer to when
  // the history was read and do not move on with each redraw.
  gecmisZamani_ = Paketler::simdiMs();
  // The summary is kept between draws, so whoever changes one of its sources has to drop it here.
  ozetGecerli_ = false;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::hakedisOku() {
  QPointer<KuryeDetaySayfasi> ben(this);
  std::optional<kuryeler_arka::kurye_hakedisi::Ozet> h;
  try {
    h = co_await kuryeler_arka::kurye_hakedisi::ozetOku(isletme_.kod, tel_, tur_);
  } catch (...) {  // the rows then show no earnings
    // Unlike the history, earlier earnings are not kept when a refresh fails: the empty value
    // replaces them below.
    h.reset();
  }
  if (!ben) co_return;
  hakedis_ = std::move(h);
  ozetGecerli_ = false;
  planla();
}

void KuryeDetaySayfasi::mesajAyarla(const QString &m, bool hata) {
  mesaj_ = m;
  mesajHata_ = hata;
  planla();
}

// Empty both while the status is unread and when it names no firm; callers treat the two alike.
std::optional<QString> KuryeDetaySayfasi::_firmadaki() const {
  return mesaiDurumu_ ? mesaiDurumu_->firmaKodu : std::nullopt;
}

// Builds the summary on first use and keeps it until a source changes. It stays empty while there
// is no history, and the flag is set even then, so a new history must clear it. The returned
// reference points at the member, whose content the next rebuild replaces.
const std::optional<Ozet> &KuryeDetaySayfasi::_ozet() const {
  if (!ozetGecerli_) {
    ozet_.reset();
    if (gecmis_)
      ozet_.emplace(turunPaketleri(gecmis_->paketler, tur_), gecmis_->mesailer, gecmisZamani_, hakedis_);
    ozetGecerli_ = true;
  }
  return ozet_;
}

// Joins all redraws asked for in one turn of the event loop into one. If three reads answer before
// the timer fires, the first sets the flag, the other two return at once and `ciz` runs once.
void KuryeDetaySayfasi::planla() {
  if (planli_) return;
  planli_ = true;
  QTimer::singleShot(0, this, [this] {
    // A direct `ciz` may have run since the timer was set and cleared the flag; the page is then
    // already up to date.
    if (!planli_) return;
    planli_ = false;
    ciz();
  });
}

// Draws at once and takes over a planned redraw, whose timer then finds the flag cleared.
void KuryeDetaySayfasi::simdiCiz() {
  planli_ = false;
  ciz();
}

// A planned full redraw covers the parts too, so nothing is added to it. In the opposite order
// `ciz` clears this flag, and the later part redraw falls away.
void KuryeDetaySayfasi::parcaPlanla() {
  if (planli_ || parcaPlanli_) return;
  parcaPlanli_ = true;
  QTimer::singleShot(0, this, [this] {
    if (!parcaPlanli_) return;
    parcaPlanli_ = false;
    parcaCiz();
  });
}

namespace {
// Being off shift is checked first, so a break still marked on an off-shift record is not shown.
QString durumMetni(const Kurye &k) {
  if (!k.mesaide) return QStringLiteral("Kurye mesai dışı");
  return k.molada() ? QStringLiteral("Kurye molada") : QStringLiteral("Kurye mesaide");
}
}  // namespace

// A key for what the header cannot change in place: the agency row and the score badge. While it
// is unchanged, `parcaCiz` just sets texts; when it differs, the header is built again.
QString KuryeDetaySayfasi::baslikSekli() const {
  if (!kurye_) return {};
  // The separator character keeps the agency code and the score from running into each other: code
  // "12" with score 3 must not look like code "1" with score 23.
  QString s = kurye_->kaynakKurumKodu() + QChar(0x1f);
  if (const std::optional<Json> p = kurye_->puan()) {
    const std::optional<double> g = json::gercekMi(*p);
    // Seventeen digits tell any two different doubles apart. "?" stands for a score that is no
    // number, and no score at all adds nothing.
    s += g ? QString::number(*g, 'g', 17) : QStringLiteral("?");
  }
  return s;
}

// Sets the buttons from the live record and the busy flag, both for new buttons and for a change
// in place. The pointers are checked because views without commands have none of these buttons.
void KuryeDetaySayfasi::komutDurumlari() {
  const bool mesaide = kurye_ && kurye_->mesaide;
  if (baslatDugmesi_) {
    baslatDugmesi_->setEnabled(!mesgul_ && !mesaide);
    baslatDugmesi_->setToolTip(mesaide ? QStringLiteral("Kurye zaten mesaide; tekrar mesai açılamaz")
                                       : QString());
  }
  // Ending does not depend on the shown shift state, unlike the other two; just a running command
  // disables it.
  if (bitirDugmesi_) bitirDugmesi_->setEnabled(!mesgul_);
  if (molaDugmesi_) {
    molaDugmesi_->setEnabled(!mesgul_ && mesaide);
    molaDugmesi_->setToolTip(mesaide ? QStringLiteral("Kuryeyi molaya çıkar")
                                     : QStringLiteral("Kurye mesaide değil"));
  }
}

// Follows a live change with the least work: texts in place if the header keeps its shape, else a
// new header and new commands, else a full `ciz`. The program block and the panels are untouched
// in the first two cases.
void KuryeDetaySayfasi::parcaCiz() {
  parcaPlanli_ = false;
  if (!kurye_ || !baslik_ || !komutlar_) {
    ciz();
    return;
  }
  // The name, the phone and the state are texts of their own, the commands
  // follow the state: set in place, so that nothing is made, styled or laid
  // out anew but the texts that changed.
  if (adDugmesi_ && telefonEtiketi_ && durumEtiketi_ && baslatDugmesi_ && bitirDugmesi_ && molaDugmesi_ &&
      baslikSekli_ == baslikSekli()) {
    adDugmesi_->setText(kurye_->adSoyad());
    telefonEtiketi_->setText(kurye_->telefon());
    durumEtiketi_->setText(durumMetni(*kurye_));
    komutDurumlari();
    Q_EMIT cizildi();
    return;
  }
  const std::optional<Ozet> &oz = _ozet();
  // The new part takes the old one's place in its layout.
  auto degistir = [](QPointer<QWidget> &eski, QWidget *yeni) {
    // `replaceWidget` hands back the old layout item, which then belongs to the caller and is
    // deleted here. It gives null when the old widget is not in that layout; the new part is then
    // dropped and the caller draws everything.
    QLayout *dz = eski->parentWidget() ? eski->parentWidget()->layout() : nullptr;
    QLayoutItem *o = dz ? dz->replaceWidget(eski, yeni) : nullptr;
    if (!o) {
      delete yeni;
      return false;
    }
    delete o;
    yeni->show();
    bilesenler::cikarSonraSil(eski);
    // The member must point to the new part, as the next live change replaces that one.
    eski = yeni;
    return true;
  };
  // The extension fields live on in the new commands.
  for (QWidget *w : {static_cast<QWidget *>(saat_), static_cast<QWidget *>(dakika_)})
    if (w && komutlar_->isAncestorOf(w)) {
      // The old commands take their children with them when they are deleted, so a field still
      // inside them has to move to the page first; `komutlar` places it again if the extension
      // panel is open.
      w->hide();
      w->setParent(this);
    }
  // The new commands are built just after the header was replaced, because the second half of the
  // condition is skipped once the first fails. `ciz` then resets the button and label pointers and
  // builds both again.
  if (!degistir(baslik_, baslik(govde_, oz)) ||
      !degistir(komutlar_, komutlar(komutlar_->parentWidget(), oz))) {
    ciz();
    return;
  }
  Q_EMIT cizildi();
}

// Parks what must outlive the body directly under the page, hidden. `ciz` later relies on this: a
// panel whose parent is still the page was not placed by the new view.
void KuryeDetaySayfasi::kalicilariAyir() {
  QList<QWidget *> l{saat_, dakika_, gerekce_, programBlogu_};
  for (const QPointer<QWidget> &p : std::as_const(paneller_)) l << p;
  for (QWidget *w : l)
    if (w) {
      w->hide();
      w->setParent(this);
    }
}

namespace {
// The reparenting hides the widget, so it is shown again at the end; this is how a parked panel
// returns to view.
void yerlestir(QBoxLayout *dz, QWidget *w, QWidget *ust) {
  w->setParent(ust);
  dz->addWidget(w);
  w->show();
}
}  // namespace

QWidget *KuryeDetaySayfasi::geriDugmesi(QWidget *ust) {
  auto *b = new QPushButton(QStringLiteral("← Kuryelere dön"), ust);
  b->setObjectName(QStringLiteral("geriDugmesi"));
  ogeler::rol(b, ogeler::Rol::baglanti, QStringLiteral("text-align:left;padding:4px 0;"));
  b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The page does not close itself: it clears the chosen courier, and whoever shows the page
  // follows that value.
  connect(b, &QPushButton::clicked, this, [] { kuryeler::seciliKurye().ayarla(std::nullopt); });
  return b;
}

// Builds the whole body anew in this order: park the lasting widgets, drop the old body, build the
// view that fits the state, delete parked panels the view did not take, restore the scroll
// position.
void KuryeDetaySayfasi::ciz() {
  planli_ = false;
  parcaPlanli_ = false;
  ozetGecerli_ = false;
  // These point into the old body. Cleared now, they cannot lead `parcaCiz` to widgets on their
  // way out when the new view has no header or commands.
  baslik_ = nullptr;
  komutlar_ = nullptr;
  adDugmesi_ = baslatDugmesi_ = bitirDugmesi_ = molaDugmesi_ = nullptr;
  telefonEtiketi_ = durumEtiketi_ = nullptr;
  const int kaydirma = kaydirma_->verticalScrollBar()->value();
  // The copy remembers all panels of the last view; it is needed after building to find those that
  // no longer belong anywhere.
  QHash<QString, QPointer<QWidget>> eskiPaneller = paneller_;
  kalicilariAyir();
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(icerik_);
  govde_->setObjectName(QStringLiteral("detayGovdesi"));
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(16);
  paneller_.clear();
  if (!yuklendi_) {
    auto *y = new OkumaDurumu(nullptr, govde_);
    y->setObjectName(QStringLiteral("yukleniyor"));
    y->hizalamaAyarla(Qt::AlignCenter);
    y->yenidenDenemeAyarla([this] {
      kuryeleriDinle();
      planla();
    });
    if (okumaHatasi_) y->hata(okumaHatasi_);
    dz->addWidget(y, 1);
  } else if (!kurye_) {
    // The views look their panels up by key and make just the missing ones, so the old map has to
    // be back before they run. The loading view uses none and leaves it empty.
    paneller_ = eskiPaneller;
    eskiGorunum(dz, govde_);
  } else {
    paneller_ = eskiPaneller;
    kuryeGorunumu(dz, govde_);
  }
  dz->addStretch(1);
  // The panels of another view go.
  for (auto it = eskiPaneller.cbegin(); it != eskiPaneller.cend(); ++it)
    if (*it && (*it)->parent() == this) {
      (*it)->deleteLater();
      // The key goes with the panel, so a later view that wants it makes a new one instead of
      // placing a widget about to be deleted.
      paneller_.remove(it.key());
    }
  if (programBlogu_ && programBlogu_->parent() == this) {
    programBlogu_->deleteLater();
    programBlogu_ = nullptr;
    // Keys made from a choice time are not negative, so -1 matches none of them and the next
    // program card builds its block.
    programAnahtari_ = -1;
  }
  icerikDuzeni_->addWidget(govde_);
  if (kaydirma > 0) {
    // The scroll bar's range follows the height of the content. Without laying out the new body
    // first, the old position could be cut down to a range that is still too short.
    icerik_->layout()->activate();
    kaydirma_->verticalScrollBar()->setValue(kaydirma);
  }
  Q_EMIT cizildi();
}

// The view for a courier who is not in the live list: his card as a former courier if one was
// found, otherwise the state of that search.
void KuryeDetaySayfasi::eskiGorunum(QVBoxLayout *dz, QWidget *ust) {
  if (eski_) {
    auto *k = new Kart({}, {}, ust);
    k->setObjectName(QStringLiteral("eskiKart"));
    auto *ad =
        etiket(eski_->adSoyad, k, ogeler::Rol::metin, QStringLiteral("font-size:20px;font-weight:bold;"));
    ad->setObjectName(QStringLiteral("eskiAd"));
    k->ekle(ad);
    QString cikis = QStringLiteral("Firmadan çıkarıldı: ");
    // The leaving time can be missing; the line then ends after its colon.
    if (const std::optional<qint64> c = eski_->cikis)
      cikis += tema::tarihMetni(*c) + QLatin1Char(' ') + tema::saatMetni(*c);
    auto *c = renkliEtiket(cikis, DR::cikarildi, k);
    c->setObjectName(QStringLiteral("cikisSatiri"));
    k->ekle(c);
    dz->addWidget(k);
    auto *k2 = new Kart({}, {}, ust);
    auto *b = new QPushButton(QStringLiteral("Mesai geçmişi ve hakediş"), k2);
    b->setObjectName(QStringLiteral("hakedisDugmesi"));
    ogeler::rol(b, ogeler::Rol::birincil);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this] {
      kurye_detay::hakedisKuryesi().ayarla(KuryeKimligi{tel_, tur_});
    });
    k2->ekle(b);
    dz->addWidget(k2);
    // The reference points into the hash, and adding another key can move the entries. It is
    // therefore used up before the next panel is looked up.
    QPointer<QWidget> &puan = paneller_[QStringLiteral("eskiPuan")];
    if (!puan)
      puan = new Acilir(
          QStringLiteral("Puan ayrıntısı"),
          [kod = isletme_.kod, tel = tel_](QWidget *u) { return new KuryePuani(kod, tel, std::nullopt, u); },
          this);
    yerlestir(dz, puan, ust);
    QPointer<QWidget> &engel = paneller_[QStringLiteral("eskiEngel")];
    if (!engel) engel = new KuryeEngeli(isletme_.kod, tel_, this);
    yerlestir(dz, engel, ust);
  } else {
    auto *l = new OkumaDurumu(nullptr, ust);
    l->setObjectName(QStringLiteral("bulunamadi"));
    l->kenarlariAyarla(0, 0, 0, 0);
    l->yenidenDenemeAyarla([this] {
      eskiHatasi_ = nullptr;
      eskileriOku();
    });
    // A failure is shown first, then "not found" once the read is complete; with neither, the
    // widget stays in its waiting state.
    if (eskiHatasi_)
      l->hata(eskiHatasi_);
    else if (eskiOkundu_)
      l->bos(QStringLiteral("Bu kurye bulunamadı."));
    dz->addWidget(l);
  }
  dz->addWidget(geriDugmesi(ust), 0, Qt::AlignLeft);
}

// Needs `kurye_` to be set. Besides the widget it fills the pointers and the shape key that
// `parcaCiz` uses for changes in place.
QWidget *KuryeDetaySayfasi::baslik(QWidget *ust, const std::optional<Ozet> &oz) {
  const Kurye &k = *kurye_;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("detayBasligi"));
  auto *dz = new QHBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(16);
  auto *sol = new QVBoxLayout;
  sol->setSpacing(4);
  auto *s1 = new QHBoxLayout;
  s1->setSpacing(8);
  auto *ad = new QPushButton(k.adSoyad(), w);
  ad->setObjectName(QStringLiteral("kuryeAdi"));
  ad->setToolTip(QStringLiteral("Profili aç"));
  ad->setCursor(Qt::PointingHandCursor);
  ogeler::rol(
      ad, ogeler::Rol::duz,
      QStringLiteral("font-size:22px;font-weight:bold;text-decoration:underline;text-align:left;padding:0;"));
  // The name of the moment: a live change sets the button's text in place.
  connect(ad, &QPushButton::clicked, this, [this, tel = tel_, ad] {
    // The live record gives the name; if the courier has left the list since the header was drawn,
    // the button's own text stands in.
    bilesenler::arkada(teslim_kurye::kuryeProfiliAc(this, tel, kurye_ ? kurye_->adSoyad() : ad->text()),
                       this);
  });
  adDugmesi_ = ad;
  // Stored while building, so it describes exactly what this header shows; a later difference
  // means the header is out of shape.
  baslikSekli_ = baslikSekli();
  s1->addWidget(ad);
  if (tur_ == u"yan")
    s1->addWidget(new Rozet(QStringLiteral("Yan"), kurye_renkleri::renk(kurye_renkleri::R::yanZemin),
                            kurye_renkleri::renk(kurye_renkleri::R::yanYazi), w));
  s1->addStretch(1);
  sol->addLayout(s1);
  auto *s2 = new QHBoxLayout;
  s2->setSpacing(8);
  auto *tel = etiket(k.telefon(), w, ogeler::Rol::ikincil);
  tel->setObjectName(QStringLiteral("kuryeTelefonu"));
  // Kept on one line, unlike the other labels made by `etiket`, since it shares its row with the
  // badge.
  tel->setWordWrap(false);
  telefonEtiketi_ = tel;
  s2->addWidget(tel);
  if (const std::optional<Json> p = k.puan()) s2->addWidget(new PuanRozeti(json::gercekMi(*p), w));
  s2->addStretch(1);
  sol->addLayout(s2);
  const QString kurumKodu = k.kaynakKurumKodu();
  if (tur_ == u"yan" && !kurumKodu.isEmpty()) {
    auto *s3 = new QHBoxLayout;
    s3->setSpacing(0);
    const QString stil = QStringLiteral("color:%1;font-size:12px;").arg(kdr::css(DR::kurumYazi));
    // The code stands in for the name while the agency is unread or has no name.
    const QString ad2 = kurum_ && !kurum_->ad.isEmpty() ? kurum_->ad : kurumKodu;
    // The label is rich text, so the name is escaped: a "<" or "&" in it would otherwise be read
    // as markup.
    auto *a = new QLabel(QStringLiteral("Aracı Kurum: <b>%1</b> (").arg(ad2.toHtmlEscaped()), w);
    a->setObjectName(QStringLiteral("kurumSatiri"));
    a->setTextFormat(Qt::RichText);
    a->setStyleSheet(stil);
    s3->addWidget(a);
    s3->addWidget(new TeslimIsletmeNo(kurumKodu, stil, w));
    QString son = QStringLiteral(")");
    if (kurum_ && !kurum_->telefon.isEmpty()) son += QStringLiteral(" · ") + kurum_->telefon;
    auto *b = new QLabel(son, w);
    b->setObjectName(QStringLiteral("kurumSonu"));
    b->setStyleSheet(stil);
    s3->addWidget(b);
    s3->addStretch(1);
    sol->addLayout(s3);
  }
  auto *d = etiket(durumMetni(k), w, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  d->setObjectName(QStringLiteral("durumSatiri"));
  durumEtiketi_ = d;
  sol->addWidget(d);
  // Without a history there is no summary, so this line and the box on the right appear with the
  // redraw that follows the read.
  if (oz) {
    auto *b = renkliEtiket(oz->bugunMetni(), DR::koyuGri, w, QStringLiteral("font-size:12px;"));
    b->setObjectName(QStringLiteral("bugunSatiri"));
    sol->addWidget(b);
  }
  dz->addLayout(sol, 1);
  auto *sag = new QVBoxLayout;
  sag->setSpacing(8);
  if (oz) {
    auto *kutu = new ogeler::SarilanEtiket(oz->buMesaiMetni(), w);
    kutu->setObjectName(QStringLiteral("buMesaiKutusu"));
    kutu->setWordWrap(true);
    kutu->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:8px;padding:8px 12px;")
                            .arg(kdr::css(DR::mesajZemin), kdr::css(DR::mesajYazi)));
    sag->addWidget(kutu);
  }
  auto *harita = doluDugme(QStringLiteral("🗺 Haritada göster"), DR::haritaDugmesi, w);
  harita->setObjectName(QStringLiteral("haritaDugmesi"));
  connect(harita, &QPushButton::clicked, this, [this] { _haritadaGoster(); });
  sag->addWidget(harita, 0, Qt::AlignRight);
  sag->addStretch(1);
  dz->addLayout(sag);
  return w;
}

// Builds the command row and, for a main courier who has it open, the extension panel. It refills
// the button pointers, so the newest commands are the ones that `komutDurumlari` sets.
QWidget *KuryeDetaySayfasi::komutlar(QWidget *ust, const std::optional<Ozet> &oz) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("komutlar"));
  auto *dz = new QVBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *baslat = doluDugme(QStringLiteral("Mesaiye Başlat"), DR::baslat, satir);
  baslat->setObjectName(QStringLiteral("baslatDugmesi"));
  baslatDugmesi_ = baslat;
  connect(baslat, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(_mesaiKomutu(QStringLiteral("baslat")), this); });
  akis->addWidget(baslat);
  auto *bitir = doluDugme(QStringLiteral("Mesai Bitir"), DR::bitir, satir);
  bitir->setObjectName(QStringLiteral("bitirDugmesi"));
  bitirDugmesi_ = bitir;
  connect(bitir, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(_mesaiKomutu(QStringLiteral("bitir")), this); });
  akis->addWidget(bitir);
  auto *mola = doluDugme(QStringLiteral("Molaya Çıkar"), DR::mola, satir);
  mola->setObjectName(QStringLiteral("molaDugmesi"));
  molaDugmesi_ = mola;
  // Runs after all three pointers refer to the new buttons; earlier it would skip a missing one or
  // set a button of the old row.
  komutDurumlari();
  connect(mola, &QPushButton::clicked, this, [this] { bilesenler::arkada(molayaCikar(), this); });
  akis->addWidget(mola);
  if (tur_ == u"ana") {
    auto *artir = doluDugme(QStringLiteral("Mesai Artır"), DR::artir, satir);
    artir->setObjectName(QStringLiteral("artirDugmesi"));
    connect(artir, &QPushButton::clicked, this, [this] { uzatmaDegistir(); });
    akis->addWidget(artir);
  }
  dz->addWidget(satir);
  if (tur_ == u"ana" && uzatmaAcik_ && oz) {
    auto *kutu = new QFrame(w);
    kutu->setObjectName(QStringLiteral("uzatmaPaneli"));
    ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
    auto *kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(12, 12, 12, 12);
    kd->addWidget(
        etiket(QStringLiteral("Mesai başlayıp bittikten 1 saat sonraya kadar eklenebilir. Bittikten sonra "
                              "yazarsanız aradaki dakikaları da doldurur. Mesai bittikten 1 saat sonra "
                              "mesai eklemek isterseniz tekrar Mesai Başlat butonunu kullanınız."),
               kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    const MesaiOturumu *m = oz->buMesai();
    // Extra minutes are accepted during an open shift and for less than 3600000 ms (one hour)
    // after its end. For a shift that ended at 18:00 the fields show at 18:59, while at 19:00 the
    // hint takes their place.
    if (oz->buMesaiAcik() || (m && m->bitis && oz->simdi() - *m->bitis < 3600000)) {
      auto *s = new QHBoxLayout;
      s->addWidget(etiket(QStringLiteral("Saat"), kutu, ogeler::Rol::etiket));
      saat_->setFixedWidth(70);
      // The lasting field itself is moved in here, not a copy, so its text is still there after
      // the panel is redrawn.
      yerlestir(s, saat_, kutu);
      s->addWidget(etiket(QStringLiteral("Dakika"), kutu, ogeler::Rol::etiket));
      dakika_->setFixedWidth(70);
      yerlestir(s, dakika_, kutu);
      auto *ekleB = new QPushButton(QStringLiteral("Ekle"), kutu);
      ekleB->setObjectName(QStringLiteral("ekleDugmesi"));
      ogeler::rol(ekleB, ogeler::Rol::birincil);
      ekleB->setEnabled(!mesgul_);
      connect(ekleB, &QPushButton::clicked, this, [this] { bilesenler::arkada(ekle(), this); });
      s->addWidget(ekleB);
      s->addStretch(1);
      kd->addLayout(s);
    } else {
      auto *l = renkliEtiket(
          QStringLiteral("Son mesai 1 saatten önce bitti. Mesai eklemek için tekrar Mesai Başlat "
                         "butonunu kullanınız."),
          DR::amber, kutu, QStringLiteral("font-size:12px;"));
      l->setObjectName(QStringLiteral("uzatmaUyarisi"));
      kd->addWidget(l);
    }
    dz->addWidget(kutu);
  }
  return w;
}

// Gives the weekly plan and the statement as one block, which is kept over redraws because its
// editor may hold unsaved input. The caller still has to place and show it.
QWidget *KuryeDetaySayfasi::_mesaiProgrami(QWidget *ust) {
  const std::optional<QString> firma = _firmadaki();
  const QString firmaKodu = firma.value_or(QString());
  const qint64 zaman = secim_ ? secim_->zaman : 0;
  // A new choice, or a firm that now takes the plans, makes the block anew.
  const qint64 anahtar = zaman * 2 + (firma ? 1 : 0);
  if (programBlogu_ && programAnahtari_ == anahtar) {
    programBlogu_->setParent(ust);
    return programBlogu_;
  }
  if (programBlogu_) programBlogu_->deleteLater();
  ProgramDuzenleyiciYeri::Girdi g;
  g.firmaKodu = isletme_.kod;
  g.tel = tel_;
  g.baslik = QStringLiteral("Sürekli çalışma düzeni oluştur");
  // A choice made in the dialog replaces the setting the page was opened with.
  g.sureli = secim_ ? secim_->sureli : sureli_;
  if (secim_) g.sureliGun = secim_->gun;
  g.anahtar = zaman;
  if (firma) {
    // The senders hold copies of the texts and not the page, so they do not depend on the page
    // still being there when the editor calls them.
    const QString f = isletme_.kod, t = tel_;
    g.haftalikGonder = [f, t, firmaKodu](mesai::HaftalikProgram p) {
      return kuryeler_arka::kurye_detay_kayitlari::araciMesaiIstegi(
          f, t, firmaKodu, QStringLiteral("mesaiProgrami"), Json{{"program", programVerisi(p)}});
    };
    g.sureliGonder = [f, t, firmaKodu](Json veri) {
      return kuryeler_arka::kurye_detay_kayitlari::araciMesaiIstegi(
          f, t, firmaKodu, QStringLiteral("geciciCalisma"), std::move(veri));
    };
  }
  auto *blok = new QWidget(ust);
  auto *dz = new QVBoxLayout(blok);
  dz->setContentsMargins(0, 0, 0, 0);
  duzenleyici_ = new ProgramDuzenleyiciYeri(std::move(g), blok);
  // The plan starts open when somebody came here to write one: through the dialog's choice, a page
  // opened for temporary work or the one-time request read in the constructor.
  const bool acik = secim_ || sureli_ || mesaiAc_;
  haftalik_ = new KuryeHaftalikMesai(isletme_.kod, tel_, duzenleyici_, acik, blok);
  haftalik_->setObjectName(QStringLiteral("hafta%1").arg(zaman));
  auto *dokum = new KuryeDokumu(isletme_.kod, tel_, tur_, kurye_->adSoyad(), blok);
  dz->addWidget(new ProgramBlogu(haftalik_, dokum, blok));
  programBlogu_ = blok;
  programAnahtari_ = anahtar;
  return blok;
}

// Holds the commands, the sections that depend on the courier's type and the summary that folds
// out. The lasting sections are looked up in `paneller_` and made just when missing.
QWidget *KuryeDetaySayfasi::mesaiKarti(QWidget *ust, const std::optional<Ozet> &oz) {
  auto *k = new Kart(QStringLiteral("Mesai"), {}, ust);
  k->setObjectName(QStringLiteral("mesaiKarti"));
  // Remembered so that `parcaCiz` can swap the commands inside this card without building the card
  // again.
  komutlar_ = komutlar(k, oz);
  k->ekle(komutlar_);
  if (tur_ == u"ana" && mesaiDurumu_ && mesaiDurumu_->kuryeFirmasi) {
    QPointer<QWidget> &p = paneller_[QStringLiteral("araciGorev")];
    // Made as a child of the page and then moved into the card, the same way as on later redraws
    // when it comes back from the page.
    if (!p) p = new AraciGorevBolumu(isletme_.kod, tel_, this);
    yerlestir(k->icerik(), p, k);
  }
  if (tur_ == u"ana") {
    QWidget *blok = _mesaiProgrami(k);
    yerlestir(k->icerik(), blok, k);
  }
  auto *cizgi = new QFrame(k);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  k->ekle(cizgi);
  auto *ozetB = new QPushButton(
      QStringLiteral("Mesai ve hakediş özeti") + (ozetAcik_ ? QStringLiteral("  ▴") : QStringLiteral("  ▾")),
      k);
  ozetB->setObjectName(QStringLiteral("ozetBasligi"));
  ogeler::rol(ozetB, ogeler::Rol::duz, QStringLiteral("text-align:left;font-weight:600;padding:6px 0;"));
  connect(ozetB, &QPushButton::clicked, this, [this] {
    ozetAcik_ = !ozetAcik_;
    // The redraw is planned and not run here, so the button is not replaced while its own click is
    // being handled.
    planla();
  });
  k->ekle(ozetB);
  if (ozetAcik_) {
    k->ekle(
        etiket(QStringLiteral("Sadece bu firmadaki çalışması gösterilir; başka yerde çalıştığı görünmez."), k,
               ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    // No summary means that the history is unread or has failed; the flag tells the two apart, and
    // the retry clears it before reading again.
    if (!oz) {
      auto *d = new OkumaDurumu(nullptr, k);
      d->setObjectName(QStringLiteral("ozetOkumasi"));
      d->kenarlariAyarla(0, 0, 0, 0);
      d->yenidenDenemeAyarla([this] {
        gecmisHatasi_ = false;
        gecmisOku();
      });
      if (gecmisHatasi_) d->hata(QStringLiteral("Geçmiş yüklenemedi."));
      k->ekle(d);
    } else {
      // The rows also depend on the arrangement of earnings, which is read separately, so they can
      // change once more when it arrives.
      for (const OzetSatiri &s : oz->satirlar(
               tur_, duzen_ ? std::optional(kuryeler_arka::kurye_hakedisi::duzen(*duzen_)) : std::nullopt)) {
        auto *l =
            etiket(s.metin, k, s.tur == OzetSatiri::Tur::Ipucu ? ogeler::Rol::ikincil : ogeler::Rol::metin,
                   s.tur == OzetSatiri::Tur::Orta ? QStringLiteral("font-size:12px;font-weight:500;")
                                                  : QStringLiteral("font-size:12px;"));
        l->setObjectName(QStringLiteral("ozetSatiri"));
        k->ekle(l);
      }
    }
  }
  if (tur_ == u"yan") {
    QPointer<QWidget> &p = paneller_[QStringLiteral("araciIstekleri")];
    if (!p) p = new AraciIstekleri(isletme_.kod, tel_, this);
    yerlestir(k->icerik(), p, k);
  }
  return k;
}

// The full view of a courier in the live list, from the back button down to the dismissal card.
// One summary serves both header and shift card, so their numbers agree.
void KuryeDetaySayfasi::kuryeGorunumu(QVBoxLayout *dz, QWidget *ust) {
  const std::optional<Ozet> &oz = _ozet();
  dz->addWidget(geriDugmesi(ust), 0, Qt::AlignLeft);
  baslik_ = baslik(ust, oz);
  dz->addWidget(baslik_);
  if (!mesaj_.isEmpty()) {
    auto *m = new ogeler::SarilanEtiket(mesaj_, ust);
    m->setObjectName(QStringLiteral("mesajKutusu"));
    m->setWordWrap(true);
    if (mesajHata_)
      ogeler::rol(m, ogeler::Rol::hataKutusu,
                  QStringLiteral("border-radius:8px;padding:8px 12px;font-size:12px;"));
    else
      m->setStyleSheet(
          QStringLiteral("background:%1;color:%2;border-radius:8px;padding:8px 12px;font-size:12px;")
              .arg(kdr::css(DR::mesajZemin), kdr::css(DR::mesajYazi)));
    dz->addWidget(m);
  }
  dz->addWidget(mesaiKarti(ust, oz));
  {
    auto *k = new Kart(QStringLiteral("Açık ödemeler"), {}, ust);
    QPointer<QWidget> &p = paneller_[QStringLiteral("tahsilat")];
    if (!p) p = new TahsilatListesi(isletme_.kod, tel_, this);
    yerlestir(k->icerik(), p, k);
    dz->addWidget(k);
  }
  const QString kod = isletme_.kod, tel = tel_;
  // A section already in the map is just placed again and keeps its open state. `kur` is used the
  // first time alone, so what it captured, such as the known score, stays as it was at the first
  // draw.
  auto acilir = [&](const QString &anahtar, const QString &baslik, std::function<QWidget *(QWidget *)> kur) {
    QPointer<QWidget> &p = paneller_[anahtar];
    if (!p) p = new Acilir(baslik, std::move(kur), this);
    yerlestir(dz, p, ust);
  };
  if (tur_ == u"ana") {
    const std::optional<Json> puan = kurye_->puan();
    const std::optional<double> bilinen = puan ? json::gercekMi(*puan) : std::nullopt;
    acilir(QStringLiteral("puan"), QStringLiteral("Puan ayrıntısı"),
           [kod, tel, bilinen](QWidget *u) { return new KuryePuani(kod, tel, bilinen, u); });
    QPointer<QWidget> &ist = paneller_[QStringLiteral("istihdam")];
    if (!ist) ist = new KuryeIstihdam(kod, tel, kurye_->adSoyad(), isletme_.ad, this);
    yerlestir(dz, ist, ust);
    acilir(QStringLiteral("calisma"), QStringLiteral("Çalışma geçmişi"),
           [kod, tel](QWidget *u) { return new CalismaGecmisi(kod, tel, u); });
  }
  acilir(QStringLiteral("konum"), QStringLiteral("Konum geçmişi"),
         [kod, tel](QWidget *u) { return new KonumGecmisi(QStringLiteral("firma"), kod, tel, u); });
  {
    QPointer<QWidget> &p = paneller_[QStringLiteral("engel")];
    if (!p) p = new KuryeEngeli(kod, tel, this);
    yerlestir(dz, p, ust);
  }
  {
    const QString stil = QStringLiteral("color:%1;").arg(kdr::css(DR::cikarildi));
    auto *k = new Kart(tur_ == u"ana" ? QStringLiteral("İşten Çıkar") : QStringLiteral("Bu firmadan çıkar"),
                       stil, ust);
    k->setObjectName(QStringLiteral("cikarKarti"));
    // The reason field is a lasting one: text typed here is still present after a live change
    // redraws the page and when `_cikar` reads it.
    yerlestir(k->icerik(), gerekce_, k);
    auto *b = doluDugme(QStringLiteral("Çıkar"), DR::cikarildi, k);
    b->setObjectName(QStringLiteral("cikarDugmesi"));
    b->setEnabled(!mesgul_);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(_cikar(), this); });
    k->ekle(b);
    dz->addWidget(k);
  }
}

// ---- commands ----

QCoro::Task<> KuryeDetaySayfasi::_calistir(std::function<QCoro::Task<>()> is, QString basari) {
  // Runs one command with the page marked busy and shows either the success text or the server's
  // error. Failures end here and are not passed on, so code after the await of `_calistir` runs in
  // both cases.
  QPointer<KuryeDetaySayfasi> ben(this);
  mesaj_.clear();
  mesgul_ = true;
  // Drawn directly and not planned, so the buttons are already disabled when the command starts
  // and a second click cannot send it twice.
  ciz();
  QString sonuc;
  bool hata = false;
  try {
    // `is` is a parameter taken by value, so the function and what it captured live in this
    // coroutine while the command is waiting.
    co_await is();
    sonuc = basari;
  } catch (...) {
    sonuc = _sunucuHataMetni(std::current_exception());
    hata = true;
  }
  if (!ben) co_return;
  mesaj_ = sonuc;
  mesajHata_ = hata;
  mesgul_ = false;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::_mesaiKomutu(QString komut) {
  QPointer<KuryeDetaySayfasi> ben(this);
  // Copies, because the members may not be read any more if the page closes during one of the
  // awaits.
  const QString kod = isletme_.kod, tel = tel_, tur = tur_;
  if (komut == u"baslat" && tur == u"ana") {
    // A main courier without a saved plan cannot be started, so that is asked before the
    // confirmation and leads to the dialog that offers to write a plan.
    const bool yok = co_await kuryeler_arka::kurye_detay_kayitlari::programYok(kod, tel);
    if (!ben) co_return;
    if (yok) {
      const QString metin = QStringLiteral(
          "Kuryenin kayıtlı mesaisi yok. Günlük / süreli ya da haftalık planda "
          "düzenli mesai açın; istediğiniz zaman artırıp kapatabilirsiniz.");
      co_await _programYok(metin);
      co_return;
    }
  }
  // The live list may have dropped the courier while the plan was being looked up.
  if (!ben || !kurye_) co_return;
  const QString ad = kurye_->adSoyad();
  // The texts are made before the awaits: a temporary inside an awaited
  // call's arguments is destroyed twice by this compiler.
  const bool bitir = komut == u"bitir";
  QString soru, dugme;
  if (bitir) {
    soru = ad + QStringLiteral(" kuryesinin mesaisini şimdi bitirmek istediğinize emin misiniz?");
    if (tur == u"yan") soru += QStringLiteral(" (Kuryenin tüm mesaisi biter.)");
    dugme = QStringLiteral("Mesaiyi bitir");
  } else {
    soru = ad + QStringLiteral(
                    " kuryesinin mesaisini uzaktan başlatmak istediğinize emin misiniz? (Kurye "
                    "onaylarsa başlar)");
    dugme = QStringLiteral("Mesaiyi başlat");
  }
  const bool evet = co_await bilesenler::onayIste(this, soru, dugme, bitir);
  if (!evet || !ben) co_return;
  // Ending needs no more than success or error, so `_calistir` does it. Starting is handled below
  // because two of its errors open a dialog instead of a message.
  if (komut == u"bitir") {
    const std::function<QCoro::Task<>()> is = [kod, tel] { return Mesai::bitir(kod, tel); };
    const QString basari = QStringLiteral("Mesai bitirildi.");
    co_await _calistir(is, basari);
    co_return;
  }
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  // C++ does not allow `co_await` inside a catch block, and the dialogs have to be awaited; the
  // exception is therefore kept and examined after the try.
  std::exception_ptr hata;
  try {
    if (tur == u"ana")
      co_await Mesai::baslat(kod, tel);
    else
      co_await Mesai::komut(kod, tel, tur);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  mesajHata_ = static_cast<bool>(hata);
  if (!hata) {
    mesaj_ = tur == u"ana"
                 ? QStringLiteral(
                       "Kuryeye onay isteği gönderildi; kurye kabul edince mesai başlar (10 "
                       "dakika geçerli).")
                 : QStringLiteral("Kuryeye onay isteği gönderildi; kurye kabul edince mesai başlar.");
  } else {
    const QString metin = hataYazisi(hata);
    static const QString programYok = QStringLiteral("MESAI_PROGRAM_YOK:");
    static const QString sureGerekli = QStringLiteral("MESAI_SURE_GEREKLI:");
    // The marker may stand anywhere in the error text, and what follows it is meant for the user:
    // "MESAI_PROGRAM_YOK: abc" opens the dialog with "abc".
    if (const qsizetype i = metin.indexOf(programYok); i >= 0) {
      const QString kalan = metin.mid(i + programYok.size()).trimmed();
      co_await _programYok(kalan);
    } else if (const qsizetype j = metin.indexOf(sureGerekli); j >= 0) {
      const qint64 varsayilan =
          kuryeler_arka::kurye_detay_kayitlari::varsayilanBitis(metin.mid(j + sureGerekli.size()).trimmed());
      const qint64 simdi = Paketler::simdiMs();
      const QString bas = tema::saatMetni(simdi);
      QString bit;
      // A proposed end that has already passed is not filled in; the dialog then shows "Seç" for
      // it and keeps its start button disabled until an end is picked.
      if (varsayilan > simdi) bit = tema::saatMetni(varsayilan);
      co_await _surePenceresi(bas, bit);
    } else {
      mesaj_ = _sunucuHataMetni(hata);
    }
  }
  if (!ben) co_return;
  // The page has been busy since before the start, also while one of the dialogs was open, so all
  // ways through the error handling end by releasing it here.
  mesgul_ = false;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::molayaCikar() {
  QPointer<KuryeDetaySayfasi> ben(this);
  if (!kurye_) co_return;
  // A copy: each new courier list resets `kurye_`, which can happen while the question is on
  // screen. The command then still goes to the courier who was named in it.
  const Kurye k = *kurye_;
  const QString soru =
      k.adSoyad() +
      QStringLiteral(" molaya çıkarılsın mı? Sıradan çıkar, 30 dakika sonra kendiliğinden mesaiye döner.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Molaya çıkar"), false);
  if (!evet || !ben) co_return;
  const QString kod = isletme_.kod;
  const std::function<QCoro::Task<>()> is = [kod, k] { return KuryeIslemleri::molayaCikar(kod, k); };
  const QString basari = QStringLiteral("Mola komutu gönderildi.");
  co_await _calistir(is, basari);
}

void KuryeDetaySayfasi::uzatmaDegistir() {
  uzatmaAcik_ = !uzatmaAcik_;
  planla();
}

QCoro::Task<> KuryeDetaySayfasi::ekle() {
  QPointer<KuryeDetaySayfasi> ben(this);
  const int dk = dakikalar(saat_->text(), dakika_->text());
  // Refused before the page is marked busy, so the fields stay as typed beside the message.
  if (dk < 1) {
    mesajAyarla(QStringLiteral("Saat veya dakika girin."), true);
    co_return;
  }
  const QString kod = isletme_.kod, tel = tel_;
  const std::function<QCoro::Task<>()> is = [kod, tel, dk] { return Mesai::artir(kod, tel, dk); };
  const QString basari = QStringLiteral("Mesai güncellendi; kuryeye bildirim gönderildi.");
  co_await _calistir(is, basari);
  if (!ben) co_return;
  saat_->clear();
  dakika_->clear();
  uzatmaAcik_ = false;
  // The shift has possibly grown, so history and earnings are read again and the summary follows
  // from them.
  _gecmisiYukle();
  planla();
}

// Explains why the shift could not start and offers the two kinds of plan. The choice is not saved
// anywhere but in `secim_`, from which the next redraw builds the fitting editor.
QCoro::Task<> KuryeDetaySayfasi::_programYok(QString metin) {
  QPointer<KuryeDetaySayfasi> ben(this);
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("programYok"));
  d->setWindowTitle(QStringLiteral("Mesai başlatılamadı"));
  auto *dz = new QVBoxLayout(d);
  auto *b = renkliEtiket(QStringLiteral("Mesai başlatılamadı"), DR::cikarildi, d,
                         QStringLiteral("font-weight:bold;font-size:16px;"));
  dz->addWidget(b);
  auto *m = etiket(metin, d);
  m->setObjectName(QStringLiteral("metin"));
  m->setMaximumWidth(420);
  dz->addWidget(m);
  auto *satir = new QHBoxLayout;
  auto *gunluk = new QPushButton(QStringLiteral("Günlük ya da süreli mesai yaz"), d);
  gunluk->setObjectName(QStringLiteral("gunluk"));
  ogeler::rol(gunluk, ogeler::Rol::birincil);
  auto *haftalik = new QPushButton(QStringLiteral("Haftalık planda sürekli mesai yaz"), d);
  haftalik->setObjectName(QStringLiteral("haftalik"));
  ogeler::rol(haftalik, ogeler::Rol::birincil);
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(gunluk, &QPushButton::clicked, d, [d] { d->done(1); });
  connect(haftalik, &QPushButton::clicked, d, [d] { d->done(2); });
  connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  satir->addWidget(gunluk);
  satir->addWidget(haftalik);
  satir->addWidget(vazgec);
  dz->addLayout(satir);
  const int r = co_await bilesenler::diyalogBekle(d);
  // 1 and 2 are the two plan buttons; cancelling or closing the dialog gives 0 and changes
  // nothing.
  if (!ben || (r != 1 && r != 2)) co_return;
  // The daily choice gives one day with a limited term, the weekly one seven days without. The
  // current time makes the block's key new, so `_mesaiProgrami` builds a fresh, opened editor even
  // when the same choice is made twice.
  secim_ = ProgramSecimi{r == 1 ? 1 : 7, Paketler::simdiMs(), r == 1};
  planla();
}

// Asks for the start and end of a shift without a plan and sends it. Empty texts count as not
// chosen yet.
QCoro::Task<> KuryeDetaySayfasi::_surePenceresi(QString bas, QString bit) {
  QPointer<KuryeDetaySayfasi> ben(this);
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("surePenceresi"));
  d->setWindowTitle(QStringLiteral("Ek mesai"));
  // Shared between the dialog's buttons, the time questions they start and this function, which
  // reads the result after the dialog has ended.
  auto metinler = std::make_shared<std::pair<QString, QString>>(bas, bit);
  auto *dz = new QVBoxLayout(d);
  dz->addWidget(etiket(QStringLiteral("Ek mesai"), d, ogeler::Rol::metin,
                       QStringLiteral("font-weight:bold;font-size:16px;")));
  auto *basB = new QPushButton(d);
  basB->setObjectName(QStringLiteral("basSec"));
  auto *bitB = new QPushButton(d);
  bitB->setObjectName(QStringLiteral("bitSec"));
  ogeler::rol(basB, ogeler::Rol::sessiz);
  ogeler::rol(bitB, ogeler::Rol::sessiz);
  auto *baslat = new QPushButton(QStringLiteral("Başlat"), d);
  baslat->setObjectName(QStringLiteral("baslat"));
  ogeler::rol(baslat, ogeler::Rol::birincil);
  auto guncelle = [metinler, basB, bitB, baslat] {
    basB->setText(metinler->first.isEmpty() ? QStringLiteral("Seç") : metinler->first);
    bitB->setText(metinler->second.isEmpty() ? QStringLiteral("Seç") : metinler->second);
    // Both times are needed, so the dialog cannot be accepted with one of them missing.
    baslat->setEnabled(!metinler->first.isEmpty() && !metinler->second.isEmpty());
  };
  guncelle();
  for (auto [etiketMetni, dugme, ilk] :
       {std::tuple{"Başlangıç", basB, true}, std::tuple{"Bitiş", bitB, false}}) {
    auto *s = new QHBoxLayout;
    s->addWidget(etiket(QString::fromUtf8(etiketMetni), d));
    s->addStretch(1);
    s->addWidget(dugme);
    dz->addLayout(s);
    connect(dugme, &QPushButton::clicked, d, [d, metinler, guncelle, ilk] {
      // This coroutine captures nothing and gets all it needs as parameters, which are copied into
      // its own frame. Captures would belong to the lambda object, which is gone when the click
      // handler returns while the time question is still open.
      auto sor = [](QDialog *d, std::shared_ptr<std::pair<QString, QString>> m, std::function<void()> g,
                    bool ilk) -> QCoro::Task<> {
        QPointer<QDialog> dp(d);
        const QString ilkSaat = ilk ? m->first : m->second;
        const std::optional<QString> s = co_await saatSor(d, ilkSaat);
        // The dialog may have closed while the time was being chosen, and its buttons with it; a
        // cancelled question leaves the earlier time in place.
        if (!dp || !s) co_return;
        (ilk ? m->first : m->second) = *s;
        g();
      };
      bilesenler::arkada(sor(d, metinler, guncelle, ilk), d);
    });
  }
  auto *satir = new QHBoxLayout;
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  connect(baslat, &QPushButton::clicked, d, &QDialog::accept);
  satir->addStretch(1);
  satir->addWidget(vazgec);
  satir->addWidget(baslat);
  dz->addLayout(satir);
  const int r = co_await bilesenler::diyalogBekle(d);
  if (!ben || r != QDialog::Accepted) co_return;
  const qint64 simdi = Paketler::simdiMs();
  // The clock texts become a span in epoch milliseconds around the moment of acceptance, not the
  // moment the dialog was opened.
  const Pencere p = pencere(simdi, metinler->first, metinler->second);
  const QString kod = isletme_.kod, tel = tel_;
  QString basari = QStringLiteral("Mesai kaydedildi.");
  // An end still ahead means a shift that the courier has to accept, so the text speaks of a
  // request; one that already lies in the past is reported as saved.
  if (p.bit > simdi)
    basari = QStringLiteral(
        "Kuryeye onay isteği gönderildi; kurye kabul edince mesai başlar (10 dakika geçerli).");
  const std::function<QCoro::Task<>()> is = [kod, tel, p] { return Mesai::ac(kod, tel, p.bas, p.bit); };
  co_await _calistir(is, basari);
}

void KuryeDetaySayfasi::_haritadaGoster() {
  // The focus is set before the choice is cleared, so it is already there when the change of the
  // chosen courier brings the map back.
  kuryeler::kuryeHaritaOdagi().ayarla(tel_);
  kuryeler::seciliKurye().ayarla(std::nullopt);
}

QCoro::Task<> KuryeDetaySayfasi::_cikar() {
  QPointer<KuryeDetaySayfasi> ben(this);
  if (!kurye_) co_return;
  // A copy for the whole dismissal, as the live list can drop or replace the record during the
  // awaits.
  const Kurye k = *kurye_;
  const QString kod = isletme_.kod, tel = tel_, tur = tur_;
  QString soru = k.adSoyad();
  if (tur == u"ana")
    soru += QStringLiteral(
        " kuryesini işten çıkarmak istediğinize emin misiniz? Bu kişi firmanızdan tamamen "
        "çıkarılacak.");
  else
    soru += QStringLiteral(
        " kuryesini bu firmadan çıkarmak istediğinize emin misiniz? (Kuryenin asıl bağlı "
        "olduğu yer değişmez.)");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Çıkar"), true);
  if (!evet || !ben) co_return;
  const QString gerekce = gerekce_->toPlainText().trimmed();
  mesgul_ = true;
  // Shows the disabled buttons before the first request, so the dismissal cannot be started a
  // second time.
  ciz();
  bool tamam = false;
  try {
    const std::optional<Json> gecici = k.gecici();
    // The span for the final earnings is worked out from the present moment and his temporary
    // plan; the same two ends go into the request and into the record.
    const Aralik r = cikisAraligi(Paketler::simdiMs(), k.geciciProgrami());
    Json cevap;
    try {
      cevap = co_await Mesai::hakedisAraligi(kod, tel, tur, r.bas, r.bit);
    } catch (...) {  // the dismissal goes on without an earnings record
      // The null answer is still passed to `cikisHakedisi`, which decides whether there is a
      // record to send; `kayit` may be empty.
      cevap = nullptr;
    }
    const std::optional<Json> kayit =
        kuryeler_arka::kurye_detay_kayitlari::cikisHakedisi(cevap, r.bas, r.bit, gecici);
    co_await KuryeIslemleri::cikar(kod, k, gerekce, kayit);
    tamam = true;
  } catch (...) {  // the page stays with its message
    tamam = false;
  }
  if (!ben) co_return;
  if (!tamam) {
    mesaj_ = QStringLiteral("İşlem yapılamadı.");
    mesajHata_ = true;
    mesgul_ = false;
    planla();
    co_return;
  }
  // After a success the page is left by clearing the chosen courier. `mesgul_` stays set, so no
  // command can be started on a dismissed courier in the meantime.
  kuryeler::seciliKurye().ayarla(std::nullopt);
}
