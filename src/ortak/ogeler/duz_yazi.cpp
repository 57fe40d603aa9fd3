#include "ortak/ogeler/duz_yazi.h"

#include <QLabel>

namespace ogeler {

QLabel *duzYazi(const QString &metin, QWidget *ust, Rol rol, const QString &olcu, bool sar) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(sar);
  if (olcu.isEmpty())
    ogeler::rol(l, rol);
  else
    ogeler::rol(l, rol, olcu);
  return l;
}

}  // namespace ogeler
