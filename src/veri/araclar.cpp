/*
 * Passes vehicle and machine calls to the backend and returns the answers unread. The two lists
 * and the vehicle's records build their argument map here, while the two adding calls send the
 * caller's map as it is.
 */
#include "veri/araclar.h"

#include "zemvar/agac.h"

namespace araclar {

QCoro::Task<Json> araclarim(QString kod) {
  Json a = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("araclarim"), std::move(a));
}

QCoro::Task<Json> makinelerim(QString kod) {
  Json a = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("makinelerim"), std::move(a));
}

QCoro::Task<Json> kayitlari(Json arac, int gun) {
  Json a = Json::object();
  // The id stays Json, so a number is not turned into a text.
  a["arac"] = std::move(arac);
  a["gun"] = gun;
  co_return co_await Agac::rpc(QStringLiteral("arac_kayitlari"), a);
}

QCoro::Task<Json> makineKaydiEkle(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("makine_kaydi_ekle"), std::move(arguman));
}

QCoro::Task<Json> aracKaydiEkle(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("arac_kaydi_ekle"), std::move(arguman));
}

}  // namespace araclar
