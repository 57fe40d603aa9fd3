#include "veri/panel_uyarilari.h"

#include "zemvar/agac.h"

namespace panel_uyarilari {

QList<Json> haritalar(const Json &cevap) {
  QList<Json> l;
  if (cevap.is_array())
    for (const Json &e : cevap)
      if (e.is_object()) l.append(e);
  return l;
}

QCoro::Task<QList<Json>> onemliUyarilar(QString kod) {
  const Json a = json::nesne("alici_turu", "yonetici", "a", json::ss(kod));
  co_return haritalar(co_await Agac::rpc(QStringLiteral("onemli_uyarilarim"), a));
}

QCoro::Task<> onemliUyarilarOkundu(Json idler) {
  const Json a = json::nesne("idler", std::move(idler));
  (void)co_await Agac::rpc(QStringLiteral("onemli_uyari_okundu"), a);
}

QCoro::Task<QList<Json>> konumTalepleri(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return haritalar(co_await Agac::rpc(QStringLiteral("konum_taleplerim"), a));
}

QCoro::Task<QList<Json>> konumTalebiYanitla(QString kod, Json talep, QString islem) {
  const Json a = json::nesne("f", json::ss(kod), "talep", std::move(talep), "islem", json::ss(islem));
  co_return haritalar(co_await Agac::rpc(QStringLiteral("konum_talebi_yanitla"), a));
}

QCoro::Task<QList<Json>> acilUyarilar(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return haritalar(co_await Agac::rpc(QStringLiteral("acil_uyarilarim"), a));
}

QCoro::Task<> acilUyariOnayla(QString kod, Json olay) {
  const Json a = json::nesne("f", json::ss(kod), "olay", std::move(olay), "ad", nullptr);
  (void)co_await Agac::rpc(QStringLiteral("acil_uyari_onayla"), a);
}

}  // namespace panel_uyarilari
