/*
 * Lets the user set how far the AI acts on its own, answer its pending suggestions, and link the
 * shop's own web site. The level switch, the overlay and the site card each hold a small state
 * read from asistan_arka; their coroutines change that state and then call ciz(), which draws it.
 * The switch and the overlay read again on timers and shared counters, the overlay also on a live
 * subscription, while the card reads at start and after its own actions. A widget can be deleted
 * during a co_await, so a QPointer is tested before members are touched again.
 */
#include "asistan/yz_kontrol.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_parcalar.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yz_kontrol {

// acik outranks the stored level: when it is false the result is "kapali" even if seviye says
// "tam". When it is true, any value other than "yari", an empty one included, counts as "tam".
QString seviyeOf(const asistan_arka::OtomatikDurum &d) {
  if (!d.acik) return QStringLiteral("kapali");
  if (d.seviye == QLatin1String("yari")) return QStringLiteral("yari");
  return QStringLiteral("tam");
}

// Returns nothing on success and the error text on failure, so callers need no try block of their
// own. After a failure neither the lock time nor the counter is touched. Both strings are taken by
// value because the coroutine may outlive the caller's copies.
QCoro::Task<std::optional<QString>> seviyeAyarla(QString kod, QString seviye) {
  try {
    (void)co_await asistan_arka::otomatikSeviye(kod, seviye);
  } catch (...) {
    co_return isletme_yz_ortak::temizMetin(paketler::hataMetni(std::current_exception()),
                                           QStringLiteral("YZ"));
  }
  // Only "tam" records the moment. It is stored before the counter moves, so code that reacts to
  // yzDegisti() already finds the new time.
  if (seviye == QLatin1String("tam")) ogretici::yzKilit().ayarla(isletme_yz_ortak::simdiMs());
  ogretici::yzDegisti().artir();
  co_return std::nullopt;
}

// Returned by reference so that a caller can change it. The switch copies it into its timer once,
// in the constructor, so a later change reaches only switches built afterwards.
int &okumaAraligiMs() {
  static int ms = 60000;
  return ms;
}

}  // namespace yz_kontrol

// ---------------------------------------------------------------- the level switch

namespace {
// ad and aciklama hold UTF-8 and must go through fromUtf8; anahtar is plain ASCII.
struct Seviye {
  const char *anahtar, *ad, *aciklama;
};
// The order here is the order of the buttons. The keys must stay equal to the strings seviyeOf()
// returns, since ciz() finds the selected button by comparing them.
const Seviye kSeviyeler[] = {
    {"kapali", "Kapalı", "Yapay zekâ kendiliğinden iş yapmaz; yalnız sorduğunuzda cevap verir."},
    {"yari", "Yarı kontrol",
     "Siz çalışırken yapay zekâ arka planda telefon, WhatsApp ve geciken işleri halleder; siz araya "
     "girerseniz durur."},
    {"tam", "Tam kontrol", "Dükkân yapay zekâda: ekran kilitlenir, döndüğünüzde yaptıklarını özetler."},
};
}  // namespace

// Builds one button per level, then starts the timer and the first read. Until a read succeeds
// seviye_ is empty, and ciz() shows the buttons disabled.
YzKademeDugmesi::YzKademeDugmesi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzKademeDugmesi"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  hap_ = new QFrame(this);
  hap_->setObjectName(QStringLiteral("kademeHapi"));
  ogeler::rol(hap_, ogeler::Rol::zemin, QStringLiteral("#kademeHapi{border-radius:14px;}"));
  auto *hh = new QHBoxLayout(hap_);
  hh->setContentsMargins(3, 3, 3, 3);
  hh->setSpacing(2);
  for (const Seviye &s : kSeviyeler) {
    auto *d = new QPushButton(QString::fromUtf8(s.ad), hap_);
    d->setObjectName(QStringLiteral("seviye_") + QString::fromLatin1(s.anahtar));
    d->setToolTip(QString::fromUtf8(s.aciklama));
    // The lambda needs its own copy of the key, as it runs long after this loop pass has ended.
    const QString anahtar = QString::fromLatin1(s.anahtar);
    connect(d, &QPushButton::clicked, this, [this, anahtar] { sec(anahtar); });
    hh->addWidget(d);
    secimler_ << d;
  }
  h->addWidget(hap_);
  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("kademeHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  h->addWidget(hataEtiketi_);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yz_kontrol::okumaAraligiMs());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
  // seviyeAyarla() bumps this counter too, so a change made anywhere, this widget included, leads
  // to a fresh read.
  connect(&ogretici::yzDegisti(), &GozlenenSayac::degisti, this, [this] { oku(); });
  ciz();
  oku();
}

// Looks the button up by object name, as in "seviye_yari", and gives nullptr for an unknown level.
QPushButton *YzKademeDugmesi::secim(const QString &seviye) const {
  for (QPushButton *d : secimler_)
    if (d->objectName() == QStringLiteral("seviye_") + seviye) return d;
  return nullptr;
}

// Reads the level from the backend. An empty answer keeps the last known level on screen, yet
// okundu() is emitted either way, so a listener learns that the read has ended and not that it
// succeeded.
QCoro::Task<> YzKademeDugmesi::oku() {
  QPointer<YzKademeDugmesi> ben(this);
  const std::optional<asistan_arka::OtomatikDurum> c = co_await isletme_yz_ortak::otomatikDurum(kod_);
  if (!ben) co_return;
  if (c) {
    seviye_ = yz_kontrol::seviyeOf(*c);
    ciz();
  }
  Q_EMIT okundu();
}

// Changes the level on a click. The choice is shown only after the backend accepts it; on failure
// the old level stays selected and the error appears beside the buttons.
QCoro::Task<> YzKademeDugmesi::sec(QString seviye) {
  QPointer<YzKademeDugmesi> ben(this);
  // The empty test must come first because the last test dereferences seviye_. A click on the
  // current level, or during a running change, does nothing.
  if (!seviye_ || mesgul_ || seviye == *seviye_) co_return;
  mesgul_ = true;
  ciz();
  const std::optional<QString> hata = co_await yz_kontrol::seviyeAyarla(kod_, seviye);
  if (!ben) co_return;
  // On success this becomes an empty string, which also clears the error of an earlier attempt.
  hata_ = hata.value_or(QString());
  if (!hata) seviye_ = seviye;
  mesgul_ = false;
  ciz();
}

