/*
 * Holds the one shared draft, created empty on first use.
 */
#include "ortak/ekip/ilan_taslagi.h"

namespace ilan {
GozlenenDeger<std::optional<IlanTaslagi>> &ilanTaslagi() {
  static GozlenenDeger<std::optional<IlanTaslagi>> d;
  return d;
}
}  // namespace ilan
