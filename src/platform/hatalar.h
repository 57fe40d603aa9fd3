// Failures of the backend client, raised as exceptions by its coroutines.
//
//   ArkaUcHatasi            every failure that the backend answered
//     VeritabaniHatasi      /rest/v1 (procedures and tables): PostgREST's body
//     KimlikHatasi          /auth/v1
//     DepoHatasi            /storage/v1
//     FonksiyonHatasi       /functions/v1 with a non-2xx status
//   AgHatasi                no answer at all: no connection, time-out, TLS
//
// A gateway answer whose body is not JSON keeps its HTTP status as the code
// ("502", "524"), so that callers such as the offline queue can read it.
#pragma once
#include <QString>
#include <exception>
#include <string>

#include "platform/json.h"

class ArkaUcHatasi : public std::exception {
 public:
  ArkaUcHatasi(int durum, QString kod, QString mesaj)
      : durum(durum), kod(std::move(kod)), mesaj(std::move(mesaj)), metin_(this->mesaj.toStdString()) {}
  const char *what() const noexcept override { return metin_.c_str(); }

  int durum = 0;  // HTTP status
  QString kod;    // the backend's code ("P0001", "invalid_credentials", "NoSuchKey", "502")
  QString mesaj;  // the backend's message

 private:
  std::string metin_;
};

class VeritabaniHatasi : public ArkaUcHatasi {
 public:
  VeritabaniHatasi(int durum, QString kod, QString mesaj, Json ayrinti = nullptr, Json ipucu = nullptr)
      : ArkaUcHatasi(durum, std::move(kod), std::move(mesaj)),
        ayrinti(std::move(ayrinti)),
        ipucu(std::move(ipucu)) {}
  Json ayrinti;  // "details"
  Json ipucu;    // "hint"
};

class KimlikHatasi : public ArkaUcHatasi {
 public:
  using ArkaUcHatasi::ArkaUcHatasi;
};

class DepoHatasi : public ArkaUcHatasi {
 public:
  DepoHatasi(int durum, QString kod, QString mesaj, QString hataAdi = {})
      : ArkaUcHatasi(durum, std::move(kod), std::move(mesaj)), hataAdi(std::move(hataAdi)) {}
  QString hataAdi;  // storage's "error" ("not_found", "Duplicate")
};

class FonksiyonHatasi : public ArkaUcHatasi {
 public:
  FonksiyonHatasi(int durum, Json ayrinti, bool aktarimHatasi = false)
      : ArkaUcHatasi(durum, QString::number(durum),
                     QStringLiteral("Edge Function returned a non-2xx status code")),
        ayrinti(std::move(ayrinti)),
        aktarimHatasi(aktarimHatasi) {}
  Json ayrinti;                // the decoded body: JSON, or a JSON string of the text
  bool aktarimHatasi = false;  // "x-relay-error: true"
};

class AgHatasi : public std::exception {
 public:
  enum class Tur { Baglanti, ZamanAsimi, Tls, Diger };
  AgHatasi(Tur tur, QString metin) : tur(tur), metin(std::move(metin)), metin_(this->metin.toStdString()) {}
  const char *what() const noexcept override { return metin_.c_str(); }
  Tur tur;
  QString metin;

 private:
  std::string metin_;
};
