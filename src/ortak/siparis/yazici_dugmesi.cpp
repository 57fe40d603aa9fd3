/*
 * Shows the receipt printer's condition through a button's colour, opacity and tooltip. The status
 * is read at the start, every 30 seconds, on a settings change and after the settings dialog
 * closes, while print results arrive as events. Success has priority: while the green flash runs,
 * the red blink is held back, and it is decided anew when the flash ends. Both use one animation,
 * told apart by its loop count, and a redraw takes the opacity from the animation's current value.
 */
#include "ortak/siparis/yazici_dugmesi.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_yazici_ayari.h"
#include "tema/tema.h"

using tema::Rol;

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
  saydamlik_ = new QGraphicsOpacityEffect(this);
  saydamlik_->setOpacity(1);
  setGraphicsEffect(saydamlik_);
  connect(this, &QToolButton::clicked, this, &YaziciDugmesi::ayarlar);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(30000);
  connect(zamanlayici_, &QTimer::timeout, this, &YaziciDugmesi::oku);
  zamanlayici_->start();
  auto &olaylar = fis::FisOlaylari::ortak();
  connect(&olaylar, &fis::FisOlaylari::fisSonucuDegisti, this, &YaziciDugmesi::sonuc);
  connect(&olaylar, &fis::FisOlaylari::fisAyariDegisti, this, &YaziciDugmesi::oku);
  // Drawing needs the opacity effect made above, so it comes after it. The first drawing shows the
  // neutral look until the status arrives.
  ciz();
  oku();
}

YaziciDugmesi::~YaziciDugmesi() {
  if (anim_) anim_->stop();
}

// A status that has not been read yet is no trouble by itself; a failed print is, even with a
// ready printer.
bool YaziciDugmesi::sorunlu() const { return (durum_ && !durum_->hazir) || hata_.has_value(); }

void YaziciDugmesi::oku() {
  // The button is passed as an argument because a coroutine keeps its arguments across the wait,
  // and the weak pointer shows afterwards whether the button still exists.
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
    // A step of the flash changes the button's opacity only, some 8 times a
    // second: the blink runs for as long as the printer is missing.
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
      // Steps that come within 125 ms of the last drawn one are skipped, except the value 0, which
      // must pass so that a finished blink leaves the button fully opaque.
      if (adimSaati_.isValid() && adimSaati_.elapsed() < 125 && v.toDouble() > 0) return;
      adimSaati_.start();
      // The opacity runs from 1 down to 0.25 and back; a value of 0.5 gives 0.625.
      saydamlik_->setOpacity((basari_ || sorunlu()) ? 1.0 - 0.75 * v.toDouble() : 1.0);
    });
  }
  return anim_;
}

void YaziciDugmesi::sonuc() {
  const auto &s = fis::FisOlaylari::ortak().sonuc();
  if (!s) return;
  if (s->tamam) {
    hata_.reset();
    basari_ = true;
    auto *a = animasyon();
    a->stop();
    // A second good print may arrive during the flash, and without this the end handler would be
    // connected twice.
    disconnect(a, &QVariantAnimation::finished, this, nullptr);
    a->setLoopCount(3);
    connect(a, &QVariantAnimation::finished, this, [this] {
      disconnect(anim_, &QVariantAnimation::finished, this, nullptr);
      // The flag must fall before the red state is updated, which does nothing while it is set. If
      // the printer is still not ready, the red blink starts here.
      basari_ = false;
      kirmiziGuncelle();
      ciz();
    });
    a->start();
    ciz();
    return;
  }
  hata_ = s->hata.value_or(QStringLiteral("Yazılamadı"));
  // A failure ends a green flash that is still running.
  if (basari_ && anim_) {
    // The end handler is removed along with the flash, so it cannot run later at the end of
    // another animation.
    disconnect(anim_, &QVariantAnimation::finished, this, nullptr);
    anim_->stop();
    basari_ = false;
  }
  kirmiziGuncelle();
  ciz();
}

void YaziciDugmesi::kirmiziGuncelle() {
  if (basari_) return;
  if (sorunlu()) {
    auto *a = animasyon();
    // An endless blink that already runs is left alone; otherwise each 30 second check would throw
    // it back to its start.
    if (a->state() != QAbstractAnimation::Running || a->loopCount() != -1) {
      a->stop();
      a->setLoopCount(-1);
      a->start();
    }
  } else if (anim_) {
    anim_->stop();
  }
  ciz();
}

void YaziciDugmesi::ciz() {
  const bool sorun = sorunlu();
  // Taking the running value keeps a redraw in the middle of a blink from jumping to full opacity.
  const double deger =
      (anim_ && anim_->state() == QAbstractAnimation::Running) ? anim_->currentValue().toDouble() : 0.0;
  saydamlik_->setOpacity((basari_ || sorun) ? 1.0 - 0.75 * deger : 1.0);
  // Green wins over red while the flash runs. The radius 22 is half of the fixed 44, which makes
  // the small button round.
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
    // The user may have picked another printer, so the status is read at once instead of at the
    // next check.
    if (ben) ben->oku();
  }(QPointer<YaziciDugmesi>(this));
}
