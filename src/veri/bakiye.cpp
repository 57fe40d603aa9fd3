/*
 * Fetches the balance record in one call and leaves its reading to callers.
 */
#include "veri/bakiye.h"

#include "zemvar/agac.h"

namespace bakiye {

QCoro::Task<Json> bakiyem(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("bakiyem"), a);
}

}  // namespace bakiye
