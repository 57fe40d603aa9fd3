// This computer's device identity and the device procedures of the backend.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/json.h"

class CihazHatasi : public std::exception {
 public:
  explicit CihazHatasi(QString mesaj) : mesaj(std::move(mesaj)), metin_(this->mesaj.toStdString()) {}
  const char *what() const noexcept override { return metin_.c_str(); }
  QString mesaj;

 private:
  std::string metin_;
};

struct CihazListesi {
  bool buAna = false;
  Json cihazlar = Json::array();
  Json sinir;
};

class Cihaz {
 public:
  static QString kimlik();
  static QString ad();
  static QString tur() { return QStringLiteral("windows"); }

  static QCoro::Task<Json> giris();
  static QCoro::Task<CihazListesi> liste();
  static QCoro::Task<Json> ekranSecenekleri();  // a JSON array of maps
  static QCoro::Task<> ekranSec(QStringList kullanimlar);
  // The device operations of the main device on another device. Each answers
  // as the backend does (the device list where it answers with one).
  static QCoro::Task<Json> islem(QString hedef, QString islem);
  // "cihazlarim" as it came: a map, else CihazHatasi.
  static QCoro::Task<Json> listeCevabi();
  static QCoro::Task<Json> kullanimDegistir(QString hedef, QStringList kullanimlar);
  static QCoro::Task<Json> kasaNoAyarla(QString hedef, std::optional<int> kasaNo);
  static QCoro::Task<Json> ayarlandi(QString hedef);
  static QCoro::Task<Json> yetkiKaydet(QString hedef, QString ad, Json profiller, Json bolumler,
                                       bool saltOkunur);
  static QCoro::Task<Json> ozellikKaydet(QString hedef, Json ozellikler);
  static QCoro::Task<Json> yalnizOnayAyarla(QString hedef, bool acik);
  // The usage options of another device of the account.
  static QCoro::Task<Json> ekranSecenekleri(QString cihaz);
  static QCoro::Task<> anaOl(QString sifre);

  static QString hataMetni(std::exception_ptr hata);
  static QString hataMetni(const std::exception &hata);

  // The key of a user's device secret in the secret store.
  static QString sirAnahtari(const QString &kullanici, const QString &cihaz);

  // For tests: the machine identifier and computer name sources, and
  // forgetting the identity held in memory.
  static void makineKaynaklariAyarla(std::function<QString()> makineKimligi,
                                     std::function<QString()> bilgisayarAdi);
  static void sifirla();
};
