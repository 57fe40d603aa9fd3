// The kitchen stock: the stock items with quantity, unit, critical level,
// group and unit price; goods in, waste and counts against an item; the
// recipe lines that take an item off the stock when a product is sold; how
// long each item lasts. The backend keeps the stock and computes consumption
// and days left; every action answers with the whole new item list. The
// business's recent movements are kept on this computer for seven days so
// that each row can show its last ones.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace mutfak_stok {

// The eight units offered.
const QStringList &birimler();
// Whether an item counts as running low: "azaldi", or "kacGun" below 3.
bool azaliyor(const Json &kalem);
// The role of the "Kaç gün yeter" cell: red when "azaldi" or "kacGun" below
// 2; green without "kacGun"; amber below 5; green otherwise.
ogeler::Rol gunRolu(const Json &kalem);
// The text of the "Kaç gün yeter" cell.
QString gunMetni(const Json &kalem);
// A movement's kind label: "Giriş", "Satış", "Fire", "Sayım", else the kind.
QString turEtiketi(const QString &tur);
// A movement's grey line under an opened row.
QString hareketSatiri(const Json &hareket, const QString &birim);
// The movements per item id, newest first, at most 8 each.
QHash<qint64, QList<Json>> sonHareketler(const Json &hareketler);
// The same for one item.
QList<Json> sonHareketler(const Json &hareketler, qint64 id);

// What an item row hands to the view.
struct SatirEylemleri {
  std::function<void(qint64 id)> acKapa;
  // Sends a write; the button is disabled while it runs; `basari` follows a
  // success.
  std::function<void(QPushButton *dugme, std::function<QCoro::Task<Json>()> is, std::function<void()> basari)>
      yap;
  std::function<void(Json kalem)> sil;
};

// One item row; its edit fields take the item's values the first time it is
// opened and keep what is typed afterwards, also across re-reads.
class KalemSatiri : public QWidget {
  Q_OBJECT
 public:
  KalemSatiri(QString kod, SatirEylemleri eylemler, QWidget *ust = nullptr);
  // The item, whether it is open, the product choice and its movements.
  void ayarla(const Json &kalem, bool acik, const QList<Json> *urunler, const QList<Json> &hareketler);
  qint64 id() const { return id_; }
  const Json &kalem() const { return kalem_; }
  bool acik() const { return acik_; }

  // Tests.
  QPushButton *adDugmesi() const { return ad_; }
  QLabel *grupEtiketi() const { return grup_; }
  QLabel *miktarEtiketi() const { return miktar_; }
  QLabel *gunlukEtiketi() const { return gunluk_; }
  QLabel *gunEtiketi() const { return gun_; }
  QLabel *kritikEtiketi() const { return kritik_; }
  QLabel *fiyatEtiketi() const { return fiyat_; }
  QComboBox *turSecimi() const { return tur_; }
  QLineEdit *miktarAlani() const { return hMiktar_; }
  QLineEdit *tutarAlani() const { return hTutar_; }
  QPushButton *kaydetDugmesi() const { return hKaydet_; }
  // The opened band (null until first opened).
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
  void bandKur();
  void bandCiz();
  QString birim() const;

  QString kod_;
  SatirEylemleri eylemler_;
  Json kalem_;
  qint64 id_ = 0;
  bool acik_ = false;
  bool bicimli_ = false;  // the labels show kalem_
  const QList<Json> *urunler_ = nullptr;
  QList<Json> hareketler_;
  int urunSurumu_ = -1;

  QPushButton *ad_ = nullptr;
  QLabel *grup_ = nullptr;
  QLabel *miktar_ = nullptr, *gunluk_ = nullptr, *gun_ = nullptr, *kritik_ = nullptr, *fiyat_ = nullptr;
  QComboBox *tur_ = nullptr;
  QLineEdit *hMiktar_ = nullptr, *hTutar_ = nullptr;
  QPushButton *hKaydet_ = nullptr;

  QFrame *bant_ = nullptr;
  QLineEdit *eAd_ = nullptr, *eKritik_ = nullptr, *eGrup_ = nullptr, *bf_ = nullptr, *rMiktar_ = nullptr;
  QComboBox *eBirim_ = nullptr, *rUrun_ = nullptr;
  QPushButton *eKaydet_ = nullptr, *eSil_ = nullptr, *bfKaydet_ = nullptr, *rEkle_ = nullptr;
  QLabel *bfBirim_ = nullptr, *receteBasi_ = nullptr, *hareketBasi_ = nullptr;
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
  const std::optional<QList<Json>> &kalemler() const { return kalemler_; }
  const QList<Json> &urunler() const { return urunler_; }
  const Json &hareketler() const { return hareketler_; }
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
  QLabel *yukleniyorEtiketi() const { return yukleniyor_; }
  QWidget *tablo() const { return tablo_; }
  // The shown rows, in order.
  QList<mutfak_stok::KalemSatiri *> satirlar() const;
  mutfak_stok::KalemSatiri *satir(qint64 id) const { return satirlar_.value(id); }

 private:
  void ciz();
  void kalemleriAyarla(const Json &cevap);
  QCoro::Task<> yap(QPointer<QPushButton> dugme, std::function<QCoro::Task<Json>()> is,
                    std::function<void()> basari);

  QString kod_;
  std::optional<QString> profil_;
  std::optional<QList<Json>> kalemler_;
  QList<Json> urunler_;
  Json hareketler_ = Json::array();
  std::optional<qint64> acik_;
  bool azalanSecili_ = false;
  QString hata_;
  QTimer *zamanlayici_ = nullptr;

  QLineEdit *ad_ = nullptr, *miktar_ = nullptr, *kritik_ = nullptr, *grup_ = nullptr;
  QComboBox *birim_ = nullptr;
  QPushButton *ekle_ = nullptr, *hepsi_ = nullptr, *azalan_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *yukleniyor_ = nullptr, *bos_ = nullptr;
  QWidget *icerik_ = nullptr, *tablo_ = nullptr, *bosKart_ = nullptr;
  QVBoxLayout *satirDuzeni_ = nullptr;
  QHash<qint64, mutfak_stok::KalemSatiri *> satirlar_;
};
