// The emoji of a product without a picture: one table of 48 rules, tried in
// order on the product's name and then on its group, with "🛍️" when none
// fits. Order entry and the register read the same table but match it
// differently, each as its screens always have.
//
// One table of 48 rules (`urun_simgesi::kurallar`, tried in order on the name,
// then on the group; "🛍️" when none fits) with two matchers compiled once each:
// `buyukHarfle` for order entry (pattern and text upper-cased by the general
// rule with a letter outside ASCII never turned into an ASCII one, ASCII word
// edges) and `harfDuyarsiz` for the register (case-insensitive, Unicode letters
// and word edges). `siparis_girisi::urunSimgesi` and `kasa_ortak::urunSimgesi`
// only forward to them, so a rule is added in one place and both screens keep
// their results. `urun_simgesi::ciz` draws an emoji through a kept picture per
// emoji, font, colour and pixel ratio (user-interface thread only): the
// register's grid draws the same few emoji on every frame, and a colour emoji
// glyph drawn as text is the dearest part of a cell.
#pragma once
#include <QtCore/qnamespace.h>

#include <QList>
#include <QString>

class QPainter;
class QRect;

namespace urun_simgesi {

// One rule: a pattern written in lower case (alternatives, "\b" and "\s"
// allowed) and its emoji.
struct Kural {
  const char *desen;
  const char *simge;
};

// The 48 rules, in the order in which they are tried.
const QList<Kural> &kurallar();

// The emoji when nothing fits.
QString varsayilan();

// Order entry: pattern and text upper-cased letter by letter by the general
// rule (a letter outside ASCII never becomes an ASCII one, so "ı" stays apart
// from "I" and "İ" from "i"), word edges by ASCII letters and digits.
QString buyukHarfle(const QString &ad, const QString &kategori);

// The register: case-insensitive, Unicode-aware letters and word edges.
QString harfDuyarsiz(const QString &ad, const QString &grup);

// Draws an emoji centred in `alan` with the painter's font and pen colour.
// Drawing a colour emoji glyph costs far more than a picture, and a grid
// shows the same few emoji on every frame, so each emoji is drawn once per
// font, colour and pixel ratio into a picture that is kept (user-interface
// thread only).
void ciz(QPainter *p, const QRect &alan, const QString &simge);

// A tile's name: up to `satirSayisi` lines of `metin` in `alan`, wrapped at
// words (or anywhere in a long word), the last line cut with an ellipsis;
// `hiza` places the lines across and, with Qt::AlignVCenter, the block down.
void kesikYaz(QPainter *p, const QRect &alan, const QString &metin, int satirSayisi, Qt::Alignment hiza);
// The lines that kesikYaz draws, for a painter whose font is `yazi` and a
// width of `genislik` (kept by a cell that draws the same name again).
QStringList kesikSatirlar(const QFont &yazi, int genislik, const QString &metin, int satirSayisi);

}  // namespace urun_simgesi
