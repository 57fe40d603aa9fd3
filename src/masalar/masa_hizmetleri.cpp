// What the tables page shows of the table service around its plan: the
// strip of open calls under the header (table plans only, hidden with the
// header) and, while the QR switch is on, the card of the tables' QR codes.
#include <QVBoxLayout>

#include "masalar/masa_cagrilari.h"
#include "masalar/masa_qr.h"
#include "masalar/masalar_arka.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"

void MasalarSayfasi::ekleriKur() {
  auto *duzen = qobject_cast<QVBoxLayout *>(icerik_->layout());
  if (!duzen || !plan_) return;
  const Json masalar = masalar_arka::planMasalari(*plan_);
  if (!cagrilar_) {
    cagrilar_ = new masalar::MasaCagrilari(kod_, masalar, icerik_);
    duzen->insertWidget(duzen->indexOf(ust_) + 1, cagrilar_);
  }
  cagrilar_->masalarVer(masalar);
  cagrilar_->gizliAyarla(buyuk_ || raf());

  const bool qrGoster = qr_ && !gomulu_ && !raf();
  if (qrGoster && !qrKart_) {
    qrKart_ = new masalar::MasaQrKodlari(kod_, icerik_);
    duzen->insertWidget(duzen->indexOf(hataEtiketi_), qrKart_);
  } else if (!qrGoster && qrKart_) {
    bilesenler::cikarSonraSil(qrKart_);
    qrKart_ = nullptr;
  }
}
