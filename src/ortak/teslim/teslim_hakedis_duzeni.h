// The courier earnings rule: the record that says how courier work is paid
// (by the hour plus per package, per package only, or a monthly cycle plus per
// package), its validity test and one-line summary, and the money text of the
// firm screens. The backend computes the earnings; this side only shows and
// sends the rule.
#pragma once
#include <QString>

#include "platform/json.h"

namespace teslim_hakedis_duzeni {

// True for a map whose `tur` is "saatlikPaketKm", "sadecePaketBasi" or
// "aylikPaketBasi"; nothing else is checked.
bool duzenGecerli(const Json &duzen);

// "saatlik 150 TL + paket başı 25,5 TL · iptal dahil"; "—" for an invalid
// rule; missing amounts count as 0.
QString duzenYazi(const Json &duzen);

// The money text of any value: a number as it is, anything else parsed from
// its text with a decimal point (a comma is no number), else 0; at most two
// decimals, trailing zeros dropped, "." between thousands, "," before the
// decimals, " TL" behind: 1234.5 gives "1.234,5 TL".
QString tlYaz(const Json &deger);

}  // namespace teslim_hakedis_duzeni
