// Least form until its own screen lands.
// The register's cart on this device: the lines and the extra charge of the
// register's form, kept under "kasa-sepeti:" and the business code.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "ortak/siparis/siparis_girisi_kurallar.h"

namespace siparis_girisi {

struct KasaSepeti {
  QList<FormKalemi> kalemler;
  double ekUcret = 0;
};

// The stored cart; anything unreadable gives the empty cart.
QCoro::Task<KasaSepeti> kasaSepeti(QString kod);
// Writes the cart; no lines and no extra charge remove the key.
QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret);

}  // namespace siparis_girisi
