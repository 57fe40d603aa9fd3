// The records of the package listings that several screens read or write:
// the business's listings of the last days ("paket_ilanlarim"), the
// automatic-listing settings ("ilan_otomatik_ayarim"), the winner selection
// mode ("paket_ilani_secim_modu", "paket_ilani_secim_modu_yaz"), the listing
// conditions for businesses ("paket_ilani_kosullari") and the state of the
// payment on account ("firma_cari_durumu"). Answers come as received, and
// the listings also as typed records (`Ilan`, `ilanlarim`) for the listings
// page; the listing form reads its defaults, the package's fee
// ("ilan_ucreti_paket") and the first question's state as records and lists
// a package through `paketiIlanaCikar`; the listing settings card reads the
// selection, the conditions, the special package, the tariffs, the automatic
// listing and the payment on account as records. Failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace paket_ilanlari {

// The listings of `kod` (a list of listing maps, or null).
QCoro::Task<Json> oku(QString kod);

// A package of a listing: its bill number, address and delivery instant.
struct IlanPaketi {
  QString adisyonNo;
  QString adres;
  std::optional<qint64> teslim;
};

// A listing as the listings page shows it. A field missing or of the wrong
// type reads as empty (nothing).
struct Ilan {
  QString no;                    // "id" as text
  QString durum;                 // "acik", "suresiDoldu", "secildi", ...
  std::optional<QString> ucret;  // the fee as written, when there is one
  bool cari = false;             // paid on account ("odemeSekli" "cari" or "haftalik")
  std::optional<qint64> olusturma;
  // The chosen courier firm, when both its name and its code are there.
  std::optional<QString> araciAd;
  std::optional<QString> araciKod;
  QList<IlanPaketi> paketler;
  std::optional<QString> teslimAdres;  // when it is there
  int basvuruSayisi = 0;
  std::optional<QString> km;  // the distance as written, when it is there
};
Ilan ilan(const Json &kayit);

// The listings of `kod` as records, the maps of the answer in order. Throws
// std::runtime_error("Paket ilanları okunamadı.") for an answer that is
// neither a list nor null.
QCoro::Task<QList<Ilan>> ilanlarim(QString kod);

// The automatic-listing settings of `kod` (a map).
QCoro::Task<Json> otomatikAyar(QString kod);
// Those settings as the listing form's defaults: the near fee "ucretYakin"
// (as written, when there), the duration "sureDk" (a whole number, when
// one) and whether "odemeSekli" is "haftalik". Anything but a map has none.
struct FormVarsayilanlari {
  std::optional<QString> ucretYakin;
  std::optional<qint64> sureDk;
  bool haftalik = false;
};
FormVarsayilanlari formVarsayilanlari(const Json &ayar);
QCoro::Task<FormVarsayilanlari> formVarsayilanlariOku(QString kod);

// The fee the system works out for listing a package ("ilan_ucreti_paket"):
// the fee, its tax rate and the fee with tax as written, the distance when
// there, the vehicle kind of the tariff (empty when none) and whether the
// fee is the system's tariff ("sistem" true) rather than the settings'.
struct PaketUcreti {
  QString ucret, kdv, ucretKdvli;
  std::optional<QString> km;
  QString arac;
  bool sistem = false;
};
// Nothing for an answer that is no map or has no fee.
std::optional<PaketUcreti> paketUcreti(const Json &cevap);
QCoro::Task<std::optional<PaketUcreti>> paketUcretiOku(QString kod, QString havuzId);

// What the listing form sends: the package, the fee, the duration, whether
// goods are carried, the conditions accepted, the payment kind and the
// vehicle kind (empty: any).
struct IlanIstegi {
  QString havuzId;
  double ucret = 0;
  int sureDk = 0;
  bool esya = false;
  bool kosulOnay = false;
  QString odemeSekli;
  QString arac;
};
// "paketi_ilana_cikar", then, with a vehicle kind and a listing in the
// answer, "paket_ilani_ayrinti_yaz" for that listing.
QCoro::Task<> paketiIlanaCikar(QString kod, IlanIstegi istek);

