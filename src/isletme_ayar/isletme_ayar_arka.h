// The business settings home: every box the settings page opens. This is the
// file of src/isletme_ayar that names the backend's procedures and wire
// fields of what the home holds: it calls them and turns the answers into
// typed records with the tolerant readers of platform/json; the boxes read
// those records and call these functions with plain values. Every call passes
// the backend's failure on unchanged; the boxes word it.
//
// The home's files:
//   isletme_ayar_arka    this file
//   isletme_ayar_isletme, isletme_ayar_isletme_ortak, isletme_bilgileri,
//   profil, telefon, belgeler, belge_gorsel, sifre_degistir
//                        the business's own boxes, the profile and its
//                        documents, the password change
//   bolum_ayarlari       the sections
//   isletme_ayar_para_*  money and loyalty: balance, campaigns, users,
//                        payment methods, referral, ads, loyalty
//   engelli_kuryeler, isletme_ayar_api, isletme_ayar_bildirimler,
//   isletme_ayar_merkez  blocked couriers, the interface keys, the staff
//                        notices, the headquarters switch
//   cihazlarim, cihaz_penceresi, sirket_cihazlari, guvenlik_cihazlari,
//   el_terminalleri, dijital_ekranlar
//                        own devices, company devices, security devices,
//                        hand terminals, digital screens
//   isletme_ayar_disk_arsivi, isletme_ayar_verilerimi_indir,
//   isletme_ayar_veriler*, isletme_ayar_veri_yeri, isletme_ayar_gecmis,
//   ice_aktarma*, dukkanlar
//                        the disk archive, the data download, the data
//                        location, the history records, the imports
//   isletme_ayar_rehber, isletme_ayar_sorun, isletme_ayar_hesap_sil
//                        the guide, problems, account deletion (their
//                        painted lists are the kit's `ortak/ogeler/tam_boy_liste.h`)
// What other areas share of the settings lives below the homes: the card kit
// in ortak/ogeler/ayar_ortak, and in ortak/ayar_parcalari the connections
// card with the e-document box, the payment-method kit, the area picker, the
// device boxes' small pieces and the machines' data-location note.
// Outside the home the settings page src/sayfalar/ayarlar.cpp and the
// headquarters, permissions and account pages open its boxes.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/json.h"

