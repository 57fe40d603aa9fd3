// The clock the restaurant register and its customer list wait with: Qt
// timers unless a test puts in a clock it moves by hand.
#pragma once

#include "zemvar/canli.h"

namespace restoran_kasa_saati {

inline CanliSaati &qt() { return Canli::qtSaati(); }

}  // namespace restoran_kasa_saati
