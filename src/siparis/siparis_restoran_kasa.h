// Least form until its own screen lands.
// The restaurant register's tab request: a screen that hands a restaurant
// over to the register sets the tab the register opens on.
#pragma once
#include <QString>

#include "veri/gozlenen.h"

namespace siparis_restoran_kasa {
// The tab the register shows next ("acik", "masalar", ...); empty: none asked.
GozlenenDeger<QString> &kasaSekmesi();
}  // namespace siparis_restoran_kasa
