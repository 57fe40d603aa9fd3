// Helpers of the package listings that other areas show.
#pragma once
#include <QString>

#include "platform/json.h"

namespace paket_ekleri {

// The state text of a return or exchange record (`kapanis`, `kod`,
// `kuryeAldi`, `kuryeTeslim`, `yoneticiTeslim`; times in epoch ms, shown in
// local time).
QString iadeDurumu(const Json &iade);

}  // namespace paket_ekleri
