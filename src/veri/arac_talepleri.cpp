/*
 * Sends a vehicle request to the backend; arguments and answer pass through unchanged.
 */
#include "veri/arac_talepleri.h"

#include "zemvar/agac.h"

namespace arac_talepleri {

QCoro::Task<Json> iste(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("arac_talebi_iste"), std::move(arguman));
}

}  // namespace arac_talepleri
