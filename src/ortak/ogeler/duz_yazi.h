// The plain-text label the screens build their rows from: texts from the
// backend and from people are never read as markup. In a theme role, with
// optional QLabel rules `olcu` (size, weight), wrapped unless `sar` is false.
#pragma once
#include <QString>

#include "ortak/ogeler/rol.h"

class QLabel;
class QWidget;

namespace ogeler {

QLabel *duzYazi(const QString &metin, QWidget *ust, Rol rol = Rol::metin, const QString &olcu = {},
                bool sar = true);

}  // namespace ogeler
