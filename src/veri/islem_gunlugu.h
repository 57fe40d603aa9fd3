// The business's operation log ("firma_islem_gunlugu_oku"): one entry per
// record added, changed or deleted, between two UTC ISO-8601 bounds. The
// movements page and the panel notices read it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace islem_gunlugu {

// The answer as it came; failures reach the caller.
QCoro::Task<Json> oku(QString kod, QString baslangic, QString bitis);

// An epoch-millisecond time as the bounds are written (UTC, ISO-8601 with
// milliseconds).
QString isoUtc(qint64 ms);

}  // namespace islem_gunlugu
