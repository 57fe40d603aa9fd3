// Date rules that the shift screens share.
#pragma once
#include <QString>

namespace ekip_ortak {

// Whether a day key (YYYY-MM-DD) lies within the planning horizon: on or
// before 31 December of today's year (`bugun`, also YYYY-MM-DD), compared as
// texts.
bool ufukIcinde(const QString &tarih, const QString &bugun);

// A number for people: a whole number without decimals (3), else one
// decimal when that is exact, else two (rounded); a decimal comma, no
// thousands grouping (1234,5).
QString sayiMetni(double x);

}  // namespace ekip_ortak
