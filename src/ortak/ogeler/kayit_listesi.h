// A list that only grows at its end and is fetched piece by piece (only the
// records newer than the last one held), kept in the local preferences under
// a key of the caller's choice: newly fetched records are merged in, records
// older than seven days are dropped, at most 5000 are kept.
//
// A record is a map with a numeric "id" (increasing with time) and "zaman"
// (epoch ms; missing counts as 0). The stored value is the JSON text of the
// list, ordered by id.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "platform/json.h"

class Tercihler;

namespace yerel_kayit {

inline constexpr qint64 kSaklamaMs = 604800000;  // seven days
inline constexpr int kEnFazla = 5000;

// The stored list merged with `yeniler` (a list; anything else counts as
// empty), ordered by id. Written back unless nothing changed. A stored text
// that cannot be read counts as an empty list.
QCoro::Task<Json> yerelListe(QString anahtar, Json yeniler = Json::array());

// The id of the last record of a list given by yerelListe, 0 for an empty one.
qint64 sonNumara(const Json &liste);
// The same for the list yerelListe(anahtar) would give, read without copying
// it (and without writing anything back).
qint64 sonNumara(const QString &anahtar);

// Tests: the clock (epoch ms) and the store; nothing restores the defaults
// (the program's store and the system clock).
void saatAyarla(std::function<qint64()> saat);
void depoAyarla(Tercihler *depo);

}  // namespace yerel_kayit
