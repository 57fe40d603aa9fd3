/*
 * Fetches drive routes from the backend or asks the route service for them, and converts between
 * the two forms. `kayitlilar` passes each stored map through `oku`, while `osrm` leaves the
 * service's answer to `osrmCevabi`, which builds a map that `oku` can read back and `yaz` can
 * store. No state is kept between calls, and a failed call ends as an empty result instead of an
 * exception.
 */
#include "veri/paket_rotalari.h"

#include <QUrl>
#include <cmath>

#include "platform/ayarlar.h"
#include "platform/http_aktarim.h"
#include "zemvar/agac.h"

namespace paket_rotalari {

namespace {

// Five decimals of a degree, about a metre.
constexpr double rotaBasamakOlcegi = 1e5;
// 41.0123456 becomes 4101234.56, rounds to 4101235 and comes back as 41.01235.
double rotaBesBasamak(double d) { return std::round(d * rotaBasamakOlcegi) / rotaBasamakOlcegi; }

constexpr std::size_t rotaEnFazlaNokta = 2000;

// Built outside the coroutines: GCC 12 miscompiles braced lists of string
// literals inside a coroutine body.
Json rotaOkumaArgumani(const QString &kod, const QStringList &paketler) {
  Json ids = Json::array();
  for (const QString &p : paketler) ids.push_back(json::ss(p));
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["paketler"] = std::move(ids);
  return a;
}

QString rotaServisiAdresi() {
  // Trailing slashes go, because the path appended in `osrm` starts with its own.
  QString a = ayarlar::osrmAdresi();
  while (a.endsWith(u'/')) a.chop(1);
  return a;
}

}  // namespace

std::optional<Rota> oku(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &noktalar = json::uye(deger, "noktalar");
  if (!noktalar.is_array()) return std::nullopt;
  Rota r;
  for (const Json &n : noktalar) {
    if (!n.is_array() || n.size() < 2) continue;
    const auto lat = json::gercekMi(n[0]);
    const auto lng = json::gercekMi(n[1]);
    if (!lat || !lng) continue;
    r.noktalar.push_back({*lat, *lng});
  }
  // Counted after the skipping, so three stored points of which two are unreadable give no route.
  if (r.noktalar.size() < 2) return std::nullopt;
  // Distance and duration may be missing without losing the route.
  r.km = json::gercekMi(json::uye(deger, "km"));
  r.dk = json::gercekMi(json::uye(deger, "dk"));
  return r;
}

QCoro::Task<QMap<QString, Rota>> kayitlilar(QString f, QStringList paketler) {
  Json kayitli;
  try {
    kayitli = co_await Agac::rpc(QStringLiteral("paket_rotalari"), rotaOkumaArgumani(f, paketler));
  } catch (...) {
    // no stored routes could be read: the caller computes every one
    co_return {};
  }
  QMap<QString, Rota> l;
  for (const QString &p : std::as_const(paketler))
    if (std::optional<Rota> r = oku(json::uye(kayitli, json::ss(p)))) l.insert(p, std::move(*r));
  co_return l;
}

void yaz(QString f, QString paket, Json rota) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  a["paket"] = json::ss(paket);
  a["rota"] = std::move(rota);
  // The lambda captures nothing and takes the body by value, so the coroutine's own frame still
  // holds it after `yaz` has returned and the temporary lambda is gone.
  [](Json govde) -> QCoro::Task<> {
    try {
      co_await Agac::rpc(QStringLiteral("paket_rotasi_yaz"), std::move(govde));
    } catch (...) {
      // the route is still used and kept; another device may store it
    }
  }(std::move(a));
}

std::optional<Json> osrmCevabi(const QByteArray &govde) {
  const Json j = json::ayristir(govde);
  if (!j.is_object()) return std::nullopt;
  const Json &rotalar = json::uye(j, "routes");
  if (!rotalar.is_array() || rotalar.empty()) return std::nullopt;
  const Json &rota = rotalar.front();
  if (!rota.is_object()) return std::nullopt;
  const Json &koordinatlar = json::uye(json::uye(rota, "geometry"), "coordinates");
  if (!koordinatlar.is_array()) return std::nullopt;
  std::vector<Json> noktalar;
  noktalar.reserve(koordinatlar.size());
  for (const Json &c : koordinatlar) {
    // One unreadable point rejects the whole answer, where `oku` would only skip it.
    if (!c.is_array() || c.size() < 2) return std::nullopt;
    // The service gives longitude first and the stored form has latitude first, hence the swap in
    // the push below.
    const auto lng = json::gercekMi(c[0]);
    const auto lat = json::gercekMi(c[1]);
    if (!lng || !lat) return std::nullopt;
    noktalar.push_back(Json::array({rotaBesBasamak(*lat), rotaBesBasamak(*lng)}));
  }
  Json secilen = Json::array();
  if (noktalar.size() > rotaEnFazlaNokta) {
    // Rounded up, so that at most 2000 points fall on the step. 4000 points give a step of 2 and
    // 2000 points; the last one, index 3999, is added on top so that the route still reaches its
    // end.
    const std::size_t adim = (noktalar.size() + rotaEnFazlaNokta - 1) / rotaEnFazlaNokta;
    for (std::size_t i = 0; i < noktalar.size(); ++i)
      if (i % adim == 0 || i + 1 == noktalar.size()) secilen.push_back(noktalar[i]);
  } else {
    for (auto &n : noktalar) secilen.push_back(std::move(n));
  }
  const auto mesafe = json::gercekMi(json::uye(rota, "distance"));
  const auto sure = json::gercekMi(json::uye(rota, "duration"));
  if (!mesafe || !sure) return std::nullopt;
  Json sonuc = Json::object();
  sonuc["noktalar"] = std::move(secilen);
  // Metres to kilometres with one decimal: 12345 becomes 123.45, rounds to 123 and is stored as
  // 12.3.
  sonuc["km"] = std::round(*mesafe / 100.0) / 10.0;
  const auto dk = json::enYakinTam(*sure / 60.0);
  if (!dk) return std::nullopt;
  sonuc["dk"] = *dk;
  return sonuc;
}

QCoro::Task<std::optional<Json>> osrm(KonumNoktasi nereden, KonumNoktasi nereye) {
  HttpIstegi istek;
  // Seventeen significant digits carry a double without loss, and QString::number writes a point
  // as the decimal sign whatever the locale.
  const auto s = [](double d) { return QString::number(d, 'g', 17); };
  istek.adres = QUrl(rotaServisiAdresi() + QStringLiteral("/route/v1/driving/") + s(nereden.lng) + u',' +
                     s(nereden.lat) + u';' + s(nereye.lng) + u',' + s(nereye.lat) +
                     QStringLiteral("?overview=full&geometries=geojson"));
  istek.zamanAsimiMs = 25000;  // 10 s to connect and 15 s for the answer to begin
  istek.yinelenebilir = true;
  try {
    const HttpCevabi c = co_await HttpAktarim::ortak()->gonder(istek);
    if (c.durum != 200) co_return std::nullopt;
    co_return osrmCevabi(c.govde);
  } catch (...) {
    // no answer from the route service: no route, never an error
    co_return std::nullopt;
  }
}

}  // namespace paket_rotalari
