// The business's prepaid balance with the platform: the record of the
// balance, the amount waiting for approval, the top-up ways, the paid
// services and the movements ("bakiyem").
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace bakiye {

// The balance record of a business or a headquarters, as the backend sends it.
QCoro::Task<Json> bakiyem(QString kod);

}  // namespace bakiye
