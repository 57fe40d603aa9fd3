#include "ortak/teslim/teslim_ilan_ayarlari.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <QByteArray>

namespace teslim_ilan_ayarlari {

QString tl(double tutar) {
  if (!std::isfinite(tutar)) return QStringLiteral("0 TL");
  const double kalan = std::fmod(tutar, 1.0);
  if (kalan == 0.0) {
    // Whole: plain digits; -0.0 reads 0.
    if (std::fabs(tutar) < 9.2e18) {
      const long long tam = static_cast<long long>(tutar);
      return QString::number(tam) + QStringLiteral(" TL");
    }
    return QString::number(tutar, 'f', 0) + QStringLiteral(" TL");
  }
  // Rounded on the exact stored value, ties away from zero: the exact
  // decimal expansion decides (1.005 lies just below and gives 1,00; 0.125
  // is a true tie and gives 0,13).
  char tampon[512];
  const double mutlak = std::fabs(tutar);
  if (mutlak < 1e15) {
    std::snprintf(tampon, sizeof tampon, "%.60f", mutlak);
    const QByteArray tam = QByteArray(tampon);
    const qsizetype nokta = tam.indexOf('.');
    long long kurus = tam.left(nokta).toLongLong() * 100 + (tam.at(nokta + 1) - '0') * 10 + (tam.at(nokta + 2) - '0');
    if (tam.at(nokta + 3) >= '5') ++kurus;
    std::snprintf(tampon, sizeof tampon, "%s%lld.%02lld", tutar < 0 ? "-" : "", kurus / 100, kurus % 100);
  } else {
    std::snprintf(tampon, sizeof tampon, "%.2f", tutar);
  }
  QString metin = QString::fromLatin1(tampon);
  metin.replace(QLatin1Char('.'), QLatin1Char(','));
  return metin + QStringLiteral(" TL");
}

}  // namespace teslim_ilan_ayarlari
