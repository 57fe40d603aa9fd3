// The point-of-sale register of shelf shops: on the left the product grid
// with its groups and search; on the right the cart, the number pad, the
// loyalty strip and the payment keys. Goods come in by a tap, a barcode
// (scanned, typed or from the pad), a scale label or the serial scale.
//
// The screen is split by concern:
//   kasa_ekrani.cpp         frame, loading, left pane and grid refresh
//   kasa_ekrani_izgara.*    products, visible products, grid model and view
//   kasa_ekrani_klavye.*    the application-wide key handler and the scanner
//   kasa_ekrani_sepet.*     the cart model; kasa_ekrani_satis.cpp the right
//                           pane and the sale
//   kasa_ekrani_terazi.cpp  barcode look-up, scale labels, serial scale
//
// Everything the cashier sees (the cash-shift bar, the offline-queue chip and
// the two panes) is one content widget inside KasaKaplama, which moves it
// over the whole window while the menu is hidden.
#pragma once
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_ekrani_klavye.h"
#include "ortak/kasa/kasa_ekrani_sepet.h"
#include "ortak/kasa/kasa_sadakat.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class KasaKaplama;
class OkumaDurumu;
class KasaUstDugmeleri;
class KasaVardiyasi;
class KuyrukCipi;

namespace kasa_ekrani {
// "1.25" kg → "1,25"; 2 → "2"; 0.005 → "0,005".
QString kgYazi(double kg);
// The serial ports offered to the scale (tests put a pseudo-terminal here).
std::function<QStringList()> &kapiListesi();
}  // namespace kasa_ekrani

class KasaEkrani : public QWidget {
  Q_OBJECT
 public:
  // `geri` leaves register mode for the day summary ("Özet").
  KasaEkrani(QString kod, QString ad, std::function<void()> geri, QWidget *ust = nullptr);
  ~KasaEkrani() override;

  // Milliseconds of a monotonic clock; the key handler's gaps are measured
  // with it (tests give their own).
  void saatAyarla(std::function<double()> saat) { saat_ = std::move(saat); }

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  friend class TstKasaEkrani;
  friend class TstKasaEkraniGun;
  friend class KasaEkraniOlcumu;
  struct Mesaj {
    bool hata = false;
    QString metin;
  };
  struct SonSatis {
    qint64 id = 0;
    double toplam = 0;
  };

  // frame and left pane
  void kur();
  void yukle();
  void duzenle();
  void aramaDegisti();
  void aramaGonderildi();
  void izgaraCiz();
  void hucreyeDokun(const kasa_ekrani::Hucre &h);
  QList<const kasa_ekrani::Urun *> gorunenUrunler() const;

  // keyboard and scanner
  bool tus(QKeyEvent *olay);
  void bitir();
  bool girdide() const;

  // cart and sale
  void sagCiz();
  QWidget *sepetKarti();
  QWidget *altKisim();
  QWidget *odemeKismi();
  void mesajCiz();
  void ekle(const urunler::KasaUrunu &urun, std::optional<double> adet = std::nullopt);
  void seciliGoster();
  void sayiTusu(const QString &tus);
  QCoro::Task<> ode(QString tur, bool yazdir, bool posla = false);
  QCoro::Task<> sonuIptal();
  QCoro::Task<> cekmeceDugmesi();
  void sepetiBosalt();
  void mesajVer(const QString &metin, bool hata);
  void sadakatGuncelle();

  // barcode and scale
  bool barkodla(QString kod);
  QCoro::Task<> tartiDugmesi();
  void tartiKes();

  QString kod_, ad_;
  std::function<void()> geri_;
  std::function<double()> saat_;

  std::optional<QList<kasa_ekrani::Urun>> urunler_;
  // The last filtering of urunler_, to narrow the next keystroke's from;
  // emptied with every load.
  mutable std::optional<kasa_ekrani::Suzme> suzme_;
  QStringList gruplar_;  // the groups of urunler_, made once per load
  kasa_ekrani::Sepet sepet_;
  std::optional<QString> grup_;
  bool gruplarAcik_ = false;
  std::optional<Mesaj> mesaj_;
  std::optional<SonSatis> sonSatis_;
  bool odeniyor_ = false;
  bool buyuk_ = true;
  std::optional<kasa_ekrani::UzakArama> uzak_;
  QTimer aramaZamani_;
  QString telefon_;
  kasa_sadakat::SadakatSecimi secim_;
  std::optional<double> tartiKg_;
  std::function<void()> tartiDurdur_;
  bool baglaniyor_ = false;
  kasa_ekrani::Tarayici tarayici_;
  QTimer tarayiciZamani_;

  KasaKaplama *kaplama_ = nullptr;
  QWidget *icerik_ = nullptr;  // the column the wrapper holds
  KasaVardiyasi *vardiya_ = nullptr;
  KuyrukCipi *kuyruk_ = nullptr;
  QBoxLayout *govde_ = nullptr;
  QWidget *sol_ = nullptr;
  QScrollArea *sagKaydirma_ = nullptr;  // holds sag_
  QWidget *sag_ = nullptr;
  QLineEdit *arama_ = nullptr;
  QStackedWidget *urunAlani_ = nullptr;
  OkumaDurumu *urunDurumu_ = nullptr;
  QString urunHatasi_;  // the failed read of the products, shown on the grid
  kasa_ekrani::UrunIzgarasi *izgara_ = nullptr;
  QVBoxLayout *sagDuzen_ = nullptr;
  KasaUstDugmeleri *ustDugmeler_ = nullptr;
  QWidget *sepetKarti_ = nullptr;
  QScrollArea *sepetKaydirma_ = nullptr;
  QList<QWidget *> satirlar_;
  QLabel *mesaj_yazi_ = nullptr;
  QWidget *sadakatYeri_ = nullptr;
  QPointer<kasa_sadakat::KasaSadakatAlani> sadakat_;
  QWidget *alt_ = nullptr;
  // the payment keys and the sale's actions (odemeIci_), in their place
  // under the scrolling part
  QWidget *odeme_ = nullptr;
  QWidget *odemeIci_ = nullptr;
};
