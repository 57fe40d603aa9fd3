// Ordering products from another business that sells to businesses (the
// firm panel's product request, also under a found firm's card in the
// regional search), and the list both it and the stock transfer between own
// profiles are built on: one row per item with a quantity field that belongs
// to the item's id (it survives the search and redraws), a search from nine
// items on, and the chosen items (quantity above 0) in list order. The rows
// are made once per list: typing changes only what depends on it.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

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

  // The rows of a new list; fields already made keep their text.
  void kalemlerAyarla(QList<Kalem> kalemler);
  const QList<Kalem> &kalemler() const { return kalemler_; }
  // The field of an item's id, made on first use.
  QLineEdit *alan(const Json &id);
  QLineEdit *arama() const { return arama_; }
  // The quantity typed for the item (a number, 0 when unreadable).
  Json miktar(const Json &id) const;
  // The items whose quantity is above 0, in list order (hidden ones too).
  QList<int> secilenler() const;
  void alanlariBosalt();
  // Shown by the search.
  bool gorunur(const Json &id) const;
  int gorunenSayisi() const;

 private:
  void suz();
  std::function<void()> degisti_;
  QList<Kalem> kalemler_;
  QHash<QString, QLineEdit *> alanlar_;
  QHash<QString, QWidget *> satirlar_;
  QList<QWidget *> cizgiler_;
  QLineEdit *arama_ = nullptr;
  QWidget *ic_ = nullptr;
  QVBoxLayout *icDuzen_ = nullptr;
  QWidget *liste_ = nullptr;
  QString anahtar_;
  bool sessiz_ = false;
};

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
  MiktarListesi *liste_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *ozet_ = nullptr;
  bool mesgul_ = false;
};
