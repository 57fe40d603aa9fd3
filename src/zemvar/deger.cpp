#include "zemvar/deger.h"

#include <charconv>
#include <cmath>

namespace deger {

namespace {

std::optional<QString> sonsuzMu(double d) {
  if (std::isnan(d)) return QStringLiteral("NaN");
  if (std::isinf(d)) return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  return std::nullopt;
}

// A whole double's exact digits (up to 309 of them), no decimal point.
QString tamKisim(double d) {
  if (d == 0) return QStringLiteral("0");  // -0.0 included
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed, 0);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

// Shortest round-trip form in plain decimal notation (never an exponent).
QString enKisa(double d) {
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

bool tamMi(double d) { return std::isfinite(d) && std::trunc(d) == d; }

}  // namespace

QString gercekMetni(double d) {
  if (auto s = sonsuzMu(d)) return *s;
  if (tamMi(d)) return tamKisim(d);
  return enKisa(d);
}

std::optional<QString> yaziDegeri(const Json &deger) {
  switch (deger.type()) {
    case Json::value_t::string:
      return json::qs(deger.get_ref<const std::string &>());
    case Json::value_t::number_integer:
      return QString::number(deger.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return QString::number(deger.get<std::uint64_t>());
    case Json::value_t::number_float:
      return gercekMetni(deger.get<double>());
    default:
      return std::nullopt;
  }
}

QString yazi(const Json &deger) { return yaziDegeri(deger).value_or(QString()); }

QString yazi(const Json &harita, std::string_view ad) { return yazi(json::uye(harita, ad)); }

std::optional<QString> doluYazi(const Json &deger) {
  auto yazi = yaziDegeri(deger);
  if (!yazi) return std::nullopt;
  QString kirpik = yazi->trimmed();
  if (kirpik.isEmpty()) return std::nullopt;
  return kirpik;
}

QString metinHali(const Json &deger) {
  if (deger.is_null()) return {};
  if (auto y = yaziDegeri(deger)) return *y;
  return QString::fromUtf8(json::yaz(deger));
}

std::optional<QString> sayiMetni(const Json &deger) {
  switch (deger.type()) {
    case Json::value_t::number_integer:
      return QString::number(deger.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return QString::number(deger.get<std::uint64_t>());
    case Json::value_t::number_float: {
      const double d = deger.get<double>();
      if (auto s = sonsuzMu(d)) return *s;
      if (tamMi(d)) {
        // The sign of -0.0 is part of what was received.
        if (d == 0) return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
        return tamKisim(d) + QStringLiteral(".0");
      }
      return enKisa(d);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace deger
