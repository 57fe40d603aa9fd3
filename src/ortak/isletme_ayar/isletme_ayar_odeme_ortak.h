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

#include "platform/json.h"

namespace isletme_ayar_odeme_ortak {

// tutarOku rounded to kuruş (para::yuvarla); 0 for an unreadable text.
double tutarOkuSifir(const QString &metin);
// The absolute value with two decimals, trailing zeros dropped down to
// `enAz`, "." between thousands, "," before the decimals, "-" in front of a
// negative number: 1250.5 gives "1.250,5", with enAz 2 "1.250,50".
QString trSayi(double sayi, int enAz = 0);
// A value read leniently (a number as it is, a text with "," read as ".",
// anything else 0) as money: grouped, exactly two decimals, "-" below zero,
// " ₺": "-12,30 ₺".
QString tlKurus(const Json &deger);

}  // namespace isletme_ayar_odeme_ortak