// Brings the existing buttons in line with seviye_, mesgul_ and hata_. No widget is created here,
// so it can run as often as needed.
void YzKademeDugmesi::ciz() {
  const bool etkin = seviye_ && !mesgul_;
  hap_->setEnabled(etkin);
  auto *etki = qobject_cast<QGraphicsOpacityEffect *>(hap_->graphicsEffect());
  // The installed effect itself records whether the row is dimmed, so repeated draws in the same
  // state neither stack nor recreate it.
  if (!etkin && !etki) {
    etki = new QGraphicsOpacityEffect(hap_);
    etki->setOpacity(0.6);
    hap_->setGraphicsEffect(etki);
  } else if (etkin && etki) {
    // Setting nullptr makes Qt delete the installed effect, so etki must not be used after this.
    hap_->setGraphicsEffect(nullptr);
  }
  for (QPushButton *d : secimler_) {
    // The prefix "seviye_" has 7 characters, so "seviye_tam" yields "tam". Renaming the buttons
    // means changing this number and secim() as well.
    const QString s = d->objectName().mid(7);
    const bool secili = seviye_ && *seviye_ == s;
    ogeler::Rol r = ogeler::Rol::duz;
    // The selected level gets a role of its own: "tam" the primary one, "yari" the warning box,
    // "kapali" the card. Before the first read no button counts as selected.
    if (secili)
      r = s == QLatin1String("tam")
              ? ogeler::Rol::birincil
              : (s == QLatin1String("yari") ? ogeler::Rol::uyariKutusu : ogeler::Rol::kart);
    ogeler::rol(d, r, QStringLiteral("font-size:12px;font-weight:500;border-radius:11px;padding:4px 10px;"));
    d->setProperty("secili", secili);
  }
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// ---------------------------------------------------------------- the mark

OnayIsareti::OnayIsareti(int kenar, QWidget *ust) : QWidget(ust), kenar_(kenar) {
  setObjectName(QStringLiteral("OnayIsareti"));
  setFixedSize(kenar, kenar);
  // The mark sits inside a button; without this it would take the clicks meant for that button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Paints a rounded square standing on its corner, then a four-pointed star and a dot at its
// centre, all scaled from kenar_.
void OnayIsareti::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // u maps a 48-unit grid onto the widget. With kenar_ = 24 it is 0.5, so the grid centre 24 lands
  // on pixel 12.
  const double s = kenar_, u = s / 48.0;
  const QColor bekleyen = tema::renk(tema::Rol::uyari), tamam = tema::renk(tema::Rol::basariKoyu);
  p.save();
  p.translate(s / 2, s / 2);
  p.rotate(45);
  // The gradient is laid in rotated coordinates, so on screen it runs from the upper left to the
  // lower right.
  QLinearGradient g(-s / 2, 0, s / 2, 0);
  g.setColorAt(0, bekleyen);
  g.setColorAt(1, tamam);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // Turned by 45 degrees, a square of side 0.62 s is about 0.88 s across its diagonal, so it stays
  // inside the widget. A factor above about 0.70 could be cut off at the edges.
  const double k = 0.62 * s;
  p.drawRoundedRect(QRectF(-k / 2, -k / 2, k, k), 0.16 * s, 0.16 * s);
  // The star below is given in unrotated widget coordinates, so the turn and the shift have to be
  // undone first.
  p.restore();
  QPainterPath yildiz;
  // The four tips lie 12 units from the centre (24, 24). The control points lie close to the
  // centre, which pulls each side inwards.
  yildiz.moveTo(24 * u, 12 * u);
  yildiz.cubicTo(25 * u, 20 * u, 28 * u, 23 * u, 36 * u, 24 * u);
  yildiz.cubicTo(28 * u, 25 * u, 25 * u, 28 * u, 24 * u, 36 * u);
  yildiz.cubicTo(23 * u, 28 * u, 20 * u, 25 * u, 12 * u, 24 * u);
  yildiz.cubicTo(20 * u, 23 * u, 23 * u, 20 * u, 24 * u, 12 * u);
  p.setBrush(tema::renk(tema::Rol::markaUstu));
  p.drawPath(yildiz);
  p.setBrush(tamam);
  p.drawEllipse(QPointF(24 * u, 24 * u), 2.6 * u, 2.6 * u);
}

// ---------------------------------------------------------------- the overlay

int &YzOnayKatmani::sayimAraligiMs() {
  // Copied into the timer in the constructor, so it has to be changed before an overlay is built.
  static int ms = 20000;
  return ms;
}
// Read anew at each arrival in oku(), so a change takes effect from the next large mark on.
int &YzOnayKatmani::isaretSuresiMs() {
  static int ms = 6000;
  return ms;
}
// Below 768 the panel covers the full width; from there on it takes half, capped at 576. A window
// of 700 gives 700, one of 1000 gives 500, and one of 1400 gives 576.
int YzOnayKatmani::panelGenisligi(int pencere) { return pencere < 768 ? pencere : qMin(pencere / 2, 576); }

YzOnayKatmani::YzOnayKatmani(QString kod, ListeYapici liste, AsistanAcikMi asistanAcik,
                             std::function<void()> asistaniAc, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      listeYapici_(std::move(liste)),
      asistanAcik_(std::move(asistanAcik)),
      asistaniAc_(std::move(asistaniAc)) {
  setObjectName(QStringLiteral("YzOnayKatmani"));
  sayim_ = new QTimer(this);
  sayim_->setInterval(sayimAraligiMs());
  connect(sayim_, &QTimer::timeout, this, [this] { oku(); });
  isaretZamani_ = new QTimer(this);
  isaretZamani_->setSingleShot(true);
  // When its time is over the large mark shrinks to the small one. It does not vanish, because the
  // suggestions are still pending.
  connect(isaretZamani_, &QTimer::timeout, this, [this] {
    isaret_ = QStringLiteral("kucuk");
    ciz();
  });
  // Neither read is awaited, so they may finish in either order. Until the choice arrives, oku()
  // works with the default one.
  ekraniOku();
  oku();
  sayim_->start();
  // Unlike the connect() calls, this callback has no context object that would end it with the
  // widget, so it holds a QPointer and tests it.
  QPointer<YzOnayKatmani> ben(this);
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("yz")}, [ben] {
    if (ben) ben->oku();
  });
  connect(&isletme_yz_ortak::yzOneriDegisti(), &GozlenenSayac::degisti, this, [this] { oku(); });
  ciz();
}

