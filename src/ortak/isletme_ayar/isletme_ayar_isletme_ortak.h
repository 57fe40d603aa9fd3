// The settings card of the business's own boxes (profiles, usage fee,
// problem report, headquarters switch, guide; the account and theme pages)
// is the one self-painting card, GolgeliKart (ortak/ogeler/kart.h): a
// surface with rounded corners and a soft shadow around a column of
// children that fill its width. The failure text of these boxes is
// ayarHataMetni (zemvar).
#pragma once
#include "ortak/ogeler/kart.h"
#include "zemvar/isletme_ayar_isletme_ortak.h"

namespace isletme_ayar_isletme_ortak {

// The card under the kit's name: `aralik` between the children, `ic` on all
// four sides, corners of `kose`.
using AyarKarti = GolgeliKart;

}  // namespace isletme_ayar_isletme_ortak
