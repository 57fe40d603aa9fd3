// The kitchen stock: the stock items with quantity, unit, critical level,
// group and unit price; goods in, waste and counts against an item; the
// recipe lines that take an item off the stock when a product is sold; how
// long each item lasts. The backend keeps the stock and computes consumption
// and days left; every action answers with the whole new item list. The
// business's recent movements are kept on this computer for seven days so
// that each row can show its last ones.
//
// The item rows are painted (a list model and its painter): a business may
// keep hundreds of items and the list is read again every minute. A press on
// a row opens its band below it, the one set of widgets an item has: the
// movement entry, the edit line, the unit price, the recipe lines and the
// last movements.
//
// The item rows are a painted list, no widgets per row:
// `mutfak_stok::KalemModeli` (the shown items after the running-low filter, one
// row per id) in a `KalemListesi` (a `TamBoyListe` of
// `ortak/ogeler/tam_boy_liste.h`, as tall as its rows, so the page
// scrolls it), painted by `KalemCizici` in the header's columns with the
// theme's colours (`mutfak_stok::hucre`: a cell's text and role, also what the
// tests read). A new list with the same ids in the same order copies and
// repaints only the rows whose record changed (an unchanged periodic re-read
// sends no model signal at all: selection, current row, height and scroll
// stay); another set or order lays the rows out anew and sets the current row
// back. A press on a row's top line (or Space / Enter on the current row) opens
// it: its `KalemBandi` (movement entry, edit line, unit price, recipe lines,
// last movements) is made when the item is first opened, is a child of the
// list's viewport placed below the row after every layout (the opened row is as
// tall as its line and the band), and is kept while the item exists, so what
// was typed survives re-reads and closing; a band's layout change measures the
// row again. The movements are merged into the preferences under
// "stokHareketleri:" + code by `yerel_kayit::yerelListe`, which keeps the
// merged list in memory and writes it back a second later on workers (the merge
// after the read, and the next minute's read of what it wrote, parse nothing
// again; the page's destructor starts the write of what is pending). A re-read
// sends the movements' call while the list's is still on its way (the list's
// first), once the stored movements are read (on a worker when their text
// changed, as after a start); only the opened band takes its last movements
// (`mutfak_stok::sonHareketler(liste, id)`), and a movements' read redraws
// nothing else. A writing button is off while its call runs.
//
// Read states: the kitchen and shelf stock, the terminals' list, the phone
// receipts' list and the differences show their first read in one `OkumaDurumu`
// ("Yükleniyor…", or "Yükleniyor..." where the view always wrote it so), a
// failed first read with "Yeniden dene"; once read, a failed re-read keeps the
// list under the view's error line or message strip (the terminals' list keeps
// it silently). The stock page's profile read only shows loading: a failed one
// stands in as no profile.
#pragma once
#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tam_boy_liste.h"
#include "platform/json.h"
#include "stok/stok_arka.h"

class AlanDenetimi;
class OkumaDurumu;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace mutfak_stok {

// The eight units offered.
const QStringList &birimler();
// Whether an item counts as running low: "azaldi", or "kacGun" below 3.
bool azaliyor(const stok_arka::MutfakKalemi &kalem);
// The role of the "Kaç gün yeter" cell: red when "azaldi" or "kacGun" below
// 2; green without "kacGun"; amber below 5; green otherwise.
ogeler::Rol gunRolu(const stok_arka::MutfakKalemi &kalem);
// The text of the "Kaç gün yeter" cell.
QString gunMetni(const stok_arka::MutfakKalemi &kalem);
// A movement's kind label: "Giriş", "Satış", "Fire", "Sayım", else the kind.
QString turEtiketi(const QString &tur);
// A movement's grey line under an opened row.
QString hareketSatiri(const stok_arka::MutfakHareketi &hareket, const QString &birim);
// The movements per item id, newest first, at most 8 each.
QHash<qint64, QList<stok_arka::MutfakHareketi>> sonHareketler(const Json &hareketler);
// The same for one item.
QList<stok_arka::MutfakHareketi> sonHareketler(const Json &hareketler, qint64 id);

// The painted columns of an item row, as the table header names them.
enum class Sutun { kalem, grup, miktar, gunluk, gun, kritik, fiyat, islem };
// What a cell shows: its text, its role's colour and weight.
struct Hucre {
  QString metin;
  ogeler::Rol rol = ogeler::Rol::metin;
  bool kalin = false;
};
// The cell of an item; `acik` is whether its row is opened ("İşlem").
Hucre hucre(const stok_arka::MutfakKalemi &kalem, Sutun sutun, bool acik = false);

// The shown items, one row each. A new list with the same ids in the same
// order repaints only the rows whose record changed; another set or order
// of ids lays the list out anew.
class KalemModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol { IdRol = Qt::UserRole + 1, AcikRol };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  // Takes the shown items (copied: only the changed ones when the rows stay);
  // whether the rows changed (a new layout).
  bool degistir(const QList<const stok_arka::MutfakKalemi *> &kalemler);
  // The opened item (its row is drawn open and is as tall as its band).
  void acikAyarla(std::optional<qint64> id);
  std::optional<qint64> acik() const { return acik_; }
  // The row of an item; -1 when it is not shown.
  int satirBul(qint64 id) const { return siralar_.value(id, -1); }
  const stok_arka::MutfakKalemi &kalem(int satir) const { return kalemler_[satir]; }
  qint64 id(int satir) const;
  QList<qint64> idler() const;

