// The register's cart on this device: the lines and the extra charge of the
// register's order entry form, kept in the preferences under "kasa-sepeti:"
// and the business code, so that a restart or a rebuilt register finds them
// again. One cart per business.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "ortak/siparis/siparis_girisi_kurallar.h"

namespace siparis_girisi {

struct KasaSepeti {
  QList<FormKalemi> kalemler;  // keys -1, -2, ... in stored order
  double ekUcret = 0;
};

// The preference key of a business's cart.
QString sepetAnahtari(const QString &kod);
// The stored cart. Never fails: a missing, unreadable or malformed value
// (one bad line is enough) gives the empty cart.
QCoro::Task<KasaSepeti> kasaSepeti(QString kod);
// Writes the cart; no lines and no extra charge remove the key. A failed
// write is not reported: the next change writes again.
QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret);

}  // namespace siparis_girisi
