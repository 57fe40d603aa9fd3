/*
 * Tests an earnings rule, words it as one line and formats its amounts. The summary runs the test
 * first and passes its amounts through the money formatter, so they share one fallback of 0.
 */
#include "ortak/teslim/teslim_hakedis_duzeni.h"

#include "ortak/teslim/teslim_ortak.h"
#include "tema/para.h"

namespace teslim_hakedis_duzeni {

bool duzenGecerli(const Json &duzen) {
  const QString tur = json::metin(json::uye(duzen, "tur"));
  return duzen.is_object() &&
         (tur == QLatin1String("saatlikPaketKm") || tur == QLatin1String("sadecePaketBasi") ||
          tur == QLatin1String("aylikPaketBasi"));
}

QString duzenYazi(const Json &duzen) {
  if (!duzenGecerli(duzen)) return QStringLiteral("—");
  // Reads the key directly, which relies on the test above having proved that it exists.
  const QString tur = json::metin(duzen["tur"]);
  QString s = QStringLiteral("paket başı ") + tlYaz(json::uye(duzen, "paketBasiUcret"));
  if (tur == QLatin1String("saatlikPaketKm"))
    s = QStringLiteral("saatlik ") + tlYaz(json::uye(duzen, "saatlikUcret")) + QStringLiteral(" + ") + s;
  else if (tur == QLatin1String("aylikPaketBasi"))
    s = QStringLiteral("aylık ") + tlYaz(json::uye(duzen, "maas")) + QStringLiteral(" + ") + s;
  if (json::dogruMu(duzen, "iptalDahil")) s += QStringLiteral(" · iptal dahil");
  return s;
}

QString tlYaz(const Json &deger) {
  // The parsed value may hold no number; the next line turns that into 0.
  const Json n = teslim_ortak::sayi(deger);
  return para::tlYazi(json::gercek(n, 0));
}

}  // namespace teslim_hakedis_duzeni
