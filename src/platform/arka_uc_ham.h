// A procedure call whose answer's body comes back undecoded, so that a large
// answer (an archive page of hundreds of records) is decoded and worked on
// off the user-interface thread; `coz` decodes it exactly as
// ArkaUcIstemcisi::rpc does, on any thread. `ayristirArkada` is how the
// client itself decodes its answers: a large body in a worker.
//
// A page of "arsiv_parcasi" (500 records of about a kilobyte) is neither
// decoded nor grouped on the user-interface thread: `arka_uc_ham::cagir`
// (`platform/arka_uc_ham.h`, beside `ArkaUcIstemcisi::rpc`) hands back the
// answer's body undecoded, and a worker decodes it with `arka_uc_ham::coz` (the
// decoding `rpc` itself uses), makes the month files' lines and frees the page;
// the user-interface thread then reports the progress, hands the lines to the
// file worker and confirms. Decoding a page there took tens of milliseconds of
// each page and stalled the panel for up to 96 ms.
#pragma once
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/json.h"

class ArkaUcIstemcisi;

namespace arka_uc_ham {

// POST /rest/v1/rpc/<ad> through the client; a failure is thrown as rpc
// throws it. The client must outlive the call (the program's own one does).
QCoro::Task<QByteArray> cagir(ArkaUcIstemcisi *istemci, QString ad, Json parametreler, int zamanAsimiMs = -1);
// POST /functions/v1/<ad> with a body already written as JSON text (one
// built on a worker), answered and failing as ArkaUcIstemcisi::fonksiyon.
QCoro::Task<Json> fonksiyon(ArkaUcIstemcisi *istemci, QString ad, QByteArray govde,
                            QList<QPair<QString, QString>> sorgu = {});
// Null for an empty body; VeritabaniHatasi "gecersiz_cevap" for one that is
// no JSON.
Json coz(const QByteArray &govde, int durum = 200);

// From this many bytes on an answer is decoded in the client's one worker
// (some 60 kB take the user-interface thread 4 ms on a fast machine; the
// kitchen's stock list of 113 kB took 6–7 ms); a smaller one at once.
inline constexpr qsizetype kArkadaCozmeBoyu = 32 * 1024;
// json::ayristir of `govde`, in a worker when it is large; the caller
// resumes on its own thread with the value.
QCoro::Task<Json> ayristirArkada(QByteArray govde);
// `coz` the same way.
QCoro::Task<Json> cozArkada(QByteArray govde, int durum = 200);
// How many bodies went to a worker so far (tests).
int _arkadaCozulen();

}  // namespace arka_uc_ham
