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

QString kucukGenel(const QString &s) {
  QString sonuc;
  sonuc.reserve(s.size());
  for (const char32_t c : s.toUcs4()) {
    // Qt leaves "İ" alone (its full mapping has two characters); the simple
    // mapping of the Unicode data is a plain "i".
    const char32_t k = c == 0x0130 ? U'i' : QChar::toLower(c);
    if (QChar::requiresSurrogates(k)) {
      sonuc.append(QChar(QChar::highSurrogate(k)));
      sonuc.append(QChar(QChar::lowSurrogate(k)));
    } else {
      sonuc.append(QChar(static_cast<char16_t>(k)));
    }
  }
  return sonuc;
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
