// The platform's place search (GET "/api/osm-ara" under its web address with
// "q", "lat" and "lng"): shops and places outside the platform, for the
// regional firm search and the package listings; and its address
// suggestions for the package forms.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "zemvar/agac.h"  // Konum

namespace osm_arama {

// The limits: 10 s to connect and 20 s for the answer's status and headers;
// the body is then read whole. Tests shorten them.
struct Sinirlar {
  int baglantiMs = 10000;
  int yanitMs = 20000;
};
void sinirlarAyarla(Sinirlar s);

// The places as a list of maps (other items dropped); none for a status
// other than 200, a time-out, text that is not strict UTF-8 or JSON, and any
// other failure. Never throws; the connection is its own and closed at the
// end in every case.
QCoro::Task<std::optional<Json>> ara(QString metin, double lat, double lng);

// Address suggestions (`tur` "adres", `q`, and `lat`/`lng` only with a
// centre), under the same limits: the `adres` texts of the answer's maps in
// order (possibly none); nothing for a status other than 200, an answer that
// is no list, a body that is no JSON or strict UTF-8, a time-out or any other
// failure. Never throws.
QCoro::Task<std::optional<QStringList>> adresOnerileri(QString metin, std::optional<Konum> merkez);

}  // namespace osm_arama
