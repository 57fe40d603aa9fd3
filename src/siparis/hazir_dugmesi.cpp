/*
 * Draws three pieces of the order board: the ready control with its countdown, the row of a
 * reservation, and the take-away chip. For the control, gorunum turns an order and a time into a
 * plain view value, and zamanAyarla puts that value on a button or a label when it has changed. A
 * press starts hazirBas, which marks the order ready, calls the host's refresh callback, and may
 * then ask whether to adjust the preparation base. The reservation row is built once from its
 * record and the time given, and the chip hands its tap to a callback.
 */
#include "siparis/hazir_dugmesi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/masa/rezervasyon.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparisler.h"
#include "tema/tema.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using tema::Rol;

namespace {

// Drops the sign, so a caller with a negative count writes its own minus. Minutes are not folded
// into hours: 125 gives "2:05", -61 gives "1:01" and 3725 gives "62:05".
QString dakikaSaniye(qint64 saniye) {
  const qint64 a = std::llabs(saniye);
  return QStringLiteral("%1:%2").arg(a / 60).arg(a % 60, 2, 10, QLatin1Char('0'));
}

// The ready press; the question and the second re-read need only the window
// of the board, because the re-read may already have drawn this row afresh.
QCoro::Task<> hazirBas(QPointer<QWidget> pencere, QString kod, Json siparis, std::function<void()> yenile) {
  try {
    co_await siparis_arka::hazirIsaretle(kod, siparis);
  } catch (...) {
    // After a failed mark nothing else runs: no refresh and no question. With the window gone
    // there is nowhere to show the error, so it is dropped.
    if (pencere) bilesenler::bildir(pencere, paketler::hataMetni(std::current_exception()), true);
    co_return;
  }
  // The order is already marked at this point; a closed window ends only the refresh and the
  // question.
  if (!pencere) co_return;
  // Refreshing before the suggestion is fetched lets the board show the order as ready without
  // waiting for that second request.
  yenile();
  std::optional<siparis_arka::HazirlikOnerisi> oneri;
  try {
    oneri = co_await siparis_arka::hazirlikOnerisi(kod);
  } catch (...) {
    // A failure counts as no suggestion.
    oneri.reset();
  }
  if (!oneri || !pencere) co_return;
  const QString &ortalama = oneri->ortalama;
  const QString soru = QStringLiteral("Son 7 günde ") + oneri->olcum +
                       QStringLiteral(" siparişin ortalama hazırlanma süresi ") + ortalama +
                       QStringLiteral(" dk; tahmin tabanı şu an ") + oneri->tabanDk +
                       QStringLiteral(" dk.\n\nTahmini süre ortalamaya göre ") + ortalama +
                       QStringLiteral(" dk olarak düzenlensin mi? (Haftada bir sorulur.)");
  // The window is the parent of the question, hence the check just before it.
  const bool evet = co_await bilesenler::onayIste(pencere, soru, QStringLiteral("Düzenle"));
  try {
    // A "no" is written too, as a JSON null in place of the average, so both answers reach
    // tabanYaz. kod is a by-value parameter and lives in the coroutine, whatever happened to the
    // button meanwhile.
    co_await hazirlik::tabanYaz(kod, evet ? oneri->ortalamaDegeri : Json(nullptr));
  } catch (...) {
    // Ignored: the board reads again below.
  }
  // The window may have closed while the question was open or the answer was being written, so it
  // is tested again.
  if (pencere) yenile();
}

}  // namespace

// Checks the states in a fixed order: deleted wins over ready, and ready wins over the countdown.
// What matches none of them keeps the default view, Tur::bos with empty texts.
HazirDugmesi::Gorunum HazirDugmesi::gorunum(const Json &s, qint64 simdiMs) {
  Gorunum g;
  const siparis_arka::HazirlikZamanlari z = siparis_arka::hazirlikZamanlari(s);
  if (z.silindi) {
    g.tur = Tur::silindi;
    g.metin = QStringLiteral("silindi");
    return g;
  }
  if (z.hazir) {
    g.tur = Tur::hazir;
    g.metin = QStringLiteral("✓ hazır");
    // Instants lie within ±10^8 days (json::msMi): their difference in
    // minutes fits.
    const auto &bas = z.bas;
    const auto &son = z.son;
    // The tooltip needs both instants; with one missing the order still shows as ready, without a
    // duration. Halves round up here: 750000 ms is 12.5 minutes and gives 13.
    if (bas && son)
      g.ipucu =
          QString::number(std::llround(double(*son - *bas) / 60000.0)) + QStringLiteral(" dk'da hazırlandı");
    return g;
  }
  const auto &hedef = z.hedef;
  // The subtraction is done in double, so it cannot overflow qint64. No target, or no whole number
  // from the rounding, leaves kalan empty and the control blank.
  const auto kalan = hedef ? json::enYakinTam((double(*hedef) - double(simdiMs)) / 1000.0) : std::nullopt;
  if (!kalan) return g;
  g.tur = Tur::geriSayim;
  g.ipucu = QStringLiteral("Hazır olunca basın");
  const qint64 a = *kalan;
  // kalan is in whole seconds. 75 shows "⏱ 1:15", 0 down to -59 shows plain "Hazır", and -75 shows
  // "Hazır · −1:15", with the minus coming from the literal.
  if (a >= 1)
    g.metin = QStringLiteral("⏱ ") + dakikaSaniye(a);
  else if (a > -60)
    g.metin = QStringLiteral("Hazır");
  else
    g.metin = QStringLiteral("Hazır · −") + dakikaSaniye(a);
  // The look has its own limits: 120 seconds and up, 1 to 119, -60 to 0, and below -60.
  g.rol = a >= 120   ? tema::OgeRolu::sayimUzak
          : a >= 1   ? tema::OgeRolu::sayimYakin
          : a >= -60 ? tema::OgeRolu::sayimZamani
                     : tema::OgeRolu::sayimGecikti;
  return g;
}

