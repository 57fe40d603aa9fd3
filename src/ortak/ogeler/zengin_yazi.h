// Pieces of a rich-text label in the theme's colours ("<b>Ad</b> <span>0532
// …</span>"). The colour is the selected theme's when the text is made, so a
// label made anew on a theme change follows it. `html` is markup already:
// escape a text from the backend or from a person before it goes in.
#pragma once
#include <QString>

namespace ogeler {

// A text from the backend or from a person made ready to go into rich text:
// cut to `enCok` characters (ogeler::sinirli) and escaped, so that "<b>x</b>"
// is drawn as those characters, never as markup.
QString kacisli(const QString &metin, int enCok = 200);

enum class Vurgu {
  metin,      // the main text colour
  ikincil,    // the grey of captions and notes
  hata,       // the error red
  marka,      // the brand colour
  markaUstu,  // the light text on the brand colour
  velnora,    // the maker's own colour, for its links
};

// `<etiket style="color:…;olcu">html</etiket>`; `olcu` holds sizes and
// weights only ("font-size:11px;").
QString parca(const QString &html, Vurgu vurgu = Vurgu::ikincil, const QString &olcu = {},
              const char *etiket = "span");
// A link that a label hands to its linkActivated as "#": `<a href="#"
// style="color:…;olcu">html</a>`.
QString baglanti(const QString &html, Vurgu vurgu, const QString &olcu = {});

}  // namespace ogeler
