// Weekly work programs and the Turkey calendar. "Today", day starts and week
// numbers follow Turkey time, a fixed UTC+3, whatever the computer's zone.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/json.h"

// The note on a stored day whose hours the backend cut because they
// overlapped the person's shift at another business.
struct MesaiCakismasi {
  QString firma;    // the other business's name, or its code when the name is empty
  QString istenen;  // the hours that had been asked for, as written
  // The two joined by a blank, as the screens show them.
  QString metin() const { return firma + QLatin1Char(' ') + istenen; }
  bool operator==(const MesaiCakismasi &) const = default;
};

// One day of an in-memory weekly program.
struct MesaiGunu {
  QString baslangic;                      // "HH:MM"
  QString bitis;                          // "HH:MM"
  bool izin = false;                      // day off
  std::optional<MesaiCakismasi> cakisma;  // only on days read from the stored program
  MesaiGunu kopya() const { return *this; }
  bool operator==(const MesaiGunu &) const = default;
};

namespace mesai {

// Monday first. Every loop over a program runs in this order (a QMap iterates
// alphabetically: go through gunAdlari() instead).
const QStringList &gunAdlari();
// The short names, Monday first: "Pzt Sal Çar Per Cum Cmt Paz" (never the
// first three letters of the full name: "Cumartesi" is "Cmt", not "Cum").
const QStringList &kisaGunAdlari();
// The short name of a full day name of gunAdlari() (case as written), or of
// an ISO weekday 1 (Monday) to 7; anything else gives the text as it is and
// an empty text for a number out of range.
QString kisaGunAdi(const QString &tamAd);
QString kisaGunAdi(int isoGun);

struct GunSaati {
  QString baslangic;  // as stored, "izin" included
  QString bitis;
  bool operator==(const GunSaati &) const = default;
};

// The time-limited work arrangement ("gecici").
struct Sureli {
  QString bas;  // day key of the first day
  QString bit;  // day key of the last day; empty when not stored
  bool bitti = false;
  std::optional<Json> hakedis;  // pay terms, an object
};

// The pay terms of a fixed-term program as its editor fills its fields;
// each amount as written, empty when not given.
struct SureliHakedis {
  QString tur;  // "saatlikPaketKm", "sadecePaketBasi", else daily
  bool iptalDahil = false;
  QString saatlikUcret;
  QString paketBasiUcret;
  QString gunlukUcret;
};
// Nothing when the program has no pay terms (or they are no map).
std::optional<SureliHakedis> sureliHakedis(const Sureli &sureli);

struct CozulmusProgram {
  QMap<QString, GunSaati> gunler;
  std::optional<Sureli> sureli;
};

// In memory: each of the seven day names to its day.
using HaftalikProgram = QMap<QString, MesaiGunu>;

// A stored "mesaiProgrami" (any value; a non-object reads as empty).
CozulmusProgram programiCoz(const Json &program);
// Seven working days from "09:00" to "18:00".
HaftalikProgram bosProgram();
// Missing days and days whose start is "izin" become days off ("09:00"–"18:00").
HaftalikProgram hamdanProgram(const QMap<QString, GunSaati> &gunler);

// The day key (YYYY-MM-DD) of today in Turkey, moved by gun days.
QString turkiyeGunu(int gun = 0);
// The same at a given instant (milliseconds since the epoch).
QString turkiyeGunuAn(qint64 anMs, int gun = 0);
// The instant at which a day key begins in Turkey (00:00 at +03:00).
// Throws BicimHatasi for a text that is not a valid YYYY-MM-DD date.
qint64 gunBasiMs(const QString &gunAnahtari);
// ISO-8601 week number (1..53) of the date that the value carries in its own zone.
int haftaNo(const QDateTime &an);
int haftaNo(QDate tarih);

// Tests: the clock of turkiyeGunu (milliseconds since the epoch); an empty
// function restores the system clock.
void saatiAyarla(std::function<qint64()> saat);

class BicimHatasi : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace mesai
