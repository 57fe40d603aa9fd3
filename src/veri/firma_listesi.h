// The business's list of linked firms, as more than one screen adds to it
// (the firms page by number, the region search from a result).
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace firma_listesi {

// "firma_listesine_ekle" {"f", "numara"} as the caller builds it: asks the
// business with that number for a link; the answer (the firm's code) as
// received.
QCoro::Task<Json> ekle(Json arguman);

}  // namespace firma_listesi
