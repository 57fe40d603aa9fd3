// The vehicle requests of a linked firm's panel: renting a vehicle of a firm
// that rents out vehicles for a chosen period, and the requests between the
// two businesses in both directions (approve or refuse an incoming one,
// withdraw an own one while it waits). Approved requests are not listed.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class QVBoxLayout;

class AracTalepleri : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  // `kiralik`: the linked firm rents out vehicles.
  AracTalepleri(QString isletmeKodu, QString firmaKodu, bool kiralik, QWidget *ust = nullptr);

  // Tomorrow at the hour of `simdi` (minutes and seconds dropped).
  static QDateTime ilkAlis(const QDateTime &simdi);
  // UTC in ISO 8601 with milliseconds and "Z" ("2025-03-14T09:00:00.000Z").
  static QString utcYazi(const QDateTime &an);

  QCoro::Task<> talepleriYukle();
  QCoro::Task<> araclariYukle();
  void alisAyarla(const QDateTime &an);
  void donusAyarla(const QDateTime &an);
  QCoro::Task<> iste(Json arac);
  // "Onayla" (true), "Reddet" (false).
  QCoro::Task<> karar(Json tid, bool onay);
  QCoro::Task<> geriAl(Json tid);

  const QDateTime &alis() const { return bas_; }
  const QDateTime &donus() const { return bit_; }
  const std::optional<Json> &araclar() const { return araclar_; }
  const Json &talepler() const { return talepler_; }

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  QCoro::Task<> sonrakiYukle();
  void ciz();
  QWidget *aracSatiri(const Json &arac);
  QWidget *talepSatiri(const Json &talep);
  QString firma_;
  bool kiralik_ = false;
  QDateTime bas_, bit_;
  std::optional<Json> araclar_;
  Json talepler_ = Json::array();
  int aracSirasi_ = 0;  // the newest vehicle read; older answers are dropped
  QVBoxLayout *govde_ = nullptr;
};
