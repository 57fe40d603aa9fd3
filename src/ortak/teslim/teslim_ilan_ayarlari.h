// Least form until its own screen lands.
// The short money text that many screens share.
#pragma once
#include <QString>

namespace teslim_ilan_ayarlari {
// A whole amount as its digits, any other with two decimals and a decimal
// comma, then " TL"; no grouping (12 → "12 TL", 45.5 → "45,50 TL").
QString tl(double tutar);
}  // namespace teslim_ilan_ayarlari
