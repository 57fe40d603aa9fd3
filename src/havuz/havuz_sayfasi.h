// The pool page "havuz": the packages that wait for a courier, live in the
// "Havuz" and "Hazır" columns, with their delay colours, one-click moves
// (shown at once as pending moves until the stream agrees), reserving,
// assignment, drop decisions, platform rejection, group dispatch and the
// suggested courier of each package.
//
// Opening starts, without waiting for one another: the requests and foreign
// polls (15 s each), the assignment rules, firm settings, choice lists and
// centre, the profile (its "gecikme" map sets the delay thresholds first),
// the device's courier-screen features and the small reads of the page; then
// the pool, courier, queue and load streams. A pool value is applied after
// 120 ms of quiet. Every write goes through the page's operation lock; the
// page never re-reads after a write, the streams bring the change.
//
// `havuz`: `HavuzSayfasi` (state, feeds and actions in
// `havuz_sayfasi.cpp`, drawing in `havuz_cizim.cpp`, the assignment dialog in
// `havuz_atama.cpp`), the pure column rules `havuz_kurallari` (package kind,
// platform key, columns, courier groups, feature switches, shortcut strip), the
// operation lock `IslemKilidi` (key taken before the first wait, freed on every
// path, its set shared with runs that outlive the page) and
// `rezerve::rezerveHatirlat` (the program-wide reminder memory, used by the
// main panel for every reserved list). Cards are kept per package and made
// again only when what they show changed; a column moves only the cards that
// changed; the header and the courier groups are kept while unchanged. During a
// drawing the column and page layouts are disabled (a widget shown in a
// laid-out parent lays out every parent at once) and lay out once at the end;
// removed widgets are parked in a hidden bin of the page that leaves the window
// once per drawing (each widget leaving the window walks its whole focus
// chain). The package forms and reminders sit in the places the page kept for
// them (`paket_formu`, `ortak/paket/paket_ekleri`).
#pragma once
#include <qcoro/qcorotask.h>

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "havuz/havuz_arka.h"
#include "havuz/havuz_kurallari.h"
#include "havuz/islem_kilidi.h"
#include "kurallar/atama.h"
#include "oneri/oneri.h"
#include "platform/json.h"
#include "tema/tema_stili.h"
#include "veri/firma.h"
#include "veri/isletme.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

class BolumHaritasi;
class OkumaDurumu;
class QBoxLayout;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TstHavuz;
class TstHavuzIlan;
class HavuzOlcumu;
class HavuzHaritalariTesti;

namespace havuz_sayfasi::detail {
class SutunBolumu;

// One part of a package's card as a plain value: the widget it makes, its
// name, role, text and state, and what a tap on it does. A card is worked out
// as these parts before any widget is made, so that a card that would show
// the same is left alone and one whose texts alone change sets them in place.
struct KartParcasi {
  enum class Tur : quint8 {
    Etiket,
    Dugme,
    Bekleme,   // BeklemeRozeti: `metin`, done while `etkin`
    Ilan,      // IlanRozeti of the listing `ilan`
    Takip,     // the tracking-link button
    Satir,     // a row opens (QHBoxLayout)
    Kutu,      // the drop request's box opens
    Dugmeler,  // the buttons' row opens
    Esneme,    // a stretch in the open row
    Kapat,     // the open row or box closes
  };
  Tur tur = Tur::Etiket;
  QString ad;
  tema::OgeRolu rol{};
  QString metin;
  QString ipucu;
  bool etkin = true;
  bool kalin = false;  // the title, half bold
  bool onay = false;   // let through read-only areas (OnayDugmesi)
  bool adres = false;  // the address: a tap opens the package's map
  int esneme = 0;
  Qt::Alignment hiza;
  Json ilan;
  std::function<void()> tik;  // not part of the look

  // The same widget but for its text, tip and enabled state.
  bool ayniBicim(const KartParcasi &o) const {
    return tur == o.tur && ad == o.ad && rol == o.rol && kalin == o.kalin && onay == o.onay &&
           adres == o.adres && esneme == o.esneme && hiza == o.hiza &&
           (tur == Tur::Etiket || tur == Tur::Dugme ||
            (metin == o.metin && etkin == o.etkin && ilan == o.ilan));
  }
};

struct KartTarifi {
  QString ad;  // the card's object name
  tema::OgeRolu rol{};
  QString gecikme;
  bool vurgulu = false;
  QList<KartParcasi> parcalar;

