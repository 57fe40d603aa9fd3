#include "veri/hazirlik_ayari.h"

#include "zemvar/agac.h"

namespace hazirlik_ayari {

QCoro::Task<Json> oku(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("hazirlik_ayari"), a);
}

}  // namespace hazirlik_ayari
