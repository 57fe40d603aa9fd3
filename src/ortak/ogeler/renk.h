// The theme colours that the shared screens draw with, read from the selected
// colour theme at every call, so that a redraw after a theme change picks up
// the new colours.
#pragma once
#include <QColor>
#include <QString>

#include "tema/tema.h"

namespace renk {
QColor marka();  // the brand colour
QColor bas();    // the gradient's first colour
QColor son();    // the gradient's last colour
// Style-sheet fragments for the brand gradient, left to right.
QString gecisCss();
// The theme's named roles, for screens: a style sheet is written with "@rol"
// placeholders ("color:@metinIkincil;") and given with stilVer, which keeps it
// in step with the selected theme.
using tema::Rol;
using tema::stil;
using tema::stilVer;
inline QColor rol(Rol r) { return tema::renk(r); }
inline QString css(Rol r) { return tema::css(r); }
inline QString css(const QColor &c) { return c.name(QColor::HexRgb); }
// The colour at this opacity (0 to 1), for a style sheet.
inline QString cssA(QColor c, double saydamlik) {
  c.setAlphaF(saydamlik);
  return tema::css(c);
}
}  // namespace renk
