// The fixed colours of the courier screens: the same in every theme, because
// each carries a meaning (a courier's state, a badge's kind, a score grade).
// The brand colour of the selected theme is not here: screens read it from
// tema::marka at every drawing.
#pragma once
#include <QColor>
#include <QString>

namespace kurye_renkleri {

enum class R {
  // state badge of a courier card
  moladaKenar,
  moladaYazi,
  moladaZemin,
  paketteKenar,
  paketteYazi,
  paketteZemin,
  disindaKenar,
  disindaYazi,
  disindaZemin,
  // status dot
  mesaideNokta,
  disindaNokta,
  // badges
  yanZemin,
  yanYazi,
  anaZemin,
  anaYazi,
  noZemin,
  noYazi,
  dolduZemin,
  dolduYazi,
  geciciZemin,
  geciciYazi,
  // action icons
  siraSimgesi,
  mesajSimgesi,
  cagriSimgesi,
  haritaSimgesi,
  odemeVar,
  odemeYok,
  // measures
  gecZemin,
  gecYazi,
  iptalZemin,
  iptalYazi,
  puanIyiZemin,
  puanIyiYazi,
  puanOrtaZemin,
  puanOrtaYazi,
  puanKotuZemin,
  puanKotuYazi,
  uyariDegeri,
  kartKenari,
  // outcome of an action button
  sonucHata,
  sonucTamam,
  // employment letter
  esnaf,
  sigortali,
  harfYazi,
  // courier-firm panel
  moladaNokta,
  mesaideAcikNokta,
  pasifNokta,
  seciliSatir,
  firmalarYazi,
  gorevYazi,
  izinliYazi,
  eksik,
  kutuZemin,
  kutuKenar,
  // intermediary map
  firmaEtiketi,
  aktifEtiket,
  pasifEtiket,
  seciliKenar,
  // summary
  gecSayi,
  iptalSayi,
  // rules list
  kuralUyariZemin,
  kuralUyariKenar,
  kuralUyariYazi,
  kuralBaslik,
  kuralZemin,
  kuralKenar,
  kuralOk,
  kuralDugmesi,
  // the courier firm's "back to the map" button
  haritayaDon,
  // chip
  cipKenar,
  cipYazi,
  cipZemin,
};

QColor renk(R r);
// "#RRGGBB" (or rgba for a translucent one) for a style sheet.
QString css(R r);

}  // namespace kurye_renkleri
