// Least form until its own screen lands.
#include "ortak/teslim/teslim_ilan_ayarlari.h"

#include <cmath>

namespace teslim_ilan_ayarlari {
QString tl(double tutar) {
  if (!std::isfinite(tutar)) return QStringLiteral("0 TL");
  if (tutar == std::trunc(tutar) && std::fabs(tutar) < 9e15)
    return QString::number(static_cast<qint64>(tutar)) + QStringLiteral(" TL");
  return QString::number(tutar, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" TL");
}
}  // namespace teslim_ilan_ayarlari
