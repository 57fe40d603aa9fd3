#include "veri/kurye_paylasimi.h"

#include "zemvar/agac.h"

namespace kurye_paylasimi {

QCoro::Task<Json> paylasimlarim(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasimlarim"), std::move(arguman));
}

QCoro::Task<Json> firmaKayitlari(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("firma_kurye_kayitlari"), std::move(arguman));
}

QCoro::Task<Json> bitir(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasim_bitir"), std::move(arguman));
}

QCoro::Task<Json> karar(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasim_karar"), std::move(arguman));
}

QCoro::Task<Json> teklifiYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_teklifi_yanitla"), std::move(arguman));
}

}  // namespace kurye_paylasimi
