/*
 * Builds the shared realtime client from the backend client and keeps its access token current.
 */
#include "platform/gercek_zamanli_kurulum.h"

#include <QPointer>

#include "platform/arka_uc.h"
#include "platform/gercek_zamanli_istemci.h"

GercekZamanliIstemci *gercekZamanliKur(ArkaUcIstemcisi *arkaUc, QObject *ust) {
  // Guarded, so the token function returns an empty text once the backend client is gone.
  QPointer<ArkaUcIstemcisi> kaynak(arkaUc);
  auto *istemci = new GercekZamanliIstemci(
      arkaUc->adres(), arkaUc->anahtar(), [kaynak] { return kaynak ? kaynak->erisimJetonu() : QString(); },
      ust ? ust : arkaUc);
  QObject::connect(arkaUc, &ArkaUcIstemcisi::erisimJetonuDegisti, istemci,
                   &GercekZamanliIstemci::erisimJetonuDegisti);
  GercekZamanliIstemci::ortakAyarla(istemci);
  return istemci;
}
