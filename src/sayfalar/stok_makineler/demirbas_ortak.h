// What the registers of fixed assets share (the machines page and the
// vehicles page): a backend value's text, the objects of a list answer, the
// plain-text label, the report row, the record history box under a card, the
// page's text fields kept across redraws and its message strips.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QWidget;
namespace stok_ortak {
class MesajSeridi;
}

namespace demirbas {

// A value's text: a text as it is, a number or truth value as JSON writes
// it, anything else empty; the second reads the member `ad` of `kayit`.
QString degerMetni(const Json &deger);
QString degerMetni(const Json &kayit, const char *ad);

// The objects of a list answer, in order; anything else in it is skipped
// (a list for any answer).
Json nesneler(const Json &liste);

// A wrapped plain-text label in a role, `olcu` its own sizes.
QLabel *yazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust = nullptr);

// One report row: its cells share the width by their weights. With
// `cizgiAdi` the row is named so and has a line above it.
QWidget *raporSatiri(const QList<QPair<QWidget *, int>> &hucreler, const QString &cizgiAdi = QString());

// The record history under a card, a framed box named `ad` that `ust` holds:
// "Kayıt yok." without rows, else the rows (a line between two with `ayrac`).
QWidget *kayitKutusu(const QList<QWidget *> &satirlar, bool ayrac, const QString &ad, QWidget *ust);

// The text fields a page keeps across its redraws, by key.
using Alanlar = QList<QPair<QString, QLineEdit *>>;
// The field of `anahtar`; none when the list has none.
QLineEdit *alanBul(const Alanlar &alanlar, const QString &anahtar);
// Before a redraw: the fields leave the cards drawn around them, hidden and
// held by `sahip`, so that they outlive them.
void alanlariKurtar(const Alanlar &alanlar, QWidget *sahip);

// A message strip shows `metin`, or hides for an empty one.
void seritYaz(stok_ortak::MesajSeridi *serit, const QString &metin);

}  // namespace demirbas
