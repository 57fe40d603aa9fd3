// The register screens' shared texts: Turkish numbers and money, Turkish
// case, the shelf-shop test and the emoji of a product without a picture.
#pragma once
#include <QString>

#include "platform/json.h"

namespace kasa_ortak {

// The number in Turkish (para::sayiTr): rounded to `enCok` decimals as money
// is, trailing zeros dropped down to `enAz`, "." between groups of three
// digits, "," before the decimals, "-" only when a digit other than 0
// remains. 1234.5 → "1.234,5"; -0.001 with enCok 2 → "0".
QString sayiTr(double sayi, int enAz = 0, int enCok = 3);
// Two decimals and " ₺": the register screens' money text.
QString tl2(double sayi);
// Up to two decimals and " TL".
QString tlYazi(double sayi);
QString trKucuk(const QString &s);
QString trBuyuk(const QString &s);
// The shelf-shop kinds of business, which sell at the register.
bool rafProfiliMi(const QString &profil);
// The emoji for a product by its name, else its group; "🛍️" when none fits.
QString urunSimgesi(const QString &ad, const QString &grup);

}  // namespace kasa_ortak

namespace kasa_ekrani {
// The register's tolerant number: a number as it is; anything else as text
// parsed with a decimal point; 0 for what does not parse.
double sayiOku(const Json &deger);
}  // namespace kasa_ekrani