// Creates both the button and the label up front; zamanAyarla later only switches which one is
// visible. The closing call to it draws the first state, so it must come after both widgets exist.
HazirDugmesi::HazirDugmesi(QString kod, Json siparis, qint64 simdiMs, std::function<void()> yenile,
                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), siparis_(std::move(siparis)), yenile_(std::move(yenile)) {
  setObjectName(QStringLiteral("hazirDugmesi"));
  auto *y = new QHBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  dugme_ = new QPushButton(this);
  dugme_->setObjectName(QStringLiteral("geriSayim"));
  dugme_->setCursor(Qt::PointingHandCursor);
  tema::stilVer(dugme_, QStringLiteral("QPushButton{font-family:Consolas,monospace;font-weight:bold;"
                                       "font-size:12pt;border-radius:6px;padding:2px 8px;}"));
  etiket_ = new QLabel(this);
  etiket_->setObjectName(QStringLiteral("hazirMetni"));
  y->addWidget(dugme_);
  y->addWidget(etiket_);
  connect(dugme_, &QPushButton::clicked, this, &HazirDugmesi::basildi);
  zamanAyarla(simdiMs);
}

// Recomputes the view for the given time and touches the widgets only if something in it differs,
// so frequent calls with the same result cost no restyling.
void HazirDugmesi::zamanAyarla(qint64 simdiMs) {
  Gorunum g = gorunum(siparis_, simdiMs);
  // ilk_ forces the first pass. A blank view equals the default gorunum_, so without the flag it
  // would return here and leave the button and label unhidden and the minimum width unset.
  if (!ilk_ && g == gorunum_) return;
  ilk_ = false;
  gorunum_ = std::move(g);
  const bool sayim = gorunum_.tur == Tur::geriSayim;
  dugme_->setVisible(sayim);
  etiket_->setVisible(!sayim && gorunum_.tur != Tur::bos);
  // With both children hidden the control would have no width of its own; 70 keeps its place in
  // the row.
  setMinimumWidth(gorunum_.tur == Tur::bos ? 70 : 0);
  if (sayim) {
    dugme_->setText(gorunum_.metin);
    dugme_->setToolTip(gorunum_.ipucu);
    ogeler::rol(dugme_, gorunum_.rol);
  } else {
    etiket_->setText(gorunum_.metin);
    etiket_->setToolTip(gorunum_.ipucu);
    // The other label state that can be seen is the deleted one; a blank view also passes here,
    // but its label is hidden.
    if (gorunum_.tur == Tur::hazir)
      ogeler::rol(etiket_, ogeler::Rol::hazirMetni, QString());
    else
      ogeler::rol(etiket_, ogeler::Rol::ikincil, QString());
  }
}

// Hands over copies of the code, order and callback, so the coroutine does not read this object's
// members after the refresh has replaced the row.
void HazirDugmesi::basildi() {
  bilesenler::arkada(hazirBas(QPointer<QWidget>(window()), kod_, siparis_, yenile_), this);
}

