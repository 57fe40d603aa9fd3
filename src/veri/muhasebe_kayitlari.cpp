/*
 * Forwards ready-made arguments unchanged to the two accounting procedures and checks nothing, so
 * the caller must supply every key.
 */
#include "veri/muhasebe_kayitlari.h"

#include "zemvar/agac.h"

namespace muhasebe_kayitlari {

QCoro::Task<Json> kaydet(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("muhasebe_kaydi"), std::move(arguman));
}

QCoro::Task<Json> sil(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("muhasebe_kaydi_sil"), std::move(arguman));
}

}  // namespace muhasebe_kayitlari
