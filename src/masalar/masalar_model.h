// The floor plan's records as the tables page reads them: tolerant numbers,
// positions in percent of the area over a centimetre world, the size rule
// and the default spots of tables, their chairs, the texts of times and
// lengths, and the small rules of the editor (snap, new names, new ids).
#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace masalar {

// A value as a decimal number: a number as it is, a text parsed as one,
// anything else the default.
double n(const Json &deger, double yedek = 0);
// A record's id as a whole number (a number truncated); nothing for a value
// that is not a number.
std::optional<qint64> i(const Json &deger);

// A table's centre in percent of its area; without two numbers stored, the
// default spot of its index among the tables of its area.
QPointF konum(const Json &masa, int sira);
// A table's width and depth in centimetres by the size rule.
QSizeF boyut(const Json &masa);
// The reservation that puts the table in the "reservation soon" state: the
// first waiting one less than three hours from `simdiMs` (past ones count).
std::optional<Json> yakinRezervasyon(const Json &masa, qint64 simdiMs);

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
QList<Sandalye> sandalyeler(const Json &masa, double w, double h);

// The nearest multiple of 10 cm, halves away from zero.
double yakala(double cm);
// The id of the record that the after list holds and the before list does
// not (the largest of them), or nothing.
std::optional<qint64> yeniId(const Json &once, const Json &sonra);
// The name of a new table: the largest numeric name plus one, "1" when none.
QString sonrakiAd(const Json &masalar);

// The object kinds' names ("kapi" → "Kapı"); the empty text for "diger" and
// an unknown kind.
QString nesneAdi(const QString &tur);
// The floor keys and their names, in the order of the floor choice.
const QList<std::pair<QString, QString>> &zeminler();

}  // namespace masalar
