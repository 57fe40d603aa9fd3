// The business's table reservations as the reservation lists show them
// ("rezerve_listesi"): the order board's reservation rows and the
// reservations block of the reserved-packages page read the same list.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace rezervasyonlar {

// The maps of the answer in the order given; an answer that is no list gives
// an empty list. A failed read arrives as a failure.
QCoro::Task<Json> oku(QString kod);

}  // namespace rezervasyonlar
