// Small money text shared by the delivery, order entry and order board screens.
#pragma once
#include <QString>

#include "platform/json.h"

namespace teslim_ilan_ayarlari {

// The short money text: a whole amount as its digits without decimals, any
// other amount with exactly two decimals and a decimal comma, then " TL"; no
// thousands separator (12 gives "12 TL", 45.5 gives "45,50 TL").
QString tl(double tutar);

// metin::ikiHane: "07", "12", "123".
QString ikiH(qint64 sayi);

// A number as typed: blanks at both ends dropped, every "," read as the
// point, then read as teslim_ortak::sayi reads a text: an integer numeral
// gives an integer ("50"), anything else that parses a decimal ("50,5",
// "50,0"); null for nothing, letters or grouped digits ("1.234,50").
Json sayiGirdi(const QString &metin);

}  // namespace teslim_ilan_ayarlari
