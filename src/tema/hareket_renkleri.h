// The dots of the movements page: a journal entry's colour by its kind, and a
// courier event's colour as written in the event ("#RRGGBB" or "AARRGGBB").
#pragma once
#include <QColor>
#include <QString>

namespace hareket_renkleri {
QColor islemRengi(const QString &islem);
// The event's "renk"; the default blue when it is empty or does not read.
QColor olayRengi(const QString &renk);
}  // namespace hareket_renkleri