// When a listing map ends ("son", epoch ms); nothing for anything else.
std::optional<qint64> ilanSonu(const Json &ilan);

// The card of the courier firm `araci` that won or applied to a listing of
// `kod` ("ilan_araci_karti" {"f", "k"}), as received.
QCoro::Task<Json> araciKarti(QString kod, QString araci);
// The tracking token of the pool package `havuzId` ("takip_baglantisi"), as
// text (a number as its digits).
QCoro::Task<QString> takipJetonu(QString kod, QString havuzId);

// The winner selection record of `kod`: `mod`, `sureDk`, `ilanVar`.
QCoro::Task<Json> secimModu(QString kod);
// Whether that record stores a mode ("mod" not null) and says the business
// has listings ("ilanVar" true); nothing for anything but a map.
struct SecimModuDurumu {
  bool modVar = false;
  bool ilanVar = false;
};
std::optional<SecimModuDurumu> secimModuDurumu(const Json &kayit);
QCoro::Task<std::optional<SecimModuDurumu>> secimModuDurumuOku(QString kod);
// Stores a winner selection mode; `sureDk` a whole number or null. Answers
// what the backend answers (a map merged over the record where it is one).
QCoro::Task<Json> secimModuYaz(QString kod, QString mod, Json sureDk);

// The listing conditions ({"firma": {baslik, maddeler, onay}, ...}).
QCoro::Task<Json> kosullar();

// The payment-on-account record of `kod` (`durum` "onayli" when approved).
QCoro::Task<Json> cariDurum(QString kod);
// Asks for payment on account ("firma_cari_iste"): weekly or monthly
// ("tur"), the cut-off and payment days, the company's title and tax number,
// the commitment given. Answers the record as the backend answers it.
struct CariIstegi {
  QString tur;
  int kesim = 0;
  int odeme = 0;
  QString unvan;
  QString vkn;
};
QCoro::Task<Json> cariIste(QString kod, CariIstegi istek);
// Ends payment on account ("firma_cari_kapat"); the record as answered.
QCoro::Task<Json> cariKapat(QString kod);

// The special package setting of `kod` ("paket_ilani_ozel_ayari": "acik",
// "carpan", "ucretOdeyen"), as received; and its two writes, each answering
// the record as it stands after ("paket_ilani_ozel_ayarla" {"acik"},
// "paket_ilani_odeyen_ayarla" {"odeyen"}).
QCoro::Task<Json> ozelAyar(QString kod);
QCoro::Task<Json> ozelAyarla(QString kod, bool acik);
QCoro::Task<Json> odeyenAyarla(QString kod, QString odeyen);

// The lowest listing fee ("paket_ilani_alt_ucret") and the system's courier
// tariff ("ilan_tarifesi"), as received.
QCoro::Task<Json> altUcret();
QCoro::Task<Json> tarife();

// What the automatic-listing form stores: the switch, the wait, the near
// fee, the duration, the payment kind, the conditions accepted, the own
// tariff (a number each, or null when not typed; the base distance 5 when
// not typed) with its busy hours ("HH:MM", none when not set), and the
// extra fee of each larger vehicle (a number or null).
struct OtomatikAyarYazimi {
  bool acik = false;
  int beklemeDk = 0;
  Json ucretYakin;
  int sureDk = 0;
  QString odemeSekli;
  bool kosulOnay = false;
  Json tabanKm, ekKm, ekUcret, yogunUcret;
  std::optional<QString> yogunBas, yogunBit;
  Json otomobil, kamyonet, kamyon;
};
// "ilan_otomatik_kaydet", then "ilan_arac_eki_kaydet".
QCoro::Task<> otomatikAyarKaydet(QString kod, OtomatikAyarYazimi ayar);
// Whether a payment-on-account record says approved.
bool cariOnayli(const Json &kayit);

