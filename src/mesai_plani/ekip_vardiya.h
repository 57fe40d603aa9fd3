// Rotating shifts: the business's two or three shift definitions, a courier's
// stored rotation (read by mesai_plani_arka) as its weeks, the week pattern
// that applies on a given day, and the rules by which the rotation editor
// turns definitions and first shifts into weeks and back. Pure: no widgets,
// no backend.
#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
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

// One shift of the rotation: its name, the time band it stands for (window),
// the hours written into programs and its working days (week order).
struct VardiyaTanimi {
  QString ad;
  QString pencereBas;
  QString pencereBit;
  QString bas;
  QString bit;
  QStringList gunler;
  // The stored form, keys in the order "ad", "pencereBas", "pencereBit",
  // "bas", "bit", "gunler".
  Json json() const;
  bool operator==(const VardiyaTanimi &) const = default;
};

namespace ekip_vardiya {

// Definition position to the hours a person works instead of the definition's.
using SaatFarklari = QMap<int, mesai::GunSaati>;

// The editor's working state: per courier key the first shift (-1 none) and
// the hour overrides.
struct Atamalar {
  QHash<QString, int> ilk;
  QHash<QString, SaatFarklari> saatler;
  int ilkVardiya(const QString &tel) const { return ilk.value(tel, -1); }
};

// Courier keys to decoded rotations, in the order the records first arrived.
using Donusumler = QList<QPair<QString, std::optional<Donusum>>>;

// The built-in pair "Sabah", "Akşam" and the third definition "Gece".
QList<VardiyaTanimi> _varsayilan();
VardiyaTanimi _ucuncu();
// "A", "B", "C" by position; the name when it is not empty.
QString harf(int i);
QString gorunenAd(const QList<VardiyaTanimi> &v, int i);
// The JSON text of a definition list (the standard encoding of their maps).
QString tanimMetni(const QList<VardiyaTanimi> &v);

// The day key n days later (n may be negative), read at 12:00 UTC.
QString _gunEkle(const QString &gun, int n);
// Monday of the current Turkey week.
QString _buPazartesi();
// Whole weeks from b to a: hours between them over 168, halves away from zero.
int _haftaFarki(const QString &a, const QString &b);
// Minutes of "H:MM" or "HH:MM" (no upper bound on the hour); nothing else.
std::optional<int> _dk(const QString &saat);
// The hours of the first working day of a week, Monday first.
std::optional<mesai::GunSaati> _ilkSaat(const HaftaDeseni &hafta);
// "bas-bit" per day Monday to Sunday ("" for no entry), joined by "|".
QString _kanonik(const std::optional<HaftaDeseni> &hafta);

// The pattern of the week that holds `gun`; nothing before the rotation starts.
std::optional<HaftaDeseni> donusumDeseni(const Donusum &d, const QString &gun);
// The n weeks of a person starting on `ilk`, with the person's overrides.
QList<HaftaDeseni> donusumHaftalari(const QList<VardiyaTanimi> &v, int ilk, const SaatFarklari &farklar);
// The position of the definition whose window start lies nearest on the
// clock; -1 when the time or no window start reads.
int vardiyaBul(const QList<VardiyaTanimi> &v, const QString &saat);
// The overrides that a stored rotation's weeks carry against the definitions.
SaatFarklari kayitliSaatler(const QList<VardiyaTanimi> &v, int ilk, const QList<HaftaDeseni> &haftalar);
// Definitions read off the first stored rotation of two or three weeks; the
// default pair when there is none or a week lacks hours or days.
QList<VardiyaTanimi> _donusumdenVardiyalar(const Donusumler &donusumler);

// ---- the editor's rules ----

// The stored rotations of `kisiler` read into assignments for start Monday s.
Atamalar _kayittan(const QList<VardiyaTanimi> &v, const QStringList &kisiler, const Donusumler &donusumler,
                   const QString &s);
// First shifts shared out evenly over the listed people, in list order.
void _esitBol(Atamalar &a, const QStringList &kisiler, int n);
// Each listed person on the definition nearest to the start of his published
// program's first working day; the number assigned.
int _saatlerineGore(Atamalar &a, const QList<VardiyaTanimi> &v, const QStringList &kisiler,
                    const QHash<QString, HaftaDeseni> &yayinli);
// Takes out the definition at r and renumbers the first shifts and overrides.
void _kaldir(QList<VardiyaTanimi> &v, Atamalar &a, int r);
// The rotation written for a person.
Json donusumYazimi(const QString &bas, int ilk, const QList<HaftaDeseni> &haftalar);
// Whether a stored rotation gives the same days and hours, week by week from
// start Monday s, as the n new weeks.
bool ayniDonusum(const Donusum &kayitli, const QString &s, const QList<HaftaDeseni> &yeni);

}  // namespace ekip_vardiya
