// The rules of the performance page that need no screen: the texts of its
// value cells, the ranges it asks for and the columns of the kitchen's hourly
// chart. The rules that read fields of the answers (the delay cells, notes,
// stars, list orders, the staff score, the chart's columns, the assistant's
// question) are readers of the home's backend file (raporlar_arka). The
// screens only draw them.
#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

namespace performans {

// The clock of the performance screens (local time); tests put in their own.
QDateTime simdi();
void saatAyarla(std::function<QDateTime()> saat);

// The label of a note entry: "+3", "—" for 0, "-2".
QString notEtiketi(int deger);
// Columns of the firm cards: 3 from 1000 px, 2 from 640, else 1.
int firmaSutunu(int genislik);

// Minutes: "4,5 dk" for a number, "–" otherwise.
QString _dk(const Json &deger);
// The difference cell of the group table: the text and its emphasis (1: red
// and semi-bold from +3, -1: green from -3, 0: plain).
struct FarkHucresi {
  QString metin;
  int vurgu = 0;
};
FarkHucresi fark(const Json &farkDk);

// One column of the kitchen's hourly chart.
struct SaatSutunu {
  int saat = 0;
  bool kayitli = false;  // an entry came for this hour
  double yukseklik = 0;  // bar height, out of 140
  double gec = 0;        // red part, from the top
  double erken = 0;      // green part, from the bottom
  QString ust;           // "12dk", or empty without an entry
  QString ipucu;
};
inline constexpr double enYuksekCubuk = 140;

// A value as received with a decimal comma ("7,5"); nothing for no number.
std::optional<QString> virgulluHam(const Json &deger);

// "2 sa 5 dk", "2 sa".
QString saatlerMetni(qint64 dakika);
// The 90 days of the staff scores in Turkey time: the day 89 days before
// today and today, today being the UTC time now plus 3 hours.
QPair<QString, QString> turkiyeAraligi(const QDateTime &an);

// A local day as YYYY-MM-DD.
QString gunMetni(const QDateTime &an);
// The best sellers' range: `gun` days back from now, now included.
QPair<QString, QString> cokSatanAraligi(const QDateTime &simdi, int gun);
// The units of a best-seller: the value read through its text, 0 when unreadable.
double cokSatanSayi(const Json &deger);

}  // namespace performans

namespace performans_ek {

// A day key as its local midnight, a date-time text as it reads; now when it
// does not read.
QDateTime _gunTarihi(const QString &metin);
// A clock time "HH:MM" of epoch milliseconds above 0, else "—".
QString _saat(const Json &deger);
// "07.03 Cum".
QString gunKisa(const QString &gun);

// A range of days of the attendance report.
struct Aralik {
  QString bas;
  QString bit;
  bool operator==(const Aralik &) const = default;
};
// `geri` days back, `gun` days long, never past now.
Aralik gunSec(const QDateTime &simdi, int geri, int gun = 1);
// This week: Monday of the week of `simdi` to the day of `simdi`.
Aralik haftaBasi(const QDateTime &simdi);

// The recommendations' labels: a key outside the tables shows as itself.
QString konuEtiketi(const QString &konu);
QString seviyeEtiketi(const QString &seviye);

// One comparison row: its key, label and value text.
struct KiyasSatiri {
  const char *anahtar;
  QString etiket;
  std::function<QString(double)> deger;
};
const QList<KiyasSatiri> &_kiyasSatirlari();

// The shop card's grid: 4 columns from 768 px, else 2.
int dukkanSutunu(int genislik);

}  // namespace performans_ek
