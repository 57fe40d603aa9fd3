// The request to open one box of the settings page, by its anchor
// ("calisma-alani", "firma-bilgileri"). Any screen may set it; the settings
// page takes it once, when it is shown or at once when it already is.
//
// The settings anchor `ayarlar::ayarCapasi` lives in `ortak/ogeler/ayar_capasi`
// so that boxes below the settings page can set it (the readiness links);
// `sayfalar/ayarlar.h` includes it.
#pragma once
#include <QString>

#include "veri/gozlenen.h"

namespace ayarlar {

GozlenenDeger<QString> &ayarCapasi();

}  // namespace ayarlar
