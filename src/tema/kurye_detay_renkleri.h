// The fixed colours of a courier's page and its panels: each carries a
// meaning (a command's kind, a request's state, a payment's state), so they
// are the same in every theme.
#pragma once
#include <QColor>
#include <QString>

namespace kurye_detay_renkleri {

enum class R {
  cikarildi,      // the red of a dismissal and of "Firmadan çıkarıldı"
  mesajZemin,     // the pale green message box
  mesajYazi,      // its dark green text
  haritaDugmesi,  // "🗺 Haritada göster"
  baslat,         // "Mesaiye Başlat"
  bitir,          // "Mesai Bitir"
  mola,           // "Molaya Çıkar"
  artir,          // "Mesai Artır", the dark send buttons
  koyuGri,        // the today line
  amber,          // the extension panel's warning, a waiting request
  yapildi,        // a request carried out
  kurumYazi,      // the agency line
  istekKenar,     // the requests box
  istekZemin,
  istekMesaj,
  odemeKenar,  // the payments box
  odemeGri,
  alindiKenar,  // a payment marked received
  alindiZemin,
  alinmadiKenar,  // a payment still owed
  alinmadiZemin,
  alindiDugme,
  secimYazi,  // an unselected choice
  secimKenar,
  talepKenar,  // a join request's row
  talepZemin,
  esnafDugme,
  sureliYazi,
  kartZemini,  // the card's surface
  golge,       // the card's shadow: black at 10 %
};

QColor renk(R r);
// "#RRGGBB", or "rgba(…)" for a translucent one, for a style sheet.
QString css(R r);

}  // namespace kurye_detay_renkleri
