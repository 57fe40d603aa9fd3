/*
 * Cuts text to a bounded length and builds labels that show it as plain text.
 */
#include "ortak/ogeler/duz_yazi.h"

#include <QLabel>
#include <algorithm>

namespace ogeler {

QString sinirli(const QString &metin, int enCok) {
  enCok = std::max(enCok, 1);
  if (metin.size() <= enCok) return metin;
  qsizetype n = enCok - 1;
  // Lengths are UTF-16 units: with enCok 5 a longer text keeps 4 units before the "…", or 3 if the
  // fourth opens a surrogate pair.
  if (n > 0 && metin.at(n - 1).isHighSurrogate()) --n;
  return metin.left(n) + QChar(0x2026);
}

QLabel *duzYazi(const QString &metin, QWidget *ust, Rol rol, const QString &olcu, bool sar) {
  const QString gosterilen = sinirli(metin, sar ? kParagrafSiniri : kSatirSiniri);
  auto *l = new QLabel(gosterilen, ust);
  if (gosterilen.size() != metin.size()) l->setToolTip(sinirli(metin, kParagrafSiniri));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(sar);
  if (olcu.isEmpty())
    ogeler::rol(l, rol);
  else
    ogeler::rol(l, rol, olcu);
  return l;
}

}  // namespace ogeler
