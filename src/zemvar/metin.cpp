#include "zemvar/metin.h"

namespace metin {

QString kucukTr(const QString &s) {
  QString sonuc = s;
  // The dotted and dotless capitals first, so that the general rule never
  // sees them (it would turn "İ" into two characters).
  for (QChar &c : sonuc) {
    if (c == QChar(0x0130))
      c = QLatin1Char('i');
    else if (c == QLatin1Char('I'))
      c = QChar(0x0131);
  }
  return sonuc.toLower();
}

QString buyukTr(const QString &s) {
  QString sonuc = s;
  for (QChar &c : sonuc) {
    if (c == QLatin1Char('i'))
      c = QChar(0x0130);
    else if (c == QChar(0x0131))
      c = QLatin1Char('I');
  }
  return sonuc.toUpper();
}

QString ikiHane(qint64 sayi) { return QString::number(sayi).rightJustified(2, QLatin1Char('0')); }

}  // namespace metin
