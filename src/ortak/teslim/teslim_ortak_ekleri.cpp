/*
 * Builds the pill chip and runs the periodic reload of list screens. A chip gets its look once
 * from `secili`, so a caller changes it by making a new one. The reload keeps one timer per
 * TeslimYenileme, and its interval comes from a single process-wide value.
 */
#include "ortak/teslim/teslim_ortak_ekleri.h"

#include <QPushButton>
#include <QTimer>

#include "tema/kurye_renkleri.h"
#include "tema/tema.h"

namespace {
// Returned by reference, so aralikAyarla writes the same value that araliklaYenile reads when it
// starts a timer.
std::chrono::milliseconds &yenilemeAraligi() {
  static std::chrono::milliseconds a = std::chrono::seconds(60);
  return a;
}
}  // namespace

namespace teslim_ortak {

QPushButton *cipDugme(const QString &metin, std::function<void()> dokun, bool secili,
                      std::optional<QColor> renk, QWidget *ust) {
  using kurye_renkleri::R;
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("cip"));
  b->setCursor(Qt::PointingHandCursor);
  b->setProperty("secili", secili);
  const QString olcu = QStringLiteral("border-radius:13px;padding:5px 12px;font-size:13px;font-weight:500;");
  if (secili) {
    const QColor dolgu = renk.value_or(tema::marka());
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;%3}")
                         .arg(dolgu.name(QColor::HexRgb), kurye_renkleri::css(R::harfYazi), olcu));
  } else {
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;%4}")
                         .arg(kurye_renkleri::css(R::cipZemin), kurye_renkleri::css(R::cipYazi),
                              kurye_renkleri::css(R::cipKenar), olcu));
  }
  QObject::connect(b, &QPushButton::clicked, b, [dokun = std::move(dokun)] {
    if (dokun) dokun();
  });
  return b;
}

}  // namespace teslim_ortak

TeslimYenileme::~TeslimYenileme() { durdur(); }

// Stopping first makes a second call replace the reload instead of doubling it. `ekran` is both
// parent and context, so no tick reaches a destroyed screen.
void TeslimYenileme::araliklaYenile(QObject *ekran, std::function<void()> yenile) {
  durdur();
  auto *t = new QTimer(ekran);
  t->setInterval(yenilemeAraligi());
  QObject::connect(t, &QTimer::timeout, ekran, [yenile = std::move(yenile)] {
    if (yenile) yenile();
  });
  t->start();
  saat_ = t;
}

void TeslimYenileme::durdur() {
  // Null when the screen has already deleted its timer.
  if (saat_) {
    saat_->stop();
    saat_->deleteLater();
  }
  saat_ = nullptr;
}

void TeslimYenileme::aralikAyarla(std::chrono::milliseconds aralik) { yenilemeAraligi() = aralik; }
