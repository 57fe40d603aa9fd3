// The fixed colours of the courier firm's listing screens and of the regional
// firm search: state badges, the search's badges and markers, the contact
// reminders. They carry a meaning and stay the same in every theme.
#pragma once
#include <QColor>
#include <QString>

namespace teslim_bolge_renkleri {

enum class R {
  // state badges of the listing screens
  iyiZemin,
  iyiYazi,
  kapaliZemin,
  kapaliYazi,
  bekleZemin,
  bekleYazi,
  griZemin,
  griYazi,
  // amounts and notes
  amber,
  olumlu,
  koyuDugme,
  basariDugme,
  // badges of a firm's result card
  bagliZemin,
  bagliYazi,
  aracZemin,
  aracYazi,
  kuryeZemin,
  kuryeYazi,
  havuzZemin,
  havuzYazi,
  seciliKart,
  seciliSatir,
  // the search map's markers
  merkez,
  disYer,
  disYerKenar,
  firma,
  firmaKenar,
  haritaKenar,
  // contact buttons
  whatsapp,
  // contact reminders
  hatirlatZemin,
  hatirlatKenar,
  hatirlatYazi,
  // shared couriers
  sonucYazi,
  hataYazi,
};

QColor renk(R r);
// "#RRGGBB" for a style sheet.
QString css(R r);

}  // namespace teslim_bolge_renkleri
