/*
 * Resolves the keys of the courier page to colours, from literals or from theme roles looked up at
 * the call. css() builds on renk() and picks its notation by the alpha it finds, so a key can
 * become translucent without a change in its callers' style sheets.
 */
#include "tema/kurye_detay_renkleri.h"

#include "tema/tema.h"

namespace kurye_detay_renkleri {

QColor renk(R r) {
  switch (r) {
    case R::cikarildi:
      return tema::renk(tema::Rol::hataKoyu);
    case R::mesajZemin:
      return tema::renk(tema::Rol::onayZemin);
    case R::mesajYazi:
      return QColor(0x065F46);
    case R::haritaDugmesi:
      return QColor(0x0284C7);
    case R::baslat:
      return tema::renk(tema::Rol::basariKoyu);
    case R::bitir:
      return tema::renk(tema::Rol::hataKoyu);
    case R::mola:
      return QColor(0xF97316);
    case R::artir:
      return QColor(0x27272A);
    case R::koyuGri:
      return tema::renk(tema::Rol::metinKoyu);
    case R::amber:
      return tema::renk(tema::Rol::uyariKoyu);
    case R::yapildi:
      return tema::renk(tema::Rol::basariKoyu);
    case R::kurumYazi:
      return QColor(0x92400E);
    case R::istekKenar:
      return tema::renk(tema::Rol::uyariKenar);
    case R::istekZemin:
      // fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor drops: 0x66 is 102
      // of 255, or 40 %.
      return QColor::fromRgba(0x66FFFBEB);
    case R::istekMesaj:
      return tema::renk(tema::Rol::metinKoyu);
    case R::odemeKenar:
      return tema::renk(tema::Rol::kenar);
    case R::odemeGri:
      return tema::renk(tema::Rol::metinIkincil);
    case R::alindiKenar:
      return QColor(0x22C55E);
    case R::alindiZemin:
      return QColor(0xF0FDF4);
    case R::alinmadiKenar:
      return tema::renk(tema::Rol::hata);
    case R::alinmadiZemin:
      return tema::renk(tema::Rol::hataZeminAcik);
    case R::alindiDugme:
      return tema::renk(tema::Rol::basari);
    case R::secimYazi:
      return tema::renk(tema::Rol::metinKoyu);
    case R::secimKenar:
      return tema::renk(tema::Rol::kenarKoyu);
    case R::talepKenar:
      return QColor(0x10B981);
    case R::talepZemin:
      return tema::renk(tema::Rol::onayZemin);
    case R::esnafDugme:
      return QColor(0x6D28D9);
    case R::sureliYazi:
      return tema::renk(tema::Rol::morMetin);
    case R::kartZemini:
      return QColor(0xFFFFFF);
    case R::golge:
      return QColor::fromRgba(0x1A000000);
  }
  // Only a value outside the enum gets here. Without a default case, a compiler can point out a
  // key that was added but not handled.
  return {};
}

QString css(R r) {
  const QColor c = renk(r);
  // HexRgb has no place for alpha, so it is used only for fully opaque colours.
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  // Red, green and blue stay 0 to 255 while alpha is a fraction with two decimals: istekZemin
  // gives "rgba(255,251,235,0.40)" and golge "rgba(0,0,0,0.10)".
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alphaF(), 0, 'f', 2);
}

}  // namespace kurye_detay_renkleri
