// Turkish case rules. Qt's own toLower/toUpper follow the language-neutral
// Unicode rules, under which "İ" lowers to "i" plus a combining dot and "i"
// uppers to a plain "I"; Turkish pairs the dotted and the dotless letters
// (İ↔i, I↔ı). Use these wherever a rule asks for Turkish case, and Qt's
// functions where it asks for the general rules.
#pragma once
#include <QString>

namespace metin {

QString kucukTr(const QString &s);
QString buyukTr(const QString &s);

// Lower case by the general Unicode rules, character by character with the
// simple mapping and without regard to a language: "İ" becomes a plain "i"
// (Qt's toLower makes it "i" and a combining dot, so "ist" would not be found
// in "İstanbul"), "I" becomes "i". For searches that match typed text.
QString kucukGenel(const QString &s);

// The decimal digits padded on the left with "0" to two characters (7 gives
// "07", 123 stays "123", -5 stays "-5"): the day, month, hour and minute
// fields of dates and times.
QString ikiHane(qint64 sayi);

}  // namespace metin
