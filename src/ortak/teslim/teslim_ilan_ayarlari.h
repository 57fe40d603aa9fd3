// Small money text shared by the delivery, order entry and order board screens.
#pragma once
#include <QString>

namespace teslim_ilan_ayarlari {

// The short money text: a whole amount as its digits without decimals, any
// other amount with exactly two decimals and a decimal comma, then " TL"; no
// thousands separator (12 gives "12 TL", 45.5 gives "45,50 TL").
QString tl(double tutar);

}  // namespace teslim_ilan_ayarlari
