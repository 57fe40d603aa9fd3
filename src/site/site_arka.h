// The web shop home's backend file: the one file of the home that names the
// web shop's procedures and wire fields. It calls them, reads the answers
// into the records below with the tolerant readers of platform/json (a value
// of the wrong type reads as missing), and turns the cards' actions into
// calls. The site record and the writes the assistant's site panel shares
// stay in veri/site_kayitlari.
//
// The home's files:
// - site_sayfasi: the web shop page and its section gate.
// - satis_site_kartlari: the setup steps, the open/close switch, the
//   storefront panel, the marketplace radius and the order limits.
// - satis_site_duzen: the draft editor (look, texts, logo and pictures).
// - satis_kendi_site: the business's own site on its own address.
// - satis_platformlar: the delivery platforms, their prices and what is
//   pulled from them.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace site_arka {

// --- The section gate ("bolumlerim")

// A section of the business as the gate reads it.
struct Bolum {
  QString bolum;                 // its key ("site")
  QString ad;                    // its name
  QString aciklama;              // what it is, may be empty
  bool acik = false;             // switched on
  bool uygun = true;             // false only when the answer says so
  bool kanalKapali = false;      // its sales channel is off (and says so)
  std::optional<QString> kanal;  // the sales channel it opens
};
Bolum bolumOku(const Json &b);
// Section `bolum` of the business, nothing when the business has none;
// failures reach the caller.
QCoro::Task<std::optional<Bolum>> bolum(QString kod, QString bolum);
// Switches the section on, its sales channel first when that is off.
QCoro::Task<> bolumuAc(QString kod, Bolum b);

// What the page reads of the business profile (satis_ortak::isProfili).
struct Profil {
  bool platformKapali = false;  // "platformFiyat" is false: no platform card
  std::optional<QString> tur;   // the profile's kind ("restoran" ...)
};
Profil profilOku(const Json &profil);

// --- The setup steps ("firma_sitesi_kurulum")

struct Adim {
  QString adim;   // its key ("taslak", "yayin", "platformlar" ...)
  QString durum;  // "tamam", "uyari" or "eksik"
  QString baslik;
  QString metin;
  std::optional<QString> git;  // where "düzelt" leads
  QString eylem;               // "urun_kanali": the products button
};
struct Kurulum {
  bool tamam = false;
  QList<Adim> adimlar;  // the steps that are maps, in their order
};
Kurulum kurulumOku(const Json &k);
// The setup, nothing for a null answer; an answer that is neither a map nor
// null is refused ("İşlem yapılamadı.").
QCoro::Task<std::optional<Kurulum>> kurulum(QString kod);
// The setup's actions; their answers are not read.
QCoro::Task<> otomatikHazirla(QString kod);  // a draft from the products
QCoro::Task<> urunleriAc(QString kod);       // the products on the site
QCoro::Task<> yayinla(QString kod);          // the draft published

// --- Ordering open or closed ("firma_sitesi_durumu")

struct SiteDurumu {
  bool yayinda = false;
  bool kapali = false;
};
SiteDurumu siteDurumuOku(const Json &d);
// The state, nothing for an answer that is not a map.
QCoro::Task<std::optional<SiteDurumu>> siteDurumu(QString kod);
// Closes ordering or opens it again: whether it is closed now.
QCoro::Task<bool> kapat(QString kod, bool kapali);

// --- The storefront panel (the site record of veri/site_kayitlari)

struct Vitrin {
  QString adres;  // the storefront's address name
  QString telefon;
  QString whatsapp;
  bool telefonGizli = false;
  std::optional<qint64> yayinZamani;  // when it was published, ms
  bool yayinda = false;               // a published copy is there
};
Vitrin vitrinOku(const Json &kayit);

// --- The draft editor ("firma_sitesi_taslak_duzenle", the pictures in the
// bucket "urun-gorselleri")

// Writes `icerik`'s keys into the storefront draft of `kod`; the answer as
// received (its "taslak" is the whole draft after the change). Failures
// reach the caller.
QCoro::Task<Json> taslakDuzenle(QString kod, Json icerik);

// The draft's texts and look as the editor opens them.
struct Taslak {
  QString baslik;
  QString slogan;
  QString kampanya;
  QString hakkimizda;
  Json tema = Json::object();         // the draft's look, a map
  Json yayindaTema = Json::object();  // the published copy's look, a map
};
// Of the site record; no record reads as an empty draft.
Taslak taslakOku(const std::optional<Json> &kayit);

