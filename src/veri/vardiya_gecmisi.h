// The shift history of a business's staff of one section over a range of
// days ("calisan_gecmisi"), for the report screens that score it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace vardiya_gecmisi {

// The answer as received; `ilk` and `son` are day keys (YYYY-MM-DD), `bolum`
// "mutfak" or "salon". Failures reach the caller.
QCoro::Task<Json> oku(QString f, QString ilk, QString son, QString bolum);

}  // namespace vardiya_gecmisi
