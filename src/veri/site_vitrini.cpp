/*
 * Derives the storefront's badge states from its raw record, and reads and writes the JSON
 * messages exchanged with the preview page. It makes no backend calls and keeps no state.
 */
#include "veri/site_vitrini.h"

namespace site_vitrini {

Vitrin oku(const Json &kayit) {
  Vitrin v;
  const Json &taslak = json::uye(kayit, "taslak");
  const Json &yayinda = json::uye(kayit, "yayinda");
  v.taslakYok = taslak.is_null() || (taslak.is_object() && taslak.empty());
  v.yayinda = !yayinda.is_null();
  // Independent of taslakYok: an empty draft map with nothing published compares "{}" with "null",
  // so both flags are true.
  v.degisiklik = json::yaz(taslak) != json::yaz(yayinda);
  v.adres = json::metin(json::uye(kayit, "adres"));
  return v;
}

bool hazirMesaji(const QString &metin) {
  const Json m = json::ayristir(metin.toUtf8());
  return m.is_object() && json::metin(json::uye(m, "tur")) == QLatin1String("hazir");
}

QString oturumMesaji(const QString &erisim, const QString &yenileme, const std::optional<QString> &hedef) {
  Json m = json::nesne("tur", "oturum", "erisim", json::ss(erisim), "yenileme", json::ss(yenileme));
  // Without a target the key is left out, not sent as null.
  if (hedef) m["hedef"] = json::ss(*hedef);
  return QString::fromUtf8(json::yaz(m));
}

}  // namespace site_vitrini
