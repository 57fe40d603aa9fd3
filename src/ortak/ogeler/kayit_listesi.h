// A list that only grows at its end and is fetched piece by piece (only the
// records newer than the last one held), kept in the local preferences under
// a key of the caller's choice: newly fetched records are merged in, records
// older than seven days are dropped, at most 5000 are kept.
//
// A record is a map with a numeric "id" (increasing with time) and "zaman"
// (epoch ms; missing counts as 0). The stored value is the JSON text of the
// list, ordered by id.
//
// The merged list is kept in memory, and the next merge and sonNumara read
// it there; only a stored text that changed from outside is read again.
// Writing a changed list back is deferred by kYazmaGecikmesiMs and coalesced
// (the merges of that time are written once), so that the view that asked
// shows the list without waiting for the store: the store writes its whole
// file and syncs it. That write runs on workers (the list's text made, then
// the file written by Tercihler::yazArkada), so the user-interface thread
// only hands the list over. A pending list is still written: by arkadaYaz (a
// view calls it for its key when it closes), at once by bekleyeniYaz, when
// the application quits or its object is destroyed, and before the store is
// switched. A write that fails
// stays pending and is tried again after the next merge and at the end.
// Until then the key is this module's: a pending list replaces whatever else
// was written under it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"

class Tercihler;

namespace yerel_kayit {

inline constexpr qint64 kSaklamaMs = 604800000;  // seven days
inline constexpr int kEnFazla = 5000;
inline constexpr int kYazmaGecikmesiMs = 1000;

// The stored list merged with `yeniler` (a list; anything else counts as
// empty), ordered by id. Written back (deferred, see above) unless nothing
// changed: no record added or replaced by a different one, none dropped. A
// stored text that cannot be read counts as an empty list.
QCoro::Task<Json> yerelListe(QString anahtar, Json yeniler = Json::array());
// The same without a copy: the kept list itself, never null. Its records are
// moved into the next merge when only the list holds it, so a caller that
// keeps it lets it go before merging again.
QCoro::Task<std::shared_ptr<const Json>> tutulanListe(QString anahtar, Json yeniler = Json::array());

// Reads a stored text of `anahtar` that changed since it was last read (as
// at the first read after a start) on a worker, so that sonNumara and the
// next merge find the list read; at once when nothing is to be read. A text
// changed again meanwhile is left for the next read.
QCoro::Task<> hazirla(QString anahtar);

// While hazirla has a changed stored text to read: the id sonNumara will
// most likely give then, read from the text's last record alone (a record
// of its own, kept by the seven-day rule). Nothing when nothing is to be
// read, or when the last record does not tell (then only the read does); a
// caller that asks ahead with it compares it with sonNumara afterwards.
std::optional<qint64> sonNumaraSondan(const QString &anahtar);

// The id of the last record of a list given by yerelListe, 0 for an empty one.
qint64 sonNumara(const Json &liste);
// The same for the list yerelListe(anahtar) would give, read without copying
// it (and without writing anything back).
qint64 sonNumara(const QString &anahtar);

// Writes the pending list of `anahtar` now; true when nothing was pending or
// it was written.
bool bekleyeniYaz(const QString &anahtar);
// The same for every pending list.
bool bekleyenleriYaz();
// Starts writing the pending list of `anahtar` (or every pending list) on
// the workers, as the deferred write does: its text is made on a worker and
// the store writes its file on its own; the list stays pending until the
// file holds it.
void arkadaYaz(const QString &anahtar);
void bekleyenleriArkadaYaz();
// Whether a merged list of `anahtar` waits to be written.
bool bekliyorMu(const QString &anahtar);
// Forgets the list of `anahtar`, pending or stored; false when the store
// could not be written.
bool sil(const QString &anahtar);

// Tests: the clock (epoch ms), the store and the write's delay; nothing
// restores the defaults (the program's store, the system clock,
// kYazmaGecikmesiMs). Pending lists are written into the store they were
// read from before it is switched.
void saatAyarla(std::function<qint64()> saat);
void depoAyarla(Tercihler *depo);
void gecikmeAyarla(int ms);

}  // namespace yerel_kayit
