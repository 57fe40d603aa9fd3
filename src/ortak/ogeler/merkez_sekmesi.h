// The selected headquarters tab, app-wide; the headquarters menu sets it and
// the headquarters page follows it. Starts as "ozet".
#pragma once
#include <QString>

#include "veri/gozlenen.h"

namespace merkez {
GozlenenDeger<QString> &merkezSekmesi();
}
