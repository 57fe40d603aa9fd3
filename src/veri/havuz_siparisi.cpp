/*
 * Sends the business code and the pool key in one backend call and returns the answer unchecked.
 */
#include "veri/havuz_siparisi.h"

#include "zemvar/agac.h"

namespace havuz_siparisi {

QCoro::Task<Json> oku(QString kod, QString havuz) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["havuz"] = json::ss(havuz);
  co_return co_await Agac::rpc(QStringLiteral("havuz_paketi_siparisi"), a);
}

}  // namespace havuz_siparisi
