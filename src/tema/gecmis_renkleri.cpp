/*
 * Maps each state key to one colour, either a literal written here or a role read from tema::renk
 * at the call. css() goes through renk(), so painted widgets and style sheets get the same shade.
 */
#include "tema/gecmis_renkleri.h"

#include "tema/tema.h"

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
      return tema::renk(tema::Rol::hataZemin);
    case R::hata:
      return tema::renk(tema::Rol::hataKoyu);
    case R::hataAcik:
      return tema::renk(tema::Rol::hata);
    case R::seritYazi:
      return tema::renk(tema::Rol::hataMetin);
    case R::seritZemin:
      return tema::renk(tema::Rol::hataZeminAcik);
    case R::seritKenar:
      return QColor(0xF87171);
    case R::hapKenar:
      return tema::renk(tema::Rol::kenar);
    case R::ayrilanZemin:
      return tema::renk(tema::Rol::zeminAcik);
    case R::ayrilanYazi:
      return tema::renk(tema::Rol::metinOrta);
    case R::sayiYazi:
      return tema::renk(tema::Rol::onayMetin);
    case R::ozetZemin:
      return tema::renk(tema::Rol::onayZemin);
    case R::bantYazi:
      return QColor(0xFFFFFF);
  }
  // Reached only by a value outside the enum; with no default case, a compiler can warn when a new
  // key lacks its colour.
  return {};
}

// name() writes lower case, so 0xD1FAE5 becomes "#d1fae5" and then "#D1FAE5".
QString css(R r) { return renk(r).name(QColor::HexRgb).toUpper(); }

}  // namespace gecmis_renkleri
