/*
 * Turns loosely typed JSON values into text, with separate rules for screen texts, names, counts
 * and numbers that must keep their received form. The conversions look at the stored JSON type, so
 * 2 and 2.0 can be told apart where that matters; reals then go through shared helpers for
 * non-finite, whole and fractional values. yaziDegeri is the base that several functions narrow,
 * while sayiMetni has its own rules for ".0" and the sign of zero. Nothing is kept between calls.
 */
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
  // The largest double has 309 digits, so sign and digits fit; to_chars writes no terminating
  // zero, hence the length taken from r.ptr.
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed, 0);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

// Shortest round-trip form in plain decimal notation (never an exponent).
QString enKisa(double d) {
  // Tiny numbers are the long case here: 5e-324 takes 326 characters in plain notation.
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

bool tamMi(double d) { return std::isfinite(d) && std::trunc(d) == d; }

}  // namespace

QString gercekMetni(double d) {
  // Tested first, because infinities and NaN fail tamMi and would reach enKisa, which writes them
  // as "inf" and "nan".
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
  // Stopped before the conversion, since yaziDegeri answers "NaN" or "Infinity" as ordinary text.
  if (deger.is_number_float() && !std::isfinite(deger.get<double>())) return {};
  return yaziDegeri(deger).value_or(QString());
}

std::optional<QString> adetMetni(const Json &deger) {
  // The value must pass two readings: as a real without a fractional part, then as an int. For 1.5
  // trunc gives 1, which differs, so the answer is nothing; a NaN would fail the same comparison.
  const std::optional<double> d = json::gercekMi(deger, json::Metinden::Evet);
  if (!d || std::trunc(*d) != *d) return std::nullopt;
  const std::optional<int> n = json::kisaTamSayiMi(deger, json::Metinden::Evet);
  if (!n) return std::nullopt;
  return QString::number(*n);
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
        // The real 12.0 gives "12.0" while the integer 12 gives "12", so the received kind stays
        // visible.
        return tamKisim(d) + QStringLiteral(".0");
      }
      return enKisa(d);
    }
    default:
      return std::nullopt;
  }
}

std::optional<QString> sayiMetni(const Json &deger, Ustel ustel) {
  if (ustel == Ustel::Hayir || !deger.is_number_float()) return sayiMetni(deger);
  const double d = deger.get<double>();
  if (!std::isfinite(d)) return sayiMetni(deger);
  if (d == 0) return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
  // The shortest digits that read back as the number, and their exponent.
  char tampon[64];
  // -125.0 is written as "-1.25e+02": the sign is set aside, rakam becomes "125" and us becomes 2.
  // No zeros are then missing, and the result is "-125.0".
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::scientific);
  const QString s = QString::fromLatin1(tampon, r.ptr - tampon);
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  const bool eksi = s.startsWith(QLatin1Char('-'));
  QString rakam = s.mid(eksi ? 1 : 0, e - (eksi ? 1 : 0));
  rakam.remove(QLatin1Char('.'));
  const int us = s.mid(e + 1).toInt();
  const double m = std::fabs(d);
  QString sonuc;
  if (m >= 1e21 || m < 1e-6) {
    sonuc = rakam.left(1);
    if (rakam.size() > 1) sonuc += QLatin1Char('.') + rakam.mid(1);
    sonuc += QLatin1Char('e') + QString(us < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
             QString::number(std::abs(us));
  } else if (us >= rakam.size() - 1) {
    sonuc = rakam + QString(us - rakam.size() + 1, QLatin1Char('0')) + QStringLiteral(".0");
  } else if (us >= 0) {
    // 12.5 has the digits "125" and exponent 1, so the point goes after two digits.
    sonuc = rakam.left(us + 1) + QLatin1Char('.') + rakam.mid(us + 1);
  } else {
    // 0.0015 has the digits "15" and exponent -3, so two zeros stand between the point and them.
    sonuc = QStringLiteral("0.") + QString(-us - 1, QLatin1Char('0')) + rakam;
  }
  return eksi ? QLatin1Char('-') + sonuc : sonuc;
}

}  // namespace deger
