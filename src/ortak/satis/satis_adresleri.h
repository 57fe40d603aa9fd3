// Addresses of the platform's web site that the web shop hands out: the
// platform's web address (a setting of the build) followed by a path.
#pragma once
#include <QString>

#include "platform/ayarlar.h"

namespace satis_adresleri {

// The business's public storefront: "/s/" followed by the site record's
// "adres", as it is.
inline QString vitrinAdresi(const QString &adres) {
  return ayarlar::webAdresi() + QStringLiteral("/s/") + adres;
}

}  // namespace satis_adresleri
