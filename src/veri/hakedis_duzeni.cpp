/*
 * Reads the earnings rule into a record and builds the record to send for each of its three kinds.
 * Reading is lenient and reports an unknown kind through `gecerli`, while each writer sets the
 * kind itself and sends just the fields that kind uses.
 */
#include "veri/hakedis_duzeni.h"

#include <cmath>

#include "veri/teslim_degeri.h"

namespace hakedis_duzeni {

namespace {
Tutar tutar(const Json &kayit, std::string_view ad) {
  const Json &v = json::uye(kayit, ad);
  Tutar t{json::gercek(teslim_degeri::sayi(v), 0), std::nullopt};
  // Null leaves the text unset, which tells a missing amount from a written 0.
  if (!v.is_null()) t.yazi = teslim_degeri::yazi(v);
  return t;
}
Json sayi(double d) {
  // Sends 45.0 as 45 and keeps 12.5. Below 9e15 a double holds whole numbers exactly and the cast
  // cannot overflow.
  if (std::floor(d) == d && std::fabs(d) < 9e15) return static_cast<std::int64_t>(d);
  return d;
}
}  // namespace

Duzen duzen(const Json &kayit) {
  Duzen d;
  if (!kayit.is_object()) return d;
  const Json &tur = json::uye(kayit, "tur");
  if (tur.is_string()) d.tur = json::metin(tur);
  // An unknown kind stays readable in `tur`; only `gecerli` turns false.
  d.gecerli = d.tur && (*d.tur == QLatin1String(saatlikPaketKm) || *d.tur == QLatin1String(sadecePaketBasi) ||
                        *d.tur == QLatin1String(aylikPaketBasi));
  d.saatlikUcret = tutar(kayit, "saatlikUcret");
  d.paketBasiUcret = tutar(kayit, "paketBasiUcret");
  d.maas = tutar(kayit, "maas");
  d.kmBasinaPaket = tutar(kayit, "kmBasinaPaket");
  d.sifirlamaGunu = tutar(kayit, "sifirlamaGunu");
  d.iptalDahil = json::dogruMu(kayit, "iptalDahil");
  return d;
}

Json saatlikYaz(double saatlikUcret, double paketBasiUcret, double kmBasinaPaket, bool iptalDahil) {
  return json::nesne("tur", saatlikPaketKm, "saatlikUcret", sayi(saatlikUcret), "paketBasiUcret",
                     sayi(paketBasiUcret), "kmBasinaPaket", sayi(kmBasinaPaket), "iptalDahil", iptalDahil);
}

Json sadecePaketBasiYaz(double paketBasiUcret, bool iptalDahil) {
  return json::nesne("tur", sadecePaketBasi, "paketBasiUcret", sayi(paketBasiUcret), "iptalDahil",
                     iptalDahil);
}

Json aylikYaz(qint64 sifirlamaGunu, double paketBasiUcret, double maas, bool iptalDahil) {
  return json::nesne("tur", aylikPaketBasi, "sifirlamaGunu", static_cast<std::int64_t>(sifirlamaGunu),
                     "paketBasiUcret", sayi(paketBasiUcret), "maas", sayi(maas), "iptalDahil", iptalDahil);
}

}  // namespace hakedis_duzeni