namespace siparisler::detail {

// A reservation without a time counts as instant 0, so it is due for any current time.
bool RezervasyonSatiri::geldi(const Json &r, qint64 simdiMs) {
  return simdiMs >= siparis_arka::rezervasyonOzeti(r).zaman.value_or(0);
}

// Uses the same comparison as geldi, so the wording and the colour chosen in the constructor agree
// for the same simdiMs. 90 seconds past the time is 1.5 minutes and reads "2 dk".
QString RezervasyonSatiri::zamanlama(const Json &r, qint64 simdiMs) {
  const qint64 zaman = siparis_arka::rezervasyonOzeti(r).zaman.value_or(0);
  if (simdiMs >= zaman)
    return QStringLiteral("   ⚠ saati geçti (%1 dk)").arg(std::llround(double(simdiMs - zaman) / 60000.0));
  // The lower bound avoids "0 dk sonra": 20 seconds ahead rounds to 0 and is shown as 1. The upper
  // bound keeps the number to three digits.
  const qint64 dk = std::clamp<qint64>(std::llround(double(zaman - simdiMs) / 60000.0), 1, 999);
  return QStringLiteral("   %1 dk sonra").arg(dk);
}

RezervasyonSatiri::RezervasyonSatiri(QString kod, Json r, qint64 simdiMs, std::function<void()> yenile,
                                     QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("rezervasyonSatiri"));
  // A plain QWidget subclass does not paint a style sheet background without this attribute, and
  // the role set below would not show its fill.
  setAttribute(Qt::WA_StyledBackground);
  const siparis_arka::RezervasyonOzeti o = siparis_arka::rezervasyonOzeti(r);
  const bool vakit = geldi(r, simdiMs);
  ogeler::rol(this, vakit ? ogeler::Rol::rezervasyonGecti : ogeler::Rol::rezervasyonBekler);
  auto *y = new QHBoxLayout(this);
  y->setContentsMargins(8, 6, 8, 6);
  auto *saat = new QLabel(siparisler::saat(o.zaman.value_or(0)), this);
  saat->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  ogeler::rol(saat, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  // 44 wide, or as wide as the clock time in its font: a narrow row squeezes
  // its items down to their minimum, and the time must not be cut there.
  saat->ensurePolished();
  // The hint is measured after polishing, so it reflects the 12pt font set by the style and not
  // the default one.
  saat->setMinimumWidth(std::max(44, saat->sizeHint().width()));
  y->addWidget(saat);
  auto *kaynak = new QWidget(this);
  kaynak->setFixedWidth(120);
  auto *ky = new QVBoxLayout(kaynak);
  ky->setContentsMargins(0, 0, 0, 0);
  ky->setSpacing(2);
  auto *cip = new QLabel(QStringLiteral("Masa ") + o.masa, kaynak);
  cip->setObjectName(QStringLiteral("masaCipi"));
  ogeler::rol(cip, ogeler::Rol::odenmemisRozeti,
              QStringLiteral("font-weight:bold;font-size:12pt;border-radius:4px;padding:1px 6px;"));
  ky->addWidget(cip);
  auto *rz = new KisaltanEtiket(QStringLiteral("📅 Rezervasyon"), kaynak);
  ogeler::rol(rz, ogeler::Rol::rezervasyonMetni, QStringLiteral("font-size:11pt;"));
  ky->addWidget(rz);
  y->addWidget(kaynak);

  // The label is rich text, so guest data is escaped. Both values go into one arg call, which
  // replaces them in a single pass; with chained calls a "%2" inside a name would be taken for a
  // placeholder.
  QString m = QStringLiteral("<b>%1</b> · %2 kişi").arg(o.ad.toHtmlEscaped(), o.kisi.toHtmlEscaped());
  if (o.telefon) m += QStringLiteral(" · ") + o.telefon->toHtmlEscaped();
  m += QStringLiteral(" · ");
  // A pre-order that cannot be read as a text (true, a map) counts as none.
  const QString &onSiparis = o.onSiparis;
  if (onSiparis.isEmpty()) {
    m += QStringLiteral("<i style=\"color:%1\">boş sipariş</i>").arg(renk::css(renk::Rol::metinIkincil));
  } else {
    m += QStringLiteral("ön sipariş: ") + ogeler::kacisli(onSiparis) + QStringLiteral(" ");
    if (o.mutfakta)
      m += QStringLiteral("<span style=\"color:%1\">(mutfakta)</span>")
               .arg(tema::css(tema::Rol::siparisHazirOldu));
    else
      m += QStringLiteral("<span style=\"color:%1\">(mutfağa verilmedi)</span>")
               .arg(tema::css(tema::Rol::siparisKoyuSari));
  }
  // HTML collapses runs of spaces, which would lose the three leading ones; non-breaking spaces
  // keep them and hold the phrase on one line.
  m += QStringLiteral("<span style=\"color:%1;font-weight:600;font-size:12pt\">%2</span>")
           .arg(tema::css(vakit ? tema::Rol::siparisKoyuSari : tema::Rol::siparisKoyuMavi),
                zamanlama(r, simdiMs).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
  auto *metin = new QLabel(m, this);
  metin->setObjectName(QStringLiteral("rezervasyonMetni"));
  metin->setTextFormat(Qt::RichText);
  // The stretch gives this label the spare width, which pushes the buttons to the right edge.
  y->addWidget(metin, 1);
  y->addWidget(new RezervasyonDugmeleri(kod, rezervasyonlar::rezervasyon(r), yenile, this));
}

}  // namespace siparisler::detail

// The flag is captured at construction, and a tap changes neither it nor the look. Two taps on the
// same chip therefore report the same value; the host has to build a new chip to show the new
// state.
GelalSecimi::GelalSecimi(bool secili, std::function<void(bool)> degisti, QWidget *ust)
    : QPushButton(QStringLiteral("🥡 Gel-Al"), ust) {
  setObjectName(QStringLiteral("gelalSecimi"));
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(this, secili ? ogeler::Rol::gelalSecili : ogeler::Rol::yuzeySecim,
              QStringLiteral("QPushButton{font-weight:600;border-radius:6px;padding:4px 10px;}"));
  connect(this, &QPushButton::clicked, this, [secili, degisti = std::move(degisti)] {
    if (degisti) degisti(!secili);
  });
}
