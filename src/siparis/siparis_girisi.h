// The order entry form: the one screen with which an order is composed and
// saved (a table order, a delivery, a take-away, a table or package
// reservation, or new lines for an existing order).
//
// Hosts build it with SiparisGirisiGirdisi (siparis_girisi_durum.h):
//   SiparisGirisiGirdisi g;
//   g.kod = isletme.kod; g.ad = isletme.ad;
//   g.masalar = masalar;                  // {"id","ad","alan","toplam"}; may be empty
//   g.urunler = co_await siparis_girisi::girisUrunleri(isletme.kod);
//   g.kaydedildi = [](const std::optional<Json> &s) { ... };  // re-read here
//   g.tamPencere = true;                  // a window of its own: products on the left
//   g.ilkMasa = 4;                        // an additional order for a table
//   g.duzenlenecek = {{siparisId, siparis_girisi::duzenlenecekKalemler(siparis, g.urunler)}};
//   auto *form = new SiparisGirisi(std::move(g), dialog);
// The callback receives the saved order (or its offline copy "Ç-…"), an
// empty map after an edit, and nothing after a table reservation; it is not
// called when saving failed (the form shows the error and keeps its fields).
//
// The widget `SiparisGirisi` (the constructor's inputs are documented in its
// header for the hosts); `siparis_girisi_parcalar`: the product grid (drawn in
// one widget, so thousands of products stay quick), the shelf-shop picker with
// barcodes, category buttons, line rows, option chips, the table picker and the
// square key. Styles are given again only when they change, and the card has no
// shadow effect: both would redraw the whole form on every tap.
#pragma once
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "siparis/siparis_girisi_durum.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class AlanDenetimi;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class MusteriAdKutusu;
class SadakatAlani;
class DuzenlenebilirDugme;

namespace siparis_girisi {
class MasaSecici;
namespace detail {
class KasaDuzeni;
class UrunIzgarasi;
class UrunSecici;
}  // namespace detail
}  // namespace siparis_girisi

class SiparisGirisi : public QWidget {
  Q_OBJECT
 public:
  explicit SiparisGirisi(SiparisGirisiGirdisi girdi, QWidget *ust = nullptr);
  ~SiparisGirisi() override;

  // The form's state (hosts and tests read it; changes go through redraw()).
  siparis_girisi::detail::SiparisGirisiDurumu &durum() { return *durum_; }
  // Redraws every section from the state.
  void ciz();
  bool hazirMi() const { return hazir_; }

