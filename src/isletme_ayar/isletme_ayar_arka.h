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
#include <QList>
#include <QString>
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
// Saves the signed-in person's full name ("kurye_profil_kaydet"); the
// answer is the saved profile when it is one.
QCoro::Task<Json> kisiAdiKaydet(QString adSoyad);
// Saves one field of the business's profile ("firma_profili_kaydet"); the
// answer is the saved profile when it is one.
QCoro::Task<Json> firmaProfiliKaydet(QString kod, QString anahtar, QString deger);
// Uploads the document `ad` of the business ("isletme_belge_kaydet"); the
// answer is the business's profile when it is one.
QCoro::Task<Json> isletmeBelgesiKaydet(QString kod, QString ad, QString gorsel);
// The waiting phone number change of the account ("telefon_degisikligi_durumum"),
// and a new request of one ("telefon_degisikligi_iste"): the request's map,
// none when there is none.
QCoro::Task<std::optional<Json>> telefonDegisikligi();
QCoro::Task<std::optional<Json>> telefonDegisikligiIste(QString yeni, bool kayipCalinti, QString aciklama);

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
// Places an ad of the form's values `v` ("firma_reklam_ver") or stops one
// ("firma_reklam_durdur"); the answer is the ads box's record.
QCoro::Task<Json> reklamVer(QString kod, Json v);
QCoro::Task<Json> reklamDurdur(QString kod, Json id);

// The loyalty programme and the coupons as the box shows them
// ("sadakat_yonetimi"): the answer map with "ayar" and "kuponlar".
QCoro::Task<Json> sadakatYonetimi(QString kod);
// Deletes a coupon, or closes it once it has been used ("kupon_sil").
QCoro::Task<> kuponSil(QString kod, Json id);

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
