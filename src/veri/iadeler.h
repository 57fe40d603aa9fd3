// The business's returns and exchanges that couriers bring back: the open
// ones ("acik_iadeler") and a manager's receipt of one
// ("iade_yonetici_teslim"). The returns-waiting strip of the panel, the
// open-returns card and the register's return dialog use them.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace iadeler {

// The answer as it came (a list of return maps); failures reach the caller.
QCoro::Task<Json> acikIadeler(QString kod);
// Confirms that the return `iid` was received; failures reach the caller.
QCoro::Task<> yoneticiTeslim(QString kod, Json iid);

}  // namespace iadeler
