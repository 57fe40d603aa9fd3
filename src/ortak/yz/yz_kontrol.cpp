/*
 * Shows and changes how far the AI may act on its own, and draws a layer over the page that
 * announces proposals waiting for the owner's approval. YzKademeDugmesi reads the level from the
 * backend and writes it through yz_kontrol::seviyeAyarla, whose change signal makes the listening
 * switches read again. YzOnayKatmani counts waiting proposals on a timer, on the live "yz" channel
 * and on a local change signal. Each count updates a few state fields, and ciz then turns them
 * into a mark, a side panel or nothing. After an await, both widgets check a QPointer before
 * touching their members, because they may have been destroyed meanwhile.
 */
#include "ortak/yz/yz_kontrol.h"

#include <QDateTime>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/rol.h"
#include "ortak/yz/isletme_yz_ortak.h"
#include "tema/tema.h"
#include "veri/yz_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yz_kontrol {

// "acik" decides first: when it is not true the level is "kapali", whatever "seviye" holds. When
// it is true, only the exact text "yari" gives "yari", so {"acik": true} with no "seviye" gives
// "tam".
QString seviyeOf(const Json &d) {
  if (!json::dogruMu(d, "acik")) return QStringLiteral("kapali");
  if (json::metin(json::uye(d, "seviye")) == QLatin1String("yari")) return QStringLiteral("yari");
  return QStringLiteral("tam");
}

// Returns nullopt on success and the text to show on failure; exceptions from the backend call do
// not reach the caller. A failed call returns before the lock time and the change counter are
// touched, so nothing else reacts to a level that was not stored.
QCoro::Task<std::optional<QString>> seviyeAyarla(QString kod, QString seviye) {
  try {
    (void)co_await yz_islem::otomatikSeviye(kod, seviye);
  } catch (...) {
    co_return isletme_yz_ortak::temizMetin(paketler::hataMetni(std::current_exception()),
                                           QStringLiteral("YZ"));
  }
  // Only "tam" stamps the lock time. The stamp comes before the counter is raised, so whatever
  // reacts to the change finds it already set.
  if (seviye == QLatin1String("tam")) ogretici::yzKilit().ayarla(isletme_yz_ortak::simdiMs());
  ogretici::yzDegisti().artir();
  co_return std::nullopt;
}

// Returned by reference so that it can be changed. A switch copies the value into its timer when
// it is built, so a new value reaches only switches built afterwards.
int &okumaAraligiMs() {
  static int ms = 60000;
  return ms;
}

}  // namespace yz_kontrol

// ---------------------------------------------------------------- the level switch

namespace {
// anahtar is the level as the backend call takes it and also the tail of the button's object name.
// ad and aciklama are shown to the owner and hold Turkish letters, hence fromUtf8 where they are
// read.
struct Seviye {
  const char *anahtar, *ad, *aciklama;
};
const Seviye kSeviyeler[] = {
    {"kapali", "Kapalı", "Yapay zekâ kendiliğinden iş yapmaz; yalnız sorduğunuzda cevap verir."},
    {"yari", "Yarı kontrol",
     "Siz çalışırken yapay zekâ arka planda telefon, WhatsApp ve geciken işleri halleder; siz araya "
     "girerseniz durur."},
    {"tam", "Tam kontrol", "Dükkân yapay zekâda: ekran kilitlenir, döndüğünüzde yaptıklarını özetler."},
};
}  // namespace

// Starts with no known level: ciz draws the buttons disabled and faded until oku brings the first
// answer. Later reads come from the timer and from yzDegisti, which also fires when another switch
// changes the level.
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
  connect(&ogretici::yzDegisti(), &GozlenenSayac::degisti, this, [this] { oku(); });
  ciz();
  oku();
}

// Finds a button by its level key, such as "yari" for "seviye_yari"; an unknown key gives nullptr.
QPushButton *YzKademeDugmesi::secim(const QString &seviye) const {
  for (QPushButton *d : secimler_)
    if (d->objectName() == QStringLiteral("seviye_") + seviye) return d;
  return nullptr;
}

