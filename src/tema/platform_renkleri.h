// The food platforms' own colours, the same in every theme: each platform's
// name is written in its colour wherever the web shop's platform card shows
// it. Nothing for a platform the card does not know.
#pragma once
#include <QColor>
#include <QString>

namespace platform_renkleri {

inline QColor renk(const QString &platform) {
  if (platform == QLatin1String("trendyol")) return QColor(0xF2, 0x7A, 0x1A);
  if (platform == QLatin1String("yemeksepeti")) return QColor(0xEA, 0x00, 0x4B);
  if (platform == QLatin1String("getir")) return QColor(0x5D, 0x3E, 0xBC);
  if (platform == QLatin1String("migros")) return QColor(0xF5, 0x7F, 0x20);
  return {};
}

}  // namespace platform_renkleri
