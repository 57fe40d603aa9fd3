#include "tema/kurye_detay_renkleri.h"

namespace kurye_detay_renkleri {

QColor renk(R r) {
  switch (r) {
    case R::cikarildi:
      return QColor(0xB91C1C);
    case R::mesajZemin:
      return QColor(0xECFDF5);
    case R::mesajYazi:
      return QColor(0x065F46);
    case R::haritaDugmesi:
      return QColor(0x0284C7);
    case R::baslat:
      return QColor(0x047857);
    case R::bitir:
      return QColor(0xB91C1C);
    case R::mola:
      return QColor(0xF97316);
    case R::artir:
      return QColor(0x27272A);
    case R::koyuGri:
      return QColor(0x3F3F46);
    case R::amber:
      return QColor(0xB45309);
    case R::yapildi:
      return QColor(0x047857);
    case R::kurumYazi:
      return QColor(0x92400E);
    case R::istekKenar:
      return QColor(0xFCD34D);
    case R::istekZemin:
      return QColor::fromRgba(0x66FFFBEB);
    case R::istekMesaj:
      return QColor(0x3F3F46);
    case R::odemeKenar:
      return QColor(0xE4E4E7);
    case R::odemeGri:
      return QColor(0x71717A);
    case R::alindiKenar:
      return QColor(0x22C55E);
    case R::alindiZemin:
      return QColor(0xF0FDF4);
    case R::alinmadiKenar:
      return QColor(0xDC2626);
    case R::alinmadiZemin:
      return QColor(0xFEF2F2);
    case R::alindiDugme:
      return QColor(0x16A34A);
    case R::secimYazi:
      return QColor(0x3F3F46);
    case R::secimKenar:
      return QColor(0xD4D4D8);
    case R::talepKenar:
      return QColor(0x10B981);
    case R::talepZemin:
      return QColor(0xECFDF5);
    case R::esnafDugme:
      return QColor(0x6D28D9);
    case R::sureliYazi:
      return QColor(0x5B21B6);
    case R::kartZemini:
      return QColor(0xFFFFFF);
    case R::golge:
      return QColor::fromRgba(0x1A000000);
  }
  return {};
}

QString css(R r) {
  const QColor c = renk(r);
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alphaF(), 0, 'f', 2);
}

}  // namespace kurye_detay_renkleri
