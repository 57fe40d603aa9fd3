/*
 * Holds the fixed colour texts and turns a stored text into a colour, with a fixed one for
 * unreadable input.
 */
#include "tema/reklam_renkleri.h"

namespace reklam_renkleri {

const QStringList &palet() {
  static const QStringList p{"#0f766e", "#047857", "#0369a1", "#4338ca", "#7c3aed",
                             "#be123c", "#c2410c", "#b45309", "#18181b"};
  return p;
}

QColor oku(const QString &metin) {
  QString m = metin;
  const int i = m.indexOf(QLatin1Char('#'));
  if (i >= 0) m.remove(i, 1);
  bool tamam = false;
  const qulonglong v = (QStringLiteral("FF") + m).toULongLong(&tamam, 16);
  if (!tamam) return QColor::fromRgba(0xFF0F766E);
  // Eight digits keep their own alpha: "80112233" gives 0x80112233.
  return QColor::fromRgba(QRgb(v & 0xFFFFFFFFull));
}

}  // namespace reklam_renkleri
