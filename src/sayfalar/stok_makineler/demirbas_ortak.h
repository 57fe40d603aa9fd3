// What the registers of fixed assets share (the machines page and the
// vehicles page): a backend value's text, the objects of a list answer, the
// plain-text label, the report row and the record history box under a card.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QLabel;
class QWidget;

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

}  // namespace demirbas