 private:
  QList<stok_arka::MutfakKalemi> kalemler_;
  QHash<qint64, int> siralar_;
  std::optional<qint64> acik_;
};

// Paints an item row in the columns of the table header; an opened row is
// as tall as its top line and its band, which the list places below the line.
class KalemCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  // The height of a row's top line for the view's font.
  int ustYukseklik(const QFont &f) const;
  // The columns' left edges and widths in a row `genislik` wide (the
  // header's margins of 8 and its gap `aralik` between columns).
  struct Sutunlar {
    int x[7] = {}, en[7] = {};
  };
  static Sutunlar sutunlar(int genislik, int aralik);
  // The header's gap between its columns, so that the cells stand under them.
  void araligiAyarla(int aralik) { aralik_ = aralik; }
  // The opened row's band height at the list's present width.
  std::function<int()> bantYuksekligi;

 private:
  // The row's three fonts and their metrics, made once per view font: every
  // row asks on each layout and every cell when painted.
  struct Yazilar;
  const Yazilar &yazilar(const QFont &f) const;
  int aralik_ = 6;
  mutable std::shared_ptr<const Yazilar> yazilar_;
};

// The list of item rows: as tall as its rows (the stock page scrolls it).
// A press on a row's top line, or Space / Enter on the current row, opens or
// closes it.
class KalemListesi : public TamBoyListe {
  Q_OBJECT
 public:
  explicit KalemListesi(QWidget *ust = nullptr);
  KalemCizici *cizici() const { return cizici_; }
  std::function<void(qint64 id)> basildi;
  // The top line of an item's row in the viewport; empty when not shown.
  QRect ustAlani(qint64 id) const;
  // Lays the rows out now and fixes the height (after a band's height changed).
  void yenidenOlc();
  // Places the opened row's band after every layout of the rows.
  std::function<void()> bantiYerlestir;

 protected:
  void updateGeometries() override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  // The item whose row's top line lies under `p`.
  std::optional<qint64> ustundeki(const QPoint &p) const;
  KalemCizici *cizici_ = nullptr;
};

// What an item's band hands to the view.
struct BantEylemleri {
  // Sends a write; the button is disabled while it runs; `basari` follows a
  // success.
  std::function<void(QPushButton *dugme, std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is,
                     std::function<void()> basari)>
      yap;
  std::function<void(stok_arka::MutfakKalemi kalem)> sil;
};

// The band of an opened item: made when it is first opened and kept while
// the item exists; its fields take the item's values then and keep what is
// typed afterwards, also across re-reads and while the row is closed.
class KalemBandi : public QFrame {
  Q_OBJECT
 public:
  KalemBandi(QString kod, const stok_arka::MutfakKalemi &kalem, BantEylemleri eylemler,
             QWidget *ust = nullptr);
  // The item, the product choice and its movements.
  void ayarla(const stok_arka::MutfakKalemi &kalem, const QList<stok_arka::ReceteUrunu> *urunler,
              const QList<stok_arka::MutfakHareketi> &hareketler);
  qint64 id() const { return id_; }
  const stok_arka::MutfakKalemi &kalem() const { return kalem_; }
  // The height the band needs at a width.
  int yukseklik(int genislik) const;

  // Tests.
  QComboBox *turSecimi() const { return tur_; }
  QLineEdit *miktarAlani() const { return hMiktar_; }
  QLineEdit *tutarAlani() const { return hTutar_; }
  QPushButton *kaydetDugmesi() const { return hKaydet_; }
  QLineEdit *adAlani() const { return eAd_; }
  QComboBox *birimSecimi() const { return eBirim_; }
  QLineEdit *kritikAlani() const { return eKritik_; }
  QLineEdit *grupAlani() const { return eGrup_; }
  QPushButton *duzenleDugmesi() const { return eKaydet_; }
  QPushButton *silDugmesi() const { return eSil_; }
  QLineEdit *birimFiyatAlani() const { return bf_; }
  QPushButton *birimFiyatDugmesi() const { return bfKaydet_; }
  QComboBox *receteUrunu() const { return rUrun_; }
  QLineEdit *receteMiktari() const { return rMiktar_; }
  QPushButton *receteEkleDugmesi() const { return rEkle_; }
  QList<QPushButton *> kaldirDugmeleri() const;
  QStringList receteSatirlari() const;
  QStringList hareketSatirlari() const;

  void hareketKaydet();
  void duzenle();
  void birimFiyatKaydet();
  void receteEkle();

 private:
  void kur();
  QString birim() const;

  QString kod_;
  BantEylemleri eylemler_;
  stok_arka::MutfakKalemi kalem_;
  qint64 id_ = 0;
  const QList<stok_arka::ReceteUrunu> *urunler_ = nullptr;
  QList<stok_arka::MutfakHareketi> hareketler_;
  int urunSurumu_ = -1;
  bool cizili_ = false;  // the recipe and movement lines show kalem_ and hareketler_

