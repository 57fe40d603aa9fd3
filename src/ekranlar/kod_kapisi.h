// The manager code gate: an overlay above the whole panel that stays closed,
// on devices the backend puts under the gate, until a manager on shift types
// the day's code (verified by the backend only) or the headquarters opens
// the device remotely. An opening holds for the rest of the Turkey day.
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "veri/kod_kapisi_acilisi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The gate state (the opening, the day key, ending a shift) is in
// veri/kod_kapisi_acilisi.h.
namespace kod_kapisi {

// Tests: the day-change check interval (60 s) and the codeless wait (5 s)
// for gates made after the call.
void araliklariAyarla(int denetimMs, int beklemeMs);

}  // namespace kod_kapisi

class KodKapisi : public QWidget {
  Q_OBJECT
 public:
  explicit KodKapisi(QString f, QWidget *ust = nullptr);
  ~KodKapisi() override;

  bool yuklu() const { return yuklu_; }
  std::optional<QString> istemRolu() const { return istemRolu_; }
  bool gosteriliyor() const { return yuklu_ && istemRolu_.has_value(); }
  QString hata() const { return hata_; }
  std::optional<QString> kodsuzDurum() const {
    return kodsuz_ ? std::optional<QString>(kodsuz_->durum) : std::nullopt;
  }
  // Whether the codeless request's status is still being asked for.
  bool kodsuzBekleniyor() const { return bekliyor_; }

 private:
  struct Kodsuz {
    QString durum;
    qint64 id = 0;
  };
  QCoro::Task<> sor();
  QCoro::Task<> kodGonder();
  QCoro::Task<> kodsuzIste();
  QCoro::Task<> bekle();
  void ac(const kod_kapisi::KodKapisiAcilisi &a);
  void isletmeyeGec(const QString &kod);
  bool acilabilir() const;
  void ciz();

  QString f_;
  bool yuklu_ = false;
  bool basariliCevap_ = false;
  std::optional<QString> istemRolu_;
  bool mesgul_ = false;
  QString hata_;
  std::optional<Kodsuz> kodsuz_;
  bool bekliyor_ = false;
  int beklemeMs_ = 5000;
  QTimer *zamanlayici_ = nullptr;

  QWidget *kart_ = nullptr;
  QLabel *baslik_ = nullptr;
  QLabel *not_ = nullptr;
  QLineEdit *alan_ = nullptr;
  QPushButton *acDugmesi_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *kodsuzDugmesi_ = nullptr;
  QLabel *kodsuzNotu_ = nullptr;
};
