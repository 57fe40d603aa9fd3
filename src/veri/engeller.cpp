/*
 * Packs block and penalty requests into argument maps and sends them through `Agac::rpc`, keeping
 * no state; the two listing calls share one procedure and differ in whether "t" is sent.
 */
#include "veri/engeller.h"

#include "zemvar/agac.h"

namespace engeller {

QCoro::Task<Json> engelledikleri(QString sahip) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  co_return co_await Agac::rpc(QStringLiteral("firma_engelledikleri"), a);
}

QCoro::Task<Json> kuryeEngelleri(QString sahip, std::optional<QString> tel) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  // The key is present even without a phone, as an explicit null.
  a["t"] = tel ? Json(json::ss(*tel)) : Json(nullptr);
  co_return co_await Agac::rpc(QStringLiteral("firma_engelledikleri"), a);
}

QCoro::Task<Json> kuryeEngelle(QString sahip, QString tel, QString sebep, std::optional<int> gun) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["t"] = json::ss(tel);
  a["sebep"] = json::ss(sebep);
  // Only a missing value becomes null; a 0 would be sent as the number 0.
  a["gun"] = gun ? Json(*gun) : Json(nullptr);
  co_return co_await Agac::rpc(QStringLiteral("firma_kurye_engelle"), a);
}

QCoro::Task<> engelKaldir(QString sahip, Json engel) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  // Forwarded without conversion, so a numeric id stays a number and a text id stays text.
  a["engel"] = std::move(engel);
  co_await Agac::rpc(QStringLiteral("firma_kurye_engeli_kaldir"), a);
}

QCoro::Task<Json> isletmeEngelle(QString sahip, QString hedef, QString sebep) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["hedef"] = json::ss(hedef);
  a["sebep"] = json::ss(sebep);
  co_return co_await Agac::rpc(QStringLiteral("firma_isletme_engelle"), a);
}

QCoro::Task<Json> engelDurumum(QString kod) {
  Json a = Json::object();
  a["kod"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("isletme_engel_durumum"), a);
}

}  // namespace engeller
