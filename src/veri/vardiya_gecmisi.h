// The shift history of a business's staff of one section over a range of
// days ("calisan_gecmisi"), for the report screens that score it.
//
// The staff scores ask "calisan_gecmisi" through `veri/vardiya_gecmisi` (the
// history hub calls it too) for the kitchen and the floor at once, with the 90
// days in Turkey time (UTC + 3 h) in any zone.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace vardiya_gecmisi {

// The answer as received; `ilk` and `son` are day keys (YYYY-MM-DD), `bolum`
// "mutfak" or "salon". Failures reach the caller.
QCoro::Task<Json> oku(QString f, QString ilk, QString son, QString bolum);

}  // namespace vardiya_gecmisi
