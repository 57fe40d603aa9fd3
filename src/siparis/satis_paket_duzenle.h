// The editor of one pool package: its customer, phone, address, note and
// payment kind and, for a package without an order behind it, its products
// text and total, which a product picker can fill. With an order behind it,
// the order's lines are edited in the order entry form beside it.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi_kurallar.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TstPaketDuzenle;

namespace satis_paket_duzenle {

// The editable values of a package as the pool holds them.
struct Paket {
  QString id;
  QString adisyonNo, musteriAdi, telefon, adres, aciklama, odemeTuru, urunler;
  Json genelToplam = 0;
};

// Loads the order behind the package, the products and the payment kinds,
// then opens the editor; its answer: "Paket bilgileri kaydedildi.",
// "Paketin ürünleri değiştirildi." or nothing (closed without saving, the
// order could not be read, or `baglam` went meanwhile).
QCoro::Task<std::optional<QString>> paketDuzenle(QWidget *baglam, QString kod, Paket paket);

// The payment choices: "Nakit", "Kredi Kartı", then the business's own, each
// once; an unusual stored kind first.
QStringList odemeSecenekleri(const QStringList &secenekler, const QString &kayitli);
// A typed amount as the editor sends it: "," read as ".", empty as 0; nothing
// for a text that is no number or a number below 0.
std::optional<double> tutarOku(const QString &metin);

namespace detail {

class PaketDuzenle : public QDialog {
  Q_OBJECT
 public:
  PaketDuzenle(QString kod, Paket paket, std::optional<Json> siparis,
               QList<siparis_girisi::GirisUrunu> urunler, QStringList odemeler, QWidget *ust = nullptr);

  // The answer once closed (nothing when closed without saving).
  const std::optional<QString> &cevap() const { return cevap_; }
  bool siparisli() const { return siparis_.has_value() && !urunler_.isEmpty(); }

  // Changes a product's chosen quantity by `degisim` and writes the products
  // text and the amount anew.
  void sec(qint64 urunId, int degisim);

 private:
  friend class ::TstPaketDuzenle;
  bool eventFilter(QObject *o, QEvent *e) override;
  QWidget *urunSecici();
  void seciciCiz();
  void seciciBoyu();
  QCoro::Task<> kaydet();

  QString kod_;
  Paket paket_;
  std::optional<Json> siparis_;
  QList<siparis_girisi::GirisUrunu> urunler_;
  QStringList odemeler_;
  QString odeme_;
  QMap<qint64, int> secilen_;
  QString ara_;
  std::optional<QString> cevap_;
  QLineEdit *ad_ = nullptr, *tel_ = nullptr, *adres_ = nullptr, *aciklama_ = nullptr,
            *urunlerAlani_ = nullptr, *tutar_ = nullptr;
  QComboBox *odemeSecimi_ = nullptr;
  QLabel *hata_ = nullptr;
  QPushButton *kaydetDugmesi_ = nullptr;
  QWidget *secici_ = nullptr;
  QVBoxLayout *seciciDuzeni_ = nullptr;
  QScrollArea *seciciKaydir_ = nullptr;
  QPointer<QWidget> seciciIcerik_;
};

}  // namespace detail
}  // namespace satis_paket_duzenle
