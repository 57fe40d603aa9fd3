/*
 * Keeps one button in step with the receipt printer. Two sources feed it: a status read, repeated
 * every 30 seconds and when the printer settings change, and the result of a print. From these
 * come the colour, the tool tip and the blink. The blink is an animation that stays paused and
 * just holds time and loop count; a step timer pushes it forward, and its value becomes the
 * opacity used for painting. While a green success flash runs, red is held back, and the flash's
 * finish brings red in if it is still due.
 */
#include "siparis/yazici_dugmesi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_yazici_ayari.h"
#include "tema/tema.h"

using tema::Rol;

namespace {
// A blink's step: 8 a second, 1 s forward and back.
constexpr int kAdimMs = 125;
}  // namespace

YaziciDugmesi::YaziciDugmesi(bool genis, QWidget *ust) : QToolButton(ust), genis_(genis) {
  setObjectName(QStringLiteral("yaziciDugmesi"));
  setText(QStringLiteral("🖨"));
  setCursor(Qt::PointingHandCursor);
  if (genis_) {
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedSize(44, 44);
  }
  connect(this, &QToolButton::clicked, this, &YaziciDugmesi::ayarlar);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(30000);
  connect(zamanlayici_, &QTimer::timeout, this, &YaziciDugmesi::oku);
  zamanlayici_->start();
  auto &olaylar = fis::FisOlaylari::ortak();
  connect(&olaylar, &fis::FisOlaylari::fisSonucuDegisti, this, &YaziciDugmesi::sonuc);
  connect(&olaylar, &fis::FisOlaylari::fisAyariDegisti, this, &YaziciDugmesi::oku);
  ciz();
  oku();
}

YaziciDugmesi::~YaziciDugmesi() {
  if (anim_) anim_->stop();
}

// A state not read yet (durum_ empty) is no trouble. A failed print keeps its text in hata_ until
// a later print succeeds, so the button stays red even when a status read says the printer is
// ready.
bool YaziciDugmesi::sorunlu() const { return (durum_ && !durum_->hazir) || hata_.has_value(); }

void YaziciDugmesi::oku() {
  // The coroutine takes the button as a QPointer parameter, which is copied into its frame, and
  // captures nothing: the lambda object is gone once this statement ends, while the read may still
  // be waiting.
  [](QPointer<YaziciDugmesi> ben) -> QCoro::Task<> {
    fis::YaziciDurumu d;
    try {
      d = co_await fis::yaziciDurumu();
    } catch (...) {
      // The button keeps its last state; the next check reads again.
      co_return;
    }
    if (!ben) co_return;
    ben->durum_ = std::move(d);
    ben->ciz();
    ben->kirmiziGuncelle();
  }(QPointer<YaziciDugmesi>(this));
}

QVariantAnimation *YaziciDugmesi::animasyon() {
  if (!anim_) {
    anim_ = new QVariantAnimation(this);
    // Forward in 500 ms and back in 500 ms.
    anim_->setDuration(1000);
    anim_->setStartValue(0.0);
    anim_->setKeyValueAt(0.5, 1.0);
    anim_->setEndValue(0.0);
    // The blink runs for as long as the printer is missing: the animation
    // stays paused (the application's animation timer would wake the
    // thread 60 times a second) and the button's own timer moves it on.
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
      // The value goes from 0 to 1 and back, so the opacity swings between 1 and 0.25. At 250 ms
      // the value is 0.5 and the opacity 1 - 0.375 = 0.625.
      opaklikAyarla((basari_ || sorunlu()) ? 1.0 - 0.75 * v.toDouble() : 1.0);
    });
    adimlar_ = new QTimer(this);
    adimlar_->setInterval(kAdimMs);
    connect(adimlar_, &QTimer::timeout, this, &YaziciDugmesi::adim);
  }
  return anim_;
}

// tur is the number of one-second loops, -1 for endless. start() comes before pause() because a
// stopped animation cannot be paused. Paused still counts as not stopped, which is how
// adimlariAyarla knows that a blink is on.
void YaziciDugmesi::kirp(int tur) {
  QVariantAnimation *a = animasyon();
  a->stop();
  a->setLoopCount(tur);
  a->start();
  a->pause();
  adimlariAyarla();
}

void YaziciDugmesi::adim() {
  if (!anim_ || anim_->state() == QAbstractAnimation::Stopped) {
    adimlariAyarla();
    return;
  }
  // currentTime counts across the loops: a flash of three ends at 3000 ms, after 24 steps. In an
  // endless blink 875 + 125 makes 1000, which wraps to 0.
  int t = anim_->currentTime() + kAdimMs;
  // An endless blink stays within its first loop.
  if (anim_->loopCount() < 0) t %= anim_->duration();
  // The last loop's end stops the animation and sends its `finished`.
  anim_->setCurrentTime(t);
  // The finish handler may have begun a red blink inside the call above. The state is then not
  // stopped, and the step timer must go on.
  if (anim_ && anim_->state() == QAbstractAnimation::Stopped) adimlariAyarla();
}

bool YaziciDugmesi::_adimliyor() const { return adimlar_ && adimlar_->isActive(); }

// Runs the step timer just while a blink is on and the button is visible. Hiding leaves the
// animation at its time, so the blink goes on from there when the button is shown again.
void YaziciDugmesi::adimlariAyarla() {
  if (!adimlar_) return;
  const bool kirpiyor = anim_->state() != QAbstractAnimation::Stopped;
  if (kirpiyor && isVisible()) {
    if (!adimlar_->isActive()) adimlar_->start();
  } else {
    adimlar_->stop();
  }
  if (!kirpiyor) opaklikAyarla(1.0);
}

