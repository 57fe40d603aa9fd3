// The application's one style sheet. It follows the selected theme and styles
// a widget by the role in its property "rol" (set with ogeler::rol): a primary,
// quiet or danger button, a caption, an error or notice label, a card. A
// screen picks a role and at most a size or a spacing; the colours come from
// here, so every theme reaches every screen.
#pragma once
#include <QLatin1String>
#include <QString>

namespace tema {

enum class OgeRolu {
  // buttons
  birincil,       // filled with the brand colour: the screen's main action
  sessiz,         // white with a grey outline: cancel, back, secondary actions
  cizgili,        // white with a brand outline and brand text
  tehlike,        // filled red: deletes and other destructive actions
  tehlikeCizgi,   // white with a red outline and red text
  basariDugmesi,  // filled green: confirming a payment, a delivery
  baglanti,       // brand-coloured text, no frame: a link
  sonukBaglanti,  // grey underlined text, no frame
  duz,            // no frame and no background: an icon or a bare text key
  // text
  metin,       // the main text colour
  koyu,        // dark secondary text
  orta,        // secondary text that must stay readable
  ikincil,     // captions, notes, hints
  sonuk,       // disabled-looking text
  etiket,      // small field captions
  markaMetni,  // text in the brand colour
  markaUstu,   // text and icons on the brand colour or the gradient
  hata,        // an error line
  hataKoyu,    // a strong error text
  uyari,       // a notice line
  basari,      // a done / saved line
  basariKoyu,
  // surfaces
  kart,          // white card with a light outline
  yuzey,         // a white surface without outline
  zemin,         // the quiet grey of page backgrounds and boxes
  markaZemin,    // a pale tint of the brand: a selected row or card
  rozet,         // a brand-coloured badge with light text
  uyariKutusu,   // amber box with its outline and dark amber text
  hataKutusu,    // pale red box with its outline and dark red text
  bilgiKutusu,   // pale blue box
  basariKutusu,  // pale green box
  morKutusu,     // pale violet box with dark violet text
  // the kitchen display: dark in every theme
  mutfakZemin,
  mutfakKart,
  mutfakDugme,  // the quiet keys on the dark cards
  mutfakYazi,   // light text on the dark screen
  mutfakSoluk,  // dim text on the dark screen
  // the settings pages' own looks
  hataMetni,           // a text in the dark red of the error boxes
  uyariMetni,          // a text in the dark amber of the notice boxes
  uyariParlak,         // a notice text in the bright amber
  yarimMetin,          // the main text at half strength: an undone row
  yarimIkincil,        // a caption at half strength: an undone row
  kenarCizgisi,        // a frame's line (a QFrame HLine) in the light outline colour
  inceCerceve,         // a thin light outline with nothing filled: a group of rows, a form
  markaCerceve,        // a thin brand outline with nothing filled: an open form
  ustCizgi,            // a light rule along the top edge: a row below another
  zeminCerceve,        // the quiet grey with a light outline
  markaKart,           // filled with the brand colour, its outline too: the chosen card
  tersRozet,           // a dark pill with light text: a code to read out
  griHap,              // a grey pill without outline
  basariHap,           // a pale green pill with dark green text
  uyariHap,            // a pale amber pill with dark amber text
  bilgiHap,            // a pale blue pill without outline
  uyariSeridi,         // a pale amber strip without outline
  hataSeridi,          // a pale red strip without outline
  koyuHataKutusu,      // a red strip with strong red text: a debt
  basariRozeti,        // a state badge: working
  uyariRozeti,         // a state badge: being set up
  hataRozeti,          // a state badge: failing
  griRozet,            // a state badge: not set up
  cip,                 // a chip that is off: white, light outline, grey text
  seciliCip,           // a chip that is on: pale green, brand outline
  griCip,              // a grey chip with a light outline: read only
  markaCip,            // a chosen amount: filled with the brand colour
  acikCip,             // an amount to choose: white, light outline, main text
  secmeliCip,          // a checkable key: white, filled with the brand colour when checked
  markaCizgili,        // white with a brand outline and brand text, also when disabled
  tehlikeBaglanti,     // red underlined text, no frame: a removal
  altiCiziliBaglanti,  // brand-coloured underlined text, no frame
  griBaglanti,         // grey underlined text, no frame, also when disabled
  sessizTehlike,       // red text, no frame: a quiet removal
  baslikDugmesi,       // a frameless key in the main text colour: a fold's title
  kenarDolgusu,        // a separator drawn as a strip filled with the light outline colour
  koyuCizgiliCip,      // a chip that is off: white, dark grey outline, main text
  markaSecim,          // the chosen one of two keys: filled with the brand colour
  tehlikeSecim,        // the chosen one of two keys when it is the live one: filled red
  saydamSecim,         // the other one of two keys: no fill, dark grey outline
  yuzeySecim,          // the other one of two keys: white, dark grey outline
  markaUstuSoluk,      // a dimmer text on the brand colour
  onayKutusu,          // a pale green box of a code to enter
  hataZeminli,         // an error line on a pale red strip

  // the order, till and table screens' own looks

  // the other screens' own looks

  adet_  // not a role: the number of roles
};

// The property value of a role: "birincil", "sessiz", ...
QLatin1String rolAdi(OgeRolu rol);

// The sheet for the selected theme: the base look of buttons, fields and
// cards, then one rule per role.
QString uygulamaStili();

// Gives the application the theme's palette and sheet, now and again on
// every theme change (before SeciliTema::degisti reaches its listeners).
// Needs a QApplication; calling it again changes nothing.
void uygulamayaKur();

}  // namespace tema
