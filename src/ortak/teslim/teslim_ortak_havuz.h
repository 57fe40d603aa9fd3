// The shared courier pools screen of a business: the pools it belongs to
// with their courier badges, invitations and its own join requests, the
// general pool of the older kind, the public pools near it (filters, the
// area search, "Katılmak iste"), founding a pool with its rules, the pool
// card (members, invitations, package routing) and the founder's edit
// dialog (rules, deleting, border requests, the pool's zones).
//
//   auto *e = new TeslimFirmaOrtakHavuzu(isletmeKodu, ust);
//
// Everything shown is the last answer of the pool procedures, read as the
// records of `veri/ortak_havuz`; every change is one call followed by a fresh
// load, and a load that fails keeps what was shown under its text. No timer: the screen reads again
// only after an action.
//
// `TeslimFirmaOrtakHavuzu` keeps the last answers (memberships, the overlap
// ratios computed once from the working area, the border request count, the
// courier states, the general pool) and draws again on every change
// (`guncelle`, which also rebuilds the open dialogs). Every action runs through
// `calistir` (clears the texts, calls with "f", shows the error or the message,
// reloads). Its three dialogs are `OrtakHavuzPenceresi`: the content is
// rebuilt, while the widgets that keep state (the invitation field, the routing
// editor keyed by the JSON of [request, rules], the border requests, the zones
// panel `TeslimFirmaHavuzHaritasi`) live on across rebuilds through
// `kalici(anahtar, yap)`. The pure rules (`Sart::kurallar`, `Sart::s`,
// `kuralYazisi`, `ayarOzeti`, `suzgecte`, `retSebebi`, `kmYazisi`, `yuzde`) sit
// beside it; the layout pieces in `teslim_ortak_havuz_ekleri` (with the
// dialogs' frame `pencereCercevesi`, also the area search's); the founding,
// card and edit dialogs in `teslim_ortak_havuz_pencereleri.cpp`; the routing
// request editor `detail::HavuzIstegiDuzenle` in `teslim_havuz_istegi.cpp`.
// "Havuzu kur" is off while its call runs.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "kurallar/teslim_havuz_alan.h"
#include "platform/json.h"
#include "veri/ortak_havuz.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QLabel;
class QCheckBox;
class QRadioButton;
class QScrollArea;

namespace teslim_ortak_havuz {

// The rules record of an open founding or edit dialog.
struct Sart {
  QString ad;
  QString gorunurluk = QStringLiteral("acik");
  std::optional<QStringList> turler;  // none: every kind may join
  QString paket = QStringLiteral("serbest");
  QString firmaSiniri;  // as typed
  QString kuryeSiniri;

  // Always "turler", "paket", "firmaSiniri", "kuryeSiniri", in this order.
  Json kurallar() const;
  // A typed limit: null for blanks; "," read as "."; an integer numeral an
  // integer, any other numeral a decimal, anything else null.
  static Json s(const QString &metin);
};

// "siparis" for "restoran" and "market", "kargo" for anything else.
QString profilKategorisi(const std::optional<QString> &profil);
// "Restoran / market", "Kargo", or the value itself.
QString kategoriAdi(const QString &kategori);
// The one-line rules text of a pool.
QString kuralYazisi(const ortak_havuz::HavuzKurali &kural);
// The one-line summary of a routing request (none: every package).
QString ayarOzeti(const std::optional<ortak_havuz::IstekOzeti> &istek);
// A share 0..1 as a whole percentage, halves away from zero.
long long yuzde(double oran);
// A distance as the nearby list writes it ("2,5", "3", "3,0").
QString kmYazisi(const Json &km);
// Whether a nearby pool passes a filter key.
bool suzgecte(const QString &anahtar, const ortak_havuz::YakinHavuz &havuz,
              const std::map<QString, double> *oranlar);
// Why the business cannot join a nearby pool; empty when it can.
QString retSebebi(const ortak_havuz::YakinHavuz &havuz, const QString &benimKategori);
// The label of a place value.
QString yerAdi(const QString &yer);

namespace detail {
class HavuzIstegiDuzenle;
}

}  // namespace teslim_ortak_havuz