// What the editor shows of a look.
struct Gorunum {
  QString hazir;  // the ready-made theme, "klasik" when missing
  QString duzen;  // "kutu" or the list
  QString boyut;  // the box size, "orta" when missing
  QString anaRenk;
  bool koyu = false;
};
Gorunum gorunumOku(const Json &tema);
// The stored path of a look's picture `tur` ("logo", "kapak"), when a text.
std::optional<QString> gorsel(const Json &tema, const QString &tur);
// The look changes the editor's choices make, each one key.
Json hazirSecimi(const QString &hazir);
Json duzenSecimi(const QString &duzen);
Json boyutSecimi(const QString &boyut);
Json renkSecimi(const QString &renk);
Json koyuSecimi(bool koyu);
// `tema` with the keys of `degisim` over it; the picture `tur` set to `yol`,
// or taken away (null) without one.
Json temaUstune(const Json &tema, const Json &degisim);
Json gorselli(const Json &tema, const QString &tur, const std::optional<QString> &yol);

// Writes the whole look into the draft.
QCoro::Task<> temaYaz(QString kod, Json tema);
// Writes the texts as typed and the look into the draft.
QCoro::Task<> taslakYaz(QString kod, QString baslik, QString slogan, QString kampanya, QString hakkimizda,
                        Json tema);
// A stored picture's bytes.
QCoro::Task<QByteArray> gorselIndir(QString yol);
// Stores the picture `jpeg` at `yol` and names it in the draft as `tur`; when
// the draft write fails the new file is taken away again and the failure
// reaches the caller.
QCoro::Task<> gorselKoy(QString kod, QString tur, QString yol, QByteArray jpeg);
// Takes the draft's picture `tur` away (the file stays: see eskiGorseliSil).
QCoro::Task<> gorselKaldir(QString kod, QString tur);
// Deletes the old picture `yol` unless the published look still shows it as
// `tur`; a file that cannot be deleted stays.
QCoro::Task<> eskiGorseliSil(QString yol, Json yayindaTema, QString tur);

// --- The business's own site

// The own site on record (yz_islem::kendiSitem).
struct KendiSite {
  QString tur;    // "woocommerce", "shopify", "kendi_site" ...; "" when no text
  QString adres;  // as saved
  bool bagli = false;
  bool anahtarVar = false;         // keys are stored
  bool magazaVar = false;          // the Shopify shop's address is known
  std::optional<QString> sonHata;  // the last link test's failure, nothing when null
};
// Nothing for what is not a map.
std::optional<KendiSite> kendiSiteOku(const Json &kayit);
// The record, nothing when there is none; a failed read reads as none.
QCoro::Task<std::optional<KendiSite>> kendiSitem(QString kod);

// What looking at a typed address ("sitebul") found.
struct SiteBulgusu {
  bool baglanamaz = false;  // a site of a kind that cannot be linked
  bool wordpress = false;   // built with WordPress (without a shop plug-in)
};
// An answer that is no map is refused ("Sunucuya ulaşılamadı, tekrar deneyin.").
QCoro::Task<SiteBulgusu> kendiSiteBul(QString kod, QString adres);

// A link test ("dene") of the kind `tur`.
struct SiteDenemesi {
  bool bagli = false;
  // The products counted ("—" when no count came), nothing without one.
  std::optional<QString> urunSayisi;
};
SiteDenemesi siteDenemesiOku(const Json &cevap);
QCoro::Task<SiteDenemesi> kendiSiteDene(QString kod, QString tur);
// The keys typed (by field: "anahtar", "sir", "jeton", "magaza") as they are
// stored: in that order, the fields whose trimmed text is not empty, trimmed.
Json anahtarDegerleri(const QMap<QString, QString> &alanlar);
// Stores the keys typed.
QCoro::Task<> kendiSiteAnahtarlari(QString kod, QMap<QString, QString> alanlar);
// Stores the Shopify app's secret with the keys.
QCoro::Task<> kendiSiteSirri(QString kod, QString sir);
// Switches the shop's orders into the pool, or off ("kendisiparis").
QCoro::Task<> kendiSiparis(QString kod, bool ac);
// Reads the shop now ("dissite" "cek"): the products read ("0" for none
// counted). An answer that is no map is refused ("Sitenizin cevabı
// okunamadı.").
QCoro::Task<QString> kendiSiteCek(QString kod);

