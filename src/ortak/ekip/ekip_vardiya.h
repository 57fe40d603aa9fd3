// Rotating shifts: a courier's stored rotation ("mesaiDonusumu") read into
// its weeks, and the week pattern that applies on a given day. Pure.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "zemvar/mesai.h"

// Day name to (start, end) of the working days of one week.
using HaftaDeseni = QMap<QString, mesai::GunSaati>;

struct Donusum {
  QString bas;                  // Monday of the week in which week 0 applies
  QList<HaftaDeseni> haftalar;  // week k applies in the weeks k, k + n, ...
  std::optional<int> ilk;       // the definition of the start week
};

namespace ekip_vardiya {

// The day key n days later (n may be negative), read at 12:00 UTC.
QString _gunEkle(const QString &gun, int n);
// Whole weeks from b to a: hours between them over 168, halves away from zero.
int _haftaFarki(const QString &a, const QString &b);
// Nothing for a value that is no map, has no text "bas" or no weeks.
std::optional<Donusum> donusumuCoz(const Json &deger);
// The pattern of the week that holds `gun`; nothing before the rotation starts.
std::optional<HaftaDeseni> donusumDeseni(const Donusum &d, const QString &gun);

}  // namespace ekip_vardiya
