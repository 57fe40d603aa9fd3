// The pieces the order entry form is built of: the product grid, the product
// picker with barcodes, the category buttons, the line rows with their option
// content, the table picker and the square key. Each piece reads the values
// it is given and hands every change to a callback; none changes a line.
#pragma once
#include <qcoro/qcorotask.h>

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "tema/tema_stili.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QVBoxLayout;

namespace siparis_girisi {

// The square key of the line rows and the register cart, 48 by 48: a label,
// a tooltip, the role of its fill and text, an action (none: label at 30 %,
// no tap).
QPushButton *kareTus(const QString &yazi, const QString &ipucu, tema::OgeRolu rol,
                     std::function<void()> eylem, QWidget *ust = nullptr);

// A grid of widget cells that fills its width (the arithmetic of izgaraOlcusu).
class Izgara : public QWidget {
  Q_OBJECT
 public:
  Izgara(QList<QWidget *> hucreler, int enAz, int yukseklik, int ara = 8, QWidget *ust = nullptr);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent *) override;

 private:
  QList<QWidget *> hucreler_;
  int enAz_, yukseklik_, ara_;
};

// The table picker: a drop-down grouped by area with occupied counts; the
// area headers cannot be chosen.
class MasaSecici : public QComboBox {
  Q_OBJECT
 public:
  MasaSecici(QString etiket, bool alanOneki, std::function<void(qint64)> degisti, QWidget *ust = nullptr);
  void ayarla(const QList<Json> &masalar, std::optional<qint64> secili);

 private:
  QString etiket_;
  bool alanOneki_;
  std::function<void(qint64)> degisti_;
  bool dolduruluyor_ = false;
};

namespace detail {

// One cell of the product grid.
struct UrunHucresi {
  enum Tur { Gruplar, Grup, Urun } tur = Urun;
  QString ad;
  QString fiyat;        // money text, empty without a price
  bool secili = false;  // selected group; for "Gruplar": a group is selected
  bool acik = false;    // "Gruplar" while the panel is open
  int urun = -1;        // index into the products
  QString grup;
  // The register's picture tiles only.
  QString gorsel;  // path in "urun-gorselleri", empty without a picture
  QString simge;   // the emoji shown without a picture (found on the first drawing)
  bool secenekli = false;
};

// A product's group: its `kategori`, "Diğer" when that is empty; and the
// groups of a product list in the order they first appear.
QString grupAdi(const GirisUrunu &u);
QStringList urunGruplari(const QList<GirisUrunu> &urunler);
// The group cells that lead a product grid: "Gruplar", then, while the
// panel is open, one cell per group; none with fewer than two groups.
QList<UrunHucresi> grupKutulari(const QStringList &gruplar, const std::optional<QString> &secili,
                                bool panelAcik);
// A tap on a group cell: "Gruplar" closes an open panel, else clears the
// selection, else opens the panel; a group is selected and the panel
// closed. False for a product's cell (nothing changes).
bool grupTiklandi(const UrunHucresi &h, std::optional<QString> &secili, bool &panelAcik);

// The pictures of the register's tiles, downloaded once each from the
// bucket "urun-gorselleri" and kept for the run (user-interface thread).
class UrunResimleri : public QObject {
  Q_OBJECT
 public:
  UrunResimleri();
  static UrunResimleri &ortak();
  const QPixmap *resim(const QString &yol) const;
  // Starts the download (through the shared picture cache) of a path not yet
  // kept; a picture the cache already holds is drawn at once.
  void iste(const QString &yol);

 Q_SIGNALS:
  // A download ended; `tamam` false when it failed or was no picture.
  void geldi(const QString &yol, bool tamam);

 private:
  // Keeps the picture at the size of the tile's strip; false when it is none.
  bool kur(const QString &yol, const QByteArray &veri);

  QHash<QString, QPixmap> resimler_;
};

// The product grid, drawn in one widget so that a catalogue of thousands of
// products stays quick: the full-window form's name tiles (at least 150
// wide, 64 high) or the register's picture tiles (at least 136 wide, 160
// high), 8 apart.
class UrunIzgarasi : public QWidget {
  Q_OBJECT
 public:
  explicit UrunIzgarasi(std::function<void(const UrunHucresi &)> tiklandi, QWidget *ust = nullptr,
                        bool kasa = false);
  void ayarla(QList<UrunHucresi> hucreler, bool bos);
  const QList<UrunHucresi> &hucreler() const { return hucreler_; }
  QRect hucreAlani(int i) const;
  void tikla(int i);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void leaveEvent(QEvent *) override;
  void resizeEvent(QResizeEvent *) override;

