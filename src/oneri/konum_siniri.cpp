/*
 * Fetches the boundary of a province or district as one ring of corners, and converts stored
 * service areas between JSON and corners. sinirAl builds the search address, waits in the
 * geocoders' shared queue and passes the decoded list to sinirSec, which chooses one result, takes
 * its largest outer ring by alanKm2 and thins it with _sadelestir until at most 1500 corners are
 * left. An empty ilce means the whole province and switches the texts, rank ranges and tolerances.
 * A refusal, an unexpected answer or a place not found is thrown as a runtime_error with text for
 * the user.
 */
#include "oneri/konum_siniri.h"

#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "oneri/konum.h"
#include "platform/ayarlar.h"
#include "veri/ortak_havuz.h"

namespace konum_siniri {
namespace detail {
namespace {

int baglantiMs = 10000;
int yanitMs = 20000;

// Distance in degrees from p to the segment s–e, not to the endless line: t is the projection of
// p, held within 0 and 1. With s at lng 0, e at lng 10 and p at lng 13, lat 4 (the others at lat
// 0), t is 1.3, held to 1, and the distance is 5.
double uzaklik(const KonumNoktasi &p, const KonumNoktasi &s, const KonumNoktasi &e) {
  const double dx = e.lng - s.lng, dy = e.lat - s.lat;
  const double dd = dx * dx + dy * dy;
  double t = 0;
  // When both ends coincide dd is 0 and t stays 0, so the result is the distance to s instead of a
  // division by zero.
  if (dd != 0) t = std::clamp(((p.lng - s.lng) * dx + (p.lat - s.lat) * dy) / dd, 0.0, 1.0);
  const double x = p.lng - (s.lng + t * dx), y = p.lat - (s.lat + t * dy);
  return std::sqrt(x * x + y * y);
}

[[noreturn]] void bulunamadi(const QString &il, const QString &ilce) {
  const QString m =
      ilce.isEmpty() ? _ad(il) + QStringLiteral(" ilinin sınırı bulunamadı; ilçe ilçe ekleyin.")
                     : _ad(ilce) + QStringLiteral(" ilçesinin sınırı bulunamadı; haritada çizerek ekleyin.");
  throw std::runtime_error(m.toStdString());
}

// A GeoJSON ring ([longitude, latitude] positions) as corners, without the
// closing repeat; positions that are not two numbers are left out.
Halka koselere(const Json &halka) {
  Halka h;
  for (const Json &p : json::liste(halka)) {
    if (!p.is_array() || p.size() < 2) continue;
    const auto lng = json::gercekMi(p[0]), lat = json::gercekMi(p[1]);
    // The source has longitude first, KonumNoktasi latitude first, so the two change places here.
    if (lat && lng) h.push_back({*lat, *lng});
  }
  // alanKm2 closes the ring by itself, and _sadelestir would otherwise start from a segment whose
  // two ends are the same point.
  if (h.size() > 1 && h.back() == h.front()) h.pop_back();
  return h;
}

}  // namespace
}  // namespace detail

QString _ad(const QString &metin) {
  QStringList parcalar = metin.split(QLatin1Char(' '));
  for (QString &p : parcalar) {
    if (p.isEmpty()) continue;
    // The plain mapping, character by character (no language rules).
    QList<uint> kod = p.toUcs4();
    for (uint &c : kod) c = c == 0x0130 ? uint('i') : QChar::toLower(c);  // Qt keeps İ as it is
    // The piece is not empty here, so index 0 exists. The mapping is not Turkish: "izmir" gives
    // "Izmir".
    kod[0] = QChar::toUpper(kod[0]);
    p = QString::fromUcs4(reinterpret_cast<const char32_t *>(kod.constData()), kod.size());
  }
  return parcalar.join(QLatin1Char(' '));
}

QString _anahtar(const QString &metin) {
  // Both replacements must come before toLower, which would turn "I" into "i" and lose the
  // difference from "ı": "IĞDIR" gives "ığdır".
  QString m = metin;
  m.replace(QChar(0x0130), QLatin1Char('i'));
  m.replace(QLatin1Char('I'), QChar(0x0131));
  return m.toLower().trimmed();
}

namespace detail {

QUrl aramaAdresi(const QString &il, const QString &ilce) {
  QString sorgu =
      ilce.isEmpty() ? _ad(il) + QStringLiteral(", Türkiye") : _ad(ilce) + QStringLiteral(", ") + _ad(il);
  // QUrlQuery leaves a "+" as it is, which the service would read as a blank.
  sorgu.replace(QLatin1Char('+'), QStringLiteral("%2B"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("q"), sorgu);
  q.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
  q.addQueryItem(QStringLiteral("polygon_geojson"), QStringLiteral("1"));
  q.addQueryItem(QStringLiteral("polygon_threshold"),
                 ilce.isEmpty() ? QStringLiteral("0.001") : QStringLiteral("0.0002"));
  q.addQueryItem(QStringLiteral("countrycodes"), QStringLiteral("tr"));
  q.addQueryItem(QStringLiteral("limit"), QStringLiteral("8"));
  q.addQueryItem(QStringLiteral("accept-language"), QStringLiteral("tr"));
  QUrl adres(ayarlar::nominatimAdresi() + QStringLiteral("/search"));
  adres.setQuery(q);
  return adres;
}

}  // namespace detail

Halka _sadelestir(const Halka &halka, double tolerans) {
  if (halka.size() <= 3) return halka;
  std::vector<char> kalir(halka.size(), 0);
  kalir.front() = kalir.back() = 1;
  std::vector<std::pair<size_t, size_t>> yigin{{0, halka.size() - 1}};
  while (!yigin.empty()) {
    const auto [a, b] = yigin.back();
    yigin.pop_back();
    // Starting at the tolerance means a corner must lie strictly farther than it to be kept.
    // secilen can use 0 for "none" because i starts at a + 1, which is at least 1.
    double enUzak = tolerans;
    size_t secilen = 0;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = detail::uzaklik(halka[i], halka[a], halka[b]);
      if (d > enUzak) {
        enUzak = d;
        secilen = i;
      }
    }
    if (!secilen) continue;
    kalir[secilen] = 1;
    yigin.push_back({a, secilen});
    yigin.push_back({secilen, b});
  }
  Halka s;
  for (size_t i = 0; i < halka.size(); ++i)
    if (kalir[i]) s.push_back(halka[i]);
  return s;
}

namespace detail {

Halka sinirSec(const Json &cevap, const QString &il, const QString &ilce) {
  auto sinir = [](const Json &y) {
    const Json &kategori = y.contains("category") ? json::uye(y, "category") : json::uye(y, "class");
    return kategori == "boundary";
  };
  // A missing rank counts as 0, which lies outside both accepted ranges.
  auto rank = [](const Json &y) { return json::gercekMi(json::uye(y, "place_rank")).value_or(0); };
  auto idari = [](const Json &y) { return json::uye(y, "type") == "administrative"; };
  const Json *secilen = nullptr;
  if (ilce.isEmpty()) {
    for (const Json &y : cevap)
      if (y.is_object() && sinir(y) && idari(y) && rank(y) >= 6 && rank(y) <= 8) {
        secilen = &y;
        break;
      }
  } else {
    const QString aranan = _anahtar(ilce);
    for (const Json &y : cevap)
      if (y.is_object() && sinir(y) && idari(y) && rank(y) >= 10 && rank(y) <= 14 &&
          _anahtar(json::metin(json::uye(y, "name"))) == aranan) {
        secilen = &y;
        break;
      }
    // Second try for a district: neither the name nor the administrative type has to match now,
    // only a boundary of rank 10 to 14, and the first one in the service's order wins.
    if (!secilen)
      for (const Json &y : cevap)
        if (y.is_object() && sinir(y) && rank(y) >= 10 && rank(y) <= 14) {
          secilen = &y;
          break;
        }
  }
  if (!secilen) bulunamadi(il, ilce);
  const Json &geo = json::uye(*secilen, "geojson");
  const Json &tur = json::uye(geo, "type");
  if (!geo.is_object() || (tur != "Polygon" && tur != "MultiPolygon")) bulunamadi(il, ilce);
  std::vector<Halka> halkalar;
  const Json &koordinatlar = json::uye(geo, "coordinates");
  if (tur == "Polygon") {
    // The first ring of a GeoJSON polygon is its outer edge; holes are ignored.
    if (koordinatlar.is_array() && !koordinatlar.empty()) halkalar.push_back(koselere(koordinatlar[0]));
  } else {
    for (const Json &cokgen : json::liste(koordinatlar))
      if (cokgen.is_array() && !cokgen.empty()) halkalar.push_back(koselere(cokgen[0]));
  }
  Halka enBuyuk;
  // Starting below zero lets a ring of area 0 still be chosen when there is nothing larger.
  double enBuyukAlan = -1;
  for (Halka &h : halkalar) {
    const double a = alanKm2(h);
    if (a > enBuyukAlan) {
      enBuyukAlan = a;
      enBuyuk = std::move(h);
    }
  }
  // Each pass thins the ring left by the pass before, for a district at 0.00005, 0.0001, 0.0002
  // degrees and so on, so detail is given up only as far as the limit demands.
  double tolerans = ilce.isEmpty() ? 0.0002 : 0.00005;
  while (enBuyuk.size() > 1500) {
    enBuyuk = _sadelestir(enBuyuk, tolerans);
    tolerans *= 2;
  }
  return enBuyuk;
}

void zamanAsimlariniAyarla(int baglanti, int yanit) {
  baglantiMs = baglanti;
  yanitMs = yanit;
}

}  // namespace detail

double alanKm2(const Halka &halka) {
  if (halka.size() < 3) return 0;
  double enlem = 0;
  for (const KonumNoktasi &k : halka) enlem += k.lat;
  enlem /= static_cast<double>(halka.size());
  // A degree of longitude shrinks with the cosine of the latitude. A square of 0.1 by 0.1 degrees
  // around latitude 60 measures about 5.57 by 11.06 km, or 61.5 km².
  const double c = std::cos(enlem * M_PI / 180);
  double s = 0;
  const size_t n = halka.size();
  for (size_t i = 0; i < n; ++i) {
    // The corner before the first is the last one, which closes the ring without a repeated
    // corner.
    const KonumNoktasi &j = halka[i == 0 ? n - 1 : i - 1], &k = halka[i];
    s += (j.lng * 111.32 * c) * (k.lat * 110.57) - (k.lng * 111.32 * c) * (j.lat * 110.57);
  }
  // The sum's sign only tells the direction the ring is drawn in.
  return std::abs(s) / 2;
}

QCoro::Task<Halka> sinirAl(QString il, QString ilce) {
  const QString ad = ilce.isEmpty() ? QStringLiteral("İl sınırı") : QStringLiteral("İlçe sınırı");
  QUrl adres = detail::aramaAdresi(il, ilce);
  // In the geocoders' queue and pace; none while Nominatim is left alone.
  const std::optional<Json> bulunan =
      co_await konum::nominatimSirada(std::move(adres), detail::baglantiMs, detail::yanitMs, ad);
  if (!bulunan)
    throw std::runtime_error(((ilce.isEmpty() ? QStringLiteral("İl") : QStringLiteral("İlçe")) +
                              QStringLiteral(" sınırı alınamadı; biraz sonra yeniden deneyin."))
                                 .toStdString());
  const Json &cevap = *bulunan;
  // A body that was not JSON arrives as a discarded value, which is no array either, so it ends
  // here too.
  if (!cevap.is_array()) throw std::runtime_error((ad + QStringLiteral(": beklenmeyen cevap")).toStdString());
  co_return detail::sinirSec(cevap, il, ilce);
}

}  // namespace konum_siniri

namespace konum_siniri {

std::optional<Halka> koseler(const Json &deger) {
  if (!deger.is_array()) return std::nullopt;
  Halka h;
  for (const Json &e : deger) {
    if (!e.is_object()) continue;
    const Json &lat = json::uye(e, "lat"), &lng = json::uye(e, "lng");
    if (!lat.is_number() || !lng.is_number()) continue;
    const auto a = json::gercekMi(lat), b = json::gercekMi(lng);
    if (a && b) h.push_back({*a, *b});
  }
  // A list without a usable corner gives an empty ring, distinct from the none of a value that is
  // no list.
  return h;
}

Json koselerJson(const Halka &halka) {
  Json l = Json::array();
  for (const KonumNoktasi &k : halka) l.push_back(Json{{"lat", k.lat}, {"lng", k.lng}});
  return l;
}

QCoro::Task<std::optional<Halka>> calismaAlaniOku(QString kod) {
  const Json c = co_await ortak_havuz::havuzlarim(std::move(kod));
  auto k = koseler(json::uye(c, "calismaAlani"));
  // Callers see no difference between a missing area and one without corners.
  if (!k || k->empty()) co_return std::nullopt;
  co_return k;
}

}  // namespace konum_siniri