// Only a JSON object replaces the level; after an exception or any other answer the last known
// level stays on screen. A read that ends during a change does not unlock the buttons, since ciz
// also looks at mesgul_.
QCoro::Task<> YzKademeDugmesi::oku() {
  QPointer<YzKademeDugmesi> ben(this);
  Json c;
  try {
    c = co_await yz_islem::otomatikDurumum(kod_);
  } catch (...) {
    // A failed read is never shown; the next tick tries again.
    c = Json();
  }
  if (!ben) co_return;
  if (c.is_object()) {
    seviye_ = yz_kontrol::seviyeOf(c);
    ciz();
  }
  // Emitted after a failed read too: it says that the read has ended, not that the level is known.
  Q_EMIT okundu();
}

// Does nothing before the first successful read, while another change is running, or when the
// level is already the chosen one. The level moves only after the backend accepts it; on failure
// the old one stays selected with the error beneath, and the next successful change clears that
// text.
QCoro::Task<> YzKademeDugmesi::sec(QString seviye) {
  QPointer<YzKademeDugmesi> ben(this);
  if (!seviye_ || mesgul_ || seviye == *seviye_) co_return;
  mesgul_ = true;
  ciz();
  const std::optional<QString> hata = co_await yz_kontrol::seviyeAyarla(kod_, seviye);
  if (!ben) co_return;
  hata_ = hata.value_or(QString());
  if (!hata) seviye_ = seviye;
  mesgul_ = false;
  ciz();
}

void YzKademeDugmesi::ciz() {
  const bool etkin = seviye_ && !mesgul_;
  hap_->setEnabled(etkin);
  // The installed effect itself records whether the control is faded, so repeated calls neither
  // stack nor recreate it. The widget owns the effect, and setting nullptr deletes it.
  auto *etki = qobject_cast<QGraphicsOpacityEffect *>(hap_->graphicsEffect());
  if (!etkin && !etki) {
    etki = new QGraphicsOpacityEffect(hap_);
    etki->setOpacity(0.6);
    hap_->setGraphicsEffect(etki);
  } else if (etkin && etki) {
    hap_->setGraphicsEffect(nullptr);
  }
  for (QPushButton *d : secimler_) {
    // "seviye_" is 7 characters long, so "seviye_yari" gives "yari". Changing the prefix in the
    // constructor means changing this number as well.
    const QString s = d->objectName().mid(7);
    const bool secili = seviye_ && *seviye_ == s;
    ogeler::Rol r = ogeler::Rol::duz;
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
  // The mark sits inside buttons; letting mouse events through keeps a click on it a click on the
  // button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Sizes scale with the side s, and u is one step of a 48-step grid on which the star is laid out.
// For a side of 40, the square is 24.8 wide and its diagonal about 35 once turned, so its corners
// stay inside the widget.
void OnayIsareti::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = kenar_, u = s / 48.0;
  const QColor bekleyen = tema::renk(tema::Rol::uyari), tamam = tema::renk(tema::Rol::basariKoyu);
  p.save();
  p.translate(s / 2, s / 2);
  p.rotate(45);
  // The gradient is set after the rotation, so it follows the turned x axis and runs from the
  // upper left to the lower right.
  QLinearGradient g(-s / 2, 0, s / 2, 0);
  g.setColorAt(0, bekleyen);
  g.setColorAt(1, tamam);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  const double k = 0.62 * s;
  p.drawRoundedRect(QRectF(-k / 2, -k / 2, k, k), 0.16 * s, 0.16 * s);
  p.restore();
  QPainterPath yildiz;
  // Four curves join the points (24,12), (36,24), (24,36) and (12,24), bending in towards the
  // centre to form a four-pointed star.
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
  static int ms = 20000;
  return ms;
}
int &YzOnayKatmani::isaretSuresiMs() {
  static int ms = 6000;
  return ms;
}
// Below 768 the panel fills the window; from there on it takes half, up to 576. So 767 gives 767,
// 768 gives 384, 1000 gives 500 and 1400 gives 576.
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
  connect(isaretZamani_, &QTimer::timeout, this, [this] {
    isaret_ = QStringLiteral("kucuk");
    ciz();
  });
  ekraniOku();
  oku();
  sayim_->start();
  QPointer<YzOnayKatmani> ben(this);
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("yz")}, [ben] {
    if (ben) ben->oku();
  });
  connect(&isletme_yz_ortak::yzOneriDegisti(), &GozlenenSayac::degisti, this, [this] { oku(); });
  ciz();
}

YzOnayKatmani::~YzOnayKatmani() { abonelik_.iptal(); }

