// The set-up shared by the order-entry tests that save orders.
#pragma once
#include <QString>
#include <chrono>

#include "bekle.h"
#include "oturumlu_ortam.h"
#include "servis/ses.h"
#include "veri/cevrimdisi_kuyruk.h"

// Signs in on the stand-in with `senaryo`, lets the offline queue replay only
// when a test asks and, with `sesli`, gives a saved order a sound of its own
// (the default is silence) so that a test can count it.
inline void siparisKayitOrtami(OturumluOrtam &ortam, const Json &senaryo, const QString &eposta,
                               bool sesli = false) {
  using namespace std::chrono_literals;
  ortam.kur(senaryo, eposta);
  cevrimdisi_kuyruk::zamanlariAyarla(1h, 25s);
  if (!sesli) return;
  bekle(Ses::baslat());
  bekle(Ses::kaydet(QStringLiteral("siparisEklendi"), QStringLiteral("zil")));
}
