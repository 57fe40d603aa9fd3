// The history page ("/panel/gecmis"): the package history with its filters,
// live delays from the event log and the package detail under an opened
// row; the in-restaurant history over its own range; and the work-history
// hub. The tabs follow the business profile and its switched-on sections.
//
// `GecmisSayfasi` (`gecmis`, the body of `Sayfa::gecmis`, keyed "gecmis" +
// code) reads the profile and the staff section names itself and redraws on
// every change of the section list: its tabs follow the kind, "planTurleri" and
// the sections, the selected tab falls back to the first while it is missing.
// The shown tab's content is kept while its key stays (a redraw rebuilds only
// the tab bar and the range bar): "paketler", "restoran" (the range goes in
// through `RestoranIciGecmis::gunleriAyarla`), and the work-history hub
// `CalisanlarMesaisi` keyed "mesai" + generation (and the two section names). A
// courier in `kurye_detay::hakedisKuryesi` selects the work tab, bumps the
// generation (a fresh hub on him) and is cleared right after, on the next pass
// of the event loop.
//
// The filters (the chips hand back sets; the selections are kept as lists in
// the order chosen, `gecmis::sirali`), the page read
// (`raporlar_arka::gecmisSayfasi`) with a load generation, the live event log
// (`raporlar_arka::olayKaydi`). Each delivery is the whole log; it is folded by
// `gecmis::GecikmeKatlayici`, which keeps each delay report's share by entry
// key and moves the per-bill sums only for entries that are new, changed or
// gone (equal to `gecmis::gecikmeler` of the delivery, which stays the
// reference and is tested against it). A delivery only rewrites the "Gecikme"
// cells and the open details' delay pair (a detail with the same fields sets
// its labels' texts in place). Both are painted, not labels (`gecmis_gecikme`:
// `gecmis::detail::BoyaliYazi`, coloured parts wrapped at their spaces, and the
// delay cell of the table's row): they keep their words' widths, from which the
// height for any width follows, and call `updateGeometry` only when a width
// changes, so a new figure of as many digits repaints the cell without laying
// the page out again (a rich-text label parsed and laid out its text and asked
// the row, table and page for a layout on every `setText`). Each table row is
// one painted widget, `gecmis::detail::PaketSatiri`: it places its nine cells
// with the header layout's rounding, keeps each text as a static text per width
// (wrapped at spaces, cut with "…" and shown whole in the tooltip when a word
// is wider than its column), paints the courier link in the brand role (release
// over it acts; Tab, Space), and gives screen readers one name per row;
// `hucreMetni` and `satirCizimi` are what tests read. A table redraw keeps
// every row whose record and context (courier kind, own platform and payment
// names, open state, theme) are unchanged, with its open detail, and sets only
// its delay (when every row is kept in its place the table is not laid out
// again at all); other rows are made anew, an open `GecmisPaketAyrintisi`
// re-parented (no new read, its return state kept), and details whose row left
// the page go. The table card has no blurred shadow (it rendered the whole
// table again on every paint). The rules are pure functions in `gecmis`
// (`_kucuk`, `asilAd`, `gecmisDurumEtiketi`, `sifat`, `kuryeAnahtarlari`); the
// history tables' header and row (`tabloBasligi`, `tabloSatiriDoldur`: relative
// widths 3, 2, 3, 4, 2, 2, 3, 3, 2) serve the earnings table too. Row tooltips
// use Qt's own wake-up delay (700 ms).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/gecmis/gecmis_ogeleri.h"
#include "ortak/ogeler/coklu_secim.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "platform/json.h"
#include "raporlar/gecmis_ayrinti.h"
#include "raporlar/gecmis_gecikme.h"
#include "veri/firma.h"
#include "veri/isletme.h"
#include "veri/isletme_profili.h"
#include "veri/kurye.h"

