// The register screens' shared texts: Turkish numbers and money, Turkish
// case, the shelf-shop test and the emoji of a product without a picture.
//
// `ortak/kasa`: `kasa_ortak` (number, money and case texts, the shelf test,
// product emoji), `kasa_tuslari` (`KasaTusu`, `KasaKart`: a `GolgeliKart` with
// an optional 1 px border on the surface's edge; a caller's own sheet, as on
// the cart rows, gives the sheet's look instead), `kasa_ust_dugmeleri`
// (WhatsApp and printer keys, 30 s poll, 1600 ms flash),
// `kasa_fatura::posOnayi`, `kasa_sadakat` (`SadakatSecimi`, the loyalty strip
// `KasaSadakatAlani` with its 400/350 ms look-ups). What the screens read and
// send is in `veri/kasa_kayitlari`, `veri/urunler` (`KasaUrunu`) and
// `veri/sadakat`.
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
