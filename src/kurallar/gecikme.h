// Delay levels of waiting pool packages and the three thresholds they are
// measured against (one set for the whole program, replaced whole from the
// business profile's "gecikme" map), and the warnings about ready packages
// that nobody has taken.
//
// The delay levels and the program-wide thresholds (the profile's "gecikme" map
// replaces all three; the main panel and the pool page set them when they read
// the profile), and the ready-package warnings that flag the panel's pool
// entry.
#pragma once
#include <QList>
#include <QString>

#include "platform/json.h"
#include "veri/havuz.h"

enum class GecikmeSeviyesi { yok, sari, kirmizi };

namespace gecikme {

// Very late / late, for screens that name no colour.
inline bool cokGec(GecikmeSeviyesi s) { return s == GecikmeSeviyesi::kirmizi; }
inline bool gec(GecikmeSeviyesi s) { return s == GecikmeSeviyesi::sari; }

struct GecikmeEsikleri {
  int havuz = 15;    // a package still being prepared, from its creation
  int hazir = 5;     // a ready package, from its ready time
  int kirmizi = 45;  // every package
  bool operator==(const GecikmeEsikleri &) const = default;
};

struct GecikmeUyarisi {
  QString anahtar;
  QString metin;
  bool operator==(const GecikmeUyarisi &) const = default;
};

// "GecikmeSeviyesi." + the level's name.
QString seviyeMetni(GecikmeSeviyesi s);

// Replaces all three thresholds: a number in the map (a fraction cut toward
// zero) or the default; anything but a map restores the defaults.
void gecikmeEsikleriniAyarla(const Json &ayarlar);
GecikmeEsikleri esikler();

// Whole minutes since the ready time (a ready package with "hazirZamani" > 0)
// or the creation time, cut toward zero.
qint64 paketBeklemeDk(const HavuzPaketi &paket, qint64 simdiMs);
GecikmeSeviyesi paketGecikmeSeviyesi(const HavuzPaketi &paket, qint64 simdiMs);

// Ready packages without a courier waiting at least the "hazir" threshold.
QList<GecikmeUyarisi> paketGecikmeleri(const QList<HavuzPaketi> &paketler, qint64 simdiMs);

}  // namespace gecikme
