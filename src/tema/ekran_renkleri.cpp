/*
 * Supplies the fixed list of text colours and turns a stored value into a QColor.
 */
#include "tema/ekran_renkleri.h"

namespace tema::ekran {

const QStringList &yaziRenkleri() {
  static const QStringList r{QStringLiteral("#b91c1c"), QStringLiteral("#047857"), QStringLiteral("#1d4ed8"),
                             QStringLiteral("#7c3aed"), QStringLiteral("#c2410c"), QStringLiteral("#18181b")};
  return r;
}

QColor renkDegeri(const QString &deger) {
  // Bars forms QColor would also read, such as "red" or "#fff"; "#zzzzzz" passes here but
  // fromString makes it invalid.
  if (deger.size() != 7 || !deger.startsWith(QLatin1Char('#'))) return {};
  return QColor::fromString(deger);
}

}  // namespace tema::ekran