YzOnayKatmani::~YzOnayKatmani() { abonelik_.iptal(); }

QCoro::Task<> YzOnayKatmani::ekraniOku() {
  QPointer<YzOnayKatmani> ben(this);
  Json c;
  try {
    c = co_await asistan_arka::onayEkrani(kod_);
  } catch (...) {
    // The choice stays "yarim".
    co_return;
  }
  // An answer that is not a string, such as null when nothing is stored, leaves the default in
  // place. Any string other than "yarim" is taken as "isaret".
  if (!ben || !c.is_string()) co_return;
  ekran_ = json::metin(c) == QLatin1String("yarim") ? QStringLiteral("yarim") : QStringLiteral("isaret");
  ciz();
}

// Fetches the pending ids and decides whether anything new has arrived. Only ids not seen before
// open the panel or raise the large mark; the rest just update the count.
QCoro::Task<> YzOnayKatmani::oku() {
  QPointer<YzOnayKatmani> ben(this);
  // 2592000000 ms are 30 days (30 × 86400000). The limit is passed as UTC text in ISO form with
  // milliseconds.
  const QString sinir = QDateTime::fromMSecsSinceEpoch(isletme_yz_ortak::simdiMs() - 2592000000LL, Qt::UTC)
                            .toString(Qt::ISODateWithMs);
  QList<qint64> idler;
  try {
    idler = co_await asistan_arka::bekleyenOneriler(kod_, sinir);
  } catch (...) {
    // A failed count leaves everything as it was; the next one tries again.
    co_return;
  }
  if (!ben) co_return;
  // The first successful read only sets the baseline: what was already waiting gets the small mark
  // and does not open the panel. An empty gorulen_ means "not read yet", which differs from a read
  // that found nothing.
  if (!gorulen_) {
    gorulen_ = QSet<qint64>(idler.begin(), idler.end());
    bekleyen_ = idler;
    if (!idler.isEmpty()) isaret_ = QStringLiteral("kucuk");
    ciz();
    co_return;
  }
  bool yeni = false;
  // Ids are added to gorulen_ and not removed, so one that leaves the list and returns is not
  // announced twice. With 4 and 5 seen, an answer of 5 and 7 makes only 7 new.
  for (qint64 i : idler)
    if (!gorulen_->contains(i)) {
      gorulen_->insert(i);
      yeni = true;
    }
  bekleyen_ = idler;
  // Nothing left to approve: the panel closes by itself and the mark goes away.
  if (idler.isEmpty()) {
    panelAcik_ = false;
    isaret_.clear();
  }
  if (yeni) {
    // gelis_ numbers the arrivals. ciz() compares it with cizilenGelis_, so the open list is
    // rebuilt only when something new came and not at every poll.
    ++gelis_;
    // The panel opens unasked only if the choice is "yarim" and the assistant is not open.
    // asistanAcik_ may be an empty function, hence the test before the call.
    if (ekran_ == QLatin1String("yarim") && !(asistanAcik_ && asistanAcik_())) {
      panelAcik_ = true;
    } else {
      isaret_ = QStringLiteral("buyuk");
      // Starting a running timer restarts it, so each new arrival gets the full time as a large
      // mark.
      isaretZamani_->start(isaretSuresiMs());
    }
  }
  ciz();
}

// Applies the choice at once and stores it in the background, so the user does not wait for the
// backend.
void YzOnayKatmani::tercih(const QString &ekran) {
  ekran_ = ekran;
  ciz();
  // The lambda captures nothing on purpose: it is a temporary, and captures would be gone after
  // the first suspension. Parameters live in the coroutine's own frame, so storing goes on even if
  // the overlay is deleted.
  [](QString kod, QString e) -> QCoro::Task<> {
    try {
      co_await asistan_arka::onayEkraniAyarla(kod, e);
    } catch (...) {
      // Storing the choice may fail; it holds on this computer meanwhile.
    }
  }(kod_, ekran);
  // Choosing the mark closes the panel in which the choice was made and leaves the small mark in
  // its place. Choosing "yarim" leaves the panel as it is.
  if (ekran == QLatin1String("isaret")) {
    panelAcik_ = false;
    isaret_ = QStringLiteral("kucuk");
    ciz();
  }
}

void YzOnayKatmani::paneliAc() {
  isaret_.clear();
  panelAcik_ = true;
  ciz();
}

// isaret_ is left alone here. It is empty if paneliAc() opened the panel, so no mark shows until a
// new id arrives; if oku() opened it over a small mark, that mark returns.
void YzOnayKatmani::paneliKapat() {
  panelAcik_ = false;
  ciz();
}

// The geometry work waits for the next turn of the event loop, after the resize or show has been
// handled. With this as context, the call is dropped if the overlay is deleted first.
bool YzOnayKatmani::event(QEvent *olay) {
  if (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)
    QTimer::singleShot(0, this, [this] { maskele(); });
  return QWidget::event(olay);
}

void YzOnayKatmani::paintEvent(QPaintEvent *) {
  if (!panelAcik_) return;
  QPainter p(this);
  p.fillRect(rect(), tema::renk(tema::Rol::metin, 102));
}

// While the panel is open the mask is cleared, so clicks anywhere on the page land here. One
// beside the panel closes it and is used up, so it does not also press something below.
void YzOnayKatmani::mousePressEvent(QMouseEvent *olay) {
  if (panelAcik_ && panel_ && !panel_->geometry().contains(olay->position().toPoint())) {
    paneliKapat();
    return;
  }
  QWidget::mousePressEvent(olay);
}

