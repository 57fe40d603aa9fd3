/*
 * Reads typed or stored amounts into doubles and writes doubles as Turkish text, leaving the
 * number rules to para.
 */
#include "ortak/isletme_ayar/isletme_ayar_odeme_ortak.h"

#include <limits>

#include "tema/para.h"

namespace isletme_ayar_odeme_ortak {

double tutarOku(const QString &metin) {
  return para::tutarOku(metin).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace isletme_ayar_odeme_ortak

#include <cmath>

namespace isletme_ayar_odeme_ortak {

double tutarOkuSifir(const QString &metin) {
  const double t = tutarOku(metin);
  if (!std::isfinite(t)) return 0;
  return para::yuvarla(t, 2);
}

QString trSayi(double sayi, int enAz) {
  if (!std::isfinite(sayi)) sayi = 0;
  const QString m = para::sayiTr(std::fabs(sayi), enAz, 2);
  return sayi < 0 ? QStringLiteral("-") + m : m;
}

namespace {

double _kurusDegeri(const Json &d) {
  if (d.is_number()) return json::gercek(d, 0);
  // Null becomes an empty text, and a bool, array or object its JSON dump; neither reads as a
  // number, so all of them give 0.
  QString m = d.is_string() ? json::metin(d) : (d.is_null() ? QString() : json::qs(d.dump()));
  // "12,5" gives 12.5, while "1.250,50" becomes "1.250.50", does not read and gives 0.
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double v = m.trimmed().toDouble(&tamam);
  return tamam && std::isfinite(v) ? v : 0;
}

}  // namespace

QString tlKurus(const Json &deger) { return para::tl2(_kurusDegeri(deger), para::EksiSifir::Yaz); }

}  // namespace isletme_ayar_odeme_ortak
