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
  acikSayfa,           // the pale page behind the sign-in screen
  acikGecis,           // the sign-up screen's pale gradient, corner to corner
  caprazGecis,         // the brand gradient, corner to corner
  altCizgiliYuzey,     // a white bar with a rule under it
  ustCizgiliYuzey,     // a white bar with a rule over it
  sagCizgiliYuzey,     // a white column with a rule on its right
  saydamAlan,          // a transparent scroll area, or its content, over a painted page
  ayirici,             // a one-pixel separator line
  ortu,                // the dim cover over the screen behind a gate
  golgeOrtu,           // the shadow cover behind a wizard
  gecisDugmesi,        // filled with the brand gradient; its text dims while disabled
  onayDugmesi,         // filled with the brand colour, grey with muted text while disabled
  koyuDugme,           // filled with the text colour, grey with muted text while disabled
  yuzeyDugmesi,        // white with a dark grey outline; the text keeps its type's colour
  secenek,             // one choice of a segmented choice, not chosen
  seciliSecenek,       // the chosen one of a segmented choice
  seciliKart,          // the chosen card among others: pale brand fill, thick brand outline
  markaCerceveli,      // a white panel with a thick brand outline
  uyariKarti,          // an amber box that leaves its content's text colours
  bilgiZemini,         // a pale blue box in the page's text colour
  hataCercevesi,       // a pale red box with strong red text
  basariRozeti,        // a green badge with light text
  sonukRozet,          // a badge that is switched off: grey with light text
  markaDaire,          // a brand-coloured disc with an outline of the same colour
  markaSayaci,         // a count beside a menu entry, in a brand outline
  uyariSayaci,         // a count beside a menu entry that needs attention
  uyariNoktasi,        // an amber dot: something inside needs attention
  menuSatiri,          // a menu entry: bare, grey under the pointer
  gecisliMenu,         // the side menu's chosen page: the brand gradient
  markaliMenu,         // the headquarters menu's chosen tab: the brand colour
  markaUstuSoluk,      // dim light text on the brand colour
  onaySeridi,          // the strip of a panel that waits for approval
  izlemeSeridi,        // the strip of a panel that headquarters is watching
  saltSeridi,          // the strip of a read-only panel
  hataliGirdi,         // an input with a red outline, also with the focus
  koyuCerceveliGirdi,  // an input with a dark outline, also with the focus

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