// A difference between the shop and the products.
struct KendiFark {
  QString ad;
  QString durum;  // "fiyat", "sitede_yok", "burada_yok" or another
  std::optional<double> burada;
  std::optional<double> sitede;
  std::optional<double> sitedeIndirimli;
  bool varyantli = false;
};
struct KendiSiparisleri {
  bool acik = false;
  std::optional<qint64> sonSiparis;  // ms, nothing when no number
  QString sayi;                      // the orders so far, as received
  std::optional<QString> hata;       // the last failure, nothing when null
};
struct KendiFiyatTakibi {
  qint64 zaman = 0;             // of the last read or try, ms
  QString urunSayisi;           // the products read, "—" when no count
  std::optional<QString> hata;  // why the last try failed, nothing when null
};
// The own site's follow-up state ("kendi_site_durumu").
struct TakipDurumu {
  KendiSiparisleri siparis;
  std::optional<KendiFiyatTakibi> takip;  // nothing before the first read
  QList<KendiFark> farklar;               // the rows that are maps, in order
};
TakipDurumu takipDurumuOku(const Json &durum);
// The state, nothing for none yet (null); any other answer that is no map
// is refused.
QCoro::Task<std::optional<TakipDurumu>> kendiSiteDurumu(QString kod);

// The changes a send carries for `satirlar`: {"islem", "ad", "fiyat"} each,
// in order.
Json degisiklikler(const QList<KendiFark> &satirlar);
// One change's result.
struct Gonderim {
  QString ad;
  QString not_;  // why it was not done
  bool tamam = false;
};
// The maps of a send's "sonuc" list.
QList<Gonderim> gonderimOku(const Json &sonuc);
// Sends `satirlar` to the shop ("dissite" "gonder"): each change's result.
// An answer that is no map is refused ("Sunucuya ulaşılamadı, tekrar
// deneyin."), one without its result list too ("Sitenizin cevabı
// okunamadı.").
QCoro::Task<QList<Gonderim>> kendiSiteGonder(QString kod, QList<KendiFark> satirlar);

// Taking the shop's prices into the products.
struct FiyatAlimi {
  QString degisen;                 // the prices taken, as received
  std::optional<QString> eklenen;  // the products added, nothing for none ("—" when no count)
};
FiyatAlimi fiyatAlimiOku(const Json &cevap);

// Whether the business said it has no site of its own ("kendi_site_sorusu");
// a failed read is no such answer.
QCoro::Task<bool> kendiSiteYokDedi(QString kod);
// Says so ("kendi_site_yok").
QCoro::Task<> kendiSiteYok(QString kod);
// Takes the prices of the site's products named `adlar` (every product
// without a list), adding the missing ones when `ekle`
// ("kendi_site_fiyat_al"); an answer that is no map is refused.
QCoro::Task<FiyatAlimi> kendiSiteFiyatAl(QString kod, std::optional<QStringList> adlar, bool ekle);

// --- The delivery platforms' prices

// The platforms' entries of the draft (its "platformlar" map).
struct PlatformSayfalari {
  bool yok = false;      // "Platformlarda değilim"
  QStringList sayfalar;  // the store page of each key asked for, in order
  // Every custom entry of the list, name and address ("" for what is no text).
  QList<std::pair<QString, QString>> diger;
  // The custom entries that carry a key ("k" not null), key and name: the
  // platforms a comparison price can be typed for.
  QList<std::pair<QString, QString>> anahtarliDiger;
};
PlatformSayfalari platformSayfalariOku(const Json &harita, const QStringList &anahtarlar);
// The map a save sends: each key's page as typed, then the custom entries
// whose name or address is not blank.
Json platformHaritasiYap(const QStringList &anahtarlar, const QStringList &sayfalar,
                         const QList<std::pair<QString, QString>> &diger);
// The platforms' map of a site record's draft, a map (empty for none).
Json platformHaritasi(const Json &siteKaydi);
// The platforms' map of a draft write's answer; nothing when the answer
// carries no draft.
std::optional<Json> yazilanPlatformHaritasi(const Json &cevap);
// The site record's products by group: the name and id of each whose id is a
// whole number.
QList<std::pair<QString, qint64>> siteUrunleri(const Json &siteKaydi);

// What a platform connection shows of its activity.
struct Etkinlik {
  QString durum;  // "kurulmadi", "bagli" ...
  std::optional<qint64> sonSiparis;
  std::optional<qint64> sonCekme;
  qint64 bekleyen = 0;  // status notices waiting to go to the platform
  bool iz = false;      // a last pull, a last order or a pull failure is there
};
Etkinlik etkinlikOku(const Json &baglanti);