  QComboBox *tur_ = nullptr, *eBirim_ = nullptr, *rUrun_ = nullptr;
  QLineEdit *hMiktar_ = nullptr, *hTutar_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QLineEdit *eAd_ = nullptr, *eKritik_ = nullptr, *eGrup_ = nullptr, *bf_ = nullptr, *rMiktar_ = nullptr;
  QPushButton *hKaydet_ = nullptr, *eKaydet_ = nullptr, *eSil_ = nullptr, *bfKaydet_ = nullptr,
              *rEkle_ = nullptr;
  QLabel *bfBirim_ = nullptr, *hareketBasi_ = nullptr;
  QVBoxLayout *receteler_ = nullptr, *hareketlerDuzeni_ = nullptr;
};

}  // namespace mutfak_stok

class MutfakStok : public QWidget {
  Q_OBJECT
 public:
  MutfakStok(QString kod, std::optional<QString> profil, QWidget *ust = nullptr);
  ~MutfakStok() override;

  // The local key of the movements: "stokHareketleri:" and the code.
  QString yerelAnahtar() const;

  // Operations (also for tests and benches); each guards its resumptions.
  QCoro::Task<> oku();
  QCoro::Task<> hareketleriAl();
  void ekle();
  void acKapa(qint64 id);
  void azalanSec(bool azalan);

  // What the view holds and shows (tests).
  const std::optional<QList<stok_arka::MutfakKalemi>> &kalemler() const { return kalemler_; }
  const QList<stok_arka::ReceteUrunu> &urunler() const { return urunler_; }
  const Json &hareketler() const;
  std::optional<qint64> acikId() const { return acik_; }
  QString hata() const { return hata_; }
  QTimer *zamanlayici() const { return zamanlayici_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *miktarAlani() const { return miktar_; }
  QLineEdit *kritikAlani() const { return kritik_; }
  QLineEdit *grupAlani() const { return grup_; }
  QComboBox *birimSecimi() const { return birim_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QPushButton *hepsiDugmesi() const { return hepsi_; }
  QPushButton *azalanDugmesi() const { return azalan_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  QLabel *bosEtiketi() const { return bos_; }
  QLabel *bilgiEtiketi() const { return bilgiEtiketi_; }
  // The list's read state: loading, or a failed first read with "Yeniden dene".
  OkumaDurumu *okumaDurumu() const { return okuma_; }
  QWidget *tablo() const { return tablo_; }
  mutfak_stok::KalemListesi *liste() const { return liste_; }
  mutfak_stok::KalemModeli *model() const { return model_; }
  // The shown items' ids, in order.
  QList<qint64> gosterilenler() const { return model_->idler(); }
  // A shown item's cell as its row paints it.
  std::optional<mutfak_stok::Hucre> hucre(qint64 id, mutfak_stok::Sutun sutun) const;
  // An item's band (null until the item is first opened).
  mutfak_stok::KalemBandi *bant(qint64 id) const { return bantlar_.value(id); }

 private:
  void ciz();
  void kalemleriAyarla(QList<stok_arka::MutfakKalemi> kalemler);
  // The movements' answer merged into the stored list, the opened band drawn.
  QCoro::Task<> hareketleriBirlestir(Json yeni);
  // Fills and shows the opened row's band; whether the row's height changed.
  bool bantCiz();
  mutfak_stok::BantEylemleri bantEylemleri();
  // A shown band whose layout changed is measured again.
  bool eventFilter(QObject *o, QEvent *e) override;
  QCoro::Task<> yap(QPointer<QPushButton> dugme,
                    std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is,
                    std::function<void()> basari);

  QString kod_;
  std::optional<QString> profil_;
  std::optional<QList<stok_arka::MutfakKalemi>> kalemler_;
  QList<stok_arka::ReceteUrunu> urunler_;
  // The kept movement list itself (yerel_kayit::tutulanListe); null until read.
  std::shared_ptr<const Json> hareketler_;
  std::optional<qint64> acik_;
  bool azalanSecili_ = false;
  QString hata_;
  QTimer *zamanlayici_ = nullptr;

  QLineEdit *ad_ = nullptr, *miktar_ = nullptr, *kritik_ = nullptr, *grup_ = nullptr;
  QComboBox *birim_ = nullptr;
  QPushButton *ekle_ = nullptr, *hepsi_ = nullptr, *azalan_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *bos_ = nullptr;
  QLabel *bilgiEtiketi_ = nullptr;  // a short word after an item is added
  AlanDenetimi *denetim_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;
  QWidget *icerik_ = nullptr, *tablo_ = nullptr, *bosKart_ = nullptr;
  mutfak_stok::KalemModeli *model_ = nullptr;
  mutfak_stok::KalemListesi *liste_ = nullptr;
  QHash<qint64, QPointer<mutfak_stok::KalemBandi>> bantlar_;
  // The band the opened row holds, and the height it was measured at.
  QPointer<mutfak_stok::KalemBandi> gosterilenBant_;
  int bantOlcusu_ = -1;
};
