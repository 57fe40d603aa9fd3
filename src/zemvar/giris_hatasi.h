// The failure of a sign-in step: a short upper-case code and the text that the
// screens show unchanged.
#pragma once
#include <QString>
#include <exception>
#include <string>

class GirisHatasi : public std::exception {
 public:
  GirisHatasi(QString kod, QString mesaj)
      : kod(std::move(kod)), mesaj(std::move(mesaj)), metin_(this->mesaj.toStdString()) {}
  const char *what() const noexcept override { return metin_.c_str(); }
  QString kod;
  QString mesaj;

 private:
  std::string metin_;
};
