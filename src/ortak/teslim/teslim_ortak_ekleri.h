// Shared pieces of the delivery screens: the pill-shaped toggle chip and the
// 60 s refresh of list screens.
#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class QObject;
class QPushButton;
class QWidget;

namespace teslim_ortak {

// Selected: filled with `renk` (the theme's brand colour when none) with a
// light label; otherwise plain with a light border. A tap runs `dokun`; the
// chip does not change itself (the caller draws it again).
QPushButton *cipDugme(const QString &metin, std::function<void()> dokun, bool secili,
                      std::optional<QColor> renk = std::nullopt, QWidget *ust = nullptr);

}  // namespace teslim_ortak

// A screen's periodic reload: every tick (60 s) runs the reload without
// waiting for it. The timer belongs to the screen and stops with it; a
// screen that owns more resources releases them first and then drops this.
class TeslimYenileme {
 public:
  TeslimYenileme() = default;
  ~TeslimYenileme();
  TeslimYenileme(const TeslimYenileme &) = delete;
  TeslimYenileme &operator=(const TeslimYenileme &) = delete;

  void araliklaYenile(QObject *ekran, std::function<void()> yenile);
  void durdur();
  QTimer *zamanlayici() const { return saat_; }

  // Tests: the interval of timers started from now on.
  static void aralikAyarla(std::chrono::milliseconds aralik);

 private:
  QPointer<QTimer> saat_;
};
