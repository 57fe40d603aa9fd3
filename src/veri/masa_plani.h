// The business's table plan: its read ("masa_plani_oku"), which the tables
// page makes on its own schedule and through its write path after a table
// panel's reservation change, and the move of one table ("masa_tasi"), which
// the plan editor sends for a drag and for its undo.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace masa_plani {

// "masa_plani_oku" {"f"}: the plan as received; each caller applies it by
// its own rule. Failures reach the caller.
QCoro::Task<Json> oku(QString kod);

// "masa_tasi" {"f", "masa", "x", "y"}: the table `masa` to the point given in
// per cent of the area; the answer as received.
QCoro::Task<Json> tasi(QString kod, qint64 masa, double x, double y);

}  // namespace masa_plani
