// The pool's package forms: the address field with suggestions, the product
// picker, the new package form, the broker's package for a connected firm and
// the edit dialog of a waiting package. The pool page hosts them.
//
// The address field `AdresOnerili` (400 ms after the last key, three trimmed
// characters, `osm_arama::adresOnerileri` with `tur` "adres" over the plain web
// client, numbered requests so only the newest answer applies, a chosen
// suggestion starts no search), the product picker `paket_formu::UrunSecici`
// (its chips are built once per load; a tap rewrites only its chip, a search
// only shows and hides; Unicode lower-casing; totals rounded to kuruş), the new
// package form `YeniPaketFormu` (pure rules `alanHaritasi`, `odemeTuru`,
// `alimTurleri`, `tutarSayisi`; written through `Paketler::ekle`), the broker's
// dialog `paket_formu::araciPaketFormu` and `paket_formu::paketDuzenle`, which
// opens the existing pool package editor of the orders home
// (`satis_paket_duzenle::detail::PaketDuzenle`) after its own opening reads:
// "havuz_paketi_siparisi" through `veri/havuz_siparisi::oku` (the data layer's
// one reader of it; only a map is an order; another answer or a failure opens
// the plain form with the products and amount, no message, where the
// reserved-packages page's `satis_paket_duzenle::paketDuzenle` shows the
// failure and opens nothing), the order-entry products when there is an order,
// and the payment kinds. With an order whose products load, the dialog opens as
// wide as its 1400 px allow within the screen, order entry in edit mode below
// the customer fields.
//
// Hosts: the pool page places the returns card, the checklist and (while the
// section "siparisler" is on) the badge under its header, once per page; "+
// Yeni paket" toggles the form (kept with its input while open), a
// "kurye_firma" gets "+ Bağlı firma için paket", "✎ Düzenle" opens the editor
// and every card ends with the tracking-link button; the distribution page puts
// the button on every package not yet delivered.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "havuz/havuz_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"
#include "veri/firma.h"
#include "veri/havuz.h"

class AlanDenetimi;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
namespace ogeler {
class AkisDuzeni;
}

namespace paket_formu {

// A typed amount with every "," read as "." (blanks around it allowed): an
// integer stays an integer, a decimal a real; none when it is no number.
std::optional<Json> tutarSayisi(const QString &metin);
// A picker's total for an amount field: a point and at least one digit after
// it ("55.0", "12.5").
QString tutarMetni(double toplam);
// The stored payment: with "Online ödendi" ticked and a payment that does not
// begin with "online", "Online " + payment ("Online Ödeme" for none).
QString odemeTuru(bool onlineOdendi, const QString &odeme);
// The suffix of the online row.
QString onlineEki(bool onlineOdendi, const QString &odeme);

// The pick-up kinds offered by the profile's `alim` list (all six without a
// list or a profile), in their fixed order: key and stored label.
QList<QPair<QString, QString>> alimTurleri(const std::optional<Json> &profil);
// A pick-up chip's caption: "Alım · İade" → "Alım: İade".
QString alimCipi(const QString &etiket);

// What the new package form hands to Paketler::ekle.
struct YeniPaketGirdisi {
  QHash<QString, QString> metinler;  // adisyonNo, musteriAdi, ... alisTelefon
  QString tutar = QStringLiteral("0");
  QString odeme;
  bool online = false;
  bool esya = false;
  QString arac;
  bool ayriAlis = false;
};
Json alanHaritasi(const YeniPaketGirdisi &g);

// ---- the product picker's rules
// The products and groups (read by havuz_arka::urunGruplari).
using havuz_arka::Urun;
using havuz_arka::UrunGrubu;
using havuz_arka::urunGruplari;
// The sum rounded to kuruş: ×100, half away from zero, ÷100.
double kurusaYuvarla(double toplam);

// Chooses products of the business by tapping chips; after every change it
// reports the products text ("2× Ayran, 1× Döner") and the total, or the
// cleared state (empty text, 0, `temiz`).
class UrunSecici : public QFrame {
  Q_OBJECT
 public:
  using Degisti = std::function<void(const QString &metin, double toplam, bool temiz)>;
  UrunSecici(QString kod, Degisti degisti, QWidget *ust = nullptr);
  // Reads "firma_urunleri" (once, when first shown).
  QCoro::Task<> yukle();
  // Tests and the bench: the groups as if loaded.
  void gruplariAyarla(QList<UrunGrubu> g);
  void degistir(qint64 id, int fark);
  void temizle();
  void aramaYaz(const QString &metin);
  const QHash<qint64, int> &adetler() const { return adetler_; }
  bool grubuGorunur(int i) const;

 protected:
  void showEvent(QShowEvent *e) override;