// A dialog of the screen: a title row and a content built again each time
// the screen changes; widgets asked for by key live on across rebuilds.
class OrtakHavuzPenceresi : public QDialog {
  Q_OBJECT
 public:
  using Icerik = std::function<void(OrtakHavuzPenceresi *, QVBoxLayout *)>;
  OrtakHavuzPenceresi(QString tur, const QString &baslik, Icerik icerik, QWidget *ust);
  const QString &tur() const { return tur_; }
  // Builds the content again.
  void yenile();
  // The widget kept under `anahtar`, made by `yap` when there is none.
  QWidget *kalici(const QString &anahtar, const std::function<QWidget *(QWidget *)> &yap);
  QWidget *govde() const { return govde_; }

 private:
  QString tur_;
  Icerik icerik_;
  QWidget *govde_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *siginak_ = nullptr;
  std::map<QString, QPointer<QWidget>> kalici_;
  std::map<QString, bool> kullanilan_;
};

class TeslimFirmaOrtakHavuzu : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimFirmaOrtakHavuzu(QString kod, QWidget *ust = nullptr);
  ~TeslimFirmaOrtakHavuzu() override;

  // What the screen holds (tests and hosts).
  const std::optional<ortak_havuz::Havuzlarim> &veri() const { return veri_; }
  const QString &hata() const { return hata_; }
  const QString &mesaj() const { return mesaj_; }
  int sayac() const { return sayac_; }
  const QString &suzgec() const { return suzgec_; }
  const std::optional<std::map<QString, double>> &oranlar() const { return oranlar_; }
  const std::optional<teslim_havuz_alan::Cokgen> &aramaAlani() const { return aramaAlani_; }
  bool kendiSinirim() const { return kendiSinirim_; }
  int sinirIstekSayisi() const { return sinirIstekSayisi_; }
  const QHash<QString, ortak_havuz::KuryeDurumu> &kuryeDurumlari() const { return kuryeDurumlari_; }
  const std::optional<ortak_havuz::GenelHavuz> &genelHavuz() const { return genel_; }
  bool silOnayi() const { return silOnayi_; }
  std::shared_ptr<teslim_ortak_havuz::Sart> kurSarti() const { return kurSart_; }
  std::shared_ptr<teslim_ortak_havuz::Sart> duzenSarti() const { return duzenSart_; }
  const QString &duzenKodu() const { return duzenKod_; }
  const QString &kartKodu() const { return kartKod_; }
  OrtakHavuzPenceresi *pencere(const QString &tur) const;
  std::vector<ortak_havuz::Uyelik> uyelikler() const;
  QString benimKategori() const;

  // The reload that components of the dialogs are given.
  QCoro::Task<> yukle();
  // An area search result: the area, the ratios by pool, the filter "uyan".
  void alanSonucu(teslim_havuz_alan::Cokgen alan, std::map<QString, double> oranlar);

 Q_SIGNALS:
  // Drawn again (tests wait for it).
  void cizildi();

 private:
  QCoro::Task<> katalogOku();
  QCoro::Task<> haritalariOku(teslim_havuz_alan::Cokgen alan);
  QCoro::Task<> sinirSayisiOku();
  QCoro::Task<> kuryeDurumuOku();
  // A procedure of the data layer, called with the whole argument map.
  using Yordam = QCoro::Task<Json> (*)(Json argumanlar);
  // Sends `arg` with "f" first to the procedure `yordam` (or through `yap`):
  // `mesaj` and a reload on success, the failure's text on the red line;
  // true on success.
  QCoro::Task<bool> calistir(Yordam yordam, Json arg, QString mesaj);
  QCoro::Task<bool> calistirIle(std::function<QCoro::Task<Json>(Json)> yap, Json arg, QString mesaj);
  QCoro::Task<> calistirBos(std::function<QCoro::Task<Json>(Json)> yap, Json arg, QString mesaj);
  QCoro::Task<> genelHavuzdanAyril();
  QCoro::Task<> kur(std::shared_ptr<teslim_ortak_havuz::Sart> sart);
  QCoro::Task<> kaydet();
  QCoro::Task<> davetEt(QString havuz, QPointer<QLineEdit> alan);
  void calistirBaslat(Yordam yordam, Json arg, const QString &mesaj);

  void guncelle(const std::function<void()> &degisiklik = {});
  void ciz();
  void pencereAc(const QString &tur, const QString &baslik, OrtakHavuzPenceresi::Icerik icerik);
  void pencereKapat(const QString &tur);

  // the main view's boxes
  QWidget *uyeHavuzlar(const std::vector<ortak_havuz::Uyelik> &u, QWidget *ust);
  QWidget *kuryeRozeti(const QString &havuz, QWidget *ust);
  QWidget *yakinKutusu(QWidget *ust);
  QWidget *yakinListesi(const std::vector<ortak_havuz::YakinHavuz> &havuzlar, QWidget *ust);
  void alanimlaAra();

  // founding and rules (teslim_ortak_havuz_pencereleri.cpp)
  void kurAc();
  void kurIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d);
  QWidget *sartFormu(std::shared_ptr<teslim_ortak_havuz::Sart> s, QWidget *ust);
  // the card, members, invitations and package section
  void kartAc(const ortak_havuz::Uyelik &uyelik);
  void kartIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d);
  QWidget *uyeListesi(const ortak_havuz::Uyelik &uyelik, QWidget *ust);
  QWidget *davetBolumu(OrtakHavuzPenceresi *p, const ortak_havuz::Uyelik &uyelik, QWidget *ust);
  QWidget *paketSecimi(OrtakHavuzPenceresi *p, const ortak_havuz::Uyelik &uyelik, QWidget *ust);
  // the edit dialog
  void duzenleAc(const ortak_havuz::Uyelik &uyelik);
  void duzenPenceresi();
  void duzenIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d);
  std::optional<ortak_havuz::Uyelik> kurulanUyelik(const QString &havuz) const;

  QString kod_;
  std::optional<ortak_havuz::Havuzlarim> veri_;
  QString hata_, mesaj_;
  int sayac_ = 0;
  std::shared_ptr<teslim_ortak_havuz::Sart> kurSart_, duzenSart_;
  QString duzenKod_, kartKod_;
  std::map<QString, QPointer<OrtakHavuzPenceresi>> pencereler_;
  bool silOnayi_ = false;
  std::vector<ortak_havuz::IsProfili> katalog_;
  QString suzgec_ = QStringLiteral("hepsi");
  std::optional<teslim_havuz_alan::Cokgen> aramaAlani_;
  bool kendiSinirim_ = false;
  std::optional<std::map<QString, double>> oranlar_;
  int sinirIstekSayisi_ = 0;
  QHash<QString, ortak_havuz::KuryeDurumu> kuryeDurumlari_;
  std::optional<ortak_havuz::GenelHavuz> genel_;
  bool kuruluyor_ = false;

  QVBoxLayout *govde_ = nullptr;
  QWidget *icerik_ = nullptr;
};

