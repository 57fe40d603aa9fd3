/*
 * Sends two manager changes to the backend, each as one awaited Agac::rpc call. The assignment
 * drops its answer, while vardiyaBitir returns it unread for the caller to parse.
 */
#include "veri/mudurler.h"

#include "zemvar/agac.h"

namespace mudurler {

namespace {
Json atamaArgumani(const QString &kod, const QString &tel) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tel"] = json::ss(tel);
  return a;
}
}  // namespace

QCoro::Task<> mudurAta(QString kod, QString tel) {
  const Json arg = atamaArgumani(kod, tel);
  co_await Agac::rpc(QStringLiteral("mudur_ata"), arg);
}

QCoro::Task<Json> vardiyaBitir(QString kod, Json id) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  // The id stays JSON, so it goes out with the type it came in.
  arg["id"] = std::move(id);
  co_return co_await Agac::rpc(QStringLiteral("vardiya_muduru_bitir"), arg);
}

}  // namespace mudurler
