// The manager code gate's opening on this device: who opened it and on which
// Turkey day. The gate itself (ekranlar/kod_kapisi) makes and shows it; the
// cards that end a manager's shift read and clear it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "veri/gozlenen.h"

namespace kod_kapisi {

struct KodKapisiAcilisi {
  QString gun;                   // Turkey day key on which it was made
  QString rol;                   // "mudur" or "patron"
  std::optional<QString> firma;  // business of the manager who opened it
  std::optional<QString> ad;     // who opened it
  bool operator==(const KodKapisiAcilisi &) const = default;
};

using AcilisDegeri = GozlenenDeger<std::optional<KodKapisiAcilisi>>;

// The current opening; nothing at every program start, kept nowhere else.
AcilisDegeri &kodKapisiAcilisi();
// The gate day key: today in Turkey (clock of mesai::turkiyeGunu).
QString gunAnahtari();
// The opening when it was made today, else nothing.
std::optional<KodKapisiAcilisi> gecerliAcilis();
// The business of today's manager opening; nothing for an owner's opening.
std::optional<QString> kodKapisiKilidi();
// Ends this device's manager shift; every gate asks again.
QCoro::Task<> mesaiBitir(QString f);

}  // namespace kod_kapisi
