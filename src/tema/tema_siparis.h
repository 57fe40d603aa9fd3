// The colours of the order board that carry a meaning of their own: the food
// platforms' colours and the badges of the order rows, the ready countdown
// and the board's controls. They are the same in every colour theme.
#pragma once
#include <QColor>

namespace tema::siparis {

enum class Renk {
  masasizZemin,    // source badge of an order without a table
  odenmisZemin,    // source badge of a paid table order
  odenmemisZemin,  // source badge of an unpaid table order
  odenmisMetin,
  odenmemisMetin,
  rezervasyonMetni,  // "📅" lines
  gelalMetni,        // "🥡 Gel-Al" and the selected take-away chip
  uyariRozeti,       // open kitchen warning
  cozulduRozeti,     // resolved kitchen warning
  hazirUzakZemin,    // countdown far from the target
  hazirUzakMetin,
  hazirYakinZemin,   // countdown under two minutes
  hazirYakinMetin,
  hazirZamaniZemin,  // target reached, within a minute
  gecikmeZemin,      // target passed by more than a minute
  hazirOldu,         // "✓ hazır"
  basariDugme,       // the printer's green flash, the busy phone line
  hataDugme,         // the printer in trouble
  whatsapp,
  rezervasyonGecti,  // reservation row whose time has come
  rezervasyonBekler, // reservation row before its time
  koyuSari,          // dark amber texts
  koyuMavi,          // dark blue texts
  notSeridi,         // the note strip above the list
  platformKutusu,
  platformKenar,
  aramaKenar,
  siz,               // the manager's lines of a call transcript
};

QColor renk(Renk r);
// "#RRGGBB" for style sheets.
QString css(Renk r);

// A food platform's own colour by its key; invalid for an unknown key.
QColor platformRengi(const QString &anahtar);

}  // namespace tema::siparis
