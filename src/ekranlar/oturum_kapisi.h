// The sign-in gate: what a signed-in user sees first. It runs the account
// check, loads the device rights and shows the progress indicator, the usage
// choice of a new device, the waiting or not-set-up device, an information
// screen, a connection failure, or the main panel for the chosen business.
//
// The first-start choice `EkranSecimi` (sign-in gate): tiles are check boxes
// painted as tiles; a full kind is disabled; the codes go in tap order.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "veri/oturum_durumu.h"

class QVBoxLayout;

class OturumKapisi : public QWidget {
  Q_OBJECT
 public:
  explicit OturumKapisi(QWidget *ust = nullptr);

  // The re-check: clears the held result and checks again.
  QCoro::Task<> _denetle();

  // What is shown now (tests): "ilerleme", "yukleniyor", "ekranSecimi",
  // "cihazBekliyor", "ayarlanmadi", "bilgi", "baglantiHatasi", "panel".
  QString gorunum() const { return gorunum_; }
  QWidget *icerik() const { return icerik_; }

 private:
  void ciz();
  void goster(const QString &ad, QWidget *w);

  std::optional<OturumDurumu> sonuc_;
  // A check that failed without an answer from the backend (or with a
  // server failure): shown as such, with a retry.
  std::optional<QString> denetimHatasi_;
  // The usage choice found nothing to offer in this gate's life: a waiting
  // device then goes to the waiting screen instead of asking again, which
  // would check again at once, without end.
  bool seceneksiz_ = false;
  quint64 denetimNo_ = 0;
  QString gorunum_;
  QString cizilenAnahtar_;
  QPointer<QWidget> icerik_;
  QVBoxLayout *yerlesim_ = nullptr;
};

// The gate's own screens.
namespace oturum_kapisi {
namespace detail {

// A device waiting for approval by the main device.
class CihazBekliyor : public QWidget {
  Q_OBJECT
 public:
  CihazBekliyor(std::optional<QString> anaAd, std::function<void()> yenidenDenetle, QWidget *ust = nullptr);
  QCoro::Task<> _talep();

 private:
  std::function<void()> yenidenDenetle_;
};

// An approved device that the main device has not set up yet.
class Ayarlanmadi : public QWidget {
  Q_OBJECT
 public:
  Ayarlanmadi(std::function<void()> yenidenDenetle, QWidget *ust = nullptr);
};

// A message and a sign-out button.
class Bilgi : public QWidget {
  Q_OBJECT
 public:
  explicit Bilgi(const QString &mesaj, QWidget *ust = nullptr);
};

// The account check could not be completed: the reason, a retry and sign-out.
class BaglantiHatasi : public QWidget {
  Q_OBJECT
 public:
  BaglantiHatasi(const QString &mesaj, std::function<void()> yenidenDenetle, QWidget *ust = nullptr);
};

}  // namespace detail
}  // namespace oturum_kapisi

// The usage choice of a device waiting for approval.
class EkranSecimi : public QWidget {
  Q_OBJECT
 public:
  EkranSecimi(std::function<void()> yenidenDenetle, QWidget *ust = nullptr);
  // The chosen codes, in the order they were tapped (tests).
  QStringList secilenler() const;

 Q_SIGNALS:
  // The backend offers no usage: the gate goes on to the waiting screen.
  void seceneklerYok();

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> _gonder();
  void guncelle();

  std::function<void()> yenidenDenetle_;
  bool gonderiliyor_ = false;
  QList<QPair<QString, QWidget *>> secenekler_;
  QStringList secilen_;
  QWidget *liste_ = nullptr;
  class QProgressBar *bekleme_ = nullptr;
  class QPushButton *gonder_ = nullptr;
  class QLabel *hata_ = nullptr;
};
