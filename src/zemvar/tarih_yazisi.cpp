/*
 * Rewrites a backend date by matching the trimmed text against a full-date pattern, then a
 * year-month one, and reordering the captured pieces.
 */
#include "zemvar/tarih_yazisi.h"

#include <QDate>
#include <QRegularExpression>

#include "platform/takvim_adlari.h"

namespace tarih_yazisi {

QString gun(const QString &metin) {
  static const QRegularExpression tam(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ].*)?$"));
  static const QRegularExpression ay(QStringLiteral("^(\\d{4})-(\\d{2})$"));
  const QString t = metin.trimmed();
  if (const auto m = tam.match(t); m.hasMatch()) {
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // QDate only checks that the day exists; the captured digits are reused, keeping leading
    // zeros.
    if (d.isValid()) return m.captured(3) + u'.' + m.captured(2) + u'.' + m.captured(1);
    return metin;
  }
  if (const auto m = ay.match(t); m.hasMatch()) {
    const int a = m.captured(2).toInt();
    // Month 00 or 13 falls through and returns the input untrimmed.
    if (a >= 1 && a <= 12) return takvim_adlari::ayAdi(a) + u' ' + m.captured(1);
  }
  return metin;
}

}  // namespace tarih_yazisi
