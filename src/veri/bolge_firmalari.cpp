#include "veri/bolge_firmalari.h"

#include <cmath>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace bolge_firmalari {

namespace {

QString bolgeYazisi(const Json &m, std::string_view ad) {
  const Json &d = json::uye(m, ad);
  if (d.is_string()) return json::metin(d);
  if (d.is_number_float() && !std::isfinite(d.get<double>())) return {};
  return deger::sayiMetni(d).value_or(QString());
}

}  // namespace

std::optional<Puan> puan(const Json &p) {
  if (!p.is_object()) return std::nullopt;
  return Puan{bolgeYazisi(p, "ort"), bolgeYazisi(p, "sayi")};
}

QList<Urun> urunler(const Json &liste) {
  QList<Urun> l;
  for (const Json &u : json::haritalar(liste))
    l << Urun{bolgeYazisi(u, "ad"), bolgeYazisi(u, "kategori"), bolgeYazisi(u, "barkod"),
              json::uye(u, "fiyat")};
  return l;
}

QCoro::Task<QList<Urun>> katalog(QString f, QString h) {
  const Json arg = json::nesne("f", json::ss(f), "h", json::ss(h));
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_katalogu_gor"), arg);
  if (!cevap.is_array() && !cevap.is_null()) throw std::runtime_error("Ürün listesi okunamadı.");
  co_return urunler(cevap);
}

QList<Hatirlatma> hatirlatmalar(const Json &liste) {
  QList<Hatirlatma> l;
  for (const Json &h : json::haritalar(liste))
    l << Hatirlatma{json::uye(h, "id"),   bolgeYazisi(h, "hedefAd"), json::metin(json::uye(h, "kanal")),
                    bolgeYazisi(h, "dk"), bolgeYazisi(h, "telefon"), json::dogruMu(h, "sabit")};
  return l;
}

QCoro::Task<QList<Hatirlatma>> hatirlatmalarim(QString f) {
  const Json arg = json::nesne("f", json::ss(f));
  const Json cevap = co_await Agac::rpc(QStringLiteral("iletisim_hatirlatmalarim"), arg);
  co_return hatirlatmalar(cevap);
}

QCoro::Task<> hatirlatmaKapat(QString f, Json id, QString durum) {
  const Json arg = json::nesne("f", json::ss(f), "id", std::move(id), "durum", json::ss(durum));
  (void)co_await Agac::rpc(QStringLiteral("iletisim_hatirlatma_kapat"), arg);
}

QCoro::Task<> hatirlat(QString f, QString hedefKod, QString hedefAd, QString kanal, QString telefon) {
  const Json arg = json::nesne("f", json::ss(f), "hedef_kod", json::ss(hedefKod), "hedef_ad",
                               json::ss(hedefAd), "kanal", json::ss(kanal), "telefon", json::ss(telefon));
  (void)co_await Agac::rpc(QStringLiteral("iletisim_hatirlat"), arg);
}

}  // namespace bolge_firmalari
