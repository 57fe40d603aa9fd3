// The register's wrapper: holds the register's screen in its own place, or,
// while the application's menu is hidden, in a layer over the whole
// application window. The screen is moved, never rebuilt, so the cart, the
// pad text, the scale and the timers stay as they are. In full screen the
// content keeps 28 px free at the top. While a wrapper lives, F11 switches
// full screen and Esc leaves it.
#pragma once
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class KasaKaplama : public QWidget {
  Q_OBJECT
 public:
  explicit KasaKaplama(QWidget *icerik, QWidget *ust = nullptr);
  ~KasaKaplama() override;

  QWidget *icerik() const { return icerik_; }
  // The layer over the window while the menu is hidden; nothing otherwise.
  QWidget *katman() const { return katman_; }

  static constexpr int ustBosluk = 28;

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;
  void showEvent(QShowEvent *olay) override;
  void hideEvent(QHideEvent *olay) override;

 private:
  void yerlestir();
  bool tus(QKeyEvent *olay);
  bool ustteMi() const;

  QWidget *icerik_ = nullptr;
  QWidget *kap_ = nullptr;  // the content on the registers' background, with the inset
  QVBoxLayout *kapDuzeni_ = nullptr;
  QVBoxLayout *yer_ = nullptr;
  QPointer<QWidget> katman_;
  QPointer<QWidget> pencere_;
};
