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
