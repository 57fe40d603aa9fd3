// The texts of an order record that every order screen shows alike: the
// finished-order rule, the source and status names, the contents line and
// the date with time. A screen whose labels differ on purpose keeps its own
// table next to its code (the kitchen's sources, the approval card's food
// platforms).
#pragma once
#include <QString>

#include "platform/json.h"

namespace siparis_metinleri {

// The one rule of a finished order for the whole program: cancelled or
// rejected; a table order paid; a take-away handed over; a package
// delivered or cancelled.
bool bitti(const Json &siparis);

// The name of a `kaynak` in the source table, or the key itself.
QString kaynakAdi(const QString &kaynak);

// The name of a `durum` ("bekliyor" -> "onay bekliyor", ...), or the key.
QString durumAdi(const QString &durum);
// The status line of an order: its package state when it has one, else the
// name of its `durum`.
QString durumEtiketi(const Json &siparis);

// "N× name" of each line joined by ", "; a purchase order as its platform
// ("Alım" when missing), ": " and its note.
QString icerik(const Json &siparis);

// Epoch milliseconds (0 when missing) as the computer's local
// "dd.MM.yy HH:mm".
QString tarihSaat(const Json &ms);

}  // namespace siparis_metinleri
