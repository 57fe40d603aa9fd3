// The purchase-order e-mail that the platform's web site sends to a supplier
// on the business's behalf: one POST to "/api/tedarik-eposta" through the
// plain web client (no device header), with the fresh access token.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace tedarik_eposta {

struct Sonuc {
  bool tamam = false;
  QString hata;  // the user's text when not tamam
};

// The wait for the answer's status and headers (30 s); for tests.
void zamanAsimiAyarla(int ms);

// Sends the order `siparis` (its id as the backend gave it) of the business
// `firma`. A status 200 to 299 is success; another status gives the "hata"
// text of a JSON object body, else "E-posta gönderilemedi."; a failed token
// refresh, no connection, the time-out or a body that is no valid UTF-8
// give "E-posta gönderilemedi.". Never throws.
QCoro::Task<Sonuc> gonder(QString firma, Json siparis);

}  // namespace tedarik_eposta