// The listing settings card's records. Values said to be "as received" stay
// so for the card's own number rules; texts are empty when missing.
//
// The winner selection record: its mode (a text only) and waiting minutes
// (a whole number; 1 when none), with the record itself, over which a
// write's answer is merged.
struct SecimKaydi {
  QString mod;
  int sureDk = 1;
  Json kayit = Json::object();
};
// Anything but a map reads as the empty record.
SecimKaydi secimKaydi(const Json &kayit);
QCoro::Task<SecimKaydi> secimKaydiOku(QString kod);
// The answer of `secimModuYaz` merged over `eski` where it is a map.
SecimKaydi secimKaydiUstune(const SecimKaydi &eski, const Json &cevap);
// The businesses' listing conditions ("firma" of `kosullar`).
struct IlanKosullari {
  QString baslik;
  QStringList maddeler;         // each item as text
  std::optional<QString> onay;  // the approval sentence, when a text
};
std::optional<IlanKosullari> ilanKosullari(const Json &kosul);
// `kosullar` read so: none when "firma" is no map; failures reach the caller.
QCoro::Task<std::optional<IlanKosullari>> firmaKosullariOku();
// The special package setting.
struct OzelAyar {
  bool acik = false;
  Json carpan;          // the multiplier as received
  QString ucretOdeyen;  // "isletme" or "musteri": a text only
};
// None for anything but a map.
std::optional<OzelAyar> ozelAyarOf(const Json &kayit);
QCoro::Task<std::optional<OzelAyar>> ozelAyarOku(QString kod);
// The two writes, each with the setting as answered after it.
QCoro::Task<std::optional<OzelAyar>> ozelAyarYaz(QString kod, bool acik);
QCoro::Task<std::optional<OzelAyar>> odeyenYaz(QString kod, QString odeyen);
// The system's courier tariff: its values as received ("taban" the base fee).
struct Tarife {
  Json taban, tabanKm, ekKm, ekUcret, yogunUcret, kdv;
};
Tarife tarifeOf(const Json &tarife);
// `tarife` read so: none when the answer is no map or has no base fee.
QCoro::Task<std::optional<Tarife>> tarifeOku();
// The lowest near fee of `altUcret`, as received; none when the answer is no map.
QCoro::Task<std::optional<Json>> altUcretOku();
// The automatic-listing settings as the form fills its fields; the values
// as received, for the form's own field rules.
struct OtomatikAyar {
  bool acik = false;
  Json beklemeDk, ucretYakin, tabanKm, ekKm, ekUcret, yogunUcret;
  Json otomobil, kamyonet, kamyon;  // the extra fees of "aracEk"
  std::optional<qint64> sureDk;     // a whole number, when one
  bool haftalik = false;            // "odemeSekli" is "haftalik"
  QString yogunBas, yogunBit;       // texts only
  bool onayli = false;              // "onay" is there and not false
};
OtomatikAyar otomatikAyarOf(const Json &ayar);
// `otomatikAyar` read so: none when the answer is no map.
QCoro::Task<std::optional<OtomatikAyar>> otomatikAyarOku(QString kod);
// A payment-on-account record.
struct CariKaydi {
  bool kapali = false;  // payment on account is switched off
  QString durum;        // "onayli", "bekliyor", "reddedildi"; empty: none asked
  QString yazi, redNotu;
  bool turVar = false;  // an application holds its period and fields
  bool haftalik = false;
  std::optional<int> kesim, odeme;
  QString unvan, vkn;
  QString taahhut, kuryeMetni;  // the texts to accept ("metinler")
};
// None for anything but a map.
std::optional<CariKaydi> cariKaydiOf(const Json &kayit);
QCoro::Task<std::optional<CariKaydi>> cariKaydiOku(QString kod);
QCoro::Task<std::optional<CariKaydi>> cariIsteKaydi(QString kod, CariIstegi istek);
QCoro::Task<std::optional<CariKaydi>> cariKapatKaydi(QString kod);

}  // namespace paket_ilanlari
