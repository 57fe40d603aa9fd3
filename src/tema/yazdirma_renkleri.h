// The fixed colours of the pages the program hands to the browser for
// printing; paper does not follow the screen's theme.
#pragma once
#include <QRgb>

namespace tema::yazdirma {

inline constexpr QRgb kesikKenar = 0xFF999999;  // the dashed border of a cut-out card
inline constexpr QRgb ipucu = 0xFF555555;       // small hints under a card's title

}  // namespace tema::yazdirma