namespace isletme_ayar_arka {

// --- The profile section

// The picture `ad` of the person of phone `tel` ("kurye_gorseli"): its
// bytes, empty when there is none.
QCoro::Task<QByteArray> kisiGorseli(Json tel, QString ad);
// Stores the signed-in person's picture `ad`, base64 text `gorsel`
// ("kurye_gorsel_kaydet").
QCoro::Task<> kisiGorseliKaydet(QString ad, QString gorsel);
// What the profile section shows of the signed-in person's profile
// ("kurye_profilim"): the full name, the person's number, whether a photo is
// stored and the phone as it came (the photo's key).
struct KisiBilgisi {
  QString adSoyad;
  QString kisiNo;
  bool fotoVar = false;
  Json tel;
};
KisiBilgisi kisiBilgisi(const Json &profil);
// What it shows of the business's profile ("firma_profili"): the name as
// it came and trimmed (none when that is empty), number, tax number,
// address, IBAN and whether the business is an intermediary ("tur" "araci").
struct FirmaBilgisi {
  QString firmaAdi;
  std::optional<QString> baslik;
  QString firmaNo;
  QString vergiNo;
  QString adres;
  QString iban;
  bool araci = false;
};
FirmaBilgisi firmaBilgisi(const Json &profil);
// Saves the signed-in person's full name ("kurye_profil_kaydet"): the saved
// profile, or, when the answer is none, the profile `onceki` with the new
// name (the save went through).
QCoro::Task<Json> kisiAdiKaydet(QString adSoyad, Json onceki);
// Saves one field of the business's profile ("firma_profili_kaydet"): the
// saved profile, or `onceki` with the field set when the answer is none.
QCoro::Task<Json> firmaProfiliKaydet(QString kod, QString anahtar, QString deger, Json onceki);
// Uploads the document `ad` of the business ("isletme_belge_kaydet"); the
// answer is the business's profile when it is one.
QCoro::Task<Json> isletmeBelgesiKaydet(QString kod, QString ad, QString gorsel);
// The waiting phone number change of the account ("telefon_degisikligi_durumum"),
// and a new request of one ("telefon_degisikligi_iste"): the request's map,
// none when there is none.
QCoro::Task<std::optional<Json>> telefonDegisikligi();
QCoro::Task<std::optional<Json>> telefonDegisikligiIste(QString yeni, bool kayipCalinti, QString aciklama);

// --- The businesses of the account ("İşletmelerim")

// One business of the account as its row shows it: its code, name, kind's
// name, number, whether it works without couriers ("kurye" false; anything
// else is with) and whether it is the registered one ("ana").
struct IsletmeKaydi {
  QString kod;
  QString ad;
  QString profilAd;
  QString firmaNo;
  bool kuryesiz = false;
  bool ana = false;
};
// The maps of a list answer, in order; anything else (and no list) gives none.
QList<IsletmeKaydi> isletmeKayitlariOku(const Json &liste);
// The account's businesses ("isletme_profillerim").
QCoro::Task<QList<IsletmeKaydi>> isletmeKayitlari();
// A business kind that can be opened: its code ("profil") and name; the
// kind "diger" is left out.
struct IsTuru {
  QString profil;
  QString ad;
};
QCoro::Task<QList<IsTuru>> isTurleri();
// The business codes this device may show (the device rights' "profiller"),
// none when the rights name no list (every business is shown).
QCoro::Task<std::optional<QStringList>> cihazinIsletmeleri();
// Opens a business of the kind `profil`, named `ad` (an empty name as none),
// with couriers or not ("isletme_profili_ekle"), deletes the business `kod`
// ("isletme_profili_sil") or switches its couriers ("isletme_kurye_ayari"):
// each answered with the account's businesses afterwards, read again when
// the answer holds no list.
QCoro::Task<QList<IsletmeKaydi>> isletmeEkle(QString profil, QString ad, bool kurye);
QCoro::Task<QList<IsletmeKaydi>> isletmeSil(QString kod);
QCoro::Task<QList<IsletmeKaydi>> isletmeKuryesi(QString kod, bool kurye);
// Leaves the headquarters the business `kod` belongs to ("merkezden_ayril").
QCoro::Task<> merkezdenAyril(QString kod);
// The outside headquarters of a restricted business, when someone else's
// headquarters runs it: its name, whether the business is its franchise and
// how many sections it closed.
struct DisMerkez {
  QString ad;
  bool franchise = false;
  qint64 kapali = 0;
};
std::optional<DisMerkez> disMerkez(const Json &kisit);

// The monthly usage fee ("kullanim_bedelim"): this month's packages and fee,
// the tiers (name when a text, the highest count when a number other than 0,
// the fee), whether charging is on and the last charge (month and packages
// as texts, the amount). Amounts are none when they are no number.
struct KullanimKademesi {
  std::optional<QString> ad;
  std::optional<double> ust;
  std::optional<double> ucret;
};
struct SonTahsilat {
  QString ay;
  QString paket;
  std::optional<double> tutar;
};
struct KullanimBedeli {
  qint64 paket = 0;
  std::optional<double> bedel;
  QList<KullanimKademesi> kademeler;
  bool tahsilatAcik = false;
  std::optional<SonTahsilat> sonTahsilat;
};
QList<KullanimKademesi> kademelerOku(const Json &liste);
// The record of an answer; none when the answer is no map.
std::optional<KullanimBedeli> kullanimBedeliOku(const Json &cevap);
// The read; failures reach the caller.
QCoro::Task<std::optional<KullanimBedeli>> kullanimBedeli(QString kod);

// --- The responsible persons' accounts of a headquarters

// Opens the account of a responsible person of the business `kod` with an
// e-mail and a password, or, on the account `id`, changes its password
// ("sifre") or removes it ("sil"): through the sign-in function ("is"
// "sorumlu_hesabi") with the fresh access token. Fails with GirisHatasi
// unless the answer says "tamam". The password goes only into the call.
QCoro::Task<> sorumluHesabiAc(QString kod, QString ad, QString eposta, QString sifre);
QCoro::Task<> sorumluHesabiIsi(QString islem, qint64 id, QString sifre);

// --- Blocked and penalised couriers

// One courier the business blocked or penalised, as the card lists it: the
// entry's id as it came, whether it is a penalty ("tur" "ceza"), the
// courier's name (else the phone), the reason, and the start and end (epoch
// ms, none when they do not read).
struct KuryeEngeli {
  Json id;
  bool ceza = false;
  QString kim;
  QString sebep;
  std::optional<qint64> baslangic;
  std::optional<qint64> bitis;
};
// The courier entries of an answer of "firma_engelledikleri": the maps whose
// target is a courier (or names none); the businesses blocked are left out.
QList<KuryeEngeli> kuryeEngelleriOku(const Json &cevap);
QCoro::Task<QList<KuryeEngeli>> engellenenKuryeler(QString sahip);
// Lifts the block or penalty `id`.
QCoro::Task<> kuryeEngeliKaldir(QString sahip, Json id);

// --- The interface keys

// A key of the business's inbound package interface as the keys box lists
// it (veri/api_anahtarlari): its id, name, hint (the key's end), whether it
// is active, its creation and last use (epoch ms, none when unknown).
struct ApiAnahtari {
  Json id;
  QString ad;
  QString ipucu;
  bool aktif = false;
  std::optional<qint64> olusturma;
  std::optional<qint64> sonKullanim;
};
QCoro::Task<QList<ApiAnahtari>> apiAnahtarlari(QString kod);

// --- The headquarters switch

// The headquarters state of the account as the box "Merkez sistemi" reads
// it from the shared read of veri/merkez: whether the system is on and set
// up, whether this device runs it, its name and the account's role there
// (none when the state names no role as a text).
struct MerkezGecisi {
  bool acik = false;
  bool kurulu = false;
  bool buCihaz = false;
  QString ad;
  std::optional<QString> rol;
};
MerkezGecisi merkezGecisi(const Json &durum);

// --- Sections ("Bölümler")

// Switches a section on or off ("bolum_ayarla").
QCoro::Task<> bolumAyarla(QString kod, QString bolum, bool acik);
// Opens a sales channel: the stored channel choice with `kanal` on (and
// "urunler" with "site"), every other channel kept as it was; without a
// stored choice each channel as the sections report it.
QCoro::Task<> kanaliAc(QString kod, QString kanal);
// Whether the channel choice ("kanallarim") has the interface channel
// ("api") on; none when the answer is no map.
QCoro::Task<std::optional<bool>> apiKanaliAcik(QString kod);
// Switches the courier module ("isletme_kurye_ayarla").
QCoro::Task<> kuryeAyarla(QString kod, bool acik);

// --- Staff notices

// How the managers hear of late or absent staff, as the backend holds it:
// the choice's code ("saatte", "gunde", "kapali"), nothing as "saatte".
QCoro::Task<QString> devamBildirimiOku(QString kod);
// Stores a choice; the answer is the choice the backend holds afterwards.
QCoro::Task<QString> devamBildirimiAyarla(QString kod, QString secim);

// --- Money: referral, campaigns, balance, ads.

// The business's referral as the box "Referans no" shows it: the bonus share
// ("oran") in the text form the backend sent (a number as written), whether a
// number may still be entered, and the recorded referral when there is one
// (its firm's name, else its code, and its period).
struct Referans {
  QString ad;
  QString baslangic;
  QString bitis;
};
struct ReferansDurumu {
  QString oran;
  bool girilebilir = false;
  std::optional<Referans> referans;
};
// The record of an answer; none when the answer is no map.
std::optional<ReferansDurumu> referansDurumuOku(const Json &cevap);
// The business's referral ("referans_durumum_isletme").
QCoro::Task<std::optional<ReferansDurumu>> referansDurumu(QString kod);
// Records the referral number `numara` ("referans_kaydet"); the answer is
// the referral afterwards.
QCoro::Task<std::optional<ReferansDurumu>> referansKaydet(QString kod, QString numara);

// The campaign messages of the business ("kampanyalarim"): how many customers
// agreed to hear of campaigns, whether WhatsApp is connected, the balance,
// whether the points are on, the least reward and the campaigns sent. Counts
// keep the backend's text form ("0" when missing); amounts and times read
// leniently (0 when they do not read).
struct Kampanya {
  QString baslik;
  QString metin;
  qint64 zaman = 0;
  QString musteriSayisi;
  QString acilan;
  double odul = 0;
  double maliyet = 0;
  double iade = 0;
};
struct KampanyaDurumu {
  int onayli = 0;
  bool whatsapp = false;
  double bakiye = 0;
  bool puanAcik = false;
  double altOdul = 0;
  QList<Kampanya> kampanyalar;
};
// The record of an answer; none when the answer is no map.
std::optional<KampanyaDurumu> kampanyaDurumuOku(const Json &cevap);
QCoro::Task<std::optional<KampanyaDurumu>> kampanyalarim(QString kod);
// Sends a campaign to the customers who agreed to hear of campaigns, with
// `odul` lira per customer ("kampanya_gonder"); the answer is the campaigns
// afterwards.
QCoro::Task<std::optional<KampanyaDurumu>> kampanyaGonder(QString kod, QString baslik, QString metin,
                                                          double odul);
// The balance box's record ("bakiyem", and the answer of a reported
// transfer): the balance and what waits for approval (amounts read
// leniently, 0 when they do not read), whether card top-ups are open and in
// test mode, the transfer account (the IBAN none when empty), the paid
// services when the answer lists them, and the movements in their order.
struct BakiyeHizmeti {
  QString ad;
  QString kim;  // "bakiye", "kendi" or another payer's text
  QString nasil;
  bool acik = false;
};
struct BakiyeHareketi {
  qint64 zaman = 0;
  QString tur;
  QString aciklama;
  QString notu;
  QString durum;  // "bekliyor", "iptal", ...
  double tutar = 0;
};
struct BakiyeDurumu {
  double bakiye = 0;
  double bekleyen = 0;
  bool kartAcik = false;
  bool kartTest = false;
  std::optional<QString> havaleIban;
  QString havaleUnvan;
  std::optional<QList<BakiyeHizmeti>> hizmetler;
  QList<BakiyeHareketi> hareketler;
};
// The record of an answer; none when the answer is no map.
std::optional<BakiyeDurumu> bakiyeDurumuOku(const Json &cevap);
QCoro::Task<std::optional<BakiyeDurumu>> bakiyem(QString kod);
// Reports a bank transfer of `tutar` lira to the balance ("havale_bildir");
// the answer is the balance afterwards.
QCoro::Task<std::optional<BakiyeDurumu>> havaleBildir(QString kod, double tutar, QString aciklama);
// The card payment page of a balance top-up (the function "baglanti" with
// odeme=bakiye): the page's address, or the backend's refusal ("hata") as
// its text, empty when it gives none.
struct KartOdemesi {
  std::optional<QString> adres;
  QString hata;
};
KartOdemesi kartOdemesiOku(const Json &cevap);
QCoro::Task<KartOdemesi> kartOdemesi(QString kod, double tutar, QString donus);
// One of the business's ads as its row shows it: its id as it came, title,
// whether it is regional with its first target city (none when none), the
// approval's code and refusal note, whether it runs and why it closed, the
// budget, spent and remaining amounts as they came (for the money text), the
// views, people and complaints as texts ("0" when missing), the complaints
// and the discount as numbers (0 when they do not read), the discount's text
// and how many products it shows.
struct Reklam {
  Json id;
  QString baslik;
  bool bolgesel = false;
  std::optional<QString> il;
  QString onay;
  QString redNotu;
  bool aktif = false;
  QString kapanmaNedeni;
  Json butce, harcanan, kalan;
  QString izleme = QStringLiteral("0"), kisi = QStringLiteral("0"), sikayet = QStringLiteral("0");
  double sikayetSayisi = 0;
  QString indirim = QStringLiteral("0");
  double indirimOrani = 0;
  qint64 urunSayisi = 0;
};
Reklam reklamOku(const Json &kayit);
// The ads box's record ("firma_reklamlarim", and the answer of an ad placed
// or stopped): the balance and the least fee per view as they came, the
// business's city (none when empty), whether its tax plate is approved and
// its ads (the maps of the list). An answer that is no map reads as empty.
struct ReklamDurumu {
  Json bakiye;
  Json altUcret;
  std::optional<QString> il;
  bool dogrulanmis = false;
  QList<Reklam> reklamlar;
};
ReklamDurumu reklamDurumuOku(const Json &cevap);
QCoro::Task<ReklamDurumu> reklamlarim(QString kod);
// Places an ad of the form's values `v` ("firma_reklam_ver") or stops one
// ("firma_reklam_durdur"); the answer is the ads box's record.
QCoro::Task<ReklamDurumu> reklamVer(QString kod, Json v);
QCoro::Task<ReklamDurumu> reklamDurdur(QString kod, Json id);

// The product catalogue as the ad and loyalty forms offer it: each category
// (a map of the list) with its name and its products (the maps of its
// list): id (0 when it does not read), name and price (none unless a
// number). None when the catalogue cannot be read or is no list.
struct KatalogUrunu {
  qint64 id = 0;
  QString ad;
  std::optional<double> fiyat;
};
struct KatalogKategorisi {
  QString ad;
  QList<KatalogUrunu> urunler;
};
QList<KatalogKategorisi> katalogOku(const Json &katalog);
QCoro::Task<std::optional<QList<KatalogKategorisi>>> sessizKatalog(QString kod);

// A coupon of the loyalty box ("sadakat_yonetimi" › "kuponlar"): each figure
// as the table shows it and as its form edits it (a whole number without its
// point). Two reads of one coupon are equal when every text is.
struct Kupon {
  std::optional<qint64> id;
  QString kod, tur;
  QString deger;  // the form's text
  double degerSayi = 0;
  double altSinir = 0;
  QString altSinirMetni;                   // the form's text; empty without a limit
  QString toplamMetni, kisiMetni;          // the form's texts; empty without a limit
  QString toplamSiniri, kisiSiniri;        // the table's texts; empty without a limit
  std::optional<double> baslangic, bitis;  // ms since the epoch, when given as numbers
  QStringList kanallar;
  bool aktif = false;
  QString kullanim;  // "0" when none is given
  bool kullanildi = false;
  double indirim = 0;  // the discount given so far
  bool operator==(const Kupon &) const = default;
};
// The loyalty programme as the box shows it, with its defaults where the
// answer leaves a setting out, and the figures under it.
struct SadakatYonetimi {
  QList<Kupon> kuponlar;
  QString tur, hediyeTuru;
  std::optional<qint64> hediyeUrun;
  QString damga, hediyeTutar, puan;  // the fields' texts
  QString musteri, bekleyenHediye;
  double bekleyenPuan = 0;
};
// The text of a loosely typed figure as a form field shows it: whole
// numbers without a point, texts as they are, nothing for null.
QString sadakatMetni(const Json &deger);
Kupon kuponOku(const Json &kupon);
// The answer read; nothing for an answer that is no map.
std::optional<SadakatYonetimi> sadakatOku(const Json &cevap);
QCoro::Task<std::optional<SadakatYonetimi>> sadakatYonetimi(QString kod);
// The products a gift may be: the catalogue's active products with a whole
// id, in order; nothing when the catalogue cannot be read.
QCoro::Task<std::optional<QList<std::pair<QString, qint64>>>> sadakatUrunleri(QString kod);
// Saves the loyalty programme ("sadakat_ayari_kaydet"): its kind, the stamps
// a gift takes, the gift's kind, product (none for none) and amount, and the
// points' share.
struct SadakatAyari {
  QString tur;
  int damgaSayisi = 0;
  QString hediyeTuru;
  std::optional<qint64> hediyeUrun;
  double hediyeTutar = 0;
  double puanYuzde = 0;
};
QCoro::Task<> sadakatAyariKaydet(QString kod, SadakatAyari a);
// A coupon as its form saves it: limits of none are sent as null.
struct KuponYazimi {
  std::optional<qint64> id;
  QString kod, tur;
  double deger = 0, altSinir = 0;
  std::optional<QDateTime> baslangic, bitis;
  std::optional<qint64> toplamSinir, kisiSinir;
  QStringList kanallar;
  bool aktif = true;
};
// The arguments of "kupon_kaydet", in order.
Json kuponGovdesi(const QString &firma, const KuponYazimi &k);
QCoro::Task<> kuponKaydet(QString firma, KuponYazimi k);
// Deletes a coupon, or closes it once it has been used ("kupon_sil").
QCoro::Task<> kuponSil(QString kod, std::optional<qint64> id);

// --- Shared terminals: waiters' phones, order boards, warehouse terminals

// One terminal as its window lists it: its id as it came, its name, its kind
// ("garson" when the record names none), the key of its page and when it was
// last used (epoch ms; only a number counts).
struct ElTerminali {
  Json id;
  QString ad;
  QString tur;
  QString anahtar;
  std::optional<double> sonGorulme;
};
// The terminals of kind `tur` in an answer of the terminal procedures, in
// order (items that are no map are left out; nothing is no terminal); none
// when the answer is no list.
std::optional<QList<ElTerminali>> elTerminalleriOku(const Json &cevap, const QString &tur);
// The terminal's page: the web address, "/", the kind, "/" and the key.
QString elTerminaliAdresi(const QString &tur, const ElTerminali &t);
// The terminals of kind `tur` ("el_terminallerim"); after adding one named
// `ad` (the kind's own add procedure) or taking off the terminal `id`
// ("el_terminali_sil"), the terminals afterwards. None when the answer is no
// list (after an addition, nothing too).
QCoro::Task<std::optional<QList<ElTerminali>>> elTerminalleri(QString kod, QString tur);
QCoro::Task<std::optional<QList<ElTerminali>>> elTerminaliEkle(QString kod, QString tur, QString ad);
QCoro::Task<std::optional<QList<ElTerminali>>> elTerminaliSil(QString kod, QString tur, Json id);

// --- Digital screens

// A slide of a broadcast as the layout editor changes it: a price list
// ("fiyat"), a picture ("gorsel") or a text ("yazi"). It keeps the slide as
// read, so that what the editor does not know goes back with the save as it
// came; each change writes only its own field.
class EkranSlaydi {
 public:
  explicit EkranSlaydi(Json ham = Json::object()) : ham_(std::move(ham)) {}
  // A new slide of each kind: a price list without categories, an empty
  // text, a stored picture.
  static EkranSlaydi fiyatListesi();
  static EkranSlaydi yaziSlaydi();
  static EkranSlaydi gorselSlaydi(const QString &yol);
  QString tur() const;
  QString baslik() const;
  void baslikYaz(const QString &m);
  QString metin() const;
  void metinYaz(const QString &m);
  QString alt() const;
  void altYaz(const QString &m);
  QStringList kategoriler() const;
  void kategorilerYaz(const QStringList &l);
  // The columns of a price list; none (0 writes none) for as many as fit.
  std::optional<qint64> sutun() const;
  void sutunYaz(int n);
  bool gorselli() const;
  void gorselliYaz(bool b);
  // The text colour; none when the slide has none.
  std::optional<QString> renk() const;
  void renkYaz(const QString &r);
  // A picture's place in the product pictures and the address it is read from.
  QString yol() const;
  QString gorselAdresi() const;
  const Json &ham() const { return ham_; }

