#include "veri/ice_aktarim.h"

#include "veri/firma_listesi.h"
#include "zemvar/agac.h"

namespace ice_aktarim {

QCoro::Task<Json> aktar(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ice_aktar"), std::move(arguman));
}

QCoro::Task<Json> tavsiyeRaporu(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("tavsiye_raporu"), a);
}

}  // namespace ice_aktarim

namespace ice_aktarim {

QCoro::Task<> firmaListesineEkle(QString kod, QString numara) {
  (void)co_await firma_listesi::ekle(json::nesne("f", json::ss(kod), "numara", json::ss(numara)));
}

}  // namespace ice_aktarim