class AgacAkisi;
class CalisanlarMesaisi;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace gecmis {

using GecikmeHaritasi = QHash<QString, Gecikme>;

// The comparison form: trimmed, "I" → "ı", "İ" → "i", then lower case.
QString _kucuk(const QString &metin);
// The business's own name of a typed platform or payment kind.
QString asilAd(const QString &metin, const QStringList &adlar, const QMap<QString, QStringList> &yazimlar);
// "Zamanında Teslim", "Geç Teslim", "Yolda", "Bekliyor", "İptal", "Kurye Bıraktı".
QString gecmisDurumEtiketi(const Json &kayit);
const QStringList &durumEtiketleri();

struct Sifat {
  QString etiket;
  QString tur;  // "ana", "yan" or empty
  bool operator==(const Sifat &) const = default;
};
// The courier kind label of a record, with the business's couriers and the
// agency names known so far.
Sifat sifat(const Json &kayit, const QList<Kurye> &kuryeler, const QHash<QString, QString> &kurumlar);

// The courier keys sent for the selected couriers, in selection order.
QStringList kuryeAnahtarlari(const QStringList &secili);

// One delivery of the event log folded into delays per bill number.
GecikmeHaritasi gecikmeler(const Json &teslimat);

// The same fold kept across the deliveries of one stream: each delivery is
// the whole log, but only an entry that is new, changed or gone moves the
// sums (its former share taken off, its new one added), so the delays equal
// `gecikmeler` of the latest delivery without reading every delay report again.
class GecikmeKatlayici {
 public:
  // Folds a whole delivery; returns the bill numbers whose delays may have changed.
  QSet<QString> katla(const Json &teslimat);
  const GecikmeHaritasi &gecikmeler() const { return harita_; }

 private:
  struct Katki {
    Json ham;  // "adisyonlar" as delivered
    int dakika = 0;
    bool dukkan = false;
    QStringList nolar;  // the non-empty bill numbers, repeats kept
    quint64 nesil = 0;
  };
  struct Toplam {
    qint64 dukkan = 0, kurye = 0;
    int sayi = 0;       // shares that name the bill
    quint64 nesil = 0;  // the fold that last moved it
  };
  void ekle(const Katki &k, int isaret, QStringList &degisen);
  // The bill's sums, noted in `degisen` the first time a fold moves them.
  Toplam &toplam(const QString &no, QStringList &degisen);

  std::unordered_map<std::string, Katki> katkilar_;
  QHash<QString, Toplam> toplamlar_;
  GecikmeHaritasi harita_;
  quint64 nesil_ = 0;
};

// The new ordered selection: the old order kept, new values behind it.
QStringList sirali(const QStringList &eski, const QSet<QString> &yeni);

}  // namespace gecmis

namespace gecmis::detail {

class PaketGecmisi : public QWidget {
  Q_OBJECT
 public:
  explicit PaketGecmisi(const Isletme &isletme, QWidget *ust = nullptr);
  ~PaketGecmisi() override;

  // ---- actions, as the filter panel's elements perform them ----
  void araUygula(const QString &metin);
  void aramayiTemizle();
  void basAyarla(const QString &gun);
  void bitAyarla(const QString &gun);
  void secimAyarla(const QString &suzgec,
                   const QSet<QString> &yeni);  // "durum", "platform", "odeme", "kurye"
  void filtreleriTemizle();
  void eskileriGoster(bool goster);
  void sayfaSec(int sayfa);
  void satirTikla(const QString &anahtar);
  QCoro::Task<> _platformListesiKaydet(QStringList liste);
  QCoro::Task<> _platformYazimlariKaydet(QMap<QString, QStringList> yazimlar);

  // ---- state, for tests ----
  const QString &bas() const { return bas_; }
  const QString &bit() const { return bit_; }
  const QString &ara() const { return ara_; }
  int sayfa() const { return sayfa_; }
  int toplam() const { return toplam_; }
  const std::optional<QList<Json>> &kayitlar() const { return kayitlar_; }
  const QString &hata() const { return hata_; }
  const GecikmeHaritasi &gecikme() const { return katlayici_.gecikmeler(); }
  const QSet<QString> &acik() const { return acik_; }
  const SecimListeleri &secim() const { return secim_; }
  QList<CokluSecimSecenegi> _kuryeSecenekleri() const;
  QList<CokluSecimSecenegi> _secenek(const QStringList &adlar, std::string_view anahtar,
                                     const QMap<QString, QStringList> &yazimlar) const;
  Json _arguman() const;
  QString filtreBasligi() const;
  GecmisPaketAyrintisi *ayrinti(const QString &anahtar) const { return ayrintilar_.value(anahtar); }
  // A row as drawn, and a cell's text by column title ("Gecikme", "Kurye", ...).
  PaketSatiri *satirCizimi(const QString &anahtar) const;
  QString hucreMetni(const QString &anahtar, const QString &sutun) const;
  QWidget *satir(const QString &anahtar) const;
  bilesenler::CokluSecim *suzgec(const QString &ad) const;
  QLineEdit *aramaAlani() const { return aramaAlani_; }
  QWidget *filtreIcerigi() const { return filtreIcerik_; }
  // The fold of a delivery and the redraw of the table, as the stream does it.
  void _olayTeslimati(const Json &teslimat);
  void tabloyuCiz();
  int kuryeSayisi() const { return int(kuryeler_.size()); }
  const QHash<QString, QString> &kurumlar() const { return kurumlar_; }

