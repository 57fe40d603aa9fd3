// Least form until its own screen lands.
// Number and text helpers of the register screens.
#pragma once
#include <QString>

namespace kasa_ortak {

// The Turkish number text: rounded to `enCok` decimals (halves away from
// zero), trailing zeros dropped down to `enAz` decimals, "." between groups of
// three digits, "," before the decimals, "-" only when a non-zero digit stays.
QString sayiTr(double sayi, int enAz = 0, int enCok = 3);
// Exactly two decimals and " ₺".
QString tl2(double sayi);
// At most two decimals and " TL".
QString tlYazi(double sayi);
// The shelf-shop kinds.
bool rafProfiliMi(const QString &profil);

}  // namespace kasa_ortak
