// The vehicle requests between businesses: asking a firm that rents out
// vehicles for one of them over a period (the firm panel's vehicle section
// and the rental offers of the vehicles page ask the same).
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace arac_talepleri {

// "arac_talebi_iste" {"f", "h", "arac", "bas", "bit_"} as the caller builds
// it: the vehicle `arac` of the firm `h` from `bas` to `bit_` (UTC texts);
// the answer as received.
QCoro::Task<Json> iste(Json arguman);

}  // namespace arac_talepleri
