// The type and spacing scales: the few text sizes and gaps the screen kit
// (src/ortak/ogeler) is built from, so that a caption, a body text and a
// title read alike on every page. Layouts take them as pixels (tema::px); a
// style-sheet template names them as "@yaziKucuk", "@boslukAra", ... and
// tema::stil writes their pixels ("font-size:@yaziGovde;" gives
// "font-size:14px;").
#pragma once
#include <QMargins>
#include <QString>
#include <QStringView>
#include <optional>

namespace tema {

// Text sizes, smallest first.
enum class Yazi {
  kucuk = 12,   // captions, badges, notes, field errors
  govde = 14,   // body text, messages
  baslik = 16,  // titles of strips and boxes, icon keys
  iri = 18,     // large icon keys
  buyuk = 20,   // the title of a page or a dialog
};

// Gaps between and around widgets, smallest first.
enum class Bosluk {
  yok = 0,
  kil = 1,     // a hairline: above and below a small badge's text
  ince = 2,    // a line and its note
  dar = 4,     // items of one group
  kisa = 6,    // chips and small buttons in a row
  ara = 8,     // the usual gap
  rahat = 10,  // around a box's content
  orta = 12,   // inside cards and strips
  genis = 16,  // between cards, around a strip's text
  bolum = 24,  // around a dialog's content
};

constexpr int px(Yazi y) { return static_cast<int>(y); }
constexpr int px(Bosluk b) { return static_cast<int>(b); }

// The same gap on all four sides; `yatay` left and right, `dikey` above and
// below.
constexpr QMargins kenarlar(Bosluk hepsi) { return {px(hepsi), px(hepsi), px(hepsi), px(hepsi)}; }
constexpr QMargins kenarlar(Bosluk yatay, Bosluk dikey) {
  return {px(yatay), px(dikey), px(yatay), px(dikey)};
}

// "font-size:12px;" and the like, for sheets built in code.
QString yaziBoyu(Yazi y);

// The pixels of a scale token's name without its "@" ("yaziKucuk" gives
// "12px", "boslukAra" "8px"); nothing for any other name.
std::optional<QString> olcekBul(QStringView ad);

}  // namespace tema
