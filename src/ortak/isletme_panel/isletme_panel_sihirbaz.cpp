#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"

namespace isletme_panel_sihirbaz {
GozlenenDeger<int> &isProfiliSurumu() {
  static GozlenenDeger<int> d(0);
  return d;
}
}  // namespace isletme_panel_sihirbaz
