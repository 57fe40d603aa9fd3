// The app-wide values through which the courier screens hand a courier to
// each other instead of calling each other: the selected courier (none shows
// the couriers page, a record that courier's page), the request to show a
// courier on the couriers page's map, the flag that opens a courier's weekly
// shift panel expanded, and the request to open a courier's earnings history.
// They live for the whole run and are never stored.
//
// The courier screens hand a courier to each other through the app-wide values
// of `ortak/ogeler/kurye_gezintisi` (`kuryeler::seciliKurye`,
// `kuryeler::kuryeHaritaOdagi`, `kurye_detay::kuryeMesaiAc`,
// `kurye_detay::hakedisKuryesi`; the main panel follows the last to the history
// page); `sayfalar::kuryeyeGit` opens a courier from anywhere.
#pragma once
#include <QString>
#include <optional>

#include "veri/gozlenen.h"

struct SeciliKurye {
  bool sureli = false;  // just accepted for a limited period: ask for that period's programme
  QString tel;          // phone key
  QString tur;          // "ana" own courier, "yan" working here for another employer
  bool operator==(const SeciliKurye &) const = default;
};

struct KuryeKimligi {
  QString tel;
  QString tur;
  bool operator==(const KuryeKimligi &) const = default;
};

namespace kuryeler {
// None: the couriers page; a record: that courier's page.
GozlenenDeger<std::optional<SeciliKurye>> &seciliKurye();
// A courier's phone key that the couriers page should show on its map.
GozlenenDeger<std::optional<QString>> &kuryeHaritaOdagi();
}  // namespace kuryeler

namespace kurye_detay {
// Set just before a courier is selected: his page opens with the weekly
// shift panel expanded.
GozlenenDeger<bool> &kuryeMesaiAc();
// The main panel switches to the history page while it holds a courier.
GozlenenDeger<std::optional<KuryeKimligi>> &hakedisKuryesi();
}  // namespace kurye_detay

namespace gecmis {
// Incremented by the history screens that open a courier's page: the main
// panel then shows the couriers page (with kuryeler::seciliKurye).
GozlenenSayac &gecmistenKuryeye();
}  // namespace gecmis
