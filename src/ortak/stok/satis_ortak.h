// The example texts that the sales screens' inputs show after "ör. ", by the
// kind of business.
#pragma once
#include <QString>
#include <optional>

namespace satis_ortak {

// The example of `tur` ("kategori", "icerik", "ekstra", "istasyon") for the
// business kind: its own entry; else, for a shelf kind, the "raf" entry; else
// the "genel" entry. The empty text for a kind that has none.
QString ornek(const std::optional<QString> &profil, const QString &tur);

}  // namespace satis_ortak
