// Movement sentences: a courier event of the business's event log, an entry
// of the operation journal, a field name and a stored value told as short
// Turkish text. Pure functions over the raw maps as they come from the
// backend; they never fail on missing or wrongly typed data.
#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "platform/json.h"

namespace hareketler {

struct Degisim {
  QString alan;
  Json eski;
  Json yeni;
};

QString olayMetni(const Json &olay);
QString hareketCumlesi(const Json &kayit);
QString degisimYazi(const QString &alan, const Json &eski, const Json &yeni);
QString degerYazi(const QString &alan, const Json &deger);
QString alanAdi(const QString &alan);
// The moment in Turkey time (UTC+3, fixed) as "05.03 14:07"; nothing when the
// value is no time.
std::optional<QString> tarihYazi(const Json &deger);
std::vector<Degisim> degisenler(const Json &degisen);
bool ayrintiMi(const Json &deger);
bool bosListe(const Json &deger);

}  // namespace hareketler
