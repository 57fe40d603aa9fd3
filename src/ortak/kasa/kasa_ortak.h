// Least form until its own screen lands.
// Number and text helpers of the register screens.
#pragma once
#include <QString>
#include <optional>

namespace kasa_ortak {

// The Turkish number text: rounded to `enCok` decimals (halves away from
// zero), trailing zeros dropped down to `enAz` decimals, "." between groups
// of three digits, "," before the decimals, "-" only when a non-zero digit
// remains.
QString sayiTr(double sayi, int enAz = 0, int enCok = 3);
// Two decimals and " ₺": the money text of the register screens.
QString tl2(double sayi);
// Turkish lower case ("İ" to "i", "I" to "ı", then the general rules).
QString trKucuk(const QString &metin);
// True for the shelf-shop profiles; nothing counts as the empty text.
bool rafProfiliMi(const std::optional<QString> &profil);

}  // namespace kasa_ortak
