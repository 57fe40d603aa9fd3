// Dates that come as the backend writes them ("2026-02-01", "2026-12"),
// written as a person reads them.
#pragma once
#include <QString>

namespace tarih_yazisi {

// "2026-02-01" gives "01.02.2026" (a time after it, "2026-02-01T10:00:00Z",
// is left out); "2026-12" gives "Aralık 2026"; any other text, and a date
// that does not exist ("2026-02-30", "2026-13"), stays as it is.
QString gun(const QString &metin);

}  // namespace tarih_yazisi
