#include "veri/harita_kayitlari.h"

#include "veri/havuz.h"

namespace harita_kayitlari {

std::optional<KonumNoktasi> nokta(const Json &kayit) {
  const auto lat = json::gercekMi(json::uye(kayit, "lat"));
  const auto lng = json::gercekMi(json::uye(kayit, "lng"));
  if (!lat || !lng) return std::nullopt;
  return KonumNoktasi{*lat, *lng};
}

PaketBilgisi paketBilgisi(const Json &h) {
  PaketBilgisi b;
  b.aciklama = havuz::str(h, "aciklama");
  b.adisyonNo = havuz::str(h, "adisyonNo");
  b.adres = havuz::str(h, "adres");
  b.genelToplam = json::gercekMi(json::uye(h, "genelToplam")).value_or(0);
  b.kuryeAd = havuz::str(h, "kuryeAd");
  b.musteriAdi = havuz::str(h, "musteriAdi");
  b.odemeTuru = havuz::str(h, "odemeTuru");
  b.platform = havuz::str(h, "platform");
  b.telefon = havuz::str(h, "telefon");
  b.urunler = havuz::str(h, "urunler");
  return b;
}

BolumPaketi bolumPaketi(const Json &p) {
  return {havuz::str(p, "id"), havuz::str(p, "adisyonNo"), havuz::str(p, "adres"), havuz::str(p, "kuryeAd")};
}

std::optional<BolumKuryesi> bolumKuryesi(const Json &k) {
  const auto n = nokta(k);
  if (!n) return std::nullopt;
  return BolumKuryesi{havuz::str(k, "ad"), havuz::str(k, "tel"), json::dogruMu(k, "ilan"), *n};
}

}  // namespace harita_kayitlari