namespace teslim_ortak_havuz::detail {

// How the business's own packages reach its shared pools: every package,
// its own couriers first with hand-over rules, or the ones it picks; far
// packages optionally kept with its own couriers. One save at a time.
class HavuzIstegiDuzenle : public QWidget {
  Q_OBJECT
 public:
  HavuzIstegiDuzenle(QString firma, std::optional<Json> istek, std::optional<Json> kurallar,
                     std::function<void()> sonra, QWidget *ust = nullptr);

  const QString &mod() const { return mod_; }
  bool dolu() const { return dolu_; }
  bool dkAcik() const { return dkAcik_; }
  bool uzakAcik() const { return uzakAcik_; }
  QLineEdit *dkAlani() const { return dk_; }
  QLineEdit *kmAlani() const { return km_; }
  const QString &mesaj() const { return mesaj_; }
  bool kaydediliyor() const { return kaydediliyor_; }
  QString baslik() const;
  void modSec(const QString &mod);
  void doluAyarla(bool a);
  void dkAcikAyarla(bool a);
  void uzakAcikAyarla(bool a);
  // The check that stops a save, or the request to send.
  std::variant<QString, Json> denetle() const;
  void kaydetBaslat();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> kaydet(Json istek);
  void ciz();
  bool onceleYok() const;
  Json enCokDk() const;
  Json enAzUzakKm() const;
  static double sayi(const QString &metin);

  QString firma_;
  ortak_havuz::YonlendirmeKurallari k_;
  std::function<void()> sonra_;
  QString mod_;
  bool dolu_ = true;
  bool dkAcik_ = false;
  bool uzakAcik_ = false;
  QLineEdit *dk_ = nullptr;
  QLineEdit *km_ = nullptr;
  QString mesaj_;
  bool kaydediliyor_ = false;
  bool acik_ = false;
  QPushButton *acKapa_ = nullptr;
  QWidget *ic_ = nullptr;
  QVBoxLayout *icDuzen_ = nullptr;
};

}  // namespace teslim_ortak_havuz::detail
