// How many businesses the signed-in user has.
#pragma once
#include <qcoro/qcorotask.h>

namespace isletme_profili {

// The count of "isletme_profillerim"; an empty or unreadable answer counts as
// one. A failed read throws.
QCoro::Task<int> isletmeSayisi();

}  // namespace isletme_profili
