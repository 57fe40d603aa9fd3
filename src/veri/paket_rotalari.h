// The drive routes of packages out for delivery, as stored and as the route
// service gives them: the stored routes of a business's packages
// ("paket_rotalari"), storing a computed one for the other devices
// ("paket_rotasi_yaz"), the route service's answer turned into the stored
// form, and the stored form read as a route.
#pragma once
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace paket_rotalari {

struct Rota {
  std::optional<double> dk;
  std::optional<double> km;
  std::vector<KonumNoktasi> noktalar;  // at least two, centre first
};

// A stored route ({"noktalar": [[lat, lng], ...], "km", "dk"}): points that
// are no pair of numbers are skipped; nothing when fewer than two are left
// or the value is no map.
std::optional<Rota> oku(const Json &deger);

// "paket_rotalari" {"f", "paketler"}: package id to stored route, for the
// packages among `paketler` whose stored route reads. Never fails: an
// answer that cannot be read or a failed call gives none.
QCoro::Task<QMap<QString, Rota>> kayitlilar(QString f, QStringList paketler);

// "paket_rotasi_yaz" {"f", "paket", "rota"}: stores a computed route for the
// other devices; not awaited, and its failure changes nothing here.
void yaz(QString f, QString paket, Json rota);

// The stored-route object of a route service answer body: points rounded to
// 5 decimals (latitude first), thinned to at most 2001, km with one decimal,
// dk whole minutes; nothing for a body that holds no route.
std::optional<Json> osrmCevabi(const QByteArray &govde);
// The stored-route object of the drive from `nereden` to `nereye`, asked of
// the route service (VELNORA_OSRM_ADRESI, else the build's); nothing when
// it gives none or does not answer.
QCoro::Task<std::optional<Json>> osrm(KonumNoktasi nereden, KonumNoktasi nereye);

}  // namespace paket_rotalari
