// The register layout of the order entry form: product tiles with a search
// field on one side and the cart on the other (its lines, the extra charge,
// the order note, the table and the total), the footer box when it has
// something to say, and the record opener that saves the cart to a table,
// without a table, as a reservation or as an outside order.
//
// Everything here reads the form's state on each redraw (SiparisGirisi::ciz)
// and hands every change back to it. Tests find the pieces by object name:
// "urunAra", "kasaIzgarasi", "urunYok", "urunTarafi", "sepetTarafi",
// "sepetBos", "ekUcretSatiri", "sepetNotu", "masaEtiketi", "sepetToplami",
// "kasaAltKutu", "kayitAc", "kayitDugmeleri", "kayitMasaya", "kayitRezerve",
// "kayitDis", "masaListesi", "masasizKaydet", "masaTusu" (property "masaId");
// each cart row has the property "anahtar".
//
// The register layout `detail::KasaDuzeni` of a form with `KasaAyari` (products
// with "Ürün ara" and the picture tiles, drawn
// by the same one-widget grid with the pictures of "urun-gorselleri" kept for
// the run in `UrunResimleri`, the tile's card and each picture cut to its
// corners drawn once per size and kept, the emoji found when a tile is first
// drawn; the cart with its rows kept per line key and made again only when
// their line changed; the record opener and the table list), and the option
// dialog `secenekPenceresi`, a dimmed cover over the window that follows the
// form's selected line. The full-window form moves the same pieces between two
// columns (from 900 units) and one scrolling column.
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SiparisGirisi;

namespace siparis_girisi::detail {

class BuyukKalem;
class UrunIzgarasi;
struct UrunHucresi;

class KasaDuzeni : public QWidget {
  Q_OBJECT
 public:
  // `altForm`: the form's footer; in this layout it shows only the delivery
  // fee, the record question and the error line.
  KasaDuzeni(SiparisGirisi *form, QWidget *altForm);
  void ciz();
  UrunIzgarasi *izgara() const { return izgara_; }
  // The products shown now, as indices into the form's products.
  const QList<int> &gosterilen() const { return gosterilen_; }

 protected:
  void resizeEvent(QResizeEvent *) override;

 private:
  QWidget *urunTarafiKur();
  QWidget *sepetTarafiKur(QWidget *altForm);
  void urunleriCiz();
  void sepetiCiz();
  void kayitCiz();
  void masaListesiCiz();
  void tiklandi(const UrunHucresi &h);
  void satirTiklandi(int anahtar);
  void yerlestir();

  SiparisGirisi *form_;
  QBoxLayout *duzen_ = nullptr;
  // product side
  QWidget *urunTarafi_ = nullptr;
  QLineEdit *arama_ = nullptr;
  UrunIzgarasi *izgara_ = nullptr;
  QLabel *bos_ = nullptr;
  QList<UrunHucresi> *karolar_ = nullptr;  // one tile per product, made once
  QList<QString> kucukAdlar_;              // the names in lower case
  QList<int> satisSirasi_;                 // best sellers first
  QStringList gruplar_;
  QList<int> gosterilen_;
  QString urunImzasi_;
  // cart side
  QWidget *sepetTarafi_ = nullptr;
  QScrollArea *liste_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
  QLabel *sepetBos_ = nullptr;
  QWidget *ekUcretSatiri_ = nullptr;
  QLabel *ekUcretTutari_ = nullptr;
  struct Satir {
    QWidget *w = nullptr;
    BuyukKalem *kalem = nullptr;  // the line inside `w`
    QString imza;
    QString sabit;  // the same without its count and whether it is chosen
  };
  QHash<int, Satir> satirHaritasi_;
  QLineEdit *not_ = nullptr;
  QPushButton *masaEtiketi_ = nullptr;
  QLabel *toplam_ = nullptr;
  QWidget *altKutu_ = nullptr;
  QPushButton *kayitAc_ = nullptr;
  QWidget *kayitDugmeleri_ = nullptr;
  QPushButton *masaya_ = nullptr;
  QPushButton *rezerve_ = nullptr;
  QPushButton *dis_ = nullptr;
  QWidget *masaListesi_ = nullptr;
  QString masaImzasi_;
  bool genis_ = true;

 public:
  ~KasaDuzeni() override;
};

// The option dialog of the form's selected line over the form's window: the
// line's option content, drawn again after every change, and "Tamam". It
// closes with "Tamam", a tap outside it or Escape, and then clears the
// selection (when the form is still there).
void secenekPenceresi(SiparisGirisi *form);

}  // namespace siparis_girisi::detail
