// Places: drive figures between two points (the OSRM route service, with a
// great-circle estimate at 25 km/h whenever it does not answer), the extra
// minutes one more stop adds to a courier's way, and the coordinates of a
// typed address (memory, the preferences' "geokodOnbellek-v4", the backend
// table "adres_konumlari", then Nominatim and Photon).
//
// The outside geocoders are asked politely: one look-up at a time in the
// order asked, every request released at least 1100 ms after the previous
// one, with a fixed user agent, and Nominatim is left alone for 15 minutes
// after it answers 403 or 429. No operation fails: drive figures fall back to
// the estimate, geocoding answers none. Clean not-found answers are cached
// like found ones; temporary failures never are.
//
// All state is module-wide and lives as long as the process; everything runs
// on the user-interface thread. The services' base addresses are build
// settings (platform/ayarlar.h).
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "zemvar/agac.h"  // Konum

namespace konum {

struct SurusBilgisi {
  double dk = 0;  // minutes
  double km = 0;
};

// Great-circle distance in km (Earth diameter 12742 km).
double kusUcusuKm(Konum a, Konum b);

QCoro::Task<SurusBilgisi> rotaBilgisi(Konum a, Konum b);
QCoro::Task<double> surusSuresiDk(Konum a, Konum b);
// Summed over consecutive legs, one leg after another; (0, 0) below two points.
QCoro::Task<SurusBilgisi> rotaToplam(QList<Konum> noktalar);

// The fewest extra minutes of inserting `hedef` anywhere into the courier's
// route; none without stops, for a stop that cannot be located, when the
// extra exceeds min(base km, 5) (minutes against kilometres, as the business
// has always measured it), or with two or more stops when the whole way would
// pass 30 minutes. Costs n + (n + 1)² route requests for n stops.
QCoro::Task<std::optional<double>> yolUstuEkSure(Konum konum, QStringList duraklar, Konum hedef);

QCoro::Task<std::optional<Konum>> adresiKoordinataCevir(QString adres,
                                                        std::optional<Konum> yakin = std::nullopt);

// The backend table's key: lower case, white space collapsed, trimmed.
QString adresAnahtari(const QString &adres);
// The caches' key: the trimmed address, with "@lat,lng" (one decimal each)
// of a nearby point.
QString aramaAnahtari(const QString &adres, std::optional<Konum> yakin);
// The texts to search for, the address as typed first; no empties, no repeats.
QStringList aramaAdaylari(const QString &adres);

// Another Nominatim search (the settings' boundaries) in the same queue and
// pace as the geocoding, with the same headers: it waits its turn and its
// release, and is not sent at all while Nominatim is left alone. An answer
// other than 200 gives none (a 403 or 429 starts that pause); a 200 gives the
// body read as JSON (discarded when it is none), after a strict UTF-8 check
// that throws with `ad` in front, as network errors and time-outs do.
QCoro::Task<std::optional<Json>> nominatimSirada(QUrl adres, int baglantiMs, int yanitMs, QString ad);

namespace detail {

// A 403 or 429 of a service.
struct Engel {};

enum class AramaSonucu { bulundu, bulunamadi, basarisiz };
struct Arama {
  AramaSonucu sonuc = AramaSonucu::basarisiz;
  Konum nokta;
};

// GET with the fixed headers; 200: the decoded JSON (strict UTF-8), 403/429:
// throws Engel, any other status: none. Network errors and time-outs throw.
QCoro::Task<std::optional<Json>> jsonGetir(QString adres);
QCoro::Task<Arama> nominatim(QString metin, QString bolgeEki);
QCoro::Task<Arama> photon(QString metin, std::optional<Konum> yakin);
// Completes when the next geocoder request may be released.
QCoro::Task<> bekleSira();
Json onbellek();
void onbellekYaz(const QString &anahtar, std::optional<Konum> nokta);

// Tests: the clock (epoch ms), the pause of the pacing, the time-outs.
void saatAyarla(std::function<qint64()> saat);
void beklemeAyarla(std::function<QCoro::Task<>(qint64 ms)> bekle);
void zamanAsimlariniAyarla(int baglantiMs, int yanitMs);
// Tests: memory cache, pacing stamp and block end back to the start.
void sifirla();
qint64 engelSonu();

}  // namespace detail
}  // namespace konum
