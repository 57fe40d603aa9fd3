// The sections of a linked firm's panel about the couriers working across the
// two firms and the requests between them: the courier records ("Kuryeler":
// incoming and, for an own profile, outgoing couriers with their sharing),
// the shift and courier requests (reloaded every minute, answered by the
// side they wait for) with the detail of one, and the rotating-shift
// approval of the linked firm's rotation.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "platform/json.h"

class QVBoxLayout;
class CanliSaati;

// "Kuryeler": the couriers of the link with since when they work there and
// their sharing, which "Geri çek"/"Bitir" ends at once.
class KuryeKayitlari : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  // `yalnizGelen`: an ordinary linked firm (its own couriers there are shown
  // by another section).
  KuryeKayitlari(QString isletmeKodu, QString firmaKodu, bool yalnizGelen, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  QCoro::Task<> bitir(Json paylasim);
  const Json &kayitlar() const { return kayitlar_; }

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  void ciz();
  QString firma_;
  bool yalnizGelen_ = true;
  Json kayitlar_ = Json::array();
  QVBoxLayout *govde_ = nullptr;
};

// "Mesai istekleri": the requests of the link that wait for somebody and
// concern the open business, with the switch "Otomatik kabul" while a
// courier of the business works at the firm.
class MesaiIstekleri : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  MesaiIstekleri(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  // The clock of the minute's reload (nullptr: Qt timers); for tests.
  static void saatAyarla(CanliSaati *saat);

  // It waits for the open business ("araci" when that is the organisation of
  // the request, else "firma").
  static bool bendeBekliyor(const Json &istek);
  // The open business raised it.
  static bool benIstedim(const Json &istek);
  // Listed: waits for somebody, and for the open business or raised by it.
  static bool listelenir(const Json &istek);

  QCoro::Task<> yukle();
  QCoro::Task<> yanitla(Json istek, bool onay);
  QCoro::Task<> otomatikAyarla(bool acik);
  void ac(const QString &id);

  bool otomatik() const { return otomatik_; }
  bool gidenKurye() const { return gidenKurye_; }
  const Json &istekler() const { return istekler_; }
  const std::optional<QString> &acikIstek() const { return acik_; }

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  void ciz();
  QString firma_;
  bool otomatik_ = false;
  bool gidenKurye_ = false;
  Json istekler_ = Json::array();
  std::optional<QString> acik_;
  teslim_firma::TekrarBekleme tekrar_;
  QVBoxLayout *govde_ = nullptr;
};

// The detail of one shift request (a light grey box).
namespace istek_ayrintisi {
QWidget *yap(const Json &istek, QWidget *ust = nullptr);
// Its lines as text, in order (the weekly hours one line per day).
QStringList satirlar(const Json &istek);
// A day "2025-03-04" as "04.03.2025"; another text unchanged; no text "".
QString gunMetni(const Json &deger);
// The seven days, Monday first: "Pazartesi: 09:00 – 18:00" or "…: izinli".
QStringList haftalik(const Json &program);
}  // namespace istek_ayrintisi

// "Dönüşümlü vardiya": the open business's approval of the linked firm's
// rotating shift. Its own red box; load failures are silent.
class DonusumluVardiyaOnayi : public QWidget {
  Q_OBJECT
 public:
  DonusumluVardiyaOnayi(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  // "mesai_donusum_onayi_yanitla" with `kabul`, or (none) the withdrawal.
  QCoro::Task<> islem(std::optional<bool> kabul);
  const std::optional<Json> &kayit() const { return kayit_; }
  const QString &hata() const { return hata_; }

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QString kod_, firma_;
  std::optional<Json> kayit_;
  QString hata_;
  QVBoxLayout *govde_ = nullptr;
};