 Q_SIGNALS:
  void cizildi();
  void okundu();

 private:
  QCoro::Task<> _yukle();
  void _degisti(const std::function<void()> &degisiklik);
  void _kurumlar(const QStringList &kodlar);
  void _olaylariDinle();
  void _kuryeyeGit(const QString &tel, const QString &tur);
  QCoro::Task<> baslangic();
  void filtreCiz();
  void sonucCiz();
  void gecikmeleriGuncelle();
  QWidget *satirKur(const Json &kayit, QWidget *ust);
  QList<PaketSatiri::Hucre> satirHucreleri(const Json &kayit, const std::optional<gecmis::Gecikme> &g,
                                           std::function<void()> &kuryeyeGit);
  PaketSatiri::Hucre kuryeHucresi(const Json &kayit, const QString &adisyon,
                                  std::function<void()> &kuryeyeGit);
  QString satirBaglami(const Json &kayit) const;

  Isletme isletme_;
  QString bas_, bit_, ara_;
  int sayfa_ = 0;
  QStringList durumlar_, platformlar_, odemeler_, secKuryeler_;
  std::optional<QList<Json>> kayitlar_;
  int toplam_ = 0;
  std::optional<Json> bugun_;
  QString hata_;
  SecimListeleri secim_;
  QMap<QString, QStringList> odemeYazim_, platformYazim_;
  QList<Kurye> kuryeler_;
  QList<Json> eskiler_;
  bool eskiGoster_ = false;
  QHash<QString, QString> kurumlar_;
  quint64 nesil_ = 0;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<AgacAkisi> olayAkisi_;
  QSet<QString> acik_;
  gecmis::GecikmeKatlayici katlayici_;

  // widgets
  QVBoxLayout *duzen_ = nullptr;
  QToolButton *filtreBaslik_ = nullptr;
  QWidget *filtreIcerik_ = nullptr;
  QLineEdit *aramaAlani_ = nullptr;
  QPushButton *temizle_ = nullptr;
  QWidget *tarihSatiri_ = nullptr;
  QHBoxLayout *tarihDuzeni_ = nullptr;
  bilesenler::CokluSecim *durumSecim_ = nullptr, *platformSecim_ = nullptr, *odemeSecim_ = nullptr,
                         *kuryeSecim_ = nullptr;
  QPushButton *eskiDugme_ = nullptr;
  QPointer<QWidget> sonuc_;
  QVBoxLayout *tabloDuzeni_ = nullptr;
  QPointer<QWidget> tablo_;
  struct SatirYeri {
    QString anahtar, adisyon;
    Json kayit;      // the record drawn
    QString baglam;  // and the rest of what the row shows but its delay
    QPointer<QWidget> satir;
    QPointer<PaketSatiri> cizim;
  };
  QList<SatirYeri> satirlar_;
  QHash<QString, QPointer<GecmisPaketAyrintisi>> ayrintilar_;
};

}  // namespace gecmis::detail

class GecmisSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit GecmisSayfasi(const Isletme &isletme, QWidget *ust = nullptr);
  ~GecmisSayfasi() override;

  // The tabs in order ("paketler", "restoran", "mesai").
  QStringList sekmeler() const;
  QString gosterilen() const;
  void sekmeSec(const QString &sekme);
  int nesil() const { return nesil_; }
  const std::optional<KuryeKimligi> &kurye() const { return kurye_; }
  QString rIlk() const;
  QString rSon() const;
  void rIlkAyarla(const QString &gun);
  void rSonAyarla(const QString &gun);
  QWidget *icerik() const { return icerik_; }
  CalisanlarMesaisi *mesai() const;
  gecmis::detail::PaketGecmisi *paketler() const;
  RestoranIciGecmis *restoran() const;
  bool yuklendi() const { return profilGeldi_; }
  // The hub's arguments for the present profile and sections.
  ekip_ortak::BolumAdlari bolumAdlari() const { return adlar_; }

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void _kuryedenGeldi();
  QCoro::Task<> profilOku();
  QCoro::Task<> adlariOku();

  Isletme isletme_;
  std::optional<IsletmeProfili> profil_;
  bool profilGeldi_ = false;
  ekip_ortak::BolumAdlari adlar_;
  std::optional<QString> secili_;
  std::optional<KuryeKimligi> kurye_;
  int nesil_ = 0;
  mutable QString rIlk_, rSon_;
  QVBoxLayout *govde_ = nullptr;
  QPointer<QWidget> cubuk_;
  QPointer<QWidget> aralik_;
  QPointer<QWidget> icerik_;
  QString icerikAnahtari_;
};
