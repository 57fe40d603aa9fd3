// The goods receipt said on the phone or typed ("12 kilo domates geldi, 2 kasa
// marul eksik"): its phrases read into receipt lines, a line changed, and the
// lines processed into stock. Pure functions over JSON, for the record
// templates "$fisCoz", "$fisDuzelt" and "$fisIsle".
#pragma once
#include <QString>

#include "platform/json.h"

namespace telefon_fisi {

// The lines of `metin`, one per phrase (split at commas, semicolons, line
// ends and " ve "): `sira`, `metin`, `ad`, `miktar` (a number said in digits
// or a Turkish word, else null), `birim` (as said, else the matched item's
// unit), `durum` ("geldi", "eksik", "fazla", "yanlis" or "bilinmiyor") and,
// when the name matches one of `stoklar` ({id, ad, birim}), `stokId`,
// `stokAd`, `stokBirim` (else `stokId` null). The lines of `kalan` already
// processed come first and keep their numbers; the new ones follow them.
Json coz(const QString &metin, const Json &stoklar, const Json &kalan = Json::array());

// `satirlar` with one change of the line `sira` (from `degisiklik`: `durum`,
// `birim` ("" the stock unit), `miktar`, `stok` (an item id of `stoklar`, 0
// for none) or `sil`); a null `sira` adds a line with that change. A line
// that is processed or missing is left as it is: nullopt then.
std::optional<Json> duzelt(const Json &satirlar, const Json &sira, const Json &degisiklik,
                           const Json &stoklar);

// What processing does to `satirlar`: {"satirlar": the lines, those that go
// into stock and those that stay notes now processed (`islendi`, `eklenen`
// in the stock unit for the former), "girisler": [{"stok", "miktar"}],
// "islenen": lines processed now, "kalan": lines still waiting}.
Json isle(const Json &satirlar);

}  // namespace telefon_fisi
