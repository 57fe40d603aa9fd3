/*
 * Converts loosely typed JSON values two ways: `sayi` gives a JSON number or null, `yazi` gives
 * display text. The only state is two patterns, static so that they are compiled once.
 */
#include "veri/teslim_degeri.h"

#include <QRegularExpression>
#include <cmath>

#include "zemvar/deger.h"

namespace teslim_degeri {

Json sayi(const Json &deger) {
  if (deger.is_number()) return deger;
  if (deger.is_boolean() || deger.is_array() || deger.is_object()) return nullptr;
  const QString metin = deger.is_string() ? json::qs(deger.get<std::string>()).trimmed() : QString();
  if (metin.isEmpty()) return nullptr;
  static const QRegularExpression tamDesen(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression ondalikDesen(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  // Whole numbers are tried first so that "12" stays an integer. One beyond 64 bits falls back to
  // a real: "9223372036854775808" gives about 9.22e18.
  if (tamDesen.match(metin).hasMatch()) {
    bool tamam = false;
    const qlonglong t = metin.toLongLong(&tamam);
    if (tamam) return static_cast<std::int64_t>(t);
    const double d = metin.toDouble(&tamam);
    return tamam && std::isfinite(d) ? Json(d) : Json(nullptr);
  }
  // Lets ".5" and "1e3" through but not "1,5" or "nan". "1e999" matches, yet overflows and ends as
  // null below.
  if (!ondalikDesen.match(metin).hasMatch()) return nullptr;
  bool tamam = false;
  const double d = metin.toDouble(&tamam);
  if (!tamam || !std::isfinite(d)) return nullptr;
  return d;
}

QString yazi(const Json &deger) {
  if (deger.is_string()) return json::qs(deger.get_ref<const std::string &>());
  if (deger.is_number_float() && !std::isfinite(deger.get<double>())) return {};
  return deger::sayiMetni(deger).value_or(QString());
}

QString yazi(const Json &harita, std::string_view ad) { return yazi(json::uye(harita, ad)); }

}  // namespace teslim_degeri
