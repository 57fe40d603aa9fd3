// What the business's AI assistant shares with the screens that hand it work:
// the question waiting for the assistant page.
#pragma once
#include <QString>
#include <optional>

#include "veri/gozlenen.h"

namespace isletme_yz_ortak {

// The question handed to the assistant, app-wide; nothing by default. The
// assistant page takes a non-empty one into its question field when it
// opens and sets the value back to nothing.
GozlenenDeger<std::optional<QString>> &asistanSorusu();

}  // namespace isletme_yz_ortak