  // Pieces, for tests.
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QLabel *toplamEtiketi() const { return toplamCip_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  QWidget *kayitSorusu() const { return soru_; }
  QLabel *soruMetni() const { return soruMetni_; }
  QPushButton *turDugmesi(const QString &tur) const { return turlar_.value(tur); }
  siparis_girisi::detail::UrunIzgarasi *urunIzgarasi() const { return izgara_; }
  siparis_girisi::detail::UrunSecici *urunSecici() const { return secici_; }
  QWidget *kalemListesi() const { return kalemKutusu_; }
  MusteriAdKutusu *musteriKutusu() const { return musteriAd_; }
  QLineEdit *adresAlani() const { return adres_; }
  QLineEdit *telefonAlani() const { return telefon_; }
  QLineEdit *ucretAlani() const { return ucret_; }
  SadakatAlani *sadakatAlani() const { return sadakat_; }
  // The register layout (a form with register settings), else nothing.
  siparis_girisi::detail::KasaDuzeni *kasaDuzeni() const { return kasa_; }
  // The full-window form in two columns (false: one column that scrolls).
  bool ikiSutunlu() const { return ikiSutun_; }

 Q_SIGNALS:
  void cizildi();
  // The profile and the payment methods have been read.
  void hazir();

 protected:
  void resizeEvent(QResizeEvent *) override;

 private:
  QWidget *baslikKur(QWidget *ust = nullptr);
  QWidget *ustFormKur(QWidget *ust = nullptr);
  void rezerveKutusuKur();
  QWidget *urunBolumuKur(QWidget *ust = nullptr);
  QWidget *altFormKur(QWidget *ust = nullptr);
  void izgaraCiz();
  void kalemleriCiz();
  bool ustleriCiz();
  void altFormCiz();
  void sepetiBildir();
  QCoro::Task<> sepetiOku();
  void tamPencereKur(QVBoxLayout *ic);
  void tamPencereYerlestir();
  QCoro::Task<> baslat();
  QCoro::Task<> zamanSec();

  std::unique_ptr<siparis_girisi::detail::SiparisGirisiDurumu> durum_;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
  bool ciziliyor_ = false;
  bool hazir_ = false;
  // title row
  QLabel *baslik_ = nullptr;
  QHash<QString, QPushButton *> turlar_;
  QWidget *turKutusu_ = nullptr;
  QPushButton *rezerveDugmesi_ = nullptr;
  QPushButton *alim_ = nullptr;
  siparis_girisi::MasaSecici *masaSecici_ = nullptr;
  QLabel *alanOzeti_ = nullptr;
  QLabel *toplamCip_ = nullptr;
  // header
  QVBoxLayout *rezerveYeri_ = nullptr;
  QWidget *rezerveKutusu_ = nullptr;  // made when first opened
  QPushButton *saat_ = nullptr;
  QWidget *masaRezerveAlani_ = nullptr;
  QComboBox *sure_ = nullptr;
  QLineEdit *kisi_ = nullptr;
  AlanDenetimi *kisiDenetimi_ = nullptr;
  MusteriAdKutusu *rezerveAd_ = nullptr;
  QLineEdit *rezerveTel_ = nullptr;
  QLabel *rezerveNotu_ = nullptr;
  QWidget *musteriSatiri_ = nullptr;
  MusteriAdKutusu *musteriAd_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  QComboBox *odeme_ = nullptr;
  QLineEdit *adres_ = nullptr;
  QLabel *musteriNotu_ = nullptr;
  SadakatAlani *sadakat_ = nullptr;
  QVBoxLayout *sadakatYeri_ = nullptr;
  // products
  siparis_girisi::detail::UrunIzgarasi *izgara_ = nullptr;
  siparis_girisi::detail::UrunSecici *secici_ = nullptr;
  QWidget *urunDugmeleri_ = nullptr;
  QString izgaraImzasi_;
  // lines
  QWidget *kalemKutusu_ = nullptr;
  QVBoxLayout *kalemDuzeni_ = nullptr;
  QString kalemImzasi_;
  struct KalemSatiriKaydi {
    QString imza;   // what the line shows
    QString sabit;  // the same without its count and whether it is chosen
    QPointer<QWidget> satir;
  };
  QHash<int, KalemSatiriKaydi> kalemSatirlari_;  // the cart's lines on screen, by line key
  // footer
  QLineEdit *not_ = nullptr;
  QWidget *ucretSatiri_ = nullptr;
  QLineEdit *ucret_ = nullptr;
  QLabel *hazirlaniyor_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  DuzenlenebilirDugme *kaydetSarmal_ = nullptr;
  QWidget *soru_ = nullptr;
  QLabel *soruMetni_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QWidget *sagSutun_ = nullptr;
  // the full-window form: its pieces go into two columns or one scrolling column
  QWidget *baslikParcasi_ = nullptr;
  QWidget *ustParcasi_ = nullptr;
  QWidget *urunParcasi_ = nullptr;
  QWidget *kalemParcasi_ = nullptr;
  QWidget *altParcasi_ = nullptr;
  QWidget *ikiSutunAlani_ = nullptr;
  QScrollArea *solKaydirma_ = nullptr;
  QScrollArea *kalemKaydirma_ = nullptr;
  QVBoxLayout *sagDuzeni_ = nullptr;
  QScrollArea *tekSutun_ = nullptr;
  QVBoxLayout *tekDuzeni_ = nullptr;
  QList<QWidget *> yerler_;  // the five places of the two-column arrangement
  bool ikiSutun_ = false;
  // the register layout
  siparis_girisi::detail::KasaDuzeni *kasa_ = nullptr;
};
