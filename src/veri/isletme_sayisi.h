// The signed-in user's businesses, and how many there are.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>

#include "platform/json.h"

namespace isletme_profili {

// The map items of "isletme_profillerim", in the answer's order; anything
// else in the answer is passed over. A failed read throws.
QCoro::Task<QList<Json>> isletmeProfillerim();

// The count of "isletme_profillerim"; an empty or unreadable answer counts as
// one. A failed read throws.
QCoro::Task<int> isletmeSayisi();

}  // namespace isletme_profili
