/*
 * Packs the business code, both day keys and the section into one argument map and sends them on
 * unchecked.
 */
#include "veri/vardiya_gecmisi.h"

#include "zemvar/agac.h"

namespace vardiya_gecmisi {

QCoro::Task<Json> oku(QString f, QString ilk, QString son, QString bolum) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  a["ilk"] = json::ss(ilk);
  a["son"] = json::ss(son);
  a["bolum"] = json::ss(bolum);
  co_return co_await Agac::rpc(QStringLiteral("calisan_gecmisi"), a);
}

}  // namespace vardiya_gecmisi
