// Least form until its own screen lands.
#include "sayfalar/siparisler/siparis_ekrani.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"

namespace siparisler {

// Builds a dialog that holds just a label with the order number, and finishes once the dialog has
// closed. Without baglam the dialog has no parent, and without siparisId the label shows 0.
QCoro::Task<> siparisEkraniAc(SiparisEkraniGirdileri g) {
  auto *d = new QDialog(g.baglam ? g.baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("siparisEkrani"));
  auto *y = new QVBoxLayout(d);
  auto *e = new QLabel(QStringLiteral("Sipariş #%1").arg(g.siparisId ? g.siparisId->deger() : 0), d);
  e->setObjectName(QStringLiteral("siparisNo"));
  y->addWidget(e);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace siparisler
