// Drive routes from the business centre to the addresses of packages out for
// delivery: stored routes are read from the backend ("paket_rotalari"), the
// missing ones are computed with the route service and stored back
// ("paket_rotasi_yaz"), and every route found is kept for the whole run.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace harita {

struct PaketRotasi {
  std::optional<double> dk;
  std::optional<double> km;
  std::vector<KonumNoktasi> noktalar;  // at least two, centre first
};

struct RotaIstegi {
  QString adres;
  QString id;
};

// Finds an address on the map near a point. The program gives the routing
// and geocoding service here at start-up; without one no address is found.
using AdresCevirici =
    std::function<QCoro::Task<std::optional<KonumNoktasi>>(QString adres, std::optional<KonumNoktasi> yakin)>;
void adresCeviriciAyarla(AdresCevirici f);
QCoro::Task<std::optional<KonumNoktasi>> adresiKoordinataCevir(QString adres,
                                                               std::optional<KonumNoktasi> yakin);

// Base address of the route service: VELNORA_OSRM_ADRESI, else the build's.
QString osrmAdresi();

// Package id to route, for the packages that have one. Never fails. A route
// being computed is left out of an overlapping call's answer; a package that
// got no route (address not found, service down) is asked again next time.
QCoro::Task<QMap<QString, PaketRotasi>> paketRotalari(QString firmaKodu, QList<RotaIstegi> istekler,
                                                      std::optional<KonumNoktasi> merkez);
// A stored-route object from the route service, or nothing.
QCoro::Task<std::optional<Json>> osrm(KonumNoktasi nereden, KonumNoktasi nereye);
// The stored-route object of a route service answer body: points rounded to
// 5 decimals (latitude first), thinned to at most 2001, km with one decimal,
// dk whole minutes; nothing for a body that holds no route.
std::optional<Json> osrmCevabi(const QByteArray &govde);
std::optional<PaketRotasi> rotaOku(const Json &deger);

// Empties the memory of routes (tests).
void rotaBellegiBosalt();

}  // namespace harita
