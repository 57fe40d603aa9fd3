// The history reads that more than one screen asks for: one page of the
// business's package history and the couriers' earnings rows of a range.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace paket_gecmisi {

// "paket_gecmisi_sayfa" with the arguments as given; the answer as it came.
QCoro::Task<Json> sayfa(Json arguman);

// "firma_hakedis_listesi" {"f", "bas", "bit_ms"}: the answer as it came.
QCoro::Task<Json> hakedisListesi(QString kod, qint64 basMs, qint64 bitMs);

}  // namespace paket_gecmisi
