// Loosely typed backend values read as text.
#pragma once
#include <QString>
#include <optional>
#include <string_view>

#include "platform/json.h"

namespace deger {

// A text unchanged; a whole number, or a finite real without a fractional
// part, as its digits (12.0 reads "12", -0.0 reads "0"); any other real as the
// shortest decimal that reads back as the same number ("12.5"), the
// non-finite ones as "NaN", "Infinity", "-Infinity"; nothing for null, a
// boolean, a list or a map.
std::optional<QString> yaziDegeri(const Json &deger);

// yaziDegeri, or "" when that is nothing; the same of the member `ad` of a
// map ("" when `harita` is no map or lacks it).
QString yazi(const Json &deger);
QString yazi(const Json &harita, std::string_view ad);

// yaziDegeri trimmed; nothing when that is nothing or empty. For names that
// fall back to a code.
std::optional<QString> doluYazi(const Json &deger);

// A number as it was received: integers as integers ("2"), reals in their
// shortest round-trip form with ".0" kept on whole ones ("2.0", "12.5");
// nothing for anything that is not a number.
std::optional<QString> sayiMetni(const Json &deger);

// sayiMetni, with Ustel::Evet in exponent notation for reals of magnitude
// 1e21 and above and for non-zero reals below 1e-6, written as a script
// engine writes them: the shortest digits, "e", the exponent's sign only
// when negative or "+" when positive and no leading zeros ("1e+21",
// "1.5e-7"); integers stay as they are.
enum class Ustel { Hayir, Evet };
std::optional<QString> sayiMetni(const Json &deger, Ustel ustel);

// The text a screen shows for a loosely typed value: texts as they are,
// finite numbers as yaziDegeri writes them; "" for what cannot be read as a
// text (null, a boolean, a list, a map, a number that is not finite), so no
// JSON and no "true" ever reaches a sentence.
QString metinHali(const Json &deger);

// A count or a duration as its digits: a whole number that fits an int, from
// an integer, a real without a fractional part or a text that writes one
// ("6", 6.0, " 6 "); nothing for anything else (a map, a list, true, 2^63,
// -2^63, 1.5, "NaN", "abc"), which the screen shows as missing.
std::optional<QString> adetMetni(const Json &deger);

// The text of a real number (the rules of yaziDegeri, without the ".0").
QString gercekMetni(double sayi);

}  // namespace deger
