// The approval state of a paid ad as the backend records it ("onay").
#pragma once
#include <QString>

namespace reklam_onayi {

enum class Onay { bekliyor, onayli, reddedildi, diger };

// "bekliyor", "onayli", the refusal's key, anything else.
Onay oku(const QString &onay);

}  // namespace reklam_onayi