 private:
  Json ham_;
};

// A broadcast of the list: its own (`benim`) or shared by another branch
// (`kaynak`); the slides that are maps, and how many the list holds.
struct EkranYayini {
  Json kimlik;      // the id as read, sent back as it came
  QString idMetni;  // the id's text
  std::optional<qint64> id;
  QString ad, kaynak;
  QString sureMetni, yonMetni;  // as read, for the list
  std::optional<qint64> sure;
  bool dikey = false;
  bool benim = false;
  QStringList paylasim;
  QList<EkranSlaydi> slaytlar;
  int slaytSayisi = 0;
};
// A screen: its key (the address), its last opening, its broadcast.
struct DijitalEkran {
  Json kimlik;
  QString idMetni;
  bool kaldirilabilir = false;  // a numbered screen
  QString ad, anahtar;
  std::optional<double> sonGorulme;  // ms since the epoch
  std::optional<qint64> yayinId;
};
struct EkranDurumu {
  QList<DijitalEkran> ekranlar;
  QList<EkranYayini> yayinlar;
  QString firmaNo;
};
// The state an answer gives; nothing for an answer that is no map.
std::optional<EkranDurumu> ekranDurumuOku(const Json &cevap);

// The business's screens and broadcasts ("ekranlarim"); and each change,
// answered with them afterwards: a new screen named `ad` showing the
// broadcast `ilk` ("ekran_ekle"), a broadcast deleted ("ekran_yayini_sil"),
// a screen's broadcast chosen, none for none ("ekran_yayini_sec"), a
// broadcast saved under `id`, none for a new one ("ekran_yayini_kaydet").
// The answers as received (ekranDurumuOku reads them).
QCoro::Task<Json> ekranlarim(QString kod);
QCoro::Task<Json> ekranEkle(QString kod, QString ad, std::optional<EkranYayini> ilk);
QCoro::Task<Json> ekranYayiniSil(QString kod, EkranYayini yayin);
QCoro::Task<Json> ekranYayiniSec(QString kod, DijitalEkran ekran, std::optional<qint64> yayin);
struct EkranYayiniYazimi {
  QString ad;
  QList<EkranSlaydi> slaytlar;
  qint64 sure = 10;
  QString yon;
  QStringList paylasim;
};
QCoro::Task<Json> ekranYayiniKaydet(QString kod, std::optional<qint64> id, EkranYayiniYazimi y);
// Takes a screen off (a terminal of kind screen).
QCoro::Task<Json> ekranKaldir(QString kod, DijitalEkran ekran);
// Stores a slide's JPEG picture at `yol` of the product pictures.
QCoro::Task<> ekranGorseliYukle(QString yol, QByteArray jpeg);
// The names of the catalogue's categories, for the price-list slides;
// nothing when the catalogue cannot be read.
QCoro::Task<std::optional<QStringList>> ekranKategorileri(QString kod);

// --- The account's devices

// A screen kind a device may take, as its pill shows it: its code, name
// (none when the answer names none), sign, and how many devices hold it of
// how many may, each in the text form the backend sent.
struct EkranSecenegi {
  QString kod;
  std::optional<QString> ad;
  QString simge;
  QString dolu;
  QString sinir;
};
// The maps of an options answer, in order; anything else gives none.
QList<EkranSecenegi> ekranSecenekleriOku(const Json &cevap);
// The screen kinds offered to the device `cihaz` ("cihaz_ekran_secenekleri").
QCoro::Task<QList<EkranSecenegi>> ekranSecenekleri(QString cihaz);

// --- Company devices

// A company device as its box lists it: its id as it came, name, kind,
// whether it is on and takes an anonymous sign-in, the device bound to it
// (none while none is), the staff member signed in on it and since when, when
// it was last seen, and its pairing code (empty when none) with the code's
// end. Times are epoch ms; only a number counts.
struct SirketCihazi {
  Json id;
  QString ad;
  QString tur;
  bool aktif = false;
  bool anonim = false;
  std::optional<QString> cihazAdi;
  std::optional<QString> sonKullanici;
  std::optional<double> oturumZamani;
  std::optional<double> sonGorulme;
  QString kod;
  std::optional<double> kodBitis;
};
SirketCihazi sirketCihaziOku(const Json &kayit);
// The devices of an answer of the company device procedures; nothing is no
// device; none when the answer is no list or an item of it no map.
std::optional<QList<SirketCihazi>> sirketCihazlariOku(const Json &cevap);
// "sirket_cihazlarim"; and each change, answered with the devices
// afterwards: a new device ("sirket_cihazi_ekle"), its name, whether it is
// on, whether it takes an anonymous sign-in ("sirket_cihazi_ayarla"), a new
// pairing code ("sirket_cihazi_kod"), taking it off ("el_terminali_sil").
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihazlari(QString kod);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziEkle(QString kod, QString ad, QString tur,
                                                                 bool anonim);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAdi(QString kod, Json id, QString ad);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAcik(QString kod, Json id, bool aktif);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAnonim(QString kod, Json id, bool anonim);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziKodu(QString kod, Json id);
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziSil(QString kod, Json id);

// --- Data, problems, the account

// The monthly server price of one synchronised record ("esleme_bedeli"):
// a positive number, given as a number or a text; none for anything else.
QCoro::Task<std::optional<double>> eslemeBedeli();
// The time (epoch ms) of the signed-in account's pending deletion request
// ("hesap_silme_talebim"); none when there is none.
QCoro::Task<std::optional<qint64>> hesapSilmeTalebi();
// Files the account's deletion request with its reason, an empty reason as
// none ("hesabimi_sil").
QCoro::Task<> hesabimiSil(QString neden);
// The newest version's name of the program package `paket`
// ("uygulama_surumu"); none when the answer names none.
QCoro::Task<std::optional<QString>> uygulamaSurumu(QString paket);
// A problem report of the business `kod` from the person of `eposta`
// ("sorun_bildir").
QCoro::Task<> sorunBildir(QString kod, QString aciklama, QString eposta);

// What the history records box shows of the data layer's reads: the
// vehicles (id, plate) and machines (name, id) of veri/araclar, whose ids may
// come as digits, and of the import advice report whether the shop
// information is missing and how many days of data there are.
struct GecmisAraci {
  qint64 id = 0;
  QString plaka;
};
struct GecmisMakinesi {
  QString ad;
  qint64 id = 0;
};
struct TavsiyeOzeti {
  bool dukkanEksik = false;
  qint64 gunVeri = 0;
};
QList<GecmisAraci> gecmisAraclari(const Json &liste);
QList<GecmisMakinesi> gecmisMakineleri(const Json &liste);
TavsiyeOzeti tavsiyeOzeti(const Json &rapor);

// Sends one history record of a file through the data layer: a machine's
// repair (amount, note, service and downtime minutes, each only when given)
// or a vehicle's expense (amount, km, litres and note, an empty one as none)
// of the vehicle or machine `hedef` on the day `tarih`.
struct GecmisKaydi {
  qint64 hedef = 0;
  QString tur, tarih, tutar, a5, a6, a7;
};
QCoro::Task<> gecmisKaydiGonder(QString kod, bool makine, GecmisKaydi k);

// One page of a section of the data download ("firma_disa_aktar", the
// business's or its customers' data): the page's rows (the answer's objects,
// moved out of it, not copied) and the key of the next page, none after the
// last. An answer that is no map throws.
struct DisaAktarmaSayfasi {
  Json satirlar = Json::array();
  std::optional<QString> sonraki;
};
QCoro::Task<DisaAktarmaSayfasi> disaAktarmaSayfasi(QString kod, QString bolum, bool musteri,
                                                   std::optional<QString> sonra);
// Records that the business downloaded its data ("firma_disa_aktarma_kaydi").
QCoro::Task<> disaAktarmaKaydi(QString kod, bool musteri);

// --- Security sensors

// A sensor as its card shows it: its id as it came (and as a whole number
// when it is one), name, kind (none when the record names none), place,
// camera view address, whether it is on, its secret address (none unless it
// is a text that is not empty), its last event (epoch ms; only a number
// counts) with that event's state (none when the record names none).
struct GuvenlikCihazi {
  Json id;
  std::optional<qint64> no;
  QString ad;
  std::optional<QString> tur;
  QString konum;
  QString kameraAdresi;
  bool aktif = false;
  std::optional<QString> adres;
  std::optional<double> sonOlay;
  std::optional<QString> sonDurum;
};
// A recent event: its time (epoch ms, 0 when it is no number), whether it
// was an alarm, its title, its text (none when missing), how many times it
// came (only a number other than 0 counts) and who saw it (none when none).
struct GuvenlikOlayi {
  double zaman = 0;
  bool alarm = false;
  QString baslik;
  std::optional<QString> metin;
  std::optional<QString> tekrar;
  std::optional<QString> onaylayan;
};
// A kind's code and name, in the backend's order.
struct GuvenlikTuru {
  QString kod;
  QString ad;
};
struct GuvenlikDurumu {
  QList<GuvenlikTuru> turler;
  QList<GuvenlikCihazi> cihazlar;
  QList<GuvenlikOlayi> olaylar;
  // The name of the kind `kod`, the code itself when the kinds name none.
  QString turAdi(const QString &kod) const;
};
// The record of an answer of the sensor procedures; items that are no map
// are left out. None when the answer is no map.
std::optional<GuvenlikDurumu> guvenlikDurumuOku(const Json &cevap);
// The sensors ("guvenlik_durumu"); and each change, answered with the
// sensors afterwards (none when the answer is no map): a sensor saved
// ("guvenlik_cihazi_kaydet": `no` none for a new one, the camera address
// none when empty), deleted ("guvenlik_cihazi_sil") or given a new address
// ("guvenlik_jetonu_yenile").
struct GuvenlikFormu {
  std::optional<qint64> no;
  QString ad;
  QString tur;
  QString konum;
  QString kameraAdresi;
  bool aktif = true;
};
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikDurumu(QString kod);
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikCihaziKaydet(QString kod, GuvenlikFormu f);
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikCihaziSil(QString kod, Json id);
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikAdresiYenile(QString kod, Json id);

// --- The shops import of a courier firm ("Dükkân (işyeri) listesi")

// One shop the firm brought over: its name, address and phone as texts, the
// platform number of the business it is on the platform as (none while it
// is not) and the link's state ("bagli", "istek" or empty).
struct AktarilanDukkan {
  QString ad;
  QString adres;
  QString telefon;
  std::optional<QString> firma;
  QString baglanti;
};
// One earlier import: its id as it came, its kind ("dukkanlar", "kuryeler",
// "paketler" or another), its file's name, its count of records as a text,
// its time (epoch ms; none when it does not read), whether it was undone and
// whether it brought the customers' data ("musteri" true).
struct OncekiAktarim {
  Json id;
  QString tur;
  QString dosya;
  QString satir;
  std::optional<qint64> zaman;
  bool geriAlindi = false;
  bool musteri = false;
  bool operator==(const OncekiAktarim &) const = default;
};
// The firm's own number and both lists ("firma_aktarim_durumu"); items that
// are no map are left out, a list that is no list is empty.
struct AktarimDurumu {
  QString firmaNo;
  QList<AktarilanDukkan> dukkanlar;
  QList<OncekiAktarim> aktarimlar;
};
// The record of an answer; none when the answer is no map.
std::optional<AktarimDurumu> aktarimDurumuOku(const Json &cevap);
// The quiet read: none when the call fails or its answer is no map.
QCoro::Task<std::optional<AktarimDurumu>> aktarimDurumu(QString kod);
// One chunk of shops, each a map of the chosen fields, under the import
// `aktarim` (none for the first chunk) of the file `dosya`
// ("firma_ice_aktar", kind "dukkanlar"): the import's id for the next chunk
// (none when the answer names none) and how many records were added and
// skipped. An answer that is no map throws ("Aktarılamadı.").
struct AktarimParcasi {
  std::optional<qint64> aktarim;
  qint64 eklenen = 0;
  qint64 atlanan = 0;
};
QCoro::Task<AktarimParcasi> dukkanParcasiAktar(QString kod, Json satirlar, std::optional<qint64> aktarim,
                                               QString dosya);
// Deletes every record of the import `id` ("firma_aktarimi_geri_al").
QCoro::Task<> aktarimiGeriAl(QString kod, Json id);

// --- The import box ("Başka sistemden aktar")

// The business's earlier imports ("ice_aktarimlarim"), the maps of the list
// in order (a null answer is none). The quiet read: none when the call fails;
// an answer that is neither a list nor null throws "Önceki aktarımlar
// okunamadı.".
QCoro::Task<std::optional<QList<OncekiAktarim>>> iceAktarimlari(QString kod);
// Undoes the import `a` with every record it brought ("ice_aktarimi_geri_al").
QCoro::Task<> iceAktarimiGeriAl(QString kod, OncekiAktarim a);
// A courier invited by an import: name, phone and state ("hesapsiz",
// "davet", "istek", "katildi"), each a text or number as text.
struct KuryeDaveti {
  QString ad;
  QString tel;
  QString durum;
  bool operator==(const KuryeDaveti &) const = default;
};
// The invitations ("kurye_davetlerim"): the maps of its "liste" and the
// business's name and number for the message.
struct KuryeDavetleri {
  QList<KuryeDaveti> liste;
  QString firmaAdi;
  QString firmaNo;
  bool operator==(const KuryeDavetleri &) const = default;
};
// The quiet read: none when the call fails; an answer that is no map throws
// "Kurye davetleri okunamadı.".
QCoro::Task<std::optional<KuryeDavetleri>> kuryeDavetleri(QString kod);
// The assistant's column matching of an answer ("eslestirme": column number
// to field), the keys that are no number left out, in the answer's order.
QList<QPair<int, QString>> sutunEslestirmesiOku(const Json &cevap);
// Its value matching ("degerler": field to a map of a file's value to the
// platform's), the fields whose table is no map left out; each value as one
// cell of a file (ice_aktarma::hucreMetni).
QList<QPair<QString, QList<QPair<QString, QString>>>> degerEslestirmesiOku(const Json &cevap);

// --- Feature suggestions of the guide

// A suggestion of the business: its id as it came, the topic it votes for
// (empty for a free one), its text, state ("yeni", ...), our answer and when
// it was made (epoch ms; none when it does not read).
struct OzellikOnerisi {
  Json id;
  QString konu;
  QString metin;
  QString durum;
  QString yanit;
  std::optional<qint64> zaman;
};
// The maps of a list answer, in order ("ozellik_onerilerim").
QList<OzellikOnerisi> ozellikOnerileriOku(const Json &liste);
// The quiet read: none when it fails.
QCoro::Task<std::optional<QList<OzellikOnerisi>>> ozellikOnerileri(QString kod);
// Sends a suggestion `metin`, a vote for the topic `konu` when given, with
// the search typed (an empty one as none) ("ozellik_oner"); takes one back
// ("ozellik_onerisini_geri_al").
QCoro::Task<> ozellikOner(QString kod, QString metin, std::optional<QString> konu, QString arama);
QCoro::Task<> ozellikOnerisiniGeriAl(QString kod, Json id);

// --- Outside addresses

// The in-app guide's text file of the web site, never from a cache: its
// text, or none when the site answers other than 200. No answer within
// `sureMs` and a text that is no UTF-8 throw.
QCoro::Task<std::optional<QString>> rehberMetni(int sureMs);
// A test signal to a security sensor's address: `adres` is the sensor's
// address with "&durum=test". True when it was sent and taken (an answer
// below 400); an address that is no http(s) address is not called, and a
// refusal or no answer within `sureMs` is false.
QCoro::Task<bool> guvenlikDenemesi(QUrl adres, int sureMs);

}  // namespace isletme_ayar_arka