void YaziciDugmesi::opaklikAyarla(double o) {
  if (o == opaklik_) return;
  opaklik_ = o;
  update();
}

bool YaziciDugmesi::event(QEvent *e) {
  // Anything but a paint may change how the button looks (hover, press,
  // focus, its role's sheet, its size): the kept picture is made again.
  if (e->type() != QEvent::Paint) resim_ = QPixmap();
  return QToolButton::event(e);
}

void YaziciDugmesi::paintEvent(QPaintEvent *e) {
  if (opaklik_ >= 1.0) {
    QToolButton::paintEvent(e);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  if (resim_.isNull() || resim_.devicePixelRatio() != dpr ||
      resim_.deviceIndependentSize() != QSizeF(size())) {
    resim_ = QPixmap(size() * dpr);
    resim_.setDevicePixelRatio(dpr);
    resim_.fill(tema::renk(tema::Rol::saydam));
    // What QToolButton::paintEvent draws, into the picture.
    QStyleOptionToolButton secenek;
    initStyleOption(&secenek);
    QPainter r(&resim_);
    style()->drawComplexControl(QStyle::CC_ToolButton, &secenek, &r, this);
  }
  QPainter p(this);
  p.setOpacity(opaklik_);
  p.drawPixmap(0, 0, resim_);
}

void YaziciDugmesi::showEvent(QShowEvent *e) {
  QToolButton::showEvent(e);
  adimlariAyarla();
}

void YaziciDugmesi::hideEvent(QHideEvent *e) {
  QToolButton::hideEvent(e);
  adimlariAyarla();
}

void YaziciDugmesi::sonuc() {
  const auto &s = fis::FisOlaylari::ortak().sonuc();
  if (!s) return;
  if (s->tamam) {
    hata_.reset();
    basari_ = true;
    auto *a = animasyon();
    // The order matters: the earlier blink is stopped and old finish handlers are dropped before
    // the new one is connected, so the end of an old blink is not taken for the end of this flash.
    a->stop();
    disconnect(a, &QVariantAnimation::finished, this, nullptr);
    connect(a, &QVariantAnimation::finished, this, [this] {
      disconnect(anim_, &QVariantAnimation::finished, this, nullptr);
      basari_ = false;
      kirmiziGuncelle();
      ciz();
    });
    kirp(3);
    ciz();
    return;
  }
  hata_ = s->hata.value_or(QStringLiteral("Yazılamadı"));
  // A failure ends a green flash that is still running.
  if (basari_ && anim_) {
    // Disconnected before the stop, so the handler for a completed flash cannot run for one that
    // was cut short.
    disconnect(anim_, &QVariantAnimation::finished, this, nullptr);
    anim_->stop();
    basari_ = false;
    adimlariAyarla();
  }
  kirmiziGuncelle();
  ciz();
}

void YaziciDugmesi::kirmiziGuncelle() {
  if (basari_) return;
  if (sorunlu()) {
    auto *a = animasyon();
    // An endless blink that already runs is left alone. Restarting it at each status read would
    // make it jump back to full opacity.
    if (a->state() == QAbstractAnimation::Stopped || a->loopCount() != -1) kirp(-1);
  } else if (anim_) {
    anim_->stop();
    adimlariAyarla();
  }
  ciz();
}

void YaziciDugmesi::ciz() {
  const bool sorun = sorunlu();
  const double deger =
      (anim_ && anim_->state() != QAbstractAnimation::Stopped) ? anim_->currentValue().toDouble() : 0.0;
  opaklikAyarla((basari_ || sorun) ? 1.0 - 0.75 * deger : 1.0);
  ogeler::rol(this,
              basari_ ? ogeler::Rol::basariDurumTusu
              : sorun ? ogeler::Rol::hataDurumTusu
                      : ogeler::Rol::durumTusu,
              QStringLiteral("QToolButton{border-radius:%1px;font-size:18pt;}").arg(genis_ ? 12 : 22));
  QString ipucu;
  if (sorun) {
    ipucu = QStringLiteral("Yazıcı yok / hazır değil");
    if (hata_) ipucu += QStringLiteral(": ") + *hata_;
  } else if (!durum_ || !durum_->yazici) {
    ipucu = QStringLiteral("Fiş yazıcısı");
  } else {
    ipucu = QStringLiteral("Fiş yazıcısı: ") + *durum_->yazici;
  }
  setToolTip(ipucu);
}

void YaziciDugmesi::ayarlar() {
  [](QPointer<YaziciDugmesi> ben) -> QCoro::Task<> {
    auto *d = new QDialog(ben->window());
    d->setObjectName(QStringLiteral("yaziciAyariPenceresi"));
    d->setWindowTitle(QStringLiteral("Fiş yazıcısı (bu cihaz)"));
    auto *y = new QVBoxLayout(d);
    auto *baslik = new QLabel(QStringLiteral("Fiş yazıcısı (bu cihaz)"), d);
    tema::stilVer(baslik, QStringLiteral("font-weight:bold;font-size:14pt;"));
    y->addWidget(baslik);
    auto *kaydir = new QScrollArea(d);
    kaydir->setWidgetResizable(true);
    kaydir->setFixedWidth(420);
    kaydir->setWidget(new FisYaziciAyari(kaydir));
    y->addWidget(kaydir, 1);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), d);
    tamam->setObjectName(QStringLiteral("tamam"));
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    y->addWidget(tamam, 0, Qt::AlignRight);
    co_await bilesenler::diyalogBekle(d);
    if (ben) ben->oku();
  }(QPointer<YaziciDugmesi>(this));
}
