// Ordering products from another business that sells to businesses (the
// firm panel's product request, also under a found firm's card in the
// regional search), and the quantity list both it and the stock transfer
// between own profiles are built on: one row per item with a quantity that
// belongs to the item's id (it survives the search and a new list), a search
// from nine items on, and the chosen items (quantity above 0) in list order.
//
// The rows are painted by one view that draws only those in sight; a single
// field is laid over the row being typed in, so thousands of items cost no
// widgets and a keystroke recounts the chosen items without any layout.
#pragma once
#include <QAbstractScrollArea>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

#include "firmalar/firmalar_arka.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class MiktarListesi;
class QLabel;
class QLineEdit;
class QPushButton;

namespace teslim_urun_talebi::detail {

// The painted rows; `MiktarListesi` owns the data.
class MiktarSatirlari : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int satirYuksekligi = 40;
  static constexpr int alanGenisligi = 80;
  explicit MiktarSatirlari(MiktarListesi *liste, QWidget *ust = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The shown rows changed: the scroll range, the height and the field.
  void yenile();
  // Row `konum` of the shown rows scrolled into sight.
  void gorunurYap(int konum);
  // The field's place on row `konum` of the shown rows, in the viewport.
  QRect alanKutusu(int konum) const;
  QRect satirKutusu(int konum) const;
  int konumNoktada(const QPoint &p) const;
  void alaniYerlestir();

 protected:
  void paintEvent(QPaintEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent *olay) override;
  bool viewportEvent(QEvent *olay) override;

 private:
  MiktarListesi *liste_;
};

}  // namespace teslim_urun_talebi::detail

class MiktarListesi : public QWidget {
  Q_OBJECT
 public:
  struct Kalem {
    Json id;  // sent back as it came
    QString ad;
    QString kategori;  // shown after the name when not empty
    QString sag;       // the grey text before the field
    QString aranan;    // name, category and barcode lowered for the search
  };
  // `degisti` after every change of a quantity or of the search text.
  explicit MiktarListesi(std::function<void()> degisti, QWidget *ust = nullptr);

  // The rows of a new list; quantities already typed keep their text.
  void kalemlerAyarla(QList<Kalem> kalemler);
  const QList<Kalem> &kalemler() const { return kalemler_; }
  // The quantity field put on the item's row (scrolled into sight when the
  // search shows it) and holding its text; typing into it sets the item's
  // quantity. There is one field: asking for another item moves it.
  QLineEdit *alan(const Json &id);
  QLineEdit *arama() const { return arama_; }
  // The text typed for the item, and the quantity read from it (a number,
  // 0 when unreadable).
  QString metin(const Json &id) const;
  Json miktar(const Json &id) const;
  // The items whose quantity is above 0, in list order (hidden ones too).
  QList<int> secilenler() const;
  void alanlariBosalt();
  // Shown by the search.
  bool gorunur(const Json &id) const;
  int gorunenSayisi() const { return int(gorunen_.size()); }
  // Where the item's field is drawn in the list's own coordinates; empty
  // when it is not in sight.
  QRect alanBolgesi(const Json &id) const;
  teslim_urun_talebi::detail::MiktarSatirlari *gorunum() const { return satirlar_; }

 private:
  friend class teslim_urun_talebi::detail::MiktarSatirlari;
  void suz();
  // The field on row `konum` of the shown rows (-1: on no row), its text
  // set without a change reported.
  void alaniBagla(int sira, const QString &anahtar);
  void duzenlemeyeGec(int konum);
  bool eventFilter(QObject *nesne, QEvent *olay) override;

  std::function<void()> degisti_;
  QList<Kalem> kalemler_;
  QVector<QString> anahtarlar_;       // per item
  QHash<QString, int> siralar_;       // key → first item with it
  QHash<QString, QString> metinler_;  // key → typed text, none when empty
  QVector<int> gorunen_;              // items shown, in list order
  QVector<int> konumlar_;             // item → place among the shown, -1 hidden
  QLineEdit *arama_ = nullptr;
  QWidget *cerceve_ = nullptr;
  teslim_urun_talebi::detail::MiktarSatirlari *satirlar_ = nullptr;
  QLineEdit *alan_ = nullptr;
  int alanSirasi_ = -1;  // the item under the field
  QString alanAnahtari_;
  QString aranan_;
  bool sessiz_ = false;
};

// The white box of the two quantity screens, without the light shadow of
// the other boxes: a drop shadow draws the whole box offscreen and blurs it on
// every paint, so each keystroke would cost the blur of the full list.
QWidget *miktarKutusu(const QList<QWidget *> &cocuklar);

// The product request to the business `firmaKodu`.
class UrunTalebi : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  UrunTalebi(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  const QString &firmaKodu() const { return firma_; }
  QCoro::Task<> yukle();
  QCoro::Task<> gonder();
  // The products of an answer (what the load does with it).
  void urunleriAyarla(Json urunler);

  MiktarListesi *liste() const { return liste_; }
  const std::optional<Json> &urunler() const { return urunler_; }
  // The request's lines as they would be sent now.
  Json kalemler() const;
  double toplam() const;

 private:
  void guncelle();
  QString firma_;
  std::optional<Json> urunler_;
  QList<firmalar_arka::SatisUrunu> kayitlar_;  // the products' records, in the list's order
  MiktarListesi *liste_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *ozet_ = nullptr;
  bool mesgul_ = false;
};
