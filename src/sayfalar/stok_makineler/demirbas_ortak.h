// What the registers of fixed assets share (the machines page and the
// vehicles page): a backend value's text, the objects of a list answer, the
// plain-text label, the report row, the record history box under a card, the
// page's text fields kept across redraws, its message strips and the run of
// its backend calls.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>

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

// The run of one backend call of a page (the machines or the vehicles page),
// its read or its write. With `mesgul`, that flag of the page is on while the
// call runs (the page is drawn at the start, its button then disabled). A
// failure, worded by the page's `hataYazisi`, becomes the page's error text
// and the page is drawn again. The answer comes back only when the call
// succeeded and the page still lives; the busy flag is then off again and the
// page not yet drawn: the message, the form's reset, the drawing and the
// reload are the caller's. The page befriends Cagri; it has `hata_`, `ciz()`
// and a static `hataYazisi(std::exception_ptr)`. Make the call's task a local
// first and move it in (an awaited call takes no temporary here).
struct Cagri {
  template <typename Sayfa>
  static QCoro::Task<std::optional<Json>> yap(QPointer<Sayfa> ben, QCoro::Task<Json> is,
                                              bool Sayfa::*mesgul = nullptr);
};

// Parameters, not captures: they live in the coroutine's frame.
template <typename Sayfa>
QCoro::Task<std::optional<Json>> Cagri::yap(QPointer<Sayfa> ben, QCoro::Task<Json> is, bool Sayfa::*mesgul) {
  if (mesgul && ben) {
    ben.data()->*mesgul = true;
    ben->ciz();
  }
  std::optional<Json> cevap;
  std::exception_ptr hata;
  try {
    cevap.emplace(co_await std::move(is));
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return std::nullopt;
  if (mesgul) ben.data()->*mesgul = false;
  if (hata) {
    ben->hata_ = Sayfa::hataYazisi(hata);
    ben->ciz();
    co_return std::nullopt;
  }
  co_return cevap;
}

}  // namespace demirbas
