/*
 * Forwards the caller's argument map to two purchase-order procedures without checking or
 * completing it, and returns the raw answer.
 */
#include "veri/satin_alma.h"

#include "zemvar/agac.h"

namespace satin_alma {

QCoro::Task<Json> kabul(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("satin_alma_kabul"), std::move(arguman));
}

QCoro::Task<Json> iptal(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("satin_alma_iptal"), std::move(arguman));
}

}  // namespace satin_alma
