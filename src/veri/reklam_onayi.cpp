/*
 * Maps the approval key to an enum by exact, case-sensitive match; an empty or unknown key becomes
 * diger.
 */
#include "veri/reklam_onayi.h"

namespace reklam_onayi {

Onay oku(const QString &onay) {
  if (onay == QLatin1String("bekliyor")) return Onay::bekliyor;
  if (onay == QLatin1String("onayli")) return Onay::onayli;
  if (onay == QLatin1String("red")) return Onay::reddedildi;
  return Onay::diger;
}

}  // namespace reklam_onayi
