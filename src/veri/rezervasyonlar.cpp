#include "veri/rezervasyonlar.h"

#include "zemvar/agac.h"

namespace rezervasyonlar {

QCoro::Task<Json> oku(QString kod) {
  Json f = Json::object();
  f["f"] = json::ss(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("rezerve_listesi"), f);
  Json l = Json::array();
  for (const Json &r : json::liste(c))
    if (r.is_object()) l.push_back(r);
  co_return l;
}

}  // namespace rezervasyonlar
