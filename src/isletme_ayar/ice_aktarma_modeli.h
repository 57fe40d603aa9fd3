// The model under the import box: the six targets with their field
// catalogues, the recognition of a column's kind, the matching of columns to
// fields by header patterns, and the views derived from the box's state
// (labels, a column's distinct values, the fields offered for value
// matching, the records sent, the missing required fields). All of it is
// computed in memory; nothing here talks to the backend.
#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace ice_aktarma {

struct Alan {
  QString anahtar;
  QString etiket;
};

struct Hedef {
  QString anahtar;
  QString etiket;
  QStringList zorunlu;
  QList<Alan> alanlar;
};

// The targets in the order the list offers them.
const QList<Hedef> &hedefler();
// The target of a key; nothing for an unknown one.
const Hedef *hedef(const QString &anahtar);

// "musteriAdi", "musteriTelefonu", "musteriAdresi".
const QStringList &musteriAlanlari();
// "durum", "odemeTuru", "platform" with their labels, in this order.
const QList<Alan> &degerAlaniEtiketleri();

// Whether the hint pattern of `alan` matches a plain header (sadeBaslik).
bool ipucuUyar(const QString &alan, const QString &sadeBaslik);

// "bos", "tarih", "sayi" or "metin" for the cells of one column.
QString turBul(const QStringList &hucreler);

// A JSON value as one cell: null empty, a map or list as its JSON text, a
// number as received, true and false as those words.
QString hucreMetni(const Json &v);

// Columns to fields in the order of insertion; a replaced column keeps its
// place.
class Eslesme {
 public:
  void ayarla(int sutun, const QString &alan);
  void kaldir(int sutun);
  std::optional<QString> alan(int sutun) const;
  bool alanVar(const QString &alan) const;
  // The first column given `alan`, if any.
  std::optional<int> sutunu(const QString &alan) const;
  const QList<QPair<int, QString>> &girdiler() const { return girdiler_; }
  int boyut() const { return static_cast<int>(girdiler_.size()); }
  bool bos() const { return girdiler_.isEmpty(); }
  void temizle() { girdiler_.clear(); }
  bool operator==(const Eslesme &o) const { return girdiler_ == o.girdiler_; }

 private:
  QList<QPair<int, QString>> girdiler_;
};

// Each column to the first free field of the target's catalogue whose plain
// key equals its plain header or whose hint pattern matches that header; an
// empty header is never matched.
Eslesme otomatikEslestir(const QStringList &basliklar, const QString &hedef);

// The value matching: field → (source value → target value), both in order.
using DegerEslesmesi = QList<QPair<QString, QList<QPair<QString, QString>>>>;

// The number of distinct trimmed non-empty cells of a column, counted up to
// `sinir` + 1 (more are not told apart).
qsizetype farkliSayisi(const QList<QStringList> &satirlar, int sutun, qsizetype sinir);

// The counts of farkliSayisi per column for one set of rows, each worked out
// once: the owner empties it whenever the rows change.
class FarkliSayaci {
 public:
  qsizetype sayi(const QList<QStringList> &satirlar, int sutun, qsizetype sinir);
  void temizle() { sayilar_.clear(); }

 private:
  QHash<int, QPair<qsizetype, qsizetype>> sayilar_;  // column -> (limit, count)
};

// The cells of a column that no way of writing amounts reads, for one set of
// rows, each column read once: the owner empties it whenever the rows
// change. Reading every amount cell of a 50,000-row file again made every
// change in the grid take a tenth of a second.
class TutarDenetcisi {
 public:
  // The first `enCok` such cells of the column in row order: row, trimmed cell.
  const QList<QPair<int, QString>> &okunmayanlar(const QList<QStringList> &satirlar, int sutun, int enCok);
  void temizle() { sutunlar_.clear(); }

 private:
  struct Sutun {
    int enCok = 0;
    QList<QPair<int, QString>> hucreler;
  };
  QHash<int, Sutun> sutunlar_;
};

// The state of the import box that the model reads.
struct Durum {
  QString hedef = QStringLiteral("paketler");
  QString dosyaAdi;
  QStringList basliklar;
  QList<QStringList> satirlar;
  Eslesme eslesme;
  DegerEslesmesi degerler;

  // The label in the current target's catalogue, or the key.
  QString alanAdi(const QString &alan) const;
  // The distinct trimmed non-empty cells of the column matched to `alan`.
  QStringList sutunDegerleri(const QString &alan) const;
  // Value fields offered for matching: only for "paketler", those whose
  // column has 1 to 50 distinct values. With `sayac` the counts of the
  // columns are taken from it (it must belong to these rows).
  QStringList degerAlanlari(FarkliSayaci *sayac = nullptr) const;
  // One record per row: field → cell as read (the later column wins), with
  // "durumKategori" and the translated payment and platform values.
  Json kayitlar() const;
  // The first `adet` records only (the preview).
  Json kayitlar(int adet) const;
  // Required fields no column fills ("barkod" stands for "ad" in "stok").
  QStringList eksik() const;
  // The cells of the amount fields that cannot be read as an amount, at most
  // `enCok` of them in row order, each as its field's label, the cell in
  // double quotes and its row: Tutar "abc" (2. satır). With `denetci` the
  // columns' cells are taken from it (it must belong to these rows).
  QStringList okunmayanTutarlar(int enCok = 3, TutarDenetcisi *denetci = nullptr) const;
  bool musteriVar() const;
  QString turNotu() const;
  // Headers, rows, both matchings and the file name emptied.
  void sifirla();
};

}  // namespace ice_aktarma