 private:
  // A chip is its button; once counted, its "−" lies inside it.
  struct Cip {
    QPushButton *dugme = nullptr;
    QPushButton *eksi = nullptr;
    const Urun *urun = nullptr;
  };
  void kur();
  void cipYaz(Cip &c);
  void suz();
  void bildir();
  QString kod_;
  Degisti degisti_;
  bool yuklendi_ = false;
  QList<UrunGrubu> gruplar_;
  QHash<qint64, int> adetler_;
  QString arama_;
  QLineEdit *ara_ = nullptr;
  QPushButton *temizle_ = nullptr;
  QScrollArea *kaydir_ = nullptr;
  QWidget *icerik_ = nullptr;
  QList<QWidget *> grupKutulari_;
  QList<QList<Cip>> cipler_;
  QHash<qint64, QPair<int, int>> yer_;  // id → group, chip
};

// The broker's package for one of its connected firms ("araci_bagli_firmalar"
// then "araci_paket_ekle"); `baglam` opens it.
QCoro::Task<> araciPaketFormu(QWidget *baglam, QString kod);

// The edit dialog of a waiting pool package; `bildir` gets the outcome's
// text.
QCoro::Task<> paketDuzenle(QWidget *baglam, QString kod, HavuzPaketi paket,
                           std::function<void(QString)> bildir);

}  // namespace paket_formu

// An address field that suggests addresses near the business: 400 ms after
// the last key, from three characters, through "/api/osm-ara"; only the
// newest request's answer counts; a chosen suggestion starts no search.
class AdresOnerili : public QWidget {
  Q_OBJECT
 public:
  AdresOnerili(QString etiket, std::optional<Konum> merkez, QWidget *ust = nullptr);
  ~AdresOnerili() override;
  // Tests: the pause after the last key (400 ms).
  static void beklemeAyarla(int ms);
  QLineEdit *alan() const { return alan_; }
  QString metin() const;
  void metinAyarla(const QString &t);
  const QStringList &oneriler() const { return oneriler_; }
  const QString &durum() const { return durum_; }
  void sec(int i);
  void yazildi();

 Q_SIGNALS:
  void degisti();

 private:
  QCoro::Task<> ara(QString q);
  void ciz();
  std::optional<Konum> merkez_;
  QLineEdit *alan_ = nullptr;
  QFrame *kutu_ = nullptr;
  QLabel *durumSatiri_ = nullptr;
  QListWidget *liste_ = nullptr;
  QTimer *bekleme_ = nullptr;
  QStringList oneriler_;
  QString durum_;
  bilesenler::Arkada *arayici_ = new bilesenler::Arkada(this);  // only the newest search's end counts
};

// The inline form that puts a package into the pool by hand: a delivery or
// a pick-up job ("Alım · …"), written through Paketler::ekle.
class YeniPaketFormu : public QFrame {
  Q_OBJECT
 public:
  struct Girdi {
    QString kod;
    SecimListeleri secimler;
    std::optional<Konum> merkez;
    std::optional<Json> profil;
    bool genelHavuz = false;
    std::function<void()> eklendi;
  };
  explicit YeniPaketFormu(Girdi g, QWidget *ust = nullptr);

  // The state the field map is made of (tests read it).
  paket_formu::YeniPaketGirdisi girdi() const;
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }
  AdresOnerili *adres() const { return adres_; }
  AdresOnerili *alisAdresi() const { return alis_; }
  paket_formu::UrunSecici *secici() const { return secici_; }
  QLineEdit *tutar() const { return tutar_; }
  QLabel *hata() const { return hata_; }
  QLabel *sayac() const { return sayac_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QStringList cipler() const;
  void cipSec(const QString &etiket);  // "Teslimat" or a pick-up label
  void _ekle();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QCoro::Task<> ekle();
  void turleriCiz();
  void yenile();
  // The form's sections, top to bottom (the constructor adds them in order).
  void turBolumu(QVBoxLayout *d);
  void metinBolumu(QVBoxLayout *d);
  void odemeBolumu(QVBoxLayout *d);
  QFrame *alisBolumu();
  void urunBolumu(QVBoxLayout *d);
  void notBolumu(QVBoxLayout *d);
  void hazirBolumu(QVBoxLayout *d);
  void altBolum(QVBoxLayout *d);
  QLineEdit *metinAlani(const QString &anahtar, const QString &etiket);
  QWidget *etiketli(const QString &etiket, QWidget *w);
  QBoxLayout *cift(QWidget *sol, QWidget *sag);
  Girdi g_;
  QHash<QString, QLineEdit *> alanlar_;
  // The amount's check: a text that is no amount is named under the field.
  AlanDenetimi *denetim_ = nullptr;
  QList<QBoxLayout *> ciftler_;
  QWidget *turSatiri_ = nullptr;
  ogeler::AkisDuzeni *turDuzeni_ = nullptr;
  QString sonPlatform_;
  QLabel *alimIpucu_ = nullptr;
  QComboBox *arac_ = nullptr;
  QCheckBox *esya_ = nullptr;
  QComboBox *odeme_ = nullptr;
  QCheckBox *online_ = nullptr;
  QLabel *onlineEk_ = nullptr;
  AdresOnerili *adres_ = nullptr;
  QCheckBox *ayriAlis_ = nullptr;
  QWidget *alisKutusu_ = nullptr;
  AdresOnerili *alis_ = nullptr;
  QCheckBox *sorumluluk_ = nullptr;
  paket_formu::UrunSecici *secici_ = nullptr;
  QLineEdit *tutar_ = nullptr;
  QLabel *sayac_ = nullptr;
  QCheckBox *hazir_ = nullptr;
  QLabel *hata_ = nullptr;
  QPushButton *ekle_ = nullptr;
};