// A platform's order connection (`baglantilar::oku`) as its card shows it.
struct PlatformBaglantisi {
  QString tur;    // "trendyol", "yemeksepeti" ...; "" when no text
  QString durum;  // "bagli", "bekliyor", "hatali", "kurulmadi", "cihazda" or another
  Etkinlik etkinlik;
  std::optional<QString> cekmeHatasi;  // the last pull's failure, nothing when null
  std::optional<QString> sonHata;      // nothing when null
  QStringList adimlar;                 // the setup steps, in order
};
PlatformBaglantisi platformBaglantisi(const Json &baglanti);
// The business's connections, the maps of the list in order; a failure
// reaches the caller.
QCoro::Task<QList<PlatformBaglantisi>> platformBaglantilari(QString kod);

// A price preview or its application ("platform_fiyatlari_uygula"): every
// element of its lists, an odd one reading as empty.
struct DegisenFiyat {
  QString ad;
  bool eskiYok = false;  // the product had no price
  std::optional<double> eski;
  std::optional<double> yeni;
};
struct YeniUrun {
  QString ad;
  QString kategori;
  std::optional<double> fiyat;
};
struct Onizleme {
  QList<DegisenFiyat> degisen;
  QList<YeniUrun> yeni;
  std::optional<QString> ayni;  // the count of unchanged products
};
Onizleme onizlemeOku(const Json &onizleme);

// The platforms' price state ("platform_fiyat_durumu").
struct FiyatGuncellemesi {
  std::optional<qint64> zaman;     // of the last read or try, ms
  std::optional<QString> hata;     // why the last try failed; nothing when null
  std::optional<QString> eslesen;  // the products matched, when a count
};
struct FiyatDurumu {
  bool trendyolBagli = false;
  std::optional<FiyatGuncellemesi> trendyol;  // Trendyol's last update, nothing when none is a map
  QStringList bagli;                          // the platforms whose "bagli" is true
  QMap<QString, QString> basvuru;             // a platform's application address, when not null
};
FiyatDurumu fiyatDurumuOku(const Json &durum);
// The state, nothing for an answer that is not a map.
QCoro::Task<std::optional<FiyatDurumu>> platformFiyatDurumu(QString kod);
// The menu pulled from Trendyol (the edge function "baglanti" with
// "trendyolmenu"): its "urunler" list as it came, to be passed back
// untouched. An answer without that list fails with its "hata" text, or
// "Trendyol menüsü alınamadı." when it has none.
QCoro::Task<Json> trendyolMenusu(QString kod);
// The pulled menu `urunler` applied with `indirim` percent off, the missing
// products added when `yeniEkle` ("platform_fiyatlari_uygula"); `dene` only
// previews. The answer as received.
QCoro::Task<Json> platformFiyatlariUygula(QString kod, Json urunler, int indirim, bool yeniEkle, bool dene);
// A product's comparison price on one platform; a null `tutar` deletes it
// ("urun_platform_fiyati").
QCoro::Task<> urunPlatformFiyati(QString kod, Json urun, QString platform, Json tutar);

// --- The marketplace ("toplu_durumum")

struct Toplu {
  bool toplu = false;              // listed on the marketplace
  double buAy = 0;                 // orders from it this month
  QString buAyMetni;               // that count as received
  std::optional<double> teslimKm;  // the radius, nothing when missing
};
Toplu topluOku(const Json &t);
// The state, nothing for an answer that is not a map.
QCoro::Task<std::optional<Toplu>> toplu(QString kod);
// Listed or not within `km`: the record with what the answer changed (its
// map's known keys), `once` as it was when the answer is no map.
QCoro::Task<Toplu> topluAyarla(QString kod, bool acik, double km, Toplu once);

// --- The order limits ("site_siparis_siniri")

struct Sinir {
  QString saatlik;                 // orders an hour, as received
  QString telefon;                 // orders an hour from one phone, as received
  std::optional<QString> sonSaat;  // orders in the last hour, as received
};
Sinir sinirOku(const Json &s);
// The limits, nothing for an answer that is not a map.
QCoro::Task<std::optional<Sinir>> sinir(QString kod);
// Saves both: the limits answered, nothing when the answer is no map.
QCoro::Task<std::optional<Sinir>> sinirKaydet(QString kod, qint64 saatlik, qint64 telefon);

}  // namespace site_arka
