/*
 * Colours the shift planner's cells, labels and buttons from fixed values. Two parts compute their
 * result: an approval text is first turned into a KurumDurumu, which then selects the badge's
 * background and text, and a load ratio is blended into a shade from green to red.
 */
#include "tema/mesai_renkleri.h"

#include <algorithm>

namespace mesai_renkleri {
QColor yukYok() { return QColor(0xF4, 0xF4, 0xF5); }
QColor mevcutVar() { return QColor(0xD1, 0xFA, 0xE5); }
QColor eksikYazi() { return QColor(0x99, 0x1B, 0x1B); }
QColor hucreYazi() { return QColor(0x27, 0x27, 0x2A); }
QColor parlak() { return QColor(0xFF, 0xFF, 0xFF); }
QColor kisiKenari() { return QColor(0x7C, 0x3A, 0xED); }
QColor etiketKoyu() { return QColor(0x61, 0x61, 0x61); }
QColor etiketAcik() { return QColor(0x9E, 0x9E, 0x9E); }
QColor sureli() { return QColor(0x6D, 0x28, 0xD9); }
QColor taslakIsareti() { return QColor(0xD9, 0x77, 0x06); }
QColor araci() { return QColor(0x7C, 0x3A, 0xED); }
QColor gereken() { return QColor(0xDC, 0x26, 0x26); }
QColor donusum() { return QColor(0x4F, 0x46, 0xE5); }
QColor oneri() { return QColor(0xD9, 0x77, 0x06); }
QColor oneriYazi() { return QColor(0x78, 0x35, 0x0F); }
// The match is exact and case-sensitive. The refusal arrives as "red" and becomes reddetti; an
// empty or unfamiliar text becomes baska.
KurumDurumu kurumDurumu(const QString &durum) {
  if (durum == QLatin1String("yok")) return KurumDurumu::yok;
  if (durum == QLatin1String("bekliyor")) return KurumDurumu::bekliyor;
  if (durum == QLatin1String("kabul")) return KurumDurumu::kabul;
  if (durum == QLatin1String("red")) return KurumDurumu::reddetti;
  return KurumDurumu::baska;
}
QColor kurumDurumZemini(KurumDurumu d) {
  switch (d) {
    case KurumDurumu::bekliyor:
      return QColor(0xFE, 0xF3, 0xC7);
    case KurumDurumu::kabul:
      return QColor(0xD1, 0xFA, 0xE5);
    case KurumDurumu::reddetti:
      return QColor(0xFE, 0xE2, 0xE2);
    // Covers both yok and baska, with the same grey as yukYok().
    default:
      return QColor(0xF4, 0xF4, 0xF5);
  }
}
QColor kurumDurumYazisi(KurumDurumu d) {
  switch (d) {
    case KurumDurumu::bekliyor:
      return QColor(0x78, 0x35, 0x0F);
    case KurumDurumu::kabul:
      return QColor(0x06, 0x4E, 0x3B);
    case KurumDurumu::reddetti:
      return QColor(0x99, 0x1B, 0x1B);
    // Pairs with the grey background that kurumDurumZemini() gives the same two states.
    default:
      return QColor(0x3F, 0x3F, 0x46);
  }
}
QColor yogunluk() { return QColor(0xEA, 0x58, 0x0C); }
QColor yukRengi(double r) {
  // Keeps an overloaded hour at the red end and the HSL parts within 0 to 1, as setHslF requires.
  r = std::clamp(r, 0.0, 1.0);
  QColor c;
  // Hue falls from 120 to 0 degrees, saturation rises from 60 to 85 % and lightness falls from 90
  // to 60 %. A ratio of 0.5 gives hue 60, saturation 72.5 % and lightness 75 %, a soft yellow.
  c.setHslF((120.0 - 120.0 * r) / 360.0, (60.0 + 25.0 * r) / 100.0, (90.0 - 30.0 * r) / 100.0);
  return c;
}
}  // namespace mesai_renkleri
