// The colours of the headquarters' advertisements: the form's palette (the
// texts the backend stores) and the reading of a stored colour text.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

namespace reklam_renkleri {

// The palette in its order; the first is the form's opening colour.
const QStringList &palet();
// "#rrggbb": the first "#" removed, "FF" put in front, read as hex (its low
// 32 bits ARGB, so "" and "#" give a transparent colour); the opaque first
// palette colour when it does not read.
QColor oku(const QString &metin);

}  // namespace reklam_renkleri
