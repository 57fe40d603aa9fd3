// The answers to a purchase order that both order screens (the supplier
// cards and the purchasing screen) give: receiving its goods and cancelling
// it. Each takes the argument map as the caller builds it ("f" first) and
// gives the answer as received; failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace satin_alma {

// "satin_alma_kabul" {"f", "id", "gelenler"}: the received quantities of the
// order `id` ({"kalemId", "gelen"} each) go into stock.
QCoro::Task<Json> kabul(Json arguman);

// "satin_alma_iptal" {"f", "id"}.
QCoro::Task<Json> iptal(Json arguman);

}  // namespace satin_alma
