// A badge: a short text on a coloured ground, its look a role of the
// application sheet (a state's pill: "basariHap", "uyariHap", "hataHap"...).
#pragma once
#include <QColor>
#include <QLabel>

#include "ortak/ogeler/rol.h"

namespace ogeler {

// The text in 12 px, padded 2 px by 8, corners of 4, or fully rounded ends
// when `hap`; plain text.
class Rozet : public QLabel {
  Q_OBJECT
 public:
  Rozet(const QString &metin, Rol rol, bool hap = false, QWidget *ust = nullptr);
};

// A badge in the colours of one of src/tema's fixed palettes (a courier's
// state, a history step): 12 px text padded 1 px by 8, corners of 10, as
// wide and high as its text; plain text. `ek` adds sizes of its own
// ("margin-left:6px;").
QLabel *paletRozeti(const QString &metin, const QColor &zemin, const QColor &yazi, QWidget *ust = nullptr,
                    const QString &ek = {});

}  // namespace ogeler