 private:
  int hucreAt(const QPoint &p) const;
  void kasaKarosu(QPainter &p, const QRect &r, const UrunHucresi &h, bool uzerinde);
  const QPixmap &karoZemini(const QSize &boy, bool resimli, bool uzerinde);
  const QPixmap &kirpikResim(const QString &yol, const QPixmap &resim, const QSize &serit);
  std::function<void(const UrunHucresi &)> tiklandi_;
  QList<UrunHucresi> hucreler_;
  bool bos_ = false;
  int uzerinde_ = -1;
  bool kasa_ = false;
  int enAz_, yukseklik_;
  QSet<QString> bozuk_;           // pictures that could not be loaded: the emoji instead
  QHash<int, QString> simgeler_;  // the emoji of a product, by its index
  QHash<QString, QPixmap> zeminler_, kirpikResimler_;
};

// Category pills, each opening a menu of its products.
class UrunDugmeleri : public QWidget {
  Q_OBJECT
 public:
  UrunDugmeleri(const QList<GirisUrunu> *urunler, std::function<void(const GirisUrunu &)> ekle,
                QWidget *ust = nullptr);
};

// The shelf shop's search and barcode field.
class UrunSecici : public QWidget {
  Q_OBJECT
 public:
  UrunSecici(QString kod, const QList<GirisUrunu> *urunler, std::function<void(const GirisUrunu &)> ekle,
             bool listeGizli, QWidget *ust = nullptr);
  QLineEdit *alan() const { return alan_; }
  QString mesaj() const { return mesaj_; }
  QList<int> eslesen() const;
  bool barkodMu() const;
  QCoro::Task<> gonder();
  void sec(int urun);

 Q_SIGNALS:
  void gonderildi();

 private:
  void ciz();
  QString kod_;
  const QList<GirisUrunu> *urunler_;
  QList<QString> kucukAdlar_;
  std::function<void(const GirisUrunu &)> ekle_;
  QLineEdit *alan_ = nullptr;
  QPushButton *listeDugmesi_ = nullptr;
  QListWidget *eslesmeler_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
  QWidget *liste_ = nullptr;
  QString mesaj_;
  bool listeAcik_ = false;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);

 public:
  ~UrunSecici() override { *canli_ = false; }
};

// Changes a row hands over: one of quantity, extras or choices.
using KalemDegisimi = std::function<void(std::optional<int> adet, std::optional<QStringList> ekstra,
                                         std::optional<Json> secim)>;

// The option chips of one line.
class SecenekIcerigi : public QWidget {
  Q_OBJECT
 public:
  // `turlular`: also the chips of the option groups (the plain row shows
  // those as drop-down lists instead).
  SecenekIcerigi(const FormKalemi &kalem, const GirisUrunu *urun, KalemDegisimi degisti,
                 QWidget *ust = nullptr, bool turlular = true);
};

// The big line row of the full-window form (and, compact, the register cart).
class BuyukKalem : public QFrame {
  Q_OBJECT
 public:
  BuyukKalem(const FormKalemi &kalem, const GirisUrunu *urun, bool secili, bool kompakt,
             std::function<void()> tikla, std::function<void()> cikar, KalemDegisimi degisti,
             QWidget *ust = nullptr);
  // A new count or choice of a line whose product, options and extras stay:
  // its count, total, minus key and outline change in place. False where the
  // line's build would differ (a full line with options, whose choice opens
  // them).
  bool guncelle(const FormKalemi &kalem, const GirisUrunu *urun, bool secili);

 private:
  int adet_ = 0;
  bool kompakt_ = false, yerinde_ = false;
  QLabel *baslik_ = nullptr;
  QLabel *sayi_ = nullptr;
  QLabel *alt_ = nullptr;
  QLabel *toplam_ = nullptr;
  QPushButton *eksi_ = nullptr;
};

// The plain line row of the embedded form.
class KalemSatiri : public QFrame {
  Q_OBJECT
 public:
  KalemSatiri(const FormKalemi &kalem, const GirisUrunu *urun, KalemDegisimi degisti,
              std::function<void()> cikar, QWidget *ust = nullptr);
};

}  // namespace detail
}  // namespace siparis_girisi
