#include "firmalar/firmalar_arka.h"

#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "zemvar/agac.h"

namespace firmalar_arka {

// ---------------------------------------------------------------- product request

QCoro::Task<Json> satisUrunleriniOku(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_satis_urunleri"), std::move(argumanlar));
}

QCoro::Task<Json> urunTalebiGonder(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_urun_talebi"), std::move(argumanlar));
}

QList<SatisUrunu> satisUrunleri(const Json &cevap) {
  QList<SatisUrunu> l;
  for (const Json &u : teslim_firma::liste(cevap)) {
    SatisUrunu k;
    k.id = json::uye(u, "id");
    k.ad = json::metin(json::uye(u, "ad"));
    k.kategori = json::metin(json::uye(u, "kategori"));
    k.barkod = json::metin(json::uye(u, "barkod"));
    k.fiyat = json::gercek(teslim_ortak::sayi(json::uye(u, "fiyat")), 0);
    l << k;
  }
  return l;
}

}  // namespace firmalar_arka
