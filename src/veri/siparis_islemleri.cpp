/*
 * Forwards the caller's argument map to two order procedures without checking or completing it,
 * and returns the raw answer.
 */
#include "veri/siparis_islemleri.h"

#include "zemvar/agac.h"

namespace siparis_islemleri {

QCoro::Task<Json> hazir(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("siparis_hazir"), std::move(arguman));
}

QCoro::Task<Json> teslimEdildi(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("siparis_teslim_edildi"), std::move(arguman));
}

}  // namespace siparis_islemleri