// A non-string answer leaves the choice alone. Any string other than "yarim" counts as "isaret",
// so ekran_ takes only these two values here.
QCoro::Task<> YzOnayKatmani::ekraniOku() {
  QPointer<YzOnayKatmani> ben(this);
  Json c;
  try {
    c = co_await yz_islem::onayEkrani(kod_);
  } catch (...) {
    // The choice stays "yarim".
    co_return;
  }
  if (!ben || !c.is_string()) co_return;
  ekran_ = json::metin(c) == QLatin1String("yarim") ? QStringLiteral("yarim") : QStringLiteral("isaret");
  ciz();
}

// The first successful count is only a baseline: proposals already waiting get the small mark and
// never open the panel. Later counts look for ids not seen before. If the first finds 4 and 7, the
// small mark shows 2; if the next finds 4, 7 and 9, then 9 is an arrival and raises gelis_.
QCoro::Task<> YzOnayKatmani::oku() {
  QPointer<YzOnayKatmani> ben(this);
  // 2592000000 ms is 30 days; older proposals are left out of the count even if still waiting.
  const QString sinir = QDateTime::fromMSecsSinceEpoch(isletme_yz_ortak::simdiMs() - 2592000000LL, Qt::UTC)
                            .toString(Qt::ISODateWithMs);
  QList<qint64> idler;
  try {
    TabloSorgusu q = Agac::tablo(QStringLiteral("yz_oneriler"));
    q.sec(QStringLiteral("id"))
        .esit(QStringLiteral("firma_kod"), json::ss(kod_))
        .esit(QStringLiteral("durum"), "bekliyor")
        .buyukEsit(QStringLiteral("olusturma"), json::ss(sinir));
    const Json c = co_await q.getir();
    for (const Json &s : json::liste(c))
      if (auto i = json::tamSayiMi(json::uye(s, "id"))) idler << *i;
  } catch (...) {
    // A failed count leaves everything as it was; the next one tries again.
    co_return;
  }
  if (!ben) co_return;
  if (!gorulen_) {
    gorulen_ = QSet<qint64>(idler.begin(), idler.end());
    bekleyen_ = idler;
    if (!idler.isEmpty()) isaret_ = QStringLiteral("kucuk");
    ciz();
    co_return;
  }
  bool yeni = false;
  for (qint64 i : idler)
    if (!gorulen_->contains(i)) {
      // Ids are not taken out again, so a proposal that leaves the waiting list and comes back is
      // not announced twice.
      gorulen_->insert(i);
      yeni = true;
    }
  bekleyen_ = idler;
  if (idler.isEmpty()) {
    panelAcik_ = false;
    isaret_.clear();
  }
  if (yeni) {
    ++gelis_;
    // The panel opens by itself only when the owner chose the half screen and the assistant is not
    // open. Otherwise the large mark shows, and isaretZamani_ shrinks it later; another arrival
    // restarts that time.
    if (ekran_ == QLatin1String("yarim") && !(asistanAcik_ && asistanAcik_())) {
      panelAcik_ = true;
    } else {
      isaret_ = QStringLiteral("buyuk");
      isaretZamani_->start(isaretSuresiMs());
    }
  }
  ciz();
}

