// Reminders of reserved packages: 30 and 3 minutes before a package's exit
// time the user is reminded once, with the event sound "rezerve" and a desktop
// notification. The memory of given reminders is one for the whole program
// run (the main panel and the reserved-packages page share it), never emptied
// and never stored.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "veri/havuz.h"

namespace rezerve {

// The reminder texts due now (clock: Paketler::simdiMs), in order; plays the
// sound and shows the notification of each, without waiting for them.
QStringList rezerveHatirlat(const QList<RezervePaketi> &paketler);

// Tests: the reminders given so far.
int _hatirlatilanSayisi();

}  // namespace rezerve
