#include "ortak/isletme_ayar/isletme_ayar_odeme_ortak.h"

#include <QRegularExpression>
#include <limits>

namespace isletme_ayar_odeme_ortak {

double tutarOku(const QString &metin) {
  constexpr double yok = std::numeric_limits<double>::quiet_NaN();
  QString s;
  for (const QChar c : metin)
    if (!c.isSpace() && c != QChar(0x20BA)) s += c;
  if (s.endsWith(QStringLiteral("TL"), Qt::CaseInsensitive)) s.chop(2);
  if (s.isEmpty()) return yok;
  if (s.contains(QLatin1Char(','))) {
    s.remove(QLatin1Char('.'));
    s.replace(s.indexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
  } else {
    static const QRegularExpression gruplu(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (gruplu.match(s).hasMatch()) s.remove(QLatin1Char('.'));
  }
  // A plain decimal number: optional sign, digits with at most one point.
  static const QRegularExpression sade(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!sade.match(s).hasMatch()) return yok;
  bool tamam = false;
  const double d = s.toDouble(&tamam);
  return tamam ? d : yok;
}

}  // namespace isletme_ayar_odeme_ortak
