/*
 * Gives each colour role one fixed RGB value and returns it as a QColor for painting or as text
 * for a style sheet. The text is made from the same switch, so the two forms of a role cannot
 * drift apart.
 */
#include "tema/teslim_bolge_renkleri.h"

namespace teslim_bolge_renkleri {

// The six-digit values carry no alpha byte; QColor ignores it and makes them opaque. Without a
// default branch, a compiler that warns about unhandled enumerators can point at a role that has
// no colour here.
QColor renk(R r) {
  switch (r) {
    case R::iyiZemin:
      return QColor(0xD1FAE5);
    case R::iyiYazi:
      return QColor(0x065F46);
    case R::kapaliZemin:
      return QColor(0xFEE2E2);
    case R::kapaliYazi:
      return QColor(0x991B1B);
    case R::bekleZemin:
      return QColor(0xE0F2FE);
    case R::bekleYazi:
      return QColor(0x075985);
    case R::griZemin:
      return QColor(0xF4F4F5);
    case R::griYazi:
      return QColor(0x71717A);
    case R::amber:
      return QColor(0xB45309);
    case R::olumlu:
      return QColor(0x15803D);
    case R::koyuDugme:
      return QColor(0x27272A);
    case R::basariDugme:
      return QColor(0x16A34A);
    // Equal to iyiZemin and iyiYazi today, but separate roles: changing one pair leaves the other
    // as it is.
    case R::bagliZemin:
      return QColor(0xD1FAE5);
    case R::bagliYazi:
      return QColor(0x065F46);
    case R::aracZemin:
      return QColor(0xDBEAFE);
    case R::aracYazi:
      return QColor(0x1E3A8A);
    case R::kuryeZemin:
      return QColor(0xFEF3C7);
    case R::kuryeYazi:
      return QColor(0x78350F);
    case R::havuzZemin:
      return QColor(0xEDE9FE);
    case R::havuzYazi:
      return QColor(0x5B21B6);
    case R::seciliKart:
      return QColor(0xECFDF5);
    case R::seciliSatir:
      return QColor(0xF4F4F5);
    case R::merkez:
      return QColor(0x111827);
    case R::disYer:
      return QColor(0xA1A1AA);
    case R::disYerKenar:
      return QColor(0x52525B);
    case R::firma:
      return QColor(0x10B981);
    case R::firmaKenar:
      return QColor(0x047857);
    case R::haritaKenar:
      return QColor(0xE4E4E7);
    case R::whatsapp:
      return QColor(0x15803D);
    case R::hatirlatZemin:
      return QColor(0xFFFBEB);
    case R::hatirlatKenar:
      return QColor(0xF59E0B);
    case R::hatirlatYazi:
      return QColor(0x92400E);
    case R::sonucYazi:
      return QColor(0x065F46);
    case R::hataYazi:
      return QColor(0xDC2626);
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return QColor();
}

// An invalid colour would come out as "#000000".
QString css(R r) { return renk(r).name(QColor::HexRgb); }

}  // namespace teslim_bolge_renkleri
