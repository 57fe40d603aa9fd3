#include "tema/gecmis_renkleri.h"

namespace gecmis_renkleri {

QColor renk(R r) {
  switch (r) {
    case R::yesilZemin:
      return QColor(0xD1FAE5);
    case R::yesilYazi:
      return QColor(0x065F46);
    case R::amberZemin:
      return QColor(0xFEF3C7);
    case R::amberYazi:
      return QColor(0x92400E);
    case R::kirmiziZemin:
      return QColor(0xFEE2E2);
    case R::hata:
      return QColor(0xB91C1C);
    case R::hataAcik:
      return QColor(0xDC2626);
    case R::seritYazi:
      return QColor(0x991B1B);
    case R::seritZemin:
      return QColor(0xFEF2F2);
    case R::seritKenar:
      return QColor(0xF87171);
    case R::hapKenar:
      return QColor(0xE4E4E7);
    case R::ayrilanZemin:
      return QColor(0xFAFAFA);
    case R::ayrilanYazi:
      return QColor(0x52525B);
    case R::sayiYazi:
      return QColor(0x064E3B);
    case R::ozetZemin:
      return QColor(0xECFDF5);
    case R::bantYazi:
      return QColor(0xFFFFFF);
  }
  return {};
}

QString css(R r) { return renk(r).name(QColor::HexRgb).toUpper(); }

}  // namespace gecmis_renkleri
