// Shared pieces of the payment settings: reading a typed Turkish amount.
#pragma once
#include <QString>

namespace isletme_ayar_odeme_ortak {

// para::tutarOku, with NaN for nothing: reads a Turkish money amount. Blanks
// and "₺" go, and a trailing "TL" in any case; a text with a comma drops
// every "." and takes its first "," as the decimal point; a text without a
// comma of one to three digits followed by groups of "." and three digits
// drops the dots; anything else is read as a plain decimal number. Empty or
// unreadable text gives NaN; negative amounts stay negative.
double tutarOku(const QString &metin);

}  // namespace isletme_ayar_odeme_ortak
