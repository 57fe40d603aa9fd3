#include "kurallar/teslim_havuz_alan.h"

#include <algorithm>

namespace teslim_havuz_alan {

Json koseleriYaz(const Cokgen &koseler) {
  Json l = Json::array();
  for (const KonumNoktasi &k : koseler) l.push_back(Json{{"lat", k.lat}, {"lng", k.lng}});
  return l;
}

Cokgen koselereCevir(const Json &deger) {
  Cokgen s;
  if (!deger.is_array()) return s;
  for (const Json &o : deger) {
    if (!o.is_object()) continue;
    const auto lat = json::gercekMi(json::uye(o, "lat"), json::Metinden::Evet);
    const auto lng = json::gercekMi(json::uye(o, "lng"), json::Metinden::Evet);
    if (lat && lng) s.push_back({*lat, *lng});
  }
  return s;
}

double alanKm2(const Cokgen &koseler) { return teslim_geometri::cokgenAlanKm2(koseler); }

double ortusmeOrani(const Cokgen &alan, const std::vector<Cokgen> &bolgeler) {
  if (alan.size() < 3) return 0;
  std::vector<const Cokgen *> tutulan;
  for (const Cokgen &b : bolgeler)
    if (b.size() >= 3) tutulan.push_back(&b);
  if (tutulan.empty()) return 0;
  const auto k = teslim_geometri::detail::kutu(alan);
  // Each region's box first: most samples miss most regions.
  std::vector<teslim_geometri::detail::Kutu> kutular;
  for (const Cokgen *b : tutulan) kutular.push_back(teslim_geometri::detail::kutu(*b));
  int icerde = 0, kaplanan = 0;
  for (int j = 0; j < 70; ++j) {
    const double lat = k.enAzLat + (j + 0.5) * (k.enCokLat - k.enAzLat) / 70;
    for (int i = 0; i < 70; ++i) {
      const KonumNoktasi n{lat, k.enAzLng + (i + 0.5) * (k.enCokLng - k.enAzLng) / 70};
      if (!teslim_geometri::noktaAlanda(n, alan)) continue;
      ++icerde;
      for (size_t r = 0; r < tutulan.size(); ++r) {
        const auto &b = kutular[r];
        if (n.lat < b.enAzLat || n.lat > b.enCokLat || n.lng < b.enAzLng || n.lng > b.enCokLng) continue;
        if (teslim_geometri::noktaAlanda(n, *tutulan[r])) {
          ++kaplanan;
          break;
        }
      }
    }
  }
  if (icerde == 0) return 0;
  return std::min(1.0, static_cast<double>(kaplanan) / icerde);
}

}  // namespace teslim_havuz_alan
