// Drive routes from the business centre to the addresses of packages out for
// delivery: stored routes are read through veri/paket_rotalari, the missing
// ones are computed with the route service and stored back, and every route
// found is kept for the whole run. Also the address look-up every map uses.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "platform/karo_haritasi.h"
#include "veri/paket_rotalari.h"

namespace harita {

using PaketRotasi = paket_rotalari::Rota;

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

// Package id to route, for the packages that have one. Never fails. A route
// being computed is left out of an overlapping call's answer; a package that
// got no route (address not found, service down) is asked again next time.
QCoro::Task<QMap<QString, PaketRotasi>> paketRotalari(QString firmaKodu, QList<RotaIstegi> istekler,
                                                      std::optional<KonumNoktasi> merkez);

// Empties the memory of routes (tests).
void rotaBellegiBosalt();

}  // namespace harita
