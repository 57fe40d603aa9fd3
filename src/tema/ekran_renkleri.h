// The colours of the digital screens' slides: the text colours a campaign
// slide may take (values the screen page draws, stored in the broadcast), and
// the white that a transparent picture is laid on before it becomes JPEG.
#pragma once
#include <QColor>
#include <QRgb>
#include <QStringList>

namespace tema::ekran {

// "#b91c1c" first (the default), then five more, in the order offered.
const QStringList &yaziRenkleri();
// The colour of a "#rrggbb" value; invalid for anything else.
QColor renkDegeri(const QString &deger);

inline constexpr QRgb jpegZemini = 0xFFFFFFFF;

}  // namespace tema::ekran
