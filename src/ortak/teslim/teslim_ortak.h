// Shared readers of the delivery screens, also used by order entry.
#pragma once
#include "platform/json.h"

namespace teslim_ortak {

// Any value as a number: a number unchanged (an integer stays an integer, a
// decimal a decimal); anything else as text (null is the empty text) parsed
// with blanks at both ends ignored: a signed integer numeral gives an
// integer, a signed decimal with an optional exponent gives a decimal. A
// comma, booleans, lists and maps give null.
Json sayi(const Json &deger);

}  // namespace teslim_ortak
