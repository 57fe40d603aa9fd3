#include "ortak/ekip/ekip_ortak.h"

#include <cmath>

namespace ekip_ortak {

bool ufukIcinde(const QString &tarih, const QString &bugun) {
  return tarih <= bugun.left(4) + QStringLiteral("-12-31");
}

QString sayiMetni(double x) {
  if (!std::isfinite(x)) return QStringLiteral("0");
  QString t;
  if (x == std::floor(x))
    t = QString::number(x, 'f', 0);
  else if (x * 10 == std::floor(x * 10))
    t = QString::number(x, 'f', 1);
  else
    t = QString::number(x, 'f', 2);
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace ekip_ortak
