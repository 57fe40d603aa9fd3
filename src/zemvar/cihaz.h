// This computer's device identity and the device procedures of the backend.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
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
  static QCoro::Task<> islem(QString hedef, QString islem);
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
