/*
 * Reads typed values out of parsed backend JSON: a lookup that finds nothing gives a shared empty
 * value, and a number that does not fit gives nullopt. Text goes through metindenTam or
 * metindenGercek, a real on its way to a whole number passes the 64-bit check in tamKisim, and
 * msMi adds the limit of a date on top.
 */
#include "platform/json.h"

#include <cmath>
#include <limits>

namespace json {

namespace {

// 2^63: exactly representable, the first real beyond the 64-bit range.
constexpr double kSinir = 9223372036854775808.0;

// One static null that uye returns by reference for a missing member, so lookups can be nested: a
// member of a missing map is again this null.
const Json &bos() {
  static const Json d;
  return d;
}

// The greatest distance from the epoch that a date can show: 10^8 days.
constexpr qint64 kEnUzakMs = 8'640'000'000'000'000;

// The instant when a date can show it.
std::optional<qint64> gosterilebilirAn(std::optional<qint64> t) {
  if (!t || *t > kEnUzakMs || *t < -kEnUzakMs) return std::nullopt;
  return t;
}

// A real written in plain decimal or exponent form, blanks around it allowed;
// no hexadecimal, no "NaN"/"inf", no trailing garbage; nothing when it is not
// finite.
std::optional<double> metindenGercek(const QString &t) {
  if (t.isEmpty()) return std::nullopt;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E'))
      return std::nullopt;
  }
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

// A whole number, or a real read as above and truncated.
std::optional<qint64> metindenTam(const std::string &s) {
  const QString t = QString::fromStdString(s).trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  // Tried before the real so that a long whole number keeps all its digits; a double is exact only
  // up to 2^53.
  const qlonglong v = t.toLongLong(&ok, 10);
  if (ok) return v;
  const auto d = metindenGercek(t);
  if (!d) return std::nullopt;
  return tamKisim(*d);
}

}  // namespace

const Json &uye(const Json &m, std::string_view ad) {
  if (!m.is_object()) return bos();
  const auto it = m.find(ad);
  return it == m.end() ? bos() : *it;
}

const Json &liste(const Json &j) {
  static const Json bosListe = Json::array();
  // The result refers to `j` itself or to the static list, so the caller must keep `j` alive while
  // using it; harita works the same way.
  return j.is_array() ? j : bosListe;
}

const Json &harita(const Json &j) {
  static const Json bosHarita = Json::object();
  return j.is_object() ? j : bosHarita;
}

std::optional<double> gercekMi(const Json &j, Metinden metinden) {
  if (j.is_string()) {
    if (metinden == Metinden::Hayir) return std::nullopt;
    return metindenGercek(QString::fromStdString(j.get_ref<const std::string &>()).trimmed());
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<qint64> tamKisim(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  const double t = std::trunc(d);
  // The bounds are uneven: -2^63 fits a qint64, 2^63 does not. The cast below is undefined for a
  // real outside them.
  if (t >= kSinir || t < -kSinir) return std::nullopt;
  return static_cast<qint64>(t);
}

std::optional<qint64> enYakinTam(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  return tamKisim(std::round(d));  // std::round: halves away from zero
}

std::optional<qint64> msMi(const Json &j) {
  if (!j.is_number()) return std::nullopt;
  return gosterilebilirAn(tamSayiMi(j));
}

std::optional<qint64> msMi(double ms) { return gosterilebilirAn(tamKisim(ms)); }

std::optional<qint64> tamSayiMi(const Json &j, Metinden metinden) {
  switch (j.type()) {
    case Json::value_t::number_integer:
      return j.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      // The parser reports integers without a minus sign as unsigned, so a plain 5 comes this way
      // too; only values above 2^63 - 1 are refused.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return std::nullopt;
      return static_cast<qint64>(u);
    }
    case Json::value_t::number_float:
      return tamKisim(j.get<double>());
    case Json::value_t::string:
      if (metinden == Metinden::Evet) return metindenTam(j.get_ref<const std::string &>());
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<int> kisaTamSayiMi(const Json &j, Metinden metinden) {
  const auto t = tamSayiMi(j, metinden);
  if (!t || *t > std::numeric_limits<int>::max() || *t < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(*t);
}

qint64 kirpikTamSayi(const Json &j) {
  constexpr qint64 enBuyuk = std::numeric_limits<qint64>::max();
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(enBuyuk) ? enBuyuk : static_cast<qint64>(u);
  }
  // is_number_integer is true for unsigned values as well, which is why those are handled first:
  // 2^64 - 1 read as signed would come out as -1.
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (!j.is_number_float()) return 0;
  const double d = j.get<double>();
  if (std::isnan(d)) return 0;
  if (auto t = tamKisim(d)) return *t;
  // Only infinities and reals beyond 64 bits get here, and the sign picks the end: 1e300 gives the
  // greatest value, -1e300 the least.
  return d > 0 ? enBuyuk : std::numeric_limits<qint64>::min();
}

}  // namespace json
