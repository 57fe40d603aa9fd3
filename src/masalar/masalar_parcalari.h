// The pieces of the tables page: the plan view that paints the plan and
// takes the pointer, the wheel and the keys; the area size fields; the table
// and object settings; the one-line text prompt.
//
// The plan view `PlanGorunumu` (its own widget, so the pulse repaints only the
// plan), the size fields `AlanBoyutu`, `MasaAyarlari`, `NesneAyarlari`, the
// prompt `yaziSor` and `SekmeGecisi` (the active area tab's colours change over
// 200 ms, also across a rebuild of the tabs). The table panel, shelf panel,
// calls, QR codes and closed bills come with the table service; their places
// stay empty.
#pragma once
#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

class MasalarSayfasi;
class QLabel;
class QLineEdit;
class QComboBox;
class QSlider;
class QPushButton;
class QVBoxLayout;
class QLayout;
class QVariantAnimation;
class TstMasalar;

namespace masalar {

// The painted plan with the tool bar, the zoom box, the status bar and the
// empty hint over it.
class PlanGorunumu : public QWidget {
  Q_OBJECT
 public:
  explicit PlanGorunumu(MasalarSayfasi *sayfa, QWidget *ust = nullptr);
  void araclarVer(QWidget *araclar);
  void ustleriKur();
  // A step of the late tables' pulse: only their badges are drawn again.
  void nabizAdimi();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void wheelEvent(QWheelEvent *) override;
  void keyPressEvent(QKeyEvent *) override;
  void leaveEvent(QEvent *) override;

 private:
  friend class ::TstMasalar;
  void yerlestir();
  MasalarSayfasi *sayfa_;
  QPointer<QWidget> araclar_;
  QWidget *yakinlik_ = nullptr;
  QLabel *yuzde_ = nullptr;
  QWidget *durum_ = nullptr;
  QLabel *durumMetni_ = nullptr;
  QLabel *bos_ = nullptr;
  QWidget *durumKutulari_ = nullptr;
  QList<QRect> rozetler_;  // the delay badges of the last frame
};

// "Boyut [w] × [d] m": commits on Enter and when a field loses the focus.
class AlanBoyutu : public QWidget {
  Q_OBJECT
 public:
  AlanBoyutu(double gen, double yuk, std::function<void(double, double)> degisti, QWidget *ust = nullptr);
  static QString yaz(double metre);
  void bitir();
  QLineEdit *genAlani() const { return g_; }
  QLineEdit *yukAlani() const { return y_; }

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  double gen_, yuk_;
  std::function<void(double, double)> degisti_;
  QLineEdit *g_ = nullptr;
  QLineEdit *y_ = nullptr;
};

using Yazici = std::function<QCoro::Task<bool>(QString, Json)>;

// A table's (or shelf's) name, group, seats, shape and area, and its deletion
// while it has no open bill.
class MasaAyarlari : public QWidget {
  Q_OBJECT
 public:
  MasaAyarlari(bool raf, Json masa, QStringList alanlar, Yazici yaz, std::function<void()> kapat,
               QWidget *ust = nullptr);
  void masaVer(const Json &masa);

 private:
  friend class ::TstMasalar;
  void ciz();
  QCoro::Task<> kaydet();
  QCoro::Task<> silSor();
  bool raf_;
  Json masa_;
  QStringList alanlar_;
  Yazici yaz_;
  std::function<void()> kapat_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *grup_ = nullptr;
  int kisi_ = 4;
  QString sekil_, alan_;
  QVBoxLayout *duzen_ = nullptr;
};

// An object's name, width, length and rotation, and its deletion.
class NesneAyarlari : public QWidget {
  Q_OBJECT
 public:
  NesneAyarlari(Json nesne, double alanGenisligiCm, Yazici yaz, std::function<void()> kapat,
                QWidget *ust = nullptr);

 private:
  friend class ::TstMasalar;
  void ciz();
  QString adi() const;
  QCoro::Task<> kaydet();
  QCoro::Task<> silSor();
  Json nesne_;
  double alanCm_;
  Yazici yaz_;
  std::function<void()> kapat_;
  QLineEdit *ad_ = nullptr;
  double gen_ = 6, yuk_ = 6;
  int aci_ = 0;
  QLabel *genEtiketi_ = nullptr, *yukEtiketi_ = nullptr;
  QPushButton *dondur_ = nullptr;
};

// The page's one-line prompt: the entered text, or nothing when cancelled.
QCoro::Task<std::optional<QString>> yaziSor(QWidget *baglam, QString baslik, QString ilk);

// The area tabs' change of colour: when the active area changes, the new
// active tab's key goes from the quiet colours to the brand's and the old
// one back, over 200 ms. The tabs may be made again meanwhile: each frame
// finds them anew in the tab row by their "alan".
class SekmeGecisi : public QObject {
 public:
  explicit SekmeGecisi(QObject *ust);
  // The tabs of `sekmeler` were made with `aktif` as the active area.
  void cizildi(QLayout *sekmeler, const QString &aktif);
  bool suruyor() const;

 private:
  void boya(double t);

  QVariantAnimation *animasyon_ = nullptr;
  QPointer<QLayout> sekmeler_;
  QString gosterilen_;
  bool ilk_ = true;
  QString eski_, yeni_;
};

}  // namespace masalar
