// The keys of the inbound package interface ("paket-api"): outside
// cash-register programs send a business's orders with one of them in the
// header "x-api-anahtari". The full key text exists only in the answer of
// `olustur`; callers keep it in memory alone (never stored or logged).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "platform/json.h"

namespace api_anahtarlari {

// The fixed beginning of every key the backend issues; the list's hint
// ("ipucu") is the key's end, shown after it and "…".
inline constexpr char onEk[] = "vpk_";
// At most this many keys may be active at once.
inline constexpr int enCokEtkin = 5;

// The key maps of the business (null answers as an empty list); failures
// reach the caller.
QCoro::Task<QList<Json>> liste(QString firma);
// Makes a key named `ad` and gives its full text.
QCoro::Task<QString> olustur(QString firma, QString ad);
QCoro::Task<> iptal(QString firma, Json anahtarId);

// The interface's address: the backend's address and "/functions/v1/paket-api".
QString arayuzAdresi();

}  // namespace api_anahtarlari
