/*
 * Holds the courier screens' palette as one switch from key to literal colour. Nothing is read
 * from the theme, so a key's colour cannot change while the program runs. renk() serves painting
 * code and css() wraps it for style sheets, so an edit to a case reaches both.
 */
#include "tema/kurye_renkleri.h"

namespace kurye_renkleri {

QColor renk(R r) {
  switch (r) {
    // The state badges come in threes of border, text and background: a mid tone, a dark one and a
    // pale one of the same hue. Change them together, or the text may lose its contrast.
    case R::moladaKenar: return QColor(0xFB923C);
    case R::moladaYazi: return QColor(0x9A3412);
    case R::moladaZemin: return QColor(0xFFEDD5);
    case R::paketteKenar: return QColor(0xFBBF24);
    case R::paketteYazi: return QColor(0x78350F);
    case R::paketteZemin: return QColor(0xFEF3C7);
    case R::disindaKenar: return QColor(0xD4D4D8);
    case R::disindaYazi: return QColor(0x52525B);
    case R::disindaZemin: return QColor(0xF4F4F5);
    // These two dots are separate from the firm panel's, which use a lighter green (0x34D399) and
    // a grey (0xD4D4D8).
    case R::mesaideNokta: return QColor(0x22C55E);
    case R::disindaNokta: return QColor(0xEF4444);
    case R::yanZemin: return QColor(0xFEF3C7);
    case R::yanYazi: return QColor(0x92400E);
    case R::anaZemin: return QColor(0xD1FAE5);
    case R::anaYazi: return QColor(0x065F46);
    case R::noZemin: return QColor(0xF4F4F5);
    case R::noYazi: return QColor(0x3F3F46);
    case R::dolduZemin: return QColor(0xFEE2E2);
    case R::dolduYazi: return QColor(0x991B1B);
    case R::geciciZemin: return QColor(0xEDE9FE);
    case R::geciciYazi: return QColor(0x5B21B6);
    case R::siraSimgesi: return QColor(0x7C3AED);
    case R::mesajSimgesi: return QColor(0x2563EB);
    case R::cagriSimgesi: return QColor(0xD97706);
    case R::haritaSimgesi: return QColor(0x0D9488);
    // Red stands for the payment key ending in "Var" and green for the one ending in "Yok", so the
    // pair must not be swapped.
    case R::odemeVar: return QColor(0xDC2626);
    case R::odemeYok: return QColor(0x16A34A);
    case R::gecZemin: return QColor(0xFFEDD5);
    case R::gecYazi: return QColor(0xC2410C);
    case R::iptalZemin: return QColor(0xFEE2E2);
    case R::iptalYazi: return QColor(0xB91C1C);
    // The three grades repeat the pairs of other badges: good has the values of anaZemin and
    // anaYazi, middle those of yanZemin and yanYazi, poor those of dolduZemin and dolduYazi. The
    // literals are not linked, so changing one pair leaves the other as it was.
    case R::puanIyiZemin: return QColor(0xD1FAE5);
    case R::puanIyiYazi: return QColor(0x065F46);
    case R::puanOrtaZemin: return QColor(0xFEF3C7);
    case R::puanOrtaYazi: return QColor(0x92400E);
    case R::puanKotuZemin: return QColor(0xFEE2E2);
    case R::puanKotuYazi: return QColor(0x991B1B);
    // The same red, 0xDC2626, is written out under several keys, so each meaning can be recoloured
    // alone.
    case R::uyariDegeri: return QColor(0xDC2626);
    case R::kartKenari: return QColor(0x10B981);
    case R::sonucHata: return QColor(0xFEE2E2);
    case R::sonucTamam: return QColor(0xDCFCE7);
    case R::esnaf: return QColor(0x16A34A);
    case R::sigortali: return QColor(0xDC2626);
    case R::harfYazi: return QColor(0xFFFFFF);
    case R::moladaNokta: return QColor(0xF59E0B);
    case R::mesaideAcikNokta: return QColor(0x34D399);
    case R::pasifNokta: return QColor(0xD4D4D8);
    case R::seciliSatir: return QColor(0x059669);
    case R::firmalarYazi: return QColor(0x0369A1);
    case R::gorevYazi: return QColor(0x6D28D9);
    case R::izinliYazi: return QColor(0xB45309);
    case R::eksik: return QColor(0xDC2626);
    case R::kutuZemin: return QColor(0xECFDF5);
    case R::kutuKenar: return QColor(0x059669);
    case R::firmaEtiketi: return QColor(0x4C1D95);
    case R::aktifEtiket: return QColor(0x047857);
    case R::pasifEtiket: return QColor(0x71717A);
    case R::seciliKenar: return QColor(0xF59E0B);
    case R::gecSayi: return QColor(0xD97706);
    case R::iptalSayi: return QColor(0xDC2626);
    case R::kuralUyariZemin: return QColor(0xFEF2F2);
    case R::kuralUyariKenar: return QColor(0xEF4444);
    case R::kuralUyariYazi: return QColor(0xB91C1C);
    case R::kuralBaslik: return QColor(0x71717A);
    case R::kuralZemin: return QColor(0xFAFAFA);
    case R::kuralKenar: return QColor(0xE4E4E7);
    case R::kuralOk: return QColor(0xDC2626);
    case R::kuralDugmesi: return QColor(0xDC2626);
    case R::cipKenar: return QColor(0xE4E4E7);
    case R::cipYazi: return QColor(0x3F3F46);
    case R::cipZemin: return QColor(0xFFFFFF);
  }
  return QColor();
}

// HexRgb writes no alpha. Nothing is lost, because each case uses the QColor(QRgb) constructor,
// which makes the colour opaque.
QString css(R r) { return renk(r).name(QColor::HexRgb); }

}  // namespace kurye_renkleri
