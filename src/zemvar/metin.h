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

}  // namespace metin
