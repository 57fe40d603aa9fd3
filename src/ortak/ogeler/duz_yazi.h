// The plain-text label the screens build their rows from: texts from the
// backend and from people are never read as markup. In a theme role, with
// optional QLabel rules `olcu` (size, weight), wrapped unless `sar` is false.
#pragma once
#include <QString>

#include "ortak/ogeler/rol.h"

class QLabel;
class QWidget;

namespace ogeler {

// The most characters a label shows of a text from outside: a line that is
// not wrapped, and a wrapped paragraph. A longer text (a name of 100,000
// characters) is cut there with "…".
inline constexpr int kSatirSiniri = 200;
inline constexpr int kParagrafSiniri = 2000;

// `metin` cut to `enCok` characters with "…" at the end (a character pair
// of a surrogate is never split); shorter texts unchanged.
QString sinirli(const QString &metin, int enCok = kSatirSiniri);

// The label shows `metin` cut as above: to kParagrafSiniri when wrapped, else
// to kSatirSiniri; the full text is its tooltip when it was cut.
QLabel *duzYazi(const QString &metin, QWidget *ust, Rol rol = Rol::metin, const QString &olcu = {},
                bool sar = true);

}  // namespace ogeler
