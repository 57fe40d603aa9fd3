// The business-profile wizard's shared state: the profile version counter,
// incremented whenever a business's profile changed (by the wizard after a
// save, by the section settings after the courier features were switched);
// the main panel follows it and reads the profile again.
#pragma once
#include "veri/gozlenen.h"

namespace isletme_panel_sihirbaz {
// An app-wide observable whole number, 0 at start.
GozlenenDeger<int> &isProfiliSurumu();
}  // namespace isletme_panel_sihirbaz
