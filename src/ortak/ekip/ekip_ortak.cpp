#include "ortak/ekip/ekip_ortak.h"

namespace ekip_ortak {

bool ufukIcinde(const QString &tarih, const QString &bugun) {
  return tarih <= bugun.left(4) + QStringLiteral("-12-31");
}

}  // namespace ekip_ortak
