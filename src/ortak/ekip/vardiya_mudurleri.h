// The cards of the managers who work on a shared shop device: the managers
// on shift at this device, entered with the daily code from the employee app
// on the manager's phone and ended here ("Vardiyadaki müdürler (bu cihaz)"),
// and the signed-in person's own daily code: a manager's code, the owner's
// code, or in list mode the owner's codes of every business.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "veri/mudur_kayitlari.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vardiya_mudurleri {

// An epoch-millisecond time in local time: "7 Mar 09:05".
QString saat(qint64 ms);
// Whether a typed code holds exactly six digits once everything else is
// removed ("123 456" does).
bool kodGecerli(const QString &yazilan);

}  // namespace vardiya_mudurleri

class VardiyaMudurleri : public QWidget {
  Q_OBJECT
 public:
  explicit VardiyaMudurleri(QString f, QWidget *ust = nullptr);

  const std::optional<mudur_kayitlari::CihazMudurleri> &yanit() const { return yanit_; }
  QString hataYazisi() const { return hataYazisi_; }
  bool calisiyor() const { return calisiyor_; }
  QLineEdit *kodAlani() const { return kodAlani_; }

 private:
  friend class TstVardiyaMudurleri;
  // One call at a time: `is` is the device's call under way, its answer kept.
  QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> cagir(
      QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> is);
  QCoro::Task<> gir();
  QCoro::Task<> bitir(Json id);
  void ciz();
  void dugmeDurumu();

  QString f_;
  std::optional<mudur_kayitlari::CihazMudurleri> yanit_;
  QString hataYazisi_;
  bool calisiyor_ = false;
  QLineEdit *kodAlani_ = nullptr;
  QPointer<QPushButton> girDugmesi_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

class GunlukKodum : public QWidget {
  Q_OBJECT
 public:
  GunlukKodum(QString f, bool liste, QWidget *ust = nullptr);

  const std::optional<mudur_kayitlari::GunKodu> &kodYaniti() const { return kodYaniti_; }
  bool patron() const { return patron_; }
  const std::optional<QList<mudur_kayitlari::IsletmeKodu>> &kodlar() const { return kodlar_; }

 private:
  QCoro::Task<> al();
  QCoro::Task<> listeyiAl();
  void ciz();

  QString f_;
  bool liste_ = false;
  std::optional<mudur_kayitlari::GunKodu> kodYaniti_;
  bool patron_ = false;
  std::optional<QList<mudur_kayitlari::IsletmeKodu>> kodlar_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};
