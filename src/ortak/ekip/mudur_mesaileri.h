// Two cards that work with the manager code gate: the managers on shift at
// the business now ("Mesai sorumluları"), and the codeless access requests
// that devices sent ("Telefonuma ulaşamıyorum").
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "veri/mudur_kayitlari.h"

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

class AcikVardiyalar : public QWidget {
  Q_OBJECT
 public:
  explicit AcikVardiyalar(QString f, QWidget *ust = nullptr);
  // Tests: the reload interval (60 s) of cards made after the call.
  static void aralikAyarla(int ms);

  const std::vector<mudur_kayitlari::AcikVardiya> &vardiyalar() const { return vardiyalar_; }
  bool acik() const { return acik_; }
  void acikAyarla(bool a);
  QString hata() const { return hata_; }
  // This device counts as an extra manager on shift.
  bool ekCihaz() const;
  int sayi() const;
  QCoro::Task<> yukle();

 private:
  QCoro::Task<> bitir(std::optional<qint64> id, bool buCihaz);
  void ciz();

  QString f_;
  std::vector<mudur_kayitlari::AcikVardiya> vardiyalar_;
  QString hata_;
  bool acik_ = false;
  std::optional<qint64> bitirilen_;
  bool buCihazBitiriliyor_ = false;
  QTimer *zamanlayici_ = nullptr;
  QPushButton *baslik_ = nullptr;
  QWidget *kutu_ = nullptr;
  QVBoxLayout *kutuYerlesimi_ = nullptr;
};

class KodsuzErisimTalepleri : public QWidget {
  Q_OBJECT
 public:
  explicit KodsuzErisimTalepleri(QWidget *ust = nullptr);
  static void aralikAyarla(int ms);  // 15 s

  const std::vector<mudur_kayitlari::KodsuzTalep> &talepler() const { return talepler_; }
  QString hata() const { return hata_; }
  QCoro::Task<> oku();
  QCoro::Task<> karar(qint64 id, bool ac);

 private:
  void ciz();

  std::vector<mudur_kayitlari::KodsuzTalep> talepler_;
  QString hata_;
  QTimer *zamanlayici_ = nullptr;
  QWidget *kutu_ = nullptr;
  QVBoxLayout *kutuYerlesimi_ = nullptr;
};