  KartParcasi &ekle(KartParcasi::Tur tur, const QString &ad = {}, tema::OgeRolu rol = {},
                    const QString &metin = {}) {
    KartParcasi p;
    p.tur = tur;
    p.ad = ad;
    p.rol = rol;
    p.metin = metin;
    parcalar.append(std::move(p));
    return parcalar.last();
  }
  KartParcasi &etiket(const QString &ad, const QString &metin, tema::OgeRolu rol) {
    return ekle(KartParcasi::Tur::Etiket, ad, rol, metin);
  }
  KartParcasi &dugme(const QString &ad, const QString &metin, tema::OgeRolu rol,
                     std::function<void()> tik = {}) {
    auto &p = ekle(KartParcasi::Tur::Dugme, ad, rol, metin);
    p.tik = std::move(tik);
    return p;
  }
  // Whether the two make the same widgets (texts, tips and enabled states aside).
  bool ayniBicim(const KartTarifi &o) const {
    if (ad != o.ad || rol != o.rol || gecikme != o.gecikme || vurgulu != o.vurgulu ||
        parcalar.size() != o.parcalar.size())
      return false;
    for (qsizetype i = 0; i < parcalar.size(); ++i)
      if (!parcalar[i].ayniBicim(o.parcalar[i])) return false;
    return true;
  }
};
}  // namespace havuz_sayfasi::detail

class HavuzSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit HavuzSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~HavuzSayfasi() override;

  // Tests: the polls' interval (15 s).
  static void yoklamaAraligiAyarla(int ms);

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  friend class ::TstHavuz;
  friend class ::TstHavuzIlan;
  friend class ::HavuzOlcumu;
  friend class ::HavuzHaritalariTesti;
  using IlanTalepleri = havuz_arka::IlanTalepleri;
  struct HavuzunOnerisi {
    bool hesaplaniyor = true;
    oneri::Oneri oneri;
  };

  // ---- opening and feeds
  void ac();
  QCoro::Task<> profilOku();
  QCoro::Task<> kucukOkumalar();
  QCoro::Task<> talepleriOku();
  QCoro::Task<> yabancilariOku();
  void havuzUygula(QList<HavuzPaketi> liste);
  // (Re)starts the pool stream; "Yeniden dene" after a failed first read.
  void havuzDinle();

  // ---- suggestions
  atama::Adaylar adaylar() const;
  QString adayImzasi() const;
  QCoro::Task<> onerileriHesapla();

  // ---- actions
  QCoro::Task<bool> calistir(QString anahtar, std::function<QCoro::Task<>()> eylem, QString basari);
  QCoro::Task<> tasi(HavuzPaketi paket, bool hazir);
  KuryeReferansi kuryeKaydi(const QString &tel, const QString &yedekAd) const;
  QCoro::Task<bool> ortakHavuzaAt(HavuzPaketi paket);
  QString tur(const QString &tel) const;
  QCoro::Task<> rezerveEt(HavuzPaketi paket);
  QCoro::Task<> oneriUygula(HavuzPaketi paket);
  QCoro::Task<> birakmaKarar(havuz_arka::BirakmaTalebi talep, bool kabul);
  QCoro::Task<> platformdaReddet(HavuzPaketi paket);
  QCoro::Task<> topluDagitim(QString tel, QList<HavuzPaketi> paketler);
  QCoro::Task<> sil(HavuzPaketi paket, bool platformKuryesi);
  QCoro::Task<> atamayiKaldir(HavuzPaketi paket);
  QCoro::Task<> dagitimaCikar(HavuzPaketi paket);
  QCoro::Task<> otomatikDegistir();
  void onerileriAcKapa();
  void haritaAcKapa(bool hazirSutunu);
  void paketeGit(const QString &id);
  QList<Json> haritaKuryeleri(const QList<HavuzPaketi> &paketler, bool bosKuryelerle) const;
  QCoro::Task<> kuryeAta(HavuzPaketi paket);
  // The parts of the assignment dialog (havuz_atama.cpp). `sec` keeps the
  // chosen action and closes the dialog; the applicants' "Seç" buttons and
  // the note beside them follow the disclaimer.
  struct AtamaDiyalogu {
    QDialog *dlg = nullptr;
    HavuzPaketi paket;
    bool yabanci = false;
    std::function<void(std::function<QCoro::Task<>()>)> sec;
    QList<QPushButton *> secButonlari;
    QLabel *onayUyarisi = nullptr;
  };
  QCheckBox *sorumlulukOnayi(const AtamaDiyalogu &a, QWidget *icerik, QVBoxLayout *d);
  QWidget *genelHavuzSutunu(const AtamaDiyalogu &a, QCheckBox *onay, QWidget *ust);
  QWidget *ortakHavuzSutunu(const AtamaDiyalogu &a, QWidget *ust);
  QWidget *kendiKuryelerSutunu(AtamaDiyalogu &a, QWidget *ust);
  void ilanBasvurulari(AtamaDiyalogu &a, const IlanTalepleri &talepler, QWidget *kendi, QVBoxLayout *kd2);
  void bosKuryeNotu(QDialog *dlg, QWidget *kendi, QVBoxLayout *kd2);
  QPushButton *kuryeDugmesi(const AtamaDiyalogu &a, const Kurye &k, bool yolda, QWidget *kendi);
  QCoro::Task<> duzenle(HavuzPaketi paket);
  bool kuryeFirmasi() const;
  bool kd(const char *anahtar) const { return havuz::ozellikAcik(ozellikler_, anahtar); }
  const Kurye *kurye(const QString &tel) const;

  // ---- drawing
  void ciz();
  // ciz's parts: the page's frame (once), the strip and header, the courier
  // groups of the ready column.
  void iskeletiKur();
  void ustuYenile(bool siparisBolumu);
  QWidget *grupSeridi(const havuz::Sutunlar &s);
  void kartiSil(QWidget *kart);
  void copeAt(QWidget *w);
  void copuBosalt();
  void ekleriYerlestir(bool siparisBolumu);
  void yenidenCiz();
  QWidget *ustSerit();
  QWidget *baslikSatiri();
  // A card in the column `ust`: the kept one while it would show the same.
  QWidget *kart(const HavuzPaketi &p, bool hazirSutunu, QWidget *ust, const QString &ortakImza);
  // The record a card's buttons act on; set anew when the card's texts are
  // set in place.
  using KartPaketi = std::shared_ptr<HavuzPaketi>;
  using KartTarifi = havuz_sayfasi::detail::KartTarifi;
  // What the card of `p` shows, as a plain value; its taps act on `*kp`.
  KartTarifi kartTarifi(const HavuzPaketi &p, const KartPaketi &kp, bool hazirSutunu) const;
  // The parts of a card, in their order.
  void kartBilgileri(const HavuzPaketi &p, const KartPaketi &kp, bool acikOrtak, KartTarifi &t) const;
  void kartOrtakDurumu(const HavuzPaketi &p, const KartPaketi &kp, KartTarifi &t) const;
  void kartKuryeDurumu(const HavuzPaketi &p, const KartPaketi &kp, bool hazirSutunu, KartTarifi &t) const;
  void birakmaKutusu(const havuz_arka::BirakmaTalebi &talep, KartTarifi &t) const;
  void kartOnerisi(const HavuzPaketi &p, const KartPaketi &kp, KartTarifi &t) const;
  void kartDugmeleri(const HavuzPaketi &p, const KartPaketi &kp, bool hazirSutunu, KartTarifi &t) const;
  // The card's widgets made from its parts, hidden in the column `ust`.
  QWidget *kartYap(const KartTarifi &t, const KartPaketi &kp, QWidget *ust);
  QWidget *yabanciKart(const HavuzPaketi &p, QWidget *ust);
  QString kartlarinOrtakImzasi() const;
  QString kartImzasi(const HavuzPaketi &p, bool hazirSutunu, const QString &ortak) const;
  bool kartAyni(const HavuzPaketi &p, const QString &imza) const;
  void sutunlariDiz(bool yanYana);
  // Whether the two columns have their least widths side by side in a page
  // `genislik` wide.
  bool yanYanaSigar(int genislik) const;
  // ---- maps (havuz_haritalari.cpp)
  void sutunlariKur(QWidget *havuzBolumu, QWidget *hazirBolumu);
  void sutunHaritalariniCiz(const havuz::Sutunlar &s);
  void adresBaglantisi(QLabel *adres, std::shared_ptr<const HavuzPaketi> p);

  Isletme isletme_;
  qint64 simdi_;
  QTimer *saat_ = nullptr;
  IslemKilidi kilit_;
  std::optional<QList<HavuzPaketi>> havuz_;
  QList<Kurye> kuryeler_;
  std::optional<QStringList> sira_;
  KuryeYukleri yukler_;
  AtamaKurallari kurallar_;
  SecimListeleri secimler_;
  std::optional<FirmaAyarlari> ayarlar_;
  QString sonElleDuzen_ = QStringLiteral("yonetici");
  bool onerilerAcik_ = false;
  bool formAcik_ = false;
  havuz::SutunFiltresi havuzFiltresi_, hazirFiltresi_;
  QHash<QString, havuz::BekleyenTasima> bekleyenler_;
  QString oneriImzasi_;
  QHash<QString, HavuzunOnerisi> oneriler_;
  bool oneriCalisiyor_ = false;
  QTimer *havuzBekleme_ = nullptr;
  std::optional<QList<HavuzPaketi>> gelenHavuz_;
  std::optional<Konum> merkez_;
  bool havuzHaritasi_ = false, hazirHaritasi_ = false;
  QHash<QString, QPointer<QWidget>> kartlar_;  // the card keys of _paketeGit
  struct KartImzasi {
    QString imza;  // what the card shows besides its record
    Json ham;      // the record it was made from
  };
  QHash<QString, KartImzasi> kartImzalari_;
  QHash<QString, KartPaketi> kartPaketleri_;  // own packages' cards only
  // What an own package's card was made from, its widgets (one per part,
  // null for rows and stretches) and the taps its buttons call.
  struct KartDurumu {
    QPointer<QWidget> kart;
    KartTarifi tarif;
    QList<QPointer<QWidget>> ogeler;
    std::shared_ptr<QList<std::function<void()>>> tikler;
  };
  QHash<QString, KartDurumu> kartDurumlari_;
  std::optional<QString> vurgulu_;
  QTimer *vurguSaati_ = nullptr;
  std::optional<Json> profil_;
  bool profilOkundu_ = false;
  std::optional<Json> ozellikler_;
  bool genelHavuzUyesi_ = false;
  QHash<QString, bool> platformRet_;
  QList<QPair<QString, QString>> ortakHavuzlar_;  // (ad, havuz)
  QList<HavuzPaketi> yabancilar_;
  bool cariOnayli_ = false;
  std::optional<havuz_arka::IlanKosullari> ilanKosullari_;
  QHash<QString, IlanTalepleri> ilanTalepleri_;
  QHash<QString, havuz_arka::BirakmaTalebi> birakmaTalepleri_;
  QTimer *talepSaati_ = nullptr, *yabanciSaati_ = nullptr;
  std::unique_ptr<PaketAkisi<QList<HavuzPaketi>>> havuzAkisi_;
  std::exception_ptr havuzHatasi_;  // the failure of the pool's first read
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<SiraAkisi> siraAkisi_;
  std::unique_ptr<PaketAkisi<KuryeYukleri>> yukAkisi_;

  // drawing
  QScrollArea *kaydirma_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QWidget *ust_ = nullptr;
  QString ustImzasi_;       // what the header shows
  QPointer<QWidget> grup_;  // the courier groups
  QString grupImzasi_;
  QPointer<QWidget> cop_;         // widgets taken out during a drawing
  OkumaDurumu *okuma_ = nullptr;  // the pool's read state above the columns
  // the reminders at the top and the new package form
  QWidget *iadeKarti_ = nullptr, *alimKarti_ = nullptr;
  QWidget *siparisRozeti_ = nullptr;
  QWidget *yeniPaketFormu_ = nullptr;
  QWidget *sutunAlani_ = nullptr;
  QBoxLayout *sutunDuzeni_ = nullptr;
  havuz_sayfasi::detail::SutunBolumu *havuzBolumu_ = nullptr;
  havuz_sayfasi::detail::SutunBolumu *hazirBolumu_ = nullptr;
  bool cizimBekliyor_ = false;
  int cizimSayisi_ = 0;
  QVBoxLayout *havuzHaritaYeri_ = nullptr, *hazirHaritaYeri_ = nullptr;
  BolumHaritasi *havuzSutunHaritasi_ = nullptr, *hazirSutunHaritasi_ = nullptr;
};
