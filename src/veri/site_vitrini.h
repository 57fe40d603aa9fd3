// The storefront record ("firma_sitem") as the two panels that show it read
// it, the web shop's storefront card and the assistant's site panel, and the
// message of the storefront preview's page.
#pragma once
#include <QString>
#include <optional>

#include "platform/json.h"

namespace site_vitrini {

// What the panels' badges and actions read of the record.
struct Vitrin {
  // No draft: "taslak" missing, null or an empty map.
  bool taslakYok = true;
  // Published: "yayinda" present and not null.
  bool yayinda = false;
  // Unpublished changes: the draft's JSON text differs from the published
  // one's (key order counts, and 5 differs from 5.0).
  bool degisiklik = false;
  // The storefront's address name ("adres"; empty when it is no text).
  QString adres;
};
Vitrin oku(const Json &kayit);

// Whether a message of the preview page (its JSON text) says the page is
// ready for the sign-in: a map whose "tur" is "hazir".
bool hazirMesaji(const QString &metin);
// The message that hands the page the sign-in, as JSON text: {"tur":
// "oturum", "erisim", "yenileme"} and "hedef" (the page to open) when given.
QString oturumMesaji(const QString &erisim, const QString &yenileme, const std::optional<QString> &hedef);

}  // namespace site_vitrini
