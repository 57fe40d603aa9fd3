/*
 * Forwards the caller's argument to the backend call unchanged and returns its answer.
 */
#include "veri/firma_listesi.h"

#include "zemvar/agac.h"

namespace firma_listesi {

QCoro::Task<Json> ekle(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("firma_listesine_ekle"), std::move(arguman));
}

}  // namespace firma_listesi
