// Pure rules about scales: the weight in what a serial scale sends, and the
// EAN-13 labels that a label-printing scale puts on a weighed item.
#pragma once
#include <QString>
#include <optional>

namespace terazi {

// The latest weight in the scale's text, in kilograms rounded to 3 decimals;
// nothing when the text holds none. A bare whole number counts as grams.
std::optional<double> agirlikOku(const QString &metin);

// A scanned scale label: exactly one of weight and price is present.
struct TeraziEtiketi {
  std::optional<double> agirlik;  // kg, weight labels (27, 28)
  QString urunKodu;               // five digits, leading zeros kept
  std::optional<double> fiyat;    // TL, price labels (29)
};

// The label in a scanned code; nothing when it is not a valid scale label.
std::optional<TeraziEtiketi> teraziEtiketi(const QString &kod);

// Whether a product's stored barcode denotes a label's item code.
bool teraziKoduEsit(const std::optional<QString> &barkod, const QString &urunKodu);

}  // namespace terazi
