// The register's product grid: the loaded products with their search keys,
// the product groups, the visible products, and the model and painted view
// whose cells (the group keys, then the products) are drawn only as they
// scroll into view.
#pragma once
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <optional>

#include "veri/urunler.h"

namespace kasa_ekrani {

// A product as the grid shows it: its record and the search and paint keys.
struct Urun : urunler::KasaUrunu {
  QString adKucuk;  // Turkish lower case, for the search
  QString simge;    // filled on first paint
  // The cell's texts laid out for one width and font, filled on paint: a
  // keystroke draws the same cells again, and laying a name out into lines
  // shapes it every time.
  struct Yazilar;
  std::shared_ptr<Yazilar> yazilar;
  static Urun oku(urunler::KasaUrunu kayit);
};

// The last answer of the server search for a text.
struct UzakArama {
  QString metin;
  QList<Urun> urunler;
};

// The groups in the order they first appear; empty ones left out.
QStringList kategoriler(const QList<Urun> &urunler);

// The products the grid shows: the loaded ones that pass the group and text
// filters, then, when the server search belongs to this very text, its
// products of the group that the local result lacks.
// `onceki`, when given, keeps the local matches of the last call: a text
// that holds the last one (a person typing on) in the same group is looked
// for among them only, and the barcodes among all.
struct Suzme {
  std::optional<QString> grup;
  QString anahtar;
  QList<const Urun *> yerel;
};
QList<const Urun *> gorunen(const QList<Urun> &urunler, const std::optional<QString> &grup,
                            const QString &arama, const std::optional<UzakArama> &uzak,
                            std::optional<Suzme> *onceki = nullptr);

// The shelf places: "3|B Blok" → "raf3 bblok".
QString rafSatiri(const QString &raf);

// One cell of the grid.
struct Hucre {
  enum class Tur { Gruplar, Grup, Urun } tur = Tur::Urun;
  QString etiket;
  const Urun *urun = nullptr;
  bool secili = false;  // the selected group (Grup); a group chosen (Gruplar)
  bool acik = false;    // the groups are open (Gruplar)
};

class IzgaraModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit IzgaraModeli(QObject *ust = nullptr);
  int rowCount(const QModelIndex &ust = {}) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  void hucreleriAyarla(QList<Hucre> hucreler);
  const Hucre *hucre(int satir) const;
  int urunSayisi() const;

  // The product pictures at the grid's size, from the shared picture cache;
  // one that failed is not asked again by this grid.
  const QPixmap *resim(const QString &yol) const;
  bool resimBozuk(const QString &yol) const { return bozuk_.contains(yol); }
  void resimIste(const QString &yol);

 private:
  void resimGeldi(const QString &yol, bool tamam);

  QList<Hucre> hucreler_;
  QHash<QString, QPixmap> resimler_;
  QSet<QString> bekleyen_;
  QSet<QString> bozuk_;
};

class IzgaraCizeri : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &s, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override;
};

// Cells at most 150 wide and exactly 160 high, 8 apart, inside a margin of 4.
class UrunIzgarasi : public QListView {
  Q_OBJECT
 public:
  explicit UrunIzgarasi(QWidget *ust = nullptr);
  IzgaraModeli *modeli() const { return model_; }
  std::function<void(const Hucre &)> dokunuldu;

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  void boyutla();
  IzgaraModeli *model_;
};

}  // namespace kasa_ekrani
