// The register screens' shared texts: Turkish numbers and money, Turkish
// case, the shelf-shop test and the emoji of a product without a picture.
#pragma once
#include <QString>

#include "platform/json.h"

namespace kasa_ortak {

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
