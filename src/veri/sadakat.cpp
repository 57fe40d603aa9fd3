#include "veri/sadakat.h"

#include "zemvar/agac.h"

namespace sadakat {

QCoro::Task<std::optional<Json>> musteri(QString kod, QString tel) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tel"] = json::ss(tel);
  Json c = co_await Agac::rpc(QStringLiteral("musteri_sadakati"), a);
  if (!c.is_object()) co_return std::nullopt;
  co_return c;
}

QCoro::Task<Json> onizle(Json istek) {
  co_return co_await Agac::rpc(QStringLiteral("indirim_onizle"), istek);
}

}  // namespace sadakat
