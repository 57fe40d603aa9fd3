// How the delivery screens read a loosely typed backend value: a number, or
// a text that writes one, as a number; and any value as the text they show.
// The delivery records' readers (`veri/ortak_havuz`, `veri/kurye_paylasimi`,
// `veri/bolge_firmalari`, ...) and `ortak/teslim/teslim_ortak` share them.
#pragma once
#include <QString>

#include "platform/json.h"

namespace teslim_degeri {

// A number as it is; a text of a whole number (an integer when it fits) or
// of a decimal with a point (trimmed) as that number; null for anything
// else, for a non-finite result and for an empty text.
Json sayi(const Json &deger);
// A text as it is; a number as it was received ("4.5", "12"); "" for a
// non-finite real and anything else.
QString yazi(const Json &deger);
// `yazi` of the member `ad` of a map ("" when missing).
QString yazi(const Json &harita, std::string_view ad);

}  // namespace teslim_degeri
