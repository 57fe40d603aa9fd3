// The register's cart on this device: the lines and the extra charge of the
// register's order entry form, kept in the preferences under "kasa-sepeti:"
// and the business code, so that a restart or a rebuilt register finds them
// again. One cart per business.
//
// The register's cart under "kasa-sepeti:" and the business code. The form
// reads it after its first frame (a line added before wins over it) and, once
// read, reports a changed cart (`sepetMetni`) after the frame to the register
// and the store; a redraw that changes nothing writes nothing.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "siparis/siparis_girisi_kurallar.h"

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
