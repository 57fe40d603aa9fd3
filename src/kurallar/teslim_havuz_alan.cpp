#include "kurallar/teslim_havuz_alan.h"

#include <algorithm>
#include <cmath>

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

namespace {

constexpr int kOrnek = 70;  // samples a side of the area's box

// The crossings of a ring with each sample row's line of latitude, sorted
// per row: a sample lies inside (by the crossing number of noktaAlanda, the
// same sums in the same order) when an odd number of its row's crossings
// lies east of it. Each edge is visited once, for the rows it spans.
void satirKesisimleri(const Cokgen &p, const teslim_geometri::detail::Kutu &k,
                      std::vector<std::vector<double>> &satirlar) {
  satirlar.assign(kOrnek, {});
  const double yukseklik = k.enCokLat - k.enAzLat;
  const auto satirEnlemi = [&](int j) { return k.enAzLat + (j + 0.5) * yukseklik / kOrnek; };
  const size_t say = p.size();
  for (size_t i = 0; i < say; ++i) {
    const KonumNoktasi &a = p[i];
    const KonumNoktasi &b = p[i == 0 ? say - 1 : i - 1];
    const double alt = std::min(a.lat, b.lat), ust = std::max(a.lat, b.lat);
    if (!(ust >= k.enAzLat && alt <= k.enCokLat)) continue;
    // the rows near the edge's span, one more each side; the exact test decides
    int j0 = 0, j1 = kOrnek - 1;
    if (yukseklik > 0) {
      j0 = std::max(0, int(std::floor((alt - k.enAzLat) / yukseklik * kOrnek - 0.5)) - 1);
      j1 = std::min(kOrnek - 1, int(std::ceil((ust - k.enAzLat) / yukseklik * kOrnek - 0.5)) + 1);
    }
    for (int j = j0; j <= j1; ++j) {
      const double lat = satirEnlemi(j);
      if ((a.lat > lat) != (b.lat > lat))
        satirlar[size_t(j)].push_back((b.lng - a.lng) * (lat - a.lat) / (b.lat - a.lat) + a.lng);
    }
  }
  for (auto &s : satirlar) std::sort(s.begin(), s.end());
}

bool satirdaIcinde(const std::vector<double> &kesisim, double lng) {
  // how many crossings lie strictly east of the point
  const auto dogu = kesisim.end() - std::upper_bound(kesisim.begin(), kesisim.end(), lng);
  return (dogu & 1) != 0;
}

}  // namespace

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
  // kOrnek × kOrnek samples at the cell centres of the area's box, cut a row
  // of latitude at a time.
  std::vector<std::vector<double>> alanSatirlari;
  satirKesisimleri(alan, k, alanSatirlari);
  std::vector<std::vector<std::vector<double>>> bolgeSatirlari(tutulan.size());
  for (size_t r = 0; r < tutulan.size(); ++r) satirKesisimleri(*tutulan[r], k, bolgeSatirlari[r]);
  int icerde = 0, kaplanan = 0;
  for (int j = 0; j < kOrnek; ++j) {
    const double lat = k.enAzLat + (j + 0.5) * (k.enCokLat - k.enAzLat) / kOrnek;
    if (alanSatirlari[size_t(j)].empty()) continue;
    for (int i = 0; i < kOrnek; ++i) {
      const double lng = k.enAzLng + (i + 0.5) * (k.enCokLng - k.enAzLng) / kOrnek;
      if (!satirdaIcinde(alanSatirlari[size_t(j)], lng)) continue;
      ++icerde;
      for (size_t r = 0; r < tutulan.size(); ++r) {
        const auto &b = kutular[r];
        if (lat < b.enAzLat || lat > b.enCokLat || lng < b.enAzLng || lng > b.enCokLng) continue;
        if (satirdaIcinde(bolgeSatirlari[r][size_t(j)], lng)) {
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
