// The one dynamic type for backend values. It keeps the order of keys as
// received and tells integers from decimals; QJsonObject must not carry
// backend data.
#pragma once
#include <nlohmann/json.hpp>
#include <QByteArray>
#include <QString>

using Json = nlohmann::ordered_json;

namespace json {

// Parses bytes; never throws. A malformed text gives a discarded value
// (Json::value_t::discarded), which callers test with is_discarded().
inline Json ayristir(const QByteArray &bytes) {
  return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

inline QByteArray yaz(const Json &j) {
  return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

inline QString qs(const std::string &s) { return QString::fromStdString(s); }
inline std::string ss(const QString &s) { return s.toStdString(); }

// Text of a string value, or the empty text for anything else.
inline QString metin(const Json &j) { return j.is_string() ? qs(j.get<std::string>()) : QString(); }

}  // namespace json
