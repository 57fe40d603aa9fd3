/*
 * Builds the argument map of the two table plan procedures and passes each answer back unchecked,
 * so the caller must test its kind before use.
 */
#include "veri/masa_plani.h"

#include "zemvar/agac.h"

namespace masa_plani {

QCoro::Task<Json> oku(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("masa_plani_oku"), std::move(a));
}

QCoro::Task<Json> tasi(QString kod, qint64 masa, double x, double y) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["masa"] = masa;
  a["x"] = x;
  a["y"] = y;
  co_return co_await Agac::rpc(QStringLiteral("masa_tasi"), std::move(a));
}

}  // namespace masa_plani
