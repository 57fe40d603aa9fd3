// Date rules that the shift screens share.
#pragma once
#include <QString>

namespace ekip_ortak {

// Whether a day key (YYYY-MM-DD) lies within the planning horizon: on or
// before 31 December of today's year (`bugun`, also YYYY-MM-DD), compared as
// texts.
bool ufukIcinde(const QString &tarih, const QString &bugun);

}  // namespace ekip_ortak
