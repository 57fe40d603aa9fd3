// Returns and exchanges of a delivered package: the window that picks what
// the courier takes back and brings instead, the returns panel of a package
// and the chooser of packages delivered in the last 30 days.
//
// The return and exchange window (`IadePenceresi`,
// `kasa_iade::iadePenceresiAc`), the returns panel `IadeGonder`, the chooser
// `GecmistenIade` (350 ms pause, request counter), and the counter return with
// its receipt. Their reads and calls, the package's history record, its
// order's lines and returns, the products and the delivered packages, are
// records and calls of veri/kasa_kayitlari.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"
#include "veri/kasa_kayitlari.h"

class QHBoxLayout;
class QLineEdit;
class TstKasaIade;

namespace kasa_iade {

// A line of a delivered order, taken back or given instead.
using Satir = kasa_kayitlari::IadeSatiri;
// A sellable product of the business.
using KatalogUrunu = kasa_kayitlari::IadeUrunu;

// Shows the window as a dialog; true only when a return or exchange was sent.
QCoro::Task<bool> iadePenceresiAc(QWidget *baglam, QString firmaKodu, Json paket);

namespace detail {

using Bulucu = std::function<std::optional<std::pair<double, qint64>>(const QString &)>;
// A products text as lines: split at commas and line breaks first, then
// "2 x Ad", "3×Ad" or a bare name; price and id from the lookup.
QList<Satir> cozumle(const QString &metin, const Bulucu &bul);
// The door amount: given − taken back, rounded to whole cents.
double kapidaTutar(double alinan, double verilen);
// Its text and whether it is drawn green (else red).
std::pair<QString, bool> kapiMetni(double d);

class IadePenceresi : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  IadePenceresi(QString firmaKodu, Json paket, std::function<void(bool)> kapat, bool geri,
                QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaIade;
  QCoro::Task<> urunleriYukle();
  QCoro::Task<> kayitOku();
  QCoro::Task<> gonder(QString tur);
  QList<Satir> kalemler() const;
  QList<double> miktarlar(const QList<Satir> &k) const;
  QList<Satir> alinacaklar() const;
  std::optional<std::pair<double, qint64>> urunBul(const QString &ad) const;
  QList<KatalogUrunu> oneriler() const;
  void miktarDegistir(int i, double yeni);
  // The parts of the panel: the title row, the heading of the order's lines,
  // one line, the replacement section (gives the value handed over), its
  // suggestions and one replacement line, the summary box, the button row.
  QHBoxLayout *basSatiri();
  QHBoxLayout *kalemlerBasligi();
  QWidget *kalemSatiri(int i, const Satir &s, double miktar);
  double yerineVerilecekler(QVBoxLayout *l);
  QWidget *oneriKutusu(const QList<KatalogUrunu> &oneriler);
  QWidget *yerineSatiri(int i, const Satir &s);
  QWidget *ozetKutusu(double alinan, double verilen);
  QHBoxLayout *tusSatiri();

  QString firmaKodu_;
  Json paket_;
  std::function<void(bool)> kapat_;
  bool geri_ = false;
  QList<KatalogUrunu> katalog_;
  std::optional<kasa_kayitlari::TeslimKaydi> kayit_;
  std::optional<QList<Satir>> kaynak_;
  QStringList isaretli_;
  std::optional<QMap<int, double>> secim_;
  bool degisim_ = false;
  bool paketSayilsin_ = true;
  bool mesgul_ = false;
  QList<Satir> yerine_;
  QLineEdit *arama_ = nullptr;
  kasa_alim::detail::CizilenParca *oneriParcasi_ = nullptr;
  QString secilenTur_;
  QString hata_;
};

}  // namespace detail

// The returns panel of a delivered package in the package history.
class IadeGonder : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  IadeGonder(QString firmaKodu, Json paket, Json kayit, QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaIade;
  QCoro::Task<> oku();
  QCoro::Task<> teslimAldim(Json id);
  QCoro::Task<> ac();
  QString firmaKodu_;
  Json paket_;
  QString siparisNo_;
  QString adim_;
  QList<kasa_kayitlari::AcikIade> iadeler_;
  QString okumaHatasi_;  // the last read's failure, shown above the returns it kept
  QSet<QString> gonderilen_;
};

// The change-or-cancel tab of the purchase form: packages delivered in the
// last 30 days, searched 350 ms after the last key; a chosen one opens the
// window in place.
class GecmistenIade : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  GecmistenIade(QString firmaKodu, std::function<void()> bitti, QWidget *ust = nullptr);
  ~GecmistenIade() override;

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaIade;
  QCoro::Task<> yukle();
  void sec(const Json &paket);
  // The box of the delivered packages found (or of none).
  QWidget *listeKutusu();
  QString firmaKodu_;
  std::function<void()> bitti_;
  QLineEdit *arama_ = nullptr;
  kasa_alim::detail::CizilenParca *listeParcasi_ = nullptr;
  std::optional<QList<kasa_kayitlari::TeslimEdilenPaket>> liste_;
  std::optional<Json> secili_;
  QPointer<detail::IadePenceresi> pencere_;
  bool tamam_ = false;
  QTimer bekleme_;
  int sayac_ = 0;
  int gelenCevap_ = 0;  // answers that arrived, applied or dropped (tests)
};

}  // namespace kasa_iade
