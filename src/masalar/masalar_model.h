// The floor plan's records as the tables page reads them: tolerant numbers,
// positions in percent of the area over a centimetre world, the size rule
// and the default spots of tables, their chairs, the texts of times and
// lengths, and the small rules of the editor (snap, new names, new ids).
// The records are read once from each plan by masalar_arka
// (`masalar_arka::planKatmanlari`); these rules read the records only.
#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/json.h"

namespace masalar {

// A reservation of a table as the plan shows it: its state and its start
// (milliseconds, as a number).
struct PlanRezervasyonu {
  QString durum;
  double zaman = 0;
};

// A table of the plan. `kayit` is the record as received, which the writes
// built from it hand on; `imza` is that record written out, which names what
// the table looks like (its kept picture's key).
struct PlanMasasi {
  std::shared_ptr<const Json> kayit;
  QString imza;
  std::optional<qint64> no;  // its id; nothing without a numeric one
  QString ad;                // as sent (a number as JSON writes it)
  QString alan;
  QString sekil;                // as sent; "" without one
  QString gorunum;              // as sent; "" without one
  std::optional<QString> renk;  // nothing when none is sent
  std::optional<double> x, y;   // per cent of the area, numbers only
  bool genVar = false;          // a width of its own
  double gen = 0;               // that width (a text read as a number)
  std::optional<double> yuk;    // its depth, when it is a number or a numeric text
  double kisi = 4;              // seats as a number (the size rule)
  int sandalye = 4;             // seats as a whole number (the chairs)
  double aci = 0;
  bool hesapVar = false;  // an open bill
  double hesapToplam = 0;
  std::vector<PlanRezervasyonu> rezervasyonlar;
};

// An object of the plan (a door, a wall, ...): where it lies in per cent,
// its width and depth in per cent of the area's width, its turn, and the
// name it shows (its own when it has one, else its kind's).
struct PlanNesnesi {
  std::shared_ptr<const Json> kayit;
  QString imza;
  std::optional<qint64> no;
  QString alan;
  QString tur;
  QString etiket;
  double x = 0, y = 0, gen = 0, yuk = 0, aci = 0;
};

// A drawing of the plan: a line, a rectangle, a circle or a text between two
// points in per cent (0 without them; `geoVar` false when it has none).
struct PlanCizimi {
  std::shared_ptr<const Json> kayit;
  QString imza;
  std::optional<qint64> no;
  QString alan;
  QString tur;
  bool geoVar = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool metinVar = false;  // a text is sent (null is none)
  QString metin;
};

// A value as a decimal number: a number as it is, a text parsed as one,
// anything else the default.
double n(const Json &deger, double yedek = 0);
// A record's id as a whole number (a number truncated); nothing for a value
// that is not a number.
std::optional<qint64> i(const Json &deger);

// A table's centre in percent of its area; without two numbers stored, the
// default spot of its index among the tables of its area.
QPointF konum(const PlanMasasi &masa, int sira);
// A table's width and depth in centimetres by the size rule.
QSizeF boyut(const PlanMasasi &masa);
// The reservation that puts the table in the "reservation soon" state: the
// first waiting one less than three hours from `simdiMs` (past ones count).
std::optional<PlanRezervasyonu> yakinRezervasyon(const PlanMasasi &masa, qint64 simdiMs);

// "09:05" in the computer's local time.
QString saat(qint64 ms);
// "Çar 5 Haz 14:07" in the computer's local time.
QString saatTam(qint64 ms);
// "12,5 m", "20 m", "1,05 m", "0 m".
QString metre(double cm);
// A "#RRGGBB" (or "#AARRGGBB") text as a colour; nothing when it is not
// hexadecimal.
std::optional<QColor> renk(const QString &metin);

struct Sandalye {
  double d = 0;  // turn in degrees; 0 stands above the table, back upwards
  double x = 0;
  double y = 0;
};
// The chairs of a table of this width and depth, in its own frame.
QList<Sandalye> sandalyeler(const PlanMasasi &masa, double w, double h);

// The nearest multiple of 10 cm, halves away from zero.
double yakala(double cm);
// The id of the record that the after list holds and the before list does
// not (the largest of them), or nothing.
template <typename Kayit>
std::optional<qint64> yeniId(const std::vector<Kayit> &once, const std::vector<Kayit> &sonra) {
  std::optional<qint64> en;
  for (const Kayit &r : sonra) {
    if (!r.no) continue;
    bool eski = false;
    for (const Kayit &o : once) eski = eski || o.no == r.no;
    if (!eski && (!en || *r.no > *en)) en = r.no;
  }
  return en;
}
// The name of a new table: the largest numeric name plus one, "1" when none.
QString sonrakiAd(const std::vector<PlanMasasi> &masalar);

// The object kinds' names ("kapi" → "Kapı"); the empty text for "diger" and
// an unknown kind.
QString nesneAdi(const QString &tur);
// The floor keys and their names, in the order of the floor choice.
const QList<std::pair<QString, QString>> &zeminler();

}  // namespace masalar
