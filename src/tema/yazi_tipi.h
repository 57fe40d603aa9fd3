// The fonts of the program: the application font for text and Debian's
// colour emoji font (fonts-noto-color-emoji) for the icons the screens write
// as characters ("🍽", "🧾", the product emoji). Start-up makes the emoji font
// a substitute of the application font, so a character the text font lacks
// is drawn from it instead of as an empty box.
//
// Start-up (`baslangic::hazirla`) makes Debian's colour emoji font ("Noto Color
// Emoji", `fonts-noto-color-emoji`) a substitute of the family the application
// font resolves to, and names the application font by that family: a generic
// name ("Sans Serif", which no font carries) would otherwise be matched to the
// substitute itself in every font a screen derives from it (digits and spaces
// from the emoji font); `yazi_tipi::cizilir` tells whether the program's fonts
// draw a character.
#pragma once
#include <QFont>
#include <QString>

namespace yazi_tipi {

// "Noto Color Emoji".
QString emojiAilesi();

// Names the application font by the family it resolves to and adds the emoji
// font as that family's substitute; a second call does nothing.
void kur();

// Whether a font the program uses draws this character: the given font or
// the emoji font at the same size. Joiners, variation selectors and other
// format characters draw nothing and count as drawn.
bool cizilir(const QFont &yazi, char32_t c);

// The text when the program's fonts draw every character of it, otherwise the
// stand-in: a symbol that no installed font has ("⛶", the full-width "＋")
// would show as an empty box.
QString yedekli(const QString &metin, const QString &yedek);

}  // namespace yazi_tipi
