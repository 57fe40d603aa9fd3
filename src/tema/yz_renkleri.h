// The fixed colours of the AI models' dots and letter tiles: the same in every
// theme, because each stands for one model.
#pragma once
#include <QColor>
#include <QString>

namespace yz_renkleri {
// The colour of a model code ("chatgpt", "claude", ...); invalid for any other
// code (the screen then takes the theme's brand colour).
QColor modelRengi(const QString &kod);
}  // namespace yz_renkleri
