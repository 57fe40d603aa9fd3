// The question handed to the business's AI assistant, app-wide: the screens
// that hand it work (the performance page, the settings' import history) set
// it, the assistant page (src/asistan) takes it.
#pragma once
#include <QString>
#include <optional>

#include "veri/gozlenen.h"

namespace isletme_yz_ortak {

// Nothing by default. The assistant page takes a non-empty one into its
// question field when it opens and sets the value back to nothing.
GozlenenDeger<std::optional<QString>> &asistanSorusu();

}  // namespace isletme_yz_ortak
