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
  hataMetni,            // a text in the dark red of the error boxes
  uyariMetni,           // a text in the dark amber of the notice boxes
  uyariParlak,          // a notice text in the bright amber
  yarimMetin,           // the main text at half strength: an undone row
  yarimIkincil,         // a caption at half strength: an undone row
  kenarCizgisi,         // a frame's line (a QFrame HLine) in the light outline colour
  inceCerceve,          // a thin light outline with nothing filled: a group of rows, a form
  markaCerceve,         // a thin brand outline with nothing filled: an open form
  ustCizgi,             // a light rule along the top edge: a row below another
  zeminCerceve,         // the quiet grey with a light outline
  markaKart,            // filled with the brand colour, its outline too: the chosen card
  tersRozet,            // a dark pill with light text: a code to read out
  griHap,               // a grey pill without outline
  basariHap,            // a pale green pill with dark green text
  uyariHap,             // a pale amber pill with dark amber text
  bilgiHap,             // a pale blue pill without outline
  uyariSeridi,          // a pale amber strip without outline
  hataSeridi,           // a pale red strip without outline
  koyuHataKutusu,       // a red strip with strong red text: a debt
  basariRozeti,         // a state badge: working
  uyariRozeti,          // a state badge: being set up
  hataRozeti,           // a state badge: failing
  griRozet,             // a state badge: not set up
  cip,                  // a chip that is off: white, light outline, grey text
  seciliCip,            // a chip that is on: pale green, brand outline
  griCip,               // a grey chip with a light outline: read only
  markaCip,             // a chosen amount: filled with the brand colour
  acikCip,              // an amount to choose: white, light outline, main text
  secmeliCip,           // a checkable key: white, filled with the brand colour when checked
  markaCizgili,         // white with a brand outline and brand text, also when disabled
  tehlikeBaglanti,      // red underlined text, no frame: a removal
  altiCiziliBaglanti,   // brand-coloured underlined text, no frame
  griBaglanti,          // grey underlined text, no frame, also when disabled
  sessizTehlike,        // red text, no frame: a quiet removal
  baslikDugmesi,        // a frameless key in the main text colour: a fold's title
  kenarDolgusu,         // a separator drawn as a strip filled with the light outline colour
  koyuCizgiliCip,       // a chip that is off: white, dark grey outline, main text
  markaSecim,           // the chosen one of two keys: filled with the brand colour
  tehlikeSecim,         // the chosen one of two keys when it is the live one: filled red
  saydamSecim,          // the other one of two keys: no fill, dark grey outline
  yuzeySecim,           // the other one of two keys: white, dark grey outline
  markaUstuSoluk,       // a dimmer text on the brand colour
  onayKutusu,           // a pale green box of a code to enter
  hataZeminli,          // an error line on a pale red strip
  acikDugme,            // white with a light outline and the main text; muted when disabled
  acikHataDugmesi,      // white with a light outline and strong red text; muted when disabled
  acikBasariDugmesi,    // white with a light outline and dark green text; muted when disabled
  acikBilgiDugmesi,     // white with a light outline and dark blue text; muted when disabled
  markaCerceveliDugme,  // white with a brand outline and brand text; muted text when disabled
  hataCerceveliDugme,   // white with a pale red outline and strong red text; muted when disabled
  markaDoluDugme,       // filled with the brand, its outline too; faded when disabled
  uyariDoluDugme,       // filled with the dark amber, its outline too; faded when disabled
  basariDoluDugme,      // filled with the dark green, its outline too; faded when disabled
  koyuDoluDugme,        // filled with the dark grey text colour, its outline too; faded when disabled
  koyuSeciliCip,        // a chosen chip in the dark grey text colour with light text
  onayHapi,             // a pale green pill in a green outline: a recommended option that is on
  onayKenarliYuzey,     // white in the pale green outline: a recommended option that is off
  hataHapi,             // a pale red pill in a red outline: an option better off that is on
  hataKenarliYuzey,     // white in the pale red outline: an option better off that is off
  yumusakDugme,         // white with a light outline and the main text softened, also when disabled
  sessizYumusak,        // white with a dark grey outline and the main text softened, also when disabled
  whatsappDugmesi,      // white with WhatsApp's green as outline and text, also when disabled
  basariSecim,          // the chosen one of a row of keys when it grants: filled green
  griSecim,             // the chosen one of a row of keys when it only shows: filled grey
  kapaliCip,            // a chip on the dark outline grey with dark grey text: switched off
  saydamKoyuCizgili,    // see-through with a dark grey outline and dark text; muted when disabled
  saydamHataCizgili,    // see-through with a red outline and red text; muted when disabled
  saydamMarkaCizgili,   // see-through with a brand outline and brand text; muted when disabled
  saydamKoyuAlan,  // a see-through field in a dark grey outline that stays with focus; grey when disabled
  ustCizgiliBasariZemini,  // the pale green background under a light rule along the top: the current row
                           // below another
  ustCizgiliUyariZemini,   // the pale amber background under a light rule along the top: a missing row below
                           // another
  hafifMarkaSecili,        // a faint brand tint in a brand outline: the chosen card
  markaUstuDugme,      // a key on the brand in the light text colour over its 25 % tint, also when disabled
  markaUstuYumusak,    // a softened text on the brand colour
  onayMetni,           // a text in the dark green of the approval strip
  onayMetniBaglanti,   // dark green underlined text, no frame: a link on the approval strip
  uyariMetniBaglanti,  // dark amber underlined text, no frame: a link on a notice strip
  yuzeyKoyuAlan,       // a white field with the main text in a dark grey outline that stays with focus
  saydamKalinCerceve,  // see-through with a wide see-through outline: a painted card that keeps its border's
                       // room
  sessizIpucu,         // white with a dark grey outline and grey text, also when disabled: an empty picker
  zeminKoyuDugme,      // a key on the quiet grey with dark grey text, also when disabled
  basariKoyuDuz,       // dark green text without a frame, also when disabled: a done item
  uyariKoyuDuz,        // dark amber text without a frame, also when disabled: a missing item
  uyariDugmesi,        // filled amber with light text; the amber fades when disabled
  saydamHataMetniCizgili,  // see-through with a dark red outline and dark red text; muted when disabled
  saydamSonukCizgili,      // see-through with a muted outline and muted text: a picker with nothing chosen
  uyariHapDugmesi,         // a pale amber pill key with dark amber text, no outline
  izlemeHapDugmesi,        // a pale violet pill key with violet text, no outline
  hataHapDugmesi,          // a pale red pill key with dark red text, no outline
  onizlemeTablosu,         // a table in a light outline with light grid lines and grey headers ruled below

  // the order, till and table screens' own looks
  hataCerceve,          // a thin red outline: the kitchen's open warnings
  basariCerceve,        // a thin green outline: the solved warnings
  basariCizgi,          // white with a green outline and dark green text
  hataCizgi,            // white with a red outline and red text that keeps its outline when disabled
  basariDolu,           // filled green over the base outline, grey when disabled
  izlemeDolu,           // filled violet over the base outline, grey when disabled
  hataDolu,             // filled red over the base outline, also when disabled
  bilgiZemini,          // a pale blue background without outline
  arkaSekme,            // the tab of an order card stacked behind: grey with an outline
  markaDolu,            // filled with the brand, no outline; the dark outline grey when disabled
  markaKenarliDolu,     // filled with the brand over the base outline, grey when disabled
  vurguDolu,            // filled with the amber highlight over the base outline, grey when disabled
  uyariDolu,            // filled amber over the base outline, also when disabled
  bilgiDolu,            // filled dark blue over the base outline: a chosen split payment
  secenekAcik,          // an unchosen choice with a light outline, dark text also when disabled
  basariSecili,         // a chosen choice or the payment key: green with its outline, grey when disabled
  izlemeSecili,         // a chosen choice in the tracking violet with its outline
  uyariSecili,          // a chosen chip: pale amber with an amber outline
  secimCipi,            // an unchosen chip: white with a wide grey outline
  markaCipi,            // a chosen chip: brand-filled with a wide brand outline
  seciliDilim,          // the chosen segment of a segmented switch: brand-filled
  dilim,                // a segment of a segmented switch: white with dark text
  seciliTus,            // the chosen key of a row of keys: brand-filled without outline
  markaCizgi,           // see-through with a brand outline and brand text, also when disabled
  hataDuz,              // red text without a frame, also when disabled
  yuzeySatiri,          // a white row with a rule at its bottom
  basariZemini,         // a pale green background: the chosen cart line
  hataNotu,             // pale red with red text: a failed note
  uyariNotu,            // pale amber with an amber outline and dark amber text
  uyariSorusu,          // pale amber with a wide amber highlight outline: a question to answer
  zeminNotu,            // grey text on the quiet grey
  bosYer,               // an empty place's hint: grey text in a wide grey outline
  bilgiMetni,           // text in the dark blue of the information box
  onaySeridi,           // a pale green strip whose labels take the dark green
  uyariSeridiEtiketli,  // a pale amber strip whose labels take the dark amber
  alimKarti,            // an incoming pick-up order's card: white in the kitchen's blue outline
  onayKarti,            // an incoming order to approve: white in the kitchen's amber outline
  alimRozeti,           // the pick-up badge: pale blue with dark blue text
  onayRozeti,           // the source badge of an order to approve: pale amber with dark amber text
  kartHatasi,           // an incoming order card's error line
  gelalYazisi,          // the take-away line of an incoming order, in violet
  eslesmeyenSerit,      // a pale amber strip: a line that matched no product
  markaAcikSecili,      // a chosen choice: the pale brand tint with a brand outline
  gelalSecili,          // the chosen take-away chip
  uyariSecenek,         // white with a dark grey outline and dark amber text
  basariSecenek,        // white with a dark grey outline and dark green text
  hataSecenek,          // white with a dark grey outline and red text
  icerikBol,            // an ingredient asked for in plenty
  icerikAz,             // an ingredient asked for sparingly
  icerikYok,            // an ingredient left out
  icerikNormal,         // an ingredient as the product comes
  seciliSatir,          // the chosen line of a compact list: the pale brand tint
  seciliKalem,          // the chosen line's card: white in a wide brand outline
  kalinCerceve,         // white in a wide grey outline
  kalinMarkaCerceve,    // a wide brand outline: the box being edited
  kutuKare,             // a square key on the box grey; its label fades when disabled
  hataKare,             // a square removing key in pale red; its label fades when disabled
  hataKoyuKare,         // the same with the strong red label
  hataMetniCizgi,       // dark red text in a dark red outline
  hataSaydam,           // see-through with red text, no frame, also when disabled
  ortaDuz,              // readable grey text without a frame, also when disabled
  kayitKoyu,            // a record key in the dark grey; 40 % when disabled
  kayitMarka,           // a record key in the brand; 40 % when disabled
  kayitIzleme,          // a record key in the tracking violet; 40 % when disabled
  kayitUyari,           // a record key in amber; 40 % when disabled
  uyariTusu,            // a key on pale amber without outline: a table with an open bill
  zeminTusu,            // a key on the quiet grey without outline
  kabartmaTus,          // a white key with a thicker dark rule below
  durumTusu,            // a round status key: white with brand text
  kapaliDurumTusu,      // a status key of something not connected: grey
  basariDurumTusu,      // a status key that went well or is busy: green
  hataDurumTusu,        // a status key in trouble: red
  yuzeyAlan,            // a white field without outline, also with focus
  saydamAlan,           // a see-through field without outline, also with focus
  koyuCerceveliAlan,    // a field whose dark grey outline stays with focus
  listeKutusu,          // a white list in a thin grey outline
  kenarSeridi,          // a separator line filled with the outline colour
  altCizgili,           // a row with a thin grey rule at its bottom
  acikPencere,          // a window on the light background of the sign-in screen
  uyariKarti,           // a white card in an amber outline
  uyariZemini,          // a pale amber background without outline
  hataZemini,           // a pale red background without outline
  saydamMetin,          // the main text on a see-through background
  saydamUyari,          // dark amber text on a see-through background
  mutfakPencere,        // a kitchen pop-up's dark surface
  mutfakCozuldu,        // a solved kitchen warning
  mutfakAcikUyari,      // an open kitchen warning
  mutfakAyrac,          // a rule on the dark kitchen screen
  mutfakCevap,          // the register's answer on the kitchen screen
  mutfakTus,            // a quiet key on the kitchen screen that keeps its light text when disabled
  mutfakBolDugme,       // a kitchen key in the green of time enough
  mutfakGecSecili,      // a chosen kitchen key in the red of late
  mutfakGecDugme,       // the kitchen's sending key in red; quiet when disabled
  saydamCizgili,        // see-through with a dark grey outline and the main text
  sikAlan,              // a dense white field in a thin dark outline that stays with focus
  kuryeSecili,          // the chosen courier delivery: amber with its outline
  kuryeSecenek,         // the courier delivery not chosen: see-through in an amber outline
  gelalSecenek,         // the take-away not chosen: see-through in a violet outline
  kuryeKaydet,          // the key sending a courier order: amber, grey when disabled
  gelalKaydet,          // the key saving a take-away order: violet, grey when disabled
  kutuCerceveli,        // the box grey in the box outline: a group of settings
  saydamMarkaCizgi,     // see-through with a brand outline and brand text, both grey when disabled
  kabartmaYuzey,        // a white key with a thicker dark rule below; its text keeps its type's colour
  hataDoluKenarli,      // filled red with light text in the light outline: a microphone that listens
  hataYaziKenarli,      // white with red text in the light outline: a key whose last try failed
  zeminKalinMarka,      // the quiet grey in a wide brand outline: a chosen card out of reach
  aramaCerceve,         // a thin outline in the green of a call that is on
  notSeridiZemini,      // the pale blue of the order board's note strip
  cozulduRozeti,        // the green of a solved warning with light text: a badge or a key
  acikUyariRozeti,      // the red of an open kitchen warning with light text
  masasizZemini,        // the grey of an order without a table
  odenmisZemini,        // the green of a paid table
  odenmemisZemini,      // the amber of an unpaid table
  odenmisMetni,         // the dark green text of a paid table
  odenmemisMetni,       // the dark amber text of an unpaid table
  odenmemisRozeti,      // the unpaid table's amber with its dark text: a badge
  rezervasyonMetni,     // the blue text of a reservation
  gelalMetni,           // the violet text of a take-away order
  platformKutusu,       // the pale orange box of a food platform's order in its orange outline
  hazirMetni,           // the green text of an order that is ready
  rezervasyonGecti,     // the pale amber row of a reservation whose time has come
  rezervasyonBekler,    // the pale blue row of a reservation before its time
  sayimUzak,            // a countdown far from its target: pale green with dark green text
  sayimYakin,           // a countdown under two minutes: pale amber with dark amber text
  sayimZamani,          // a countdown at its target: green with light text
  sayimGecikti,         // a countdown long past its target: red with light text
  mutfakAlan,           // a chooser on the kitchen screen: the rule grey with light text
  mutfakNotAlani,       // a note field on the kitchen screen and its scroll bars: the rule grey, light text
  mutfakAltCizgi,       // a dark rule along the bottom edge on the kitchen screen
  mutfakHataTusu,       // a kitchen key or strip in the error red with light text
  mutfakIcerikYokTusu,  // a kitchen key in the amber of a missing ingredient
  mutfakHazirTusu,      // a kitchen key in the grey of a ready order
  mutfakAzTusu,         // a kitchen key or badge in the amber of little time, with dark text
  mutfakBasladiTusu,    // a kitchen key or strip in the dark green of a started order
  mutfakCarpiTusu,      // a bare kitchen key in the light red of a cross
  mutfakSonukYazi,      // the dimmest text on the kitchen screen: a line that is done
  mutfakAcikYazi,       // the light text of a line still to make
  mutfakAdetYazisi,     // the amber of an amount on the kitchen screen
  mutfakBasladiYazisi,  // the light green text of something started or added
  mutfakTikYazisi,      // the green of a tick on the kitchen screen
  mutfakSiradaYazisi,   // the amber title of what waits its turn
  mutfakSecimYazisi,    // the light blue of a chosen option on the kitchen screen
  mutfakYeniKart,       // a kitchen card of a new order: a wide light blue outline
  mutfakDegisenKart,    // a kitchen card of a changed order: a wide amber outline
  mutfakUyariCipi,      // the red warning chip of a kitchen card, in a light outline
  mutfakCevapCipi,      // the blue chip of the register's answer
  mutfakNotu,           // an order's note on the kitchen screen: light amber on dark amber
  mutfakDegistiSeridi,  // the amber strip of a changed order, with dark text
  mutfakGecZemini,      // the red of late without text: the strip of open warnings

  // the other screens' own looks
  acikGecis,           // the sign-up screen's pale gradient, corner to corner
  caprazGecis,         // the brand gradient, corner to corner
  ustCizgiliYuzey,     // a white bar with a rule over it
  sagCizgiliYuzey,     // a white column with a rule on its right
  saydamZemin,         // a transparent scroll area, or its content, over a painted page
  ortu,                // the dim cover over the screen behind a gate
  golgeOrtu,           // the shadow cover behind a wizard
  gecisDugmesi,        // filled with the brand gradient; its text dims while disabled
  onayDugmesi,         // filled with the brand colour, grey with muted text while disabled
  koyuDugme,           // filled with the text colour, grey with muted text while disabled
  yuzeyDugmesi,        // white with a dark grey outline; the text keeps its type's colour
  secenek,             // one choice of a segmented choice, not chosen
  seciliSecenek,       // the chosen one of a segmented choice
  seciliKart,          // the chosen card among others: pale brand fill, thick brand outline
  bilgiKenarli,        // a pale blue box in the page's text colour
  hataCercevesi,       // a pale red box with strong red text
  basariVurguRozeti,   // a green badge with light text
  sonukRozet,          // a badge that is switched off: grey with light text
  markaDaire,          // a brand-coloured disc with an outline of the same colour
  markaSayaci,         // a count beside a menu entry, in a brand outline
  uyariSayaci,         // a count beside a menu entry that needs attention
  uyariNoktasi,        // an amber dot: something inside needs attention
  menuSatiri,          // a menu entry: bare, grey under the pointer
  gecisliMenu,         // the side menu's chosen page: the brand gradient
  markaliMenu,         // the headquarters menu's chosen tab: the brand colour
  onayCerceveli,       // the strip of a panel that waits for approval
  izlemeSeridi,        // the strip of a panel that headquarters is watching
  saltSeridi,          // the strip of a read-only panel
  hataliGirdi,         // an input with a red outline, also with the focus
  koyuCerceveliGirdi,  // an input with a dark outline, also with the focus
  markaTonluSatir,     // a row in a light brand tint, its framed children too: the open one
  ayrilanSatir,        // a row of someone who left: the lightest grey, its texts in readable grey
  bantSayaci,          // a white count with dark green text on the brand band
  onayOzeti,           // a pale green summary line in the main text colour
  koyuSeciliTus,       // a pressed toggle: dark grey with light text in the dark grey outline
  markaKenarliYuzey,   // white in a thin brand outline
  acikAltCizgili,      // the lightest grey with a rule at its bottom: a table's header
  acikUstCizgili,      // the lightest grey with a rule over it: the row of someone who left
  markaTonluSecili,    // the chosen row: a light brand tint in a wide brand outline
  mutfakAzRozeti,      // a badge in the kitchen's amber with light text: orders waiting
  yuzeyNotu,           // grey text on a white surface
  koyuDuz,             // dark grey text, no frame and no fill, also when disabled: a tab not chosen
  ikincilDuz,          // grey text, no frame and no fill, also when disabled
  ikincilCizgiliHap,   // grey text in a grey outline, nothing filled: a time not set
  hataKenarliRozet,    // filled red in its own red outline with light text: little time left
  uyariKenarliHap,     // pale amber with dark amber text and outline
  basariKart,          // a white card in a green outline
  markaUstuHafif,      // a text on a coloured fill at 90 %: a preview's body
  solCizgiliYuzey,     // a white column with a rule on its left
  markaSolSeritli,     // the pale brand tint with a wide brand stripe on its left
  zeminAlan,           // a field on the quiet grey whose light outline stays with focus
  satirTusu,           // a row key: white with a rule at its bottom, the quiet grey under the pointer
  acikKutu,            // the main text on the lightest grey without outline, also when disabled
  hataZeminTusu,       // strong red text on pale red without outline, also when disabled
  cizgiliTablo,        // a white table whose cells have a light rule over them

  // the delivery, courier and pool screens' own looks
  basariZeminliMarka,      // brand text on the pale green: a courier's initial
  markaDolgusu,            // a band filled with the brand colour
  uyariDolgusu,            // filled amber: a courier's dot on a break
  basariDolgusu,           // filled green: a courier's dot on shift
  koyuKenarDolgusu,        // filled with the dark outline grey: a courier's dot off shift
  solukSatir,              // a done row: the quiet grey in a light outline, its labels in grey
  basariKalinCerceve,      // white in a wide green outline: a package on time
  hataKalinCerceve,        // white in a wide red outline: a package very late
  vurguKalinCerceve,       // white in a wide amber outline: a package late
  vurguGenisCerceve,       // white in a very wide amber outline: the package pointed at
  zeminBasariCerceve,      // the quiet grey in a wide green outline
  zeminHataCerceve,        // the quiet grey in a wide red outline
  zeminVurguCerceve,       // the quiet grey in a wide amber outline
  zeminVurguGenisCerceve,  // the quiet grey in a very wide amber outline
  izlemeKart,              // the pale violet in a wide violet outline: another firm's package
  izlemeVurguKart,         // the pale violet in a very wide amber outline
  yuzeyMetni,              // the main text on white: a count on a coloured band
  basariYuzeyTusu,         // a frameless white key with dark green text
  markaUstuCizgili,        // see-through with light text in a dimmed light outline: a key on the brand colour
  izlemeSecim,             // a switch that is on: filled violet without outline
  uyariSecim,              // a switch that is on: filled amber without outline
  basariKoyuSecim,         // a switch that is on: filled dark green without outline
  izlemeCizgili,           // a switch that is off: white with a violet outline and violet text
  uyariCizgili,            // a switch that is off: white with an amber outline and amber text
  basariKoyuCizgili,       // a switch that is off: white with a dark green outline and dark green text
  morSecili,               // the chosen view: filled violet with its outline
  morCizgili,              // a view not chosen: white with a light violet outline and violet text
  koyuCerceve,             // a thin dark grey outline with nothing filled: a form being filled in
  morZemini,               // a pale violet background without outline: the chosen courier's row
  hataKoyuSerit,           // a pale red strip with strong red text
  onayMetinSeridi,         // a pale green strip with the green of approvals
  sonukCerceve,            // a thin outline in the muted grey: a drop-down list
  sonukCerceveliTus,       // a white key in a muted grey outline with the main text, also when disabled
  zeminOrtaHap,            // a grey pill with readable grey text
  zeminKoyuHap,            // a grey pill with dark text
  yuzeyKoyuHap,            // a white pill with dark text
  hataHap,                 // a pale red pill with dark red text
  koyuYesilHap,            // a pale green pill with deep green text
  morHap,                  // a pale violet pill with dark violet text
  izlemeHap,               // a pale violet pill in the tracking violet
  vurguRozeti,             // an amber highlight badge with light text: a count waiting
  hataDolguTusu,           // filled red without outline; the outline grey with muted text when disabled
  hataKoyuDolguTusu,   // filled strong red without outline; the outline grey with muted text when disabled
  basariDolguTusu,     // filled green without outline; the outline grey with muted text when disabled
  basariCizgiTusu,     // see-through with green text in a half-strength green outline
  hataKoyuCizgiTusu,   // see-through with strong red text in a half-strength outline of it
  markaCizgiTusu,      // see-through with brand text in a half-strength brand outline
  ikincilCizgiTusu,    // see-through with grey text in a half-strength grey outline
  morDolgusu,          // a band filled with the dark violet: the self-employed couriers' rule
  rezervasyonDolgusu,  // a band filled with the reservation colour: the rule asked of the firm
  // the shared kits' badges, pills and cards (a badge's look by its state)
  zeminIkincilHap,         // a grey pill with caption grey text: a state that is over
  zeminMetinHap,           // a grey pill with the main text
  kutuOrtaHap,             // a light box grey pill with readable grey text
  bilgiKalinCerceve,       // pale blue in a 2 px blue outline: a note card
  bilgiKalinKenarliYuzey,  // white in a 2 px blue outline
  uyariKalinCerceve,       // pale amber in a 2 px amber outline: a warning card
  acikKoyuDugme,           // white with a grey outline and dark text: a pill not chosen
  saydamCerceve,           // a thin light outline with nothing filled: a list's frame
  basariCerceveli,         // pale green in a thin green outline: a box of something connected

  adet_  // not a role: the number of roles
};

// The property value of a role: "birincil", "sessiz", ...
QLatin1String rolAdi(OgeRolu rol);
// The rule of a role as written, with "&" for the role's selector and the
// theme's colours as "@" placeholders.
QLatin1String rolKurali(OgeRolu rol);

// The sheet for the selected theme: the base look of buttons, fields and
// cards, then one rule per role.
QString uygulamaStili();

// Gives the application the theme's palette and sheet, now and again on
// every theme change (before SeciliTema::degisti reaches its listeners).
// Needs a QApplication; calling it again changes nothing.
void uygulamayaKur();

}  // namespace tema
