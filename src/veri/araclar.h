// The records of one vehicle (fuel, km, maintenance, fines, tolls, tyres and
// others), which the vehicles page lists and the rental page charges to
// rentals.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace araclar {

// "arac_kayitlari" of the vehicle `arac` (its id as the caller holds it) over
// the last `gun` days; the answer as received.
QCoro::Task<Json> kayitlari(Json arac, int gun);

}  // namespace araclar