void YzOnayKatmani::maskele() {
  // What it draws takes the clicks; everything else reaches the page below.
  if (panelAcik_) {
    clearMask();
    // Keeps the panel at the right edge over the full height. In an overlay 1000 wide it starts at
    // x = 500 and is 500 wide.
    if (panel_) panel_->setGeometry(width() - panelGenisligi(width()), 0, panelGenisligi(width()), height());
    return;
  }
  // A mark placed in the notification area has another parent and is positioned there, so only a
  // mark that is a direct child is placed here.
  if (isaretDugmesi_ && isaretDugmesi_->parentWidget() == this) {
    const QSize b = isaretDugmesi_->sizeHint().expandedTo(isaretDugmesi_->minimumSize());
    // The large mark is centred near the top and the small one stands 16 from the right edge. In a
    // width of 1000, a large mark 200 wide starts at x = 400.
    const int x = isaret_ == QLatin1String("buyuk") ? (width() - b.width()) / 2 : width() - b.width() - 16;
    const int y = isaret_ == QLatin1String("buyuk") ? 16 : 8;
    isaretDugmesi_->setGeometry(QRect(QPoint(x, y), b));
    setMask(QRegion(isaretDugmesi_->geometry()));
    return;
  }
  // With nothing to show, the mask shrinks to a single pixel, so the overlay does not block the
  // page.
  setMask(QRegion(0, 0, 1, 1));
}

// The mark may have to move between the overlay and the area's slot, so everything is drawn again.
// A null area brings the mark back onto the overlay.
void YzOnayKatmani::bildirimAlaniAyarla(BildirimAlani *alan) {
  alan_ = alan;
  ciz();
}