void YzOnayKatmani::tercih(const QString &ekran) {
  ekran_ = ekran;
  ciz();
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine's frame. The call can therefore finish after the layer is gone, whereas captures
  // would die with the temporary lambda.
  [](QString kod, QString e) -> QCoro::Task<> {
    try {
      co_await yz_islem::onayEkraniAyarla(kod, e);
    } catch (...) {
      // Storing the choice may fail; it holds on this computer meanwhile.
    }
  }(kod_, ekran);
  // Choosing the mark also closes the panel and leaves the small mark in its place. Choosing
  // "yarim" keeps the panel open and changes only the button's text.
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

void YzOnayKatmani::paneliKapat() {
  panelAcik_ = false;
  ciz();
}

// The mask and the child positions depend on the layer's size. Deferring to the next event loop
// turn lets the resize or show finish first, and the timer is dropped if the layer is destroyed
// before then.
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

// Presses that the panel's own children ignore also travel up to here, so the position is tested
// and only a press outside the panel closes it.
void YzOnayKatmani::mousePressEvent(QMouseEvent *olay) {
  if (panelAcik_ && panel_ && !panel_->geometry().contains(olay->position().toPoint())) {
    paneliKapat();
    return;
  }
  QWidget::mousePressEvent(olay);
}

// Must run after each change of panel, mark or size, as the mask decides which clicks the layer
// receives. With a width of 1000, a large mark 200 wide lands at x 400, and a small one 60 wide at
// x 924. With neither, a single pixel remains in the mask.
void YzOnayKatmani::maskele() {
  // What it draws takes the clicks; everything else reaches the page below.
  if (panelAcik_) {
    clearMask();
    if (panel_) panel_->setGeometry(width() - panelGenisligi(width()), 0, panelGenisligi(width()), height());
    return;
  }
  if (isaretDugmesi_) {
    const QSize b = isaretDugmesi_->sizeHint().expandedTo(isaretDugmesi_->minimumSize());
    const int x = isaret_ == QLatin1String("buyuk") ? (width() - b.width()) / 2 : width() - b.width() - 16;
    const int y = isaret_ == QLatin1String("buyuk") ? 16 : 8;
    isaretDugmesi_->setGeometry(QRect(QPoint(x, y), b));
    setMask(QRegion(isaretDugmesi_->geometry()));
    return;
  }
  setMask(QRegion(0, 0, 1, 1));
}

// Safe to repeat after any state change: the mark is rebuilt each time, while an open panel is
// kept, so its scroll position and list survive ordinary counts.
void YzOnayKatmani::ciz() {
  const bool asistanda = asistanAcik_ && asistanAcik_();
  // The waiting list is checked as well as isaret_, because the shrink timer can set "kucuk" after
  // the last proposal has gone.
  const bool isaretVar = !isaret_.isEmpty() && !bekleyen_.isEmpty() && !panelAcik_;
  if (isaretDugmesi_) bilesenler::cikarSonraSil(isaretDugmesi_);
  isaretDugmesi_ = nullptr;
  if (!panelAcik_ && panel_) {
    bilesenler::cikarSonraSil(panel_);
    panel_ = nullptr;
    liste_ = nullptr;
    ekranDugmesi_ = nullptr;
    asistanDugmesi_ = nullptr;
    kapat_ = nullptr;
    // Forces the next panel to build its list even if nothing has arrived since this one closed.
    cizilenGelis_ = -1;
  }
  setVisible(!asistanda && (panelAcik_ || isaretVar));
  if (asistanda) return;
  if (isaretVar) {
    const bool buyuk = isaret_ == QLatin1String("buyuk");
    auto *d = new QPushButton(this);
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
    // A push button's size hint comes from its own text and icon, not from a layout placed inside
    // it. The layout's size is therefore set as the minimum, which maskele reads when it places
    // the button.
    d->setMinimumSize(h->sizeHint());
    connect(d, &QPushButton::clicked, this, [this] { paneliAc(); });
    isaretDugmesi_ = d;
    d->show();
  }
  if (panelAcik_) {
    if (!panel_) {
      auto *p = new QFrame(this);
      p->setObjectName(QStringLiteral("onayPaneli"));
      p->setAttribute(Qt::WA_StyledBackground);
      ogeler::rol(p, ogeler::Rol::zemin);
      auto *v = new QVBoxLayout(p);
      v->setContentsMargins(0, 0, 0, 0);
      auto *k = bilesenler::kaydirmaAlani(p);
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
      // The panel is closed before the assistant opens, so it is not still marked open when the
      // assistant is left.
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
    ekranDugmesi_->setText(ekran_ == QLatin1String("yarim")
                               ? QStringLiteral("Bundan sonra ayrı ekran açma (işaretle haber ver)")
                               : QStringLiteral("Yine yarım ekranda sor"));
    // The list is replaced only when gelis_ has moved, so a count without arrivals does not
    // disturb an answer in progress. With no builder, or one that returns null, the place stays
    // empty until the next arrival or reopening.
    if (cizilenGelis_ != gelis_) {
      if (liste_) bilesenler::cikarSonraSil(liste_);
      auto *yer = panel_->findChild<QWidget *>(QStringLiteral("listeYeri"));
      liste_ = listeYapici_ ? listeYapici_(gelis_, yer) : nullptr;
      if (liste_) {
        liste_->setObjectName(QStringLiteral("onay") + QString::number(gelis_));
        yer->layout()->addWidget(liste_);
        liste_->show();
      }
      cizilenGelis_ = gelis_;
    }
    panel_->raise();
  }
  maskele();
  update();
}
