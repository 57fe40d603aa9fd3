#include "veri/calisan_ucretleri.h"

#include "zemvar/agac.h"

namespace calisan_ucretleri {

QCoro::Task<Json> oku(QString f) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  co_return co_await Agac::rpc(QStringLiteral("calisanlarim"), std::move(a));
}

QCoro::Task<Json> kaydet(QString f, Json calisan) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  a["c"] = std::move(calisan);
  co_return co_await Agac::rpc(QStringLiteral("calisan_kaydet"), std::move(a));
}

}  // namespace calisan_ucretleri
