#include "ortak/harita/paket_rotalari.h"

#include <QHash>
#include <QUrl>
#include <cmath>

#include "platform/arka_uc.h"
#include "platform/ayarlar.h"
#include "platform/http_aktarim.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace harita {

namespace {

AdresCevirici &cevirici() {
  static AdresCevirici f;
  return f;
}

// Business code + "/" + package id to a route; nothing while it is computed.
QHash<QString, std::optional<PaketRotasi>> &rotaBellegi() {
  static QHash<QString, std::optional<PaketRotasi>> b;
  return b;
}

// Five decimals of a degree, about a metre.
constexpr double besBasamakOlcegi = 1e5;
double besBasamak(double d) { return std::round(d * besBasamakOlcegi) / besBasamakOlcegi; }

constexpr std::size_t enFazlaNokta = 2000;

// Built outside the coroutines: GCC 12 miscompiles braced lists of string
// literals inside a coroutine body.
Json okumaArgumani(const QString &kod, const Json &ids) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["paketler"] = ids;
  return a;
}

// Stores a computed route for the other devices; not awaited, and its
// failure changes nothing here.
void rotaYaz(const QString &kod, const QString &id, const Json &rota) {
  auto *istemci = Oturum::istemci();
  if (!istemci) return;
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["paket"] = json::ss(id);
  a["rota"] = rota;
  [](ArkaUcIstemcisi *istemci, Json govde) -> QCoro::Task<> {
    try {
      co_await istemci->rpc(QString::fromUtf8("paket_rotasi_yaz"), std::move(govde));
    } catch (...) {
      // the route is still used and kept; another device may store it
    }
  }(istemci, std::move(a));
}

}  // namespace

void adresCeviriciAyarla(AdresCevirici f) { cevirici() = std::move(f); }

QCoro::Task<std::optional<KonumNoktasi>> adresiKoordinataCevir(QString adres,
                                                               std::optional<KonumNoktasi> yakin) {
  AdresCevirici f = cevirici();
  if (!f) co_return std::nullopt;
  co_return co_await f(std::move(adres), yakin);
}

QString osrmAdresi() {
  QString a = ayarlar::osrmAdresi();
  while (a.endsWith(u'/')) a.chop(1);
  return a;
}

void rotaBellegiBosalt() { rotaBellegi().clear(); }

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
    if (!c.is_array() || c.size() < 2) return std::nullopt;
    const auto lng = json::gercekMi(c[0]);
    const auto lat = json::gercekMi(c[1]);
    if (!lng || !lat) return std::nullopt;
    noktalar.push_back(Json::array({besBasamak(*lat), besBasamak(*lng)}));
  }
  Json secilen = Json::array();
  if (noktalar.size() > enFazlaNokta) {
    const std::size_t adim = (noktalar.size() + enFazlaNokta - 1) / enFazlaNokta;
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
  sonuc["km"] = std::round(*mesafe / 100.0) / 10.0;
  const auto dk = json::enYakinTam(*sure / 60.0);
  if (!dk) return std::nullopt;
  sonuc["dk"] = *dk;
  return sonuc;
}

QCoro::Task<std::optional<Json>> osrm(KonumNoktasi nereden, KonumNoktasi nereye) {
  HttpIstegi istek;
  const auto s = [](double d) { return QString::number(d, 'g', 17); };
  istek.adres = QUrl(osrmAdresi() + QString::fromUtf8("/route/v1/driving/") + s(nereden.lng) + u',' +
                     s(nereden.lat) + u';' + s(nereye.lng) + u',' + s(nereye.lat) +
                     QString::fromUtf8("?overview=full&geometries=geojson"));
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

std::optional<PaketRotasi> rotaOku(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &noktalar = json::uye(deger, "noktalar");
  if (!noktalar.is_array()) return std::nullopt;
  PaketRotasi r;
  for (const Json &n : noktalar) {
    if (!n.is_array() || n.size() < 2) continue;
    const auto lat = json::gercekMi(n[0]);
    const auto lng = json::gercekMi(n[1]);
    if (!lat || !lng) continue;
    r.noktalar.push_back({*lat, *lng});
  }
  if (r.noktalar.size() < 2) return std::nullopt;
  r.km = json::gercekMi(json::uye(deger, "km"));
  r.dk = json::gercekMi(json::uye(deger, "dk"));
  return r;
}

QCoro::Task<QMap<QString, PaketRotasi>> paketRotalari(QString firmaKodu, QList<RotaIstegi> istekler,
                                                      std::optional<KonumNoktasi> merkez) {
  QMap<QString, PaketRotasi> cevap;
  QList<RotaIstegi> eksik;
  auto &bellek = rotaBellegi();
  for (const auto &i : istekler) {
    const QString anahtar = firmaKodu + u'/' + i.id;
    auto it = bellek.constFind(anahtar);
    if (it != bellek.constEnd()) {
      // a route, or one being computed by an earlier call
      if (*it) cevap.insert(i.id, **it);
      continue;
    }
    eksik.append(i);
  }
  if (eksik.isEmpty()) co_return cevap;

  Json ids = Json::array();
  for (const auto &i : eksik) ids.push_back(json::ss(i.id));
  Json kayitli = Json::object();
  try {
    Json a = co_await Agac::rpc(QString::fromUtf8("paket_rotalari"), okumaArgumani(firmaKodu, ids));
    if (a.is_object()) kayitli = std::move(a);
  } catch (...) {
    // no stored routes could be read: every missing one is computed here
    kayitli = Json::object();
  }

  for (const auto &i : eksik) {
    const QString anahtar = firmaKodu + u'/' + i.id;
    if (bellek.contains(anahtar)) {
      // an overlapping call took it meanwhile
      if (const auto &r = bellek.value(anahtar)) cevap.insert(i.id, *r);
      continue;
    }
    std::optional<PaketRotasi> rota = rotaOku(json::uye(kayitli, json::ss(i.id)));
    if (!rota && merkez) {
      bellek.insert(anahtar, std::nullopt);
      const auto bulunan = co_await adresiKoordinataCevir(i.adres, merkez);
      if (bulunan) {
        const std::optional<Json> hesap = co_await osrm(*merkez, *bulunan);
        if (hesap) {
          rota = rotaOku(*hesap);
          rotaYaz(firmaKodu, i.id, *hesap);
        }
      }
    }
    if (rota) {
      bellek.insert(anahtar, rota);
      cevap.insert(i.id, *rota);
    } else {
      // nothing learned that lasts (a failure may be temporary): asked again next time
      bellek.remove(anahtar);
    }
  }
  co_return cevap;
}

}  // namespace harita
