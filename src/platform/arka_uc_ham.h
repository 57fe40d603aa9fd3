// A procedure call whose answer's body comes back undecoded, so that a large
// answer (an archive page of hundreds of records) is decoded off the
// user-interface thread; `coz` decodes it exactly as ArkaUcIstemcisi::rpc
// does, on any thread.
#pragma once
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>

#include "platform/json.h"

class ArkaUcIstemcisi;

namespace arka_uc_ham {

// POST /rest/v1/rpc/<ad> through the client; a failure is thrown as rpc
// throws it. The client must outlive the call (the program's own one does).
QCoro::Task<QByteArray> cagir(ArkaUcIstemcisi *istemci, QString ad, Json parametreler, int zamanAsimiMs = -1);
// Null for an empty body; VeritabaniHatasi "gecersiz_cevap" for one that is
// no JSON.
Json coz(const QByteArray &govde, int durum = 200);

}  // namespace arka_uc_ham
