/*
 * Lists a business's open returns and confirms one of them; the id stays raw JSON, so it is sent
 * in the type the caller holds.
 */
#include "veri/iadeler.h"

#include "zemvar/agac.h"

namespace iadeler {

QCoro::Task<Json> acikIadeler(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("acik_iadeler"), a);
}

QCoro::Task<> yoneticiTeslim(QString kod, Json iid) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["iid"] = std::move(iid);
  co_await Agac::rpc(QStringLiteral("iade_yonetici_teslim"), a);
}

}  // namespace iadeler
