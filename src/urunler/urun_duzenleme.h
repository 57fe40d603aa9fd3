// The product editor: name, price, category, on sale and, by the business
// kind, the preparation time beside the measured averages, the kitchen
// station, the description or the contents with their options and the
// extras. Saved in four calls, one after the other.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"
#include "urunler/urunler_arka.h"
#include "urunler/urunler_ortak.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace urunler_sayfasi::detail {

// The preparation minutes and the averages measured over 7 or 30 days.
class HazirlikSuresi : public QFrame {
  Q_OBJECT
 public:
  HazirlikSuresi(QString kod, qint64 urun, QString dakika, std::function<void(QString)> degisti,
                 QWidget *ust = nullptr);
  QLineEdit *alan() const { return alan_; }
  int gun() const { return gun_; }
  const std::optional<urunler_arka::HazirlikOlcumu> &sonuc() const { return sonuc_; }
  // The texts and buttons drawn now (tests).
  QPushButton *ortalamayiYazDugmesi() const { return yaz_; }
  QPushButton *cip(int gun) const;
  QLabel *ortalamaEtiketi() const { return ortalama_; }
  QLabel *adetEtiketi() const { return adet_; }
  QLabel *bosEtiketi() const { return bos_; }
  // The bars: height, whether red, the text above and below, the tooltip.
  struct Cubuk {
    int yukseklik = 0;
    bool asiyor = false;  // above the typed minutes
    QString ust, alt, ipucu;
  };
  QList<Cubuk> cubuklar() const { return cubuklar_; }
  void gunSec(int gun);
  QCoro::Task<> oku();

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  qint64 urun_ = 0;
  std::function<void(QString)> degisti_;
  int gun_ = 7;
  std::optional<urunler_arka::HazirlikOlcumu> sonuc_;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QLineEdit *alan_ = nullptr;
  QPushButton *yaz_ = nullptr;
  QPushButton *cip7_ = nullptr;
  QPushButton *cip30_ = nullptr;
  QLabel *ortalama_ = nullptr;
  QLabel *adet_ = nullptr;
  QLabel *bos_ = nullptr;
  QWidget *grafik_ = nullptr;
  QList<Cubuk> cubuklar_;
};

struct DuzenlemeGirdisi {
  QString kod;
  Json urun;
  QString kategori;
  QStringList kategoriler;
  std::optional<QString> profil;
  QStringList istasyonlar;
};

class UrunDuzenleme : public QDialog {
  Q_OBJECT
 public:
  UrunDuzenleme(DuzenlemeGirdisi girdi, QWidget *ust = nullptr);
  QCoro::Task<> kaydet();
  qint64 id() const;

  // The state and the fields (tests).
  const QList<IcerikP> &icerikler() const { return ic_; }
  const QList<SecenekP> &ekstralar() const { return ek_; }
  Alanlar alanlar() const { return alan_; }
  QString hazirlik() const { return hazirlik_; }
  QString hata() const { return hata_; }
  bool kaydediliyor() const { return kaydediliyor_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *fiyatAlani() const { return fiyat_; }
  QLineEdit *kategoriAlani() const { return kategori_; }
  QLineEdit *istasyonAlani() const { return istasyon_; }
  QPlainTextEdit *aciklamaAlani() const { return aciklama_; }
  QCheckBox *satistaKutusu() const { return aktif_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QLabel *onizleme() const { return onizleme_; }
  HazirlikSuresi *hazirlikSuresi() const { return sure_; }
  void icerikEkle();
  void ekstraEkle();
  void turSec(const IcerikP &ic, const std::optional<QString> &tur);

 private:
  void ciz();
  void kaydetDurumu();
  QWidget *icerikBlogu(const IcerikP &ic, QWidget *ust);
  QWidget *ekstraSatiri(const SecenekP &e, QWidget *ust);

  DuzenlemeGirdisi g_;
  urunler_arka::DuzenlenenUrun u_;
  Alanlar alan_;
  QList<IcerikP> ic_;
  QList<SecenekP> ek_;
  QString hazirlik_;
  QString istasyonMetni_;
  QString hata_;
  bool kaydediliyor_ = false;

  QLineEdit *ad_ = nullptr;
  QLineEdit *fiyat_ = nullptr;
  QLineEdit *kategori_ = nullptr;
  QCheckBox *aktif_ = nullptr;
  QLineEdit *istasyon_ = nullptr;
  QPlainTextEdit *aciklama_ = nullptr;
  HazirlikSuresi *sure_ = nullptr;
  QLabel *onizleme_ = nullptr;
  QVBoxLayout *icerikDuzeni_ = nullptr;
  QVBoxLayout *ekstraDuzeni_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

// Opens the editor over `baglam`; true after a save.
QCoro::Task<bool> urunuDuzenle(QWidget *baglam, DuzenlemeGirdisi girdi);

}  // namespace urunler_sayfasi::detail