// Brings the widgets in line with the state: the mark is built anew at each call, while the panel
// is kept as long as it stays open, so regular polls do not disturb what the user is doing in it.
void YzOnayKatmani::ciz() {
  const bool asistanda = asistanAcik_ && asistanAcik_();
  const bool isaretVar = !isaret_.isEmpty() && !bekleyen_.isEmpty() && !panelAcik_;
  // This can run inside the click of the very button being removed, through paneliAc(), so it must
  // not become a plain delete. The same holds for the panel and its close button.
  if (isaretDugmesi_) bilesenler::cikarSonraSil(isaretDugmesi_);
  isaretDugmesi_ = nullptr;
  // The other pointers refer to children of the panel and would dangle if they were not reset
  // together with it.
  if (!panelAcik_ && panel_) {
    bilesenler::cikarSonraSil(panel_);
    panel_ = nullptr;
    liste_ = nullptr;
    ekranDugmesi_ = nullptr;
    asistanDugmesi_ = nullptr;
    kapat_ = nullptr;
    // Makes the next opening build the list again even if no new suggestion has come meanwhile.
    cizilenGelis_ = -1;
  }
  QWidget *yuva = alan_ ? alan_->yuva(QStringLiteral("asistan")) : nullptr;
  // If the mark sits in a slot of the notification area, the overlay itself has nothing to show
  // and stays hidden.
  setVisible(!asistanda && (panelAcik_ || (isaretVar && !yuva)));
  // While the assistant is open nothing is drawn here. panelAcik_ and isaret_ keep their values,
  // so a later ciz() with the assistant closed shows them again.
  if (asistanda) {
    if (alan_) alan_->diz();
    return;
  }
  if (isaretVar) {
    const bool buyuk = isaret_ == QLatin1String("buyuk");
    auto *d = new QPushButton(yuva ? yuva : this);
    bildirim_alani::isaretle(d);
    d->setObjectName(buyuk ? QStringLiteral("buyukIsaret") : QStringLiteral("kucukIsaret"));
    ogeler::rol(d, ogeler::Rol::uyariKutusu,
                buyuk ? QStringLiteral("#buyukIsaret{border-radius:20px;border-width:2px;padding:8px 14px;}")
                      : QStringLiteral("#kucukIsaret{border-radius:16px;border-width:2px;padding:4px 6px;}"));
    auto *h = new QHBoxLayout(d);
    h->setContentsMargins(buyuk ? 14 : 6, buyuk ? 8 : 4, buyuk ? 14 : 6, buyuk ? 8 : 4);
    h->setSpacing(6);
    h->addWidget(new OnayIsareti(buyuk ? 40 : 28, d));
    auto *y =
        new QLabel(buyuk ? QStringLiteral("Onayınız bekleniyor") : QString::number(bekleyen_.size()), d);
    y->setObjectName(QStringLiteral("isaretYazisi"));
    y->setAttribute(Qt::WA_TransparentForMouseEvents);
    ogeler::rol(y, buyuk ? ogeler::Rol::metin : ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
    h->addWidget(y);
    // A push button's own size hint looks at its text and icon and not at a layout inside it, so
    // the content's size is set as the minimum. maskele() relies on this too.
    d->setMinimumSize(h->sizeHint());
    connect(d, &QPushButton::clicked, this, [this] { paneliAc(); });
    isaretDugmesi_ = d;
    // The cast demands that the slot's layout is a QVBoxLayout; another kind of layout would make
    // it undefined behaviour.
    if (yuva) static_cast<QVBoxLayout *>(yuva->layout())->addWidget(d, 0, Qt::AlignRight);
    // A child created after its parent became visible stays hidden until it is shown.
    d->show();
  }
  // Comes after the old mark is gone and the new one is in its slot, so the area works with the
  // final content.
  if (alan_) alan_->diz();
  if (panelAcik_) {
    if (!panel_) {
      auto *p = new QFrame(this);
      p->setObjectName(QStringLiteral("onayPaneli"));
      p->setAttribute(Qt::WA_StyledBackground);
      ogeler::rol(p, ogeler::Rol::zemin);
      auto *v = new QVBoxLayout(p);
      v->setContentsMargins(0, 0, 0, 0);
      auto *k = bilesenler::kaydirmaAlani(p);
      // Created without a parent; k takes ownership through setWidget() below.
      auto *ic = new QWidget;
      auto *iv = new QVBoxLayout(ic);
      iv->setContentsMargins(16, 16, 16, 16);
      auto *ust = new QHBoxLayout;
      ust->addWidget(new OnayIsareti(32, ic));
      auto *b = new QLabel(QStringLiteral("Yapay zekâ onayınızı soruyor"), ic);
      ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"));
      ust->addWidget(b, 1);
      kapat_ = new QToolButton(ic);
      kapat_->setObjectName(QStringLiteral("sonraBakarim"));
      kapat_->setText(QStringLiteral("✕"));
      kapat_->setToolTip(QStringLiteral("Sonra bakarım"));
      ogeler::rol(kapat_, ogeler::Rol::duz);
      connect(kapat_, &QToolButton::clicked, this, [this] { paneliKapat(); });
      ust->addWidget(kapat_);
      iv->addLayout(ust);
      // An empty holder that keeps the list's place between the heading and the stretch. The list
      // code below finds it by this object name.
      auto *listeYeri = new QWidget(ic);
      listeYeri->setObjectName(QStringLiteral("listeYeri"));
      auto *lv = new QVBoxLayout(listeYeri);
      lv->setContentsMargins(0, 0, 0, 0);
      iv->addWidget(listeYeri);
      iv->addStretch();
      k->setWidget(ic);
      v->addWidget(k, 1);
      auto *alt = new QFrame(p);
      alt->setObjectName(QStringLiteral("panelAlti"));
      ogeler::rol(alt, ogeler::Rol::kart,
                  QStringLiteral("border-radius:0;border-left:none;border-right:none;"
                                 "border-bottom:none;"));
      auto *ah = new QHBoxLayout(alt);
      ah->setContentsMargins(16, 10, 16, 10);
      asistanDugmesi_ = new QPushButton(QStringLiteral("Asistanı aç"), alt);
      asistanDugmesi_->setObjectName(QStringLiteral("asistaniAc"));
      ogeler::rol(asistanDugmesi_, ogeler::Rol::sessiz);
      // The panel closes first, so it does not lie over the assistant or come back after it.
      connect(asistanDugmesi_, &QPushButton::clicked, this, [this] {
        paneliKapat();
        if (asistaniAc_) asistaniAc_();
      });
      ah->addWidget(asistanDugmesi_);
      ekranDugmesi_ = new QPushButton(alt);
      ekranDugmesi_->setObjectName(QStringLiteral("ekranTercihi"));
      ogeler::rol(ekranDugmesi_, ogeler::Rol::sessiz);
      connect(ekranDugmesi_, &QPushButton::clicked, this, [this] {
        tercih(ekran_ == QLatin1String("yarim") ? QStringLiteral("isaret") : QStringLiteral("yarim"));
      });
      ah->addWidget(ekranDugmesi_);
      ah->addStretch();
      v->addWidget(alt);
      panel_ = p;
      p->show();
    }
    // The text offers the choice that is not active, so it has to be set at each draw and not only
    // when the button is built.
    ekranDugmesi_->setText(ekran_ == QLatin1String("yarim")
                               ? QStringLiteral("Bundan sonra ayrı ekran açma (işaretle haber ver)")
                               : QStringLiteral("Yine yarım ekranda sor"));
    if (cizilenGelis_ != gelis_) {
      if (liste_) bilesenler::cikarSonraSil(liste_);
      auto *yer = panel_->findChild<QWidget *>(QStringLiteral("listeYeri"));
      liste_ = listeYapici_ ? listeYapici_(gelis_, yer) : nullptr;
      if (liste_) {
        liste_->setObjectName(QStringLiteral("onay") + QString::number(gelis_));
        yer->layout()->addWidget(liste_);
        liste_->show();
      }
      // Recorded even if no list was made, so a missing list is not asked for again at every draw.
      cizilenGelis_ = gelis_;
    }
    panel_->raise();
  }
  // Comes last because the mask depends on which of the panel and the mark exist now.
  maskele();
  update();
}

// ------------------------------------------------------------------ own web shop

namespace yz_kontrol {

namespace {
// The vendors' fixed beginnings of a WooCommerce consumer key and secret and
// of a Shopify Admin API access token.
const QLatin1String ksWooAnahtar("ck_"), ksWooSir("cs_"), ksShopifyJeton("shpat_");
const QChar ksTirnak(0x22);
QString ksTirnakla(const QString &s) { return ksTirnak + s + ksTirnak; }
// The kinds that can be linked with keys. They must match the kinds for which siteAdimlari() has
// steps; any other kind is shown as not linkable.
bool ksBaglanabilir(const QString &tur) {
  return tur == QLatin1String("woocommerce") || tur == QLatin1String("shopify");
}
}  // namespace

// Returns the steps without numbers, as both callers number them from 1. An unknown kind yields an
// empty list.
QStringList siteAdimlari(const QString &tur) {
  if (tur == QLatin1String("woocommerce"))
    return {QStringLiteral("WordPress yönetim paneline girin."),
            QStringLiteral("WooCommerce › Ayarlar › Gelişmiş › REST API › ") +
                ksTirnakla(QStringLiteral("Anahtar ekle")) +
                QStringLiteral(". Açıklama: Velnora, izin: Okuma/Yazma. ") +
                ksTirnakla(QStringLiteral("API anahtarı oluştur")) + QLatin1Char('.'),
            QStringLiteral("Çıkan iki anahtarı (") + ksWooAnahtar + QStringLiteral("… ve ") + ksWooSir +
                QStringLiteral("…) buraya yapıştırın.")};
  if (tur == QLatin1String("shopify"))
    return {QStringLiteral(
                "Shopify yönetimine girin: Ayarlar › Uygulamalar ve satış kanalları › Uygulama geliştir › ") +
                ksTirnakla(QStringLiteral("Uygulama oluştur")) + QStringLiteral(" (ad: Velnora)."),
            ksTirnakla(QStringLiteral("Admin API kapsamları")) +
                QStringLiteral("ndan ürün okuma ve yazma (read_products, write_products) seçin, kaydedin, ") +
                ksTirnakla(QStringLiteral("Uygulamayı yükle")) + QStringLiteral("ye basın."),
            ksTirnakla(QStringLiteral("Admin API erişim jetonu")) + QStringLiteral("nu (") + ksShopifyJeton +
                QStringLiteral("…) buraya yapıştırın.")};
  return {};
}

// Builds the text for the person who made the site: a greeting with the address, one numbered step
// per line, and a request to send the keys back.
QString yardimMesaji(const QString &tur, const QString &adres) {
  const QStringList adimlar = siteAdimlari(tur);
  QStringList satirlar;
  for (int i = 0; i < adimlar.size(); ++i)
    satirlar << QString::number(i + 1) + QStringLiteral(". ") + adimlar[i];
  return QStringLiteral("Merhaba, sitemizi (") + adres +
         QStringLiteral(") Velnora'ya bağlamak için şunu yapabilir misiniz?\n") +
         satirlar.join(QLatin1Char('\n')) + QStringLiteral("\nÇıkan anahtar(lar)ı bana gönderin.");
}

// WooCommerce sends both keys, even empty ones. Any other kind sends the first value as "jeton"
// and adds "magaza" only if the second is not blank, so a shop address that is already known is
// not overwritten with nothing. The trim serves the test alone; the value goes out as typed.
Json anahtarDegerleri(const QString &tur, const QString &ilk, const QString &ikinci) {
  if (tur == QLatin1String("woocommerce"))
    return json::nesne("anahtar", json::ss(ilk), "sir", json::ss(ikinci));
  Json d = json::nesne("jeton", json::ss(ilk));
  if (!ikinci.trimmed().isEmpty()) d["magaza"] = json::ss(ikinci);
  return d;
}

// Cuts an error down to the part meant for the user: "Exception: x BAGLANTI: Anahtar yok" first
// becomes "x BAGLANTI: Anahtar yok" and then "Anahtar yok". A text without the marker loses only
// the "Exception: " prefix.
QString baglantiHatasi(const QString &metin) {
  // The lazy match stops at the first marker, and the dot also matches line breaks, so a marker on
  // a later line is found.
  static const QRegularExpression kod(QStringLiteral("^.*?BAGLANTI:\\s*"),
                                      QRegularExpression::DotMatchesEverythingOption);
  QString s = metin;
  // 11 is the length of "Exception: ", blank included.
  if (const qsizetype i = s.indexOf(QLatin1String("Exception: ")); i >= 0) s.remove(i, 11);
  return s.remove(kod);
}

// Line breaks and signs such as & and # are encoded, so the whole message stays within the text
// parameter. The listed characters are left as they are. The encoded result is pure ASCII, so
// fromLatin1 loses nothing.
QString whatsappAdresi(const QString &metin) {
  return ayarlar::whatsappSohbetAdresi() + QStringLiteral("?text=") +
         QString::fromLatin1(QUrl::toPercentEncoding(metin, QByteArrayLiteral("!~*'()")));
}

// Stays hidden until the first read has ended, so the address form does not flash up for a shop
// that already has a site.
KendiSiteKarti::KendiSiteKarti(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("KendiSiteKarti"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  hide();
  _oku();
}

// Empty before the first read, "form" without a site or while the address is being changed,
// otherwise "site". ciz() depends on this: siteCiz() runs only if site_ is set.
QString KendiSiteKarti::gorunum() const {
  if (!yuklendi_) return {};
  return !site_ || adresDegisiyor_ ? QStringLiteral("form") : QStringLiteral("site");
}

QString KendiSiteKarti::tur() const { return site_ ? site_->tur : QString(); }

// Loads the stored site and draws. The other actions call it after their own work, so the card
// shows what the backend holds and not what was typed.
QCoro::Task<> KendiSiteKarti::_oku() {
  QPointer<KendiSiteKarti> ben(this);
  const QString kod = kod_;
  Json c;
  try {
    c = co_await asistan_arka::kendiSitem(kod);
  } catch (...) {
    // A failed read shows the address form, as for a business without a site.
    c = Json();
  }
  if (!ben) co_return;
  site_ = asistan_arka::kendiSite(c);
  yuklendi_ = true;
  ciz();
}

// Sends the typed address to be examined and then reads the result back. On failure adres_ stays,
// so the user can correct it in the form.
QCoro::Task<> KendiSiteKarti::_bul() {
  QPointer<KendiSiteKarti> ben(this);
  const QString adres = adres_;
  // The Enter key comes here as well, and the disabled button does not stop it, so the busy test
  // is needed.
  if (adres.trimmed().isEmpty() || mesgul_) co_return;
  mesgul_ = true;
  ciz();
  const QString kod = kod_;
  try {
    const asistan_arka::SiteBulma c = co_await asistan_arka::siteBul(kod, adres);
    if (!ben) co_return;
    // The reason is kept only if the site cannot be linked; siteCiz() then shows it in place of
    // its general sentence. Otherwise an older note is cleared.
    if (c.kendiSite)
      not_ = c.wordpress
                 ? QStringLiteral("Siteniz WordPress ile yapılmış ama mağaza eklentisi yok; bağlanamıyor.")
                 : QStringLiteral("Siteniz bağlanabilen bir altyapıda değil.");
    else
      not_.clear();
    adres_.clear();
    adresDegisiyor_ = false;
    // This draws while mesgul_ is still true, which is why mesgul_ is reset and the card drawn
    // once more at the end.
    co_await _oku();
  } catch (...) {
    if (!ben) co_return;
    QString t = paketler::hataMetni(std::current_exception());
    if (const qsizetype i = t.indexOf(QLatin1String("Exception: ")); i >= 0) t.remove(i, 11);
    bilesenler::bildir(this, t, true);
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// Stores the typed keys, then tries the connection with them; the trial needs the stored keys, so
// the order matters.
QCoro::Task<> KendiSiteKarti::_anahtar() {
  QPointer<KendiSiteKarti> ben(this);
  if (!site_ || mesgul_) co_return;
  // The kind is copied before the first co_await because a read that ends meanwhile may replace
  // site_.
  const QString kod = kod_, tur = this->tur();
  // The inputs are sent as typed: the backend judges empty keys.
  Json degerler = anahtarDegerleri(tur, ilk_, ikinci_);
  mesgul_ = true;
  ciz();
  try {
    co_await asistan_arka::kendiSiteAnahtarlari(kod, std::move(degerler));
    const std::optional<QString> ret = co_await asistan_arka::siteDene(kod, tur);
    if (!ben) co_return;
    // An empty result means the trial succeeded: the keys are wiped from memory and from the
    // fields. Otherwise it holds the reason, and the typed keys stay so they can be corrected.
    if (!ret) {
      not_ = QStringLiteral(
          "Siteniz bağlandı. Yapay zekâ artık ürün ve fiyatları onayınızla orada da değiştirir.");
      ilk_.clear();
      ikinci_.clear();
    } else {
      bilesenler::bildir(this, *ret, true);
    }
    // Read again after a refused trial too, so that the state and the last error on the card are
    // current.
    co_await _oku();
  } catch (...) {
    if (!ben) co_return;
    bilesenler::bildir(this, baglantiHatasi(paketler::hataMetni(std::current_exception())), true);
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

QCoro::Task<> KendiSiteKarti::_kaldir() {
  QPointer<KendiSiteKarti> ben(this);
  const QString kod = kod_;
  try {
    co_await asistan_arka::kendiSiteKaldir(kod);
  } catch (...) {
    // A failed removal shows nothing: the re-read shows the site unchanged.
  }
  if (!ben) co_return;
  // The note spoke of the removed site and would otherwise show up beside the next one.
  not_.clear();
  co_await _oku();
}

// Throws the whole body away and builds it anew. Typed text survives because the fields write each
// edit into adres_, ilk_ and ikinci_ and are filled from them.
void KendiSiteKarti::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  if (!yuklendi_) {
    hide();
    Q_EMIT cizildi();
    return;
  }
  govde_ = new QWidget(this);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  if (gorunum() == QLatin1String("form"))
    formCiz(y);
  else
    siteCiz(y);
  duzen_->addWidget(govde_);
  show();
  Q_EMIT cizildi();
}

void KendiSiteKarti::formCiz(QVBoxLayout *y) {
  auto *kart = new Kart(Kart::Ayar{QStringLiteral("Kendi siteniz var mı?"), nullptr, {}, 16, 8}, govde_);
  kart->setObjectName(QStringLiteral("adresFormu"));
  kart->ekle(
      yz_parcalar::yazi(QStringLiteral("Adresini yazın; nasıl yapıldığına biz bakarız. Bağlanabiliyorsa "
                                       "yapay zekâ oradaki ürün ve fiyatları onayınızla günceller."),
                        kart, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;")));
  auto *satir = new QWidget(kart);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto *alan = new QLineEdit(adres_, satir);
  alan->setObjectName(QStringLiteral("siteAdresi"));
  alan->setPlaceholderText(QStringLiteral("ör. https://www.ornekrestoran.com.tr"));
  // textEdited fires only for the user's own edits and not for text set by code.
  connect(alan, &QLineEdit::textEdited, this, [this](const QString &t) { adres_ = t; });
  connect(alan, &QLineEdit::returnPressed, this, [this] { _bul(); });
  h->addWidget(alan, 1);
  auto *bak = new QPushButton(mesgul_ ? QStringLiteral("Bakılıyor…") : QStringLiteral("Siteme bak"), satir);
  bak->setObjectName(QStringLiteral("sitemeBak"));
  ogeler::rol(bak, ogeler::Rol::birincil);
  bak->setEnabled(!mesgul_);
  connect(bak, &QPushButton::clicked, this, [this] { _bul(); });
  h->addWidget(bak);
  // Going back makes sense only if there is a site view to return to. The typed text is kept, so
  // the form opens with it next time.
  if (adresDegisiyor_) {
    auto *vaz = new QPushButton(QStringLiteral("Vazgeç"), satir);
    vaz->setObjectName(QStringLiteral("vazgec"));
    ogeler::rol(vaz, ogeler::Rol::duz);
    connect(vaz, &QPushButton::clicked, this, [this] {
      adresDegisiyor_ = false;
      ciz();
    });
    h->addWidget(vaz);
  }
  kart->ekle(satir);
  y->addWidget(kart);
}

void KendiSiteKarti::siteCiz(QVBoxLayout *y) {
  // The reference holds only during this call, as a later _oku() replaces site_. The lambdas below
  // therefore copy adres and mesaj and do not capture s.
  const asistan_arka::KendiSite &s = *site_;
  const QString tur = this->tur(), adres = s.adres;
  const bool bagli = s.bagli, bagla = ksBaglanabilir(tur);
  auto *kutu = new QFrame(govde_);
  kutu->setObjectName(QStringLiteral("siteKutusu"));
  ogeler::rol(kutu, bagli ? ogeler::Rol::basariKutusu : ogeler::Rol::kart,
              QStringLiteral("#siteKutusu{border-radius:12px;}"));
  auto *v = new QVBoxLayout(kutu);
  v->setContentsMargins(14, 12, 14, 12);
  v->setSpacing(8);

  auto *ust = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  sol->setSpacing(2);
  QString baslik = QStringLiteral("Kendi siteniz");
  if (bagli)
    baslik += QStringLiteral(" · bağlı ✓");
  else if (bagla)
    baslik += QStringLiteral(" · bağlanmayı bekliyor");
  auto *b = yz_parcalar::yazi(baslik, kutu, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
  b->setObjectName(QStringLiteral("siteBasligi"));
  sol->addWidget(b);
  auto *a = yz_parcalar::yazi(adres, kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  a->setObjectName(QStringLiteral("kayitliAdres"));
  sol->addWidget(a);
  ust->addLayout(sol, 1);
  auto dugme = [kutu](const QString &etiket, const QString &ad, ogeler::Rol rol) {
    auto *d = new QPushButton(etiket, kutu);
    d->setObjectName(ad);
    ogeler::rol(d, rol);
    return d;
  };
  auto *git = dugme(QStringLiteral("Sitenize git ↗"), QStringLiteral("siteyeGit"), ogeler::Rol::sessiz);
  connect(git, &QPushButton::clicked, this, [adres] {
    // Only a web address opens: the record's text never picks another handler.
    const QUrl u = QUrl::fromUserInput(adres.trimmed());
    const QString sema = u.scheme().toLower();
    // fromUserInput() adds http to an address stored without a scheme, so that one passes. A local
    // path becomes a file URL and is dropped without a message.
    if (u.isValid() && !u.host().isEmpty() &&
        (sema == QLatin1String("http") || sema == QLatin1String("https")))
      QDesktopServices::openUrl(u);
  });
  ust->addWidget(git, 0, Qt::AlignTop);
  auto *degistir =
      dugme(QStringLiteral("Adresi değiştir"), QStringLiteral("adresiDegistir"), ogeler::Rol::sessiz);
  // Only the view changes; the stored address stays until _bul() succeeds with another one.
  connect(degistir, &QPushButton::clicked, this, [this] {
    adresDegisiyor_ = true;
    ciz();
  });
  ust->addWidget(degistir, 0, Qt::AlignTop);
  auto *kaldir = dugme(QStringLiteral("Kaldır"), QStringLiteral("kaldir"), ogeler::Rol::tehlikeCizgi);
  connect(kaldir, &QPushButton::clicked, this, [this] { _kaldir(); });
  ust->addWidget(kaldir, 0, Qt::AlignTop);
  v->addLayout(ust);

  // Three cases: linked, of a kind that cannot be linked, or linkable but still waiting for keys.
  // Only the last one shows the steps and the key fields.
  if (bagli) {
    v->addWidget(yz_parcalar::yazi(
        QStringLiteral(
            "Yapay zekâ ürün, fiyat ve kampanya değişikliklerini onayınızla sitenize uygular; Ürünler'de "
            "fiyat değişince sitenizi de güncellemeyi sorar. Yeni site kurmaz."),
        kutu, ogeler::Rol::basari, QStringLiteral("font-size:13px;")));
  } else if (!bagla) {
    // not_ is filled only by a search made in this card. After a fresh start it is empty, and the
    // general sentence stands in.
    auto *l = yz_parcalar::yazi(
        (not_.isEmpty() ? QStringLiteral("Siteniz bağlanabilen bir altyapıda değil.") : not_) +
            QStringLiteral(
                " Ürün ya da fiyat değişince sitenizde yapılacaklar Asistan'da liste olarak gelir."),
        kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
    l->setObjectName(QStringLiteral("baglanamaz"));
    v->addWidget(l);
  } else {
    QString giris = QStringLiteral("Sitenizin bağlanması için bir kez izin anahtarı gerekiyor");
    if (s.sonHata) giris += QStringLiteral(" (son deneme: ") + *s.sonHata + QLatin1Char(')');
    auto *g = yz_parcalar::yazi(giris + QLatin1Char(':'), kutu);
    g->setObjectName(QStringLiteral("anahtarGerekli"));
    v->addWidget(g);
    const QStringList adimlar = siteAdimlari(tur);
    for (int i = 0; i < adimlar.size(); ++i) {
      auto *l = yz_parcalar::yazi(QString::number(i + 1) + QStringLiteral(". ") + adimlar[i], kutu,
                                  ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
      l->setObjectName(QStringLiteral("adim"));
      v->addWidget(l);
    }
    const QString mesaj = yardimMesaji(tur, adres);
    auto *paylas = new QHBoxLayout;
    auto *wa = dugme(QStringLiteral("Siteyi yapan kişiye WhatsApp'tan gönder"),
                     QStringLiteral("whatsapptanGonder"), ogeler::Rol::sessiz);
    // The address is already percent-encoded, so it is parsed strictly and not run through Qt's
    // tolerant repair of faulty input.
    connect(wa, &QPushButton::clicked, this,
            [mesaj] { QDesktopServices::openUrl(QUrl(whatsappAdresi(mesaj), QUrl::StrictMode)); });
    paylas->addWidget(wa);
    auto *kopya =
        dugme(QStringLiteral("Adımları kopyala"), QStringLiteral("adimlariKopyala"), ogeler::Rol::sessiz);
    connect(kopya, &QPushButton::clicked, this, [this, mesaj] {
      if (QClipboard *p = QGuiApplication::clipboard()) p->setText(mesaj);
      bilesenler::bildir(this, QStringLiteral("Adımlar kopyalandı."));
    });
    paylas->addWidget(kopya);
    paylas->addStretch();
    v->addLayout(paylas);

    const bool woo = tur == QLatin1String("woocommerce");
    auto *alanlar = new QHBoxLayout;
    alanlar->setSpacing(8);
    // The key fields mask what they hold, as the provider key field does.
    auto *ilk = new QLineEdit(ilk_, kutu);
    ilk->setObjectName(QStringLiteral("ilkAnahtar"));
    ilk->setEchoMode(QLineEdit::Password);
    ilk->setPlaceholderText(woo ? ksWooAnahtar + QStringLiteral("… ile başlayan anahtar")
                                : ksShopifyJeton + QStringLiteral("… ile başlayan jeton"));
    connect(ilk, &QLineEdit::textEdited, this, [this](const QString &t) { ilk_ = t; });
    alanlar->addWidget(ilk, 1);
    // WooCommerce needs two keys. Shopify needs the second field only for the shop's address, and
    // only as long as that is unknown.
    if (woo || !s.magazaVar) {
      auto *ikinci = new QLineEdit(ikinci_, kutu);
      ikinci->setObjectName(QStringLiteral("ikinciAnahtar"));
      // Only the WooCommerce secret is masked; a Shopify shop address is no secret and is easier
      // to check when readable.
      if (woo) ikinci->setEchoMode(QLineEdit::Password);
      ikinci->setPlaceholderText(woo ? ksWooSir + QStringLiteral("… ile başlayan anahtar")
                                     : QStringLiteral("magazaniz.myshopify.com"));
      connect(ikinci, &QLineEdit::textEdited, this, [this](const QString &t) { ikinci_ = t; });
      alanlar->addWidget(ikinci, 1);
    }
    auto *kaydet = dugme(mesgul_ ? QStringLiteral("Bağlanıyor…") : QStringLiteral("Kaydet ve bağla"),
                         QStringLiteral("kaydetVeBagla"), ogeler::Rol::birincil);
    kaydet->setEnabled(!mesgul_);
    connect(kaydet, &QPushButton::clicked, this, [this] { _anahtar(); });
    alanlar->addWidget(kaydet);
    v->addLayout(alanlar);
    // A stored key is not put back into the field, so this line is the only sign that one exists.
    if (s.anahtarVar) {
      auto *k = yz_parcalar::yazi(QStringLiteral("Anahtar kayıtlı; değiştirmek için yenisini yazın."), kutu,
                                  ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      k->setObjectName(QStringLiteral("anahtarKayitli"));
      v->addWidget(k);
    }
  }
  // Shows, for example, the success text of _anahtar(). Kinds that cannot be linked are left out
  // because their note already stands in the box above.
  if (bagla && !not_.isEmpty()) {
    auto *n = yz_parcalar::yazi(not_, kutu, ogeler::Rol::basari, QStringLiteral("font-size:13px;"));
    n->setObjectName(QStringLiteral("sonuc"));
    v->addWidget(n);
  }
  y->addWidget(kutu);
}

}  // namespace yz_kontrol
