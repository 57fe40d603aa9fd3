// The assistant's home: the business's AI assistant, its chat, controls and
// suggestions. This is the one file of src/asistan that names the backend's
// procedures, functions, tree paths, argument keys and wire fields of the
// assistant. It turns the answers into typed records (Istek, GonderimKaydi,
// OtomatikDurum, KendiSite, FirmaKurali, WaMesaji, the suggestions' Oneri
// with one record per kind, SaglayiciKaydi, ...) read once with the
// tolerant readers of platform/json; its widgets read those records and call
// these functions with plain values. Every call passes the backend's failure
// on unchanged; the screens word it.
//
// The home's files:
//   asistan_arka        this file: every call of the home
//   asistan_sayfasi     the panel's "Asistan" page: the business chosen and
//                       its chat
//   yz_asistan          the chat: conversation, questions with files and
//                       voice, the card area and the reply panels
//   yz_kontrol, yz_kilit
//                       the automation level, the approval overlay over every
//                       page, the lock of the computer in full control
//   yz_oneriler         the pending suggestions and their decisions
//   yz_otomatik, yz_gunluk, yz_istekler, yz_paneller, yz_gonderilen,
//   yz_saglayici, isletme_yz_site, yz_whatsapp
//                       the cards of the chat: automatic mode, the log and
//                       the business's rules, requests to the team, the reply
//                       panels, what left for the AI, the provider, the
//                       AI-built site and the AI's WhatsApp conversations
//   yz_parcalar         the cards' shared pieces
//   isletme_yz_ortak    what the screens that hand the assistant work share
//                       with it
// Outside the home the shell opens its page and the approval overlay
// (src/sayfalar/sayfa_govdesi.cpp, src/ekranlar/ana_panel.cpp) and the
// WhatsApp page embeds its conversations card. Another home reaches it only
// through this file: the question handed to the assistant page
// (`isletme_yz_ortak::asistanSorusu`, kept in src/veri/asistan_sorusu.h so
// that the settings' import history below the homes sets it too) and the
// channels' read and the own web site's calls, which the settings and the
// web shop share through src/veri/yz_islem.h.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "platform/json.h"
#include "veri/asistan_sorusu.h"
#include "veri/yz_islem.h"
#include "zemvar/mesai.h"

namespace asistan_arka {

// Shared with the settings and the web shop (src/veri/yz_islem.h); the
// channel choice an approved suggestion saves, too.
using yz_islem::kanallarim;
using yz_islem::kanalSecimiKaydet;
using yz_islem::kendiSiteAnahtarlari;
using yz_islem::kendiSiteKaldir;
using yz_islem::kendiSitem;

// One data read the AI made for an answer: its line (its name, then the
// compact JSON of a non-empty input map) and its result as plain text.
struct AracOkumasi {
  QString satir, sonuc;
};
// What went to the AI for one answer: the question as it went out, how many
// personal details were hidden from it, the data reads, oldest first.
struct Gonderilen {
  QString soru;
  int gizlenen = 0;
  QList<AracOkumasi> araclar;
};

// A business the assistant may work for: its name and code.
struct Profil {
  QString ad, kod;
};
// The business profiles of the account (src/veri/isletme_sayisi.h).
QCoro::Task<QList<Profil>> profiller();
// The codes of the businesses the device's grant `yetki` allows; none when
// it names no list (every business).
std::optional<QStringList> izinliProfiller(const Json &yetki);

// What the own web site's panel reads of the site's record (the rest of it
// the web shop's shared pieces read): the site's address, the contact texts,
// whether the phone is hidden and when it was published ("" when it was not).
struct SiteBilgisi {
  QString adres, telefon, whatsapp, yayinZamani;
  bool telefonGizli = false;
};
SiteBilgisi siteBilgisi(const Json &kayit);
// The line of work of the business `kod`'s profile; none without one.
QCoro::Task<std::optional<QString>> isProfili(QString kod);

// A stored message of the chat: "kullanici" or "asistan", and its text.
struct SohbetMesaji {
  QString rol, metin;
};
// "yz_sohbetim" {"f"}: the stored messages (their maps only) and
// "yz_sohbet_yaz" {"f", "mesajlar"}.
QCoro::Task<QList<SohbetMesaji>> sohbetim(QString kod);
QCoro::Task<> sohbetYaz(QString kod, Json mesajlar);

// The assistant function "yz-asistan": a question {"firma", "mesajlar",
// "ekler"} (the messages and the attachments as the chat holds them; the
// body of a question whose attachments are large is built and written on a
// worker) and the status {"firma"}.
QCoro::Task<Json> soru(QString kod, Json mesajlar, QList<Json> ekler);
QCoro::Task<Json> durum(QString kod);
// What the chat takes of an answer of a question.
struct SoruYaniti {
  std::optional<Gonderilen> gonderilen;  // when the answer says what went out
  QString metin;                         // its text, its failure's, or "Cevap gelmedi."
  bool oneriVar = false;                 // it brought suggestions
  QStringList paneller;                  // the panels it opens, in its order
};
SoruYaniti soruYaniti(const Json &yanit);
// The assistant's status after the answer `yanit`: `eski` with the answer's
// month, cost, limit and readiness; none when the answer names no limit
// (the status stays as it is).
std::optional<Json> yanittakiDurum(const std::optional<Json> &eski, const Json &yanit);
// Of a status: whether a provider is ready, its sharing choices (null when
// it has none), its limit and cost (`var` when it names a limit).
bool hazirMi(const Json &durum);
Json paylasimi(const Json &durum);
bool paylasimVar(const Json &durum);
struct Bakiye {
  bool var = false;
  double sinir = 0, maliyet = 0;
};
Bakiye bakiye(const Json &durum);
// The business's channels the chat cares for: the AI-built site and
// WhatsApp; none when the answer is no map.
struct Kanallar {
  bool site = false, whatsapp = false;
};
std::optional<Kanallar> kanalDurumu(const Json &cevap);
// A chosen attachment's kind ("resim", "pdf", "metin") and name.
struct EkOzeti {
  QString tur, ad;
};
EkOzeti ekOzeti(const Json &ek);
// An attachment as it goes out: its "tur", "ad", "medya" and "veri" (null
// where missing), nothing else.
Json gidenEk(const Json &ek);
// The body `soru` sends, as text (tests compare it with what arrived).
QByteArray soruGovdesi(const QString &kod, const Json &mesajlar, const QList<Json> &ekler);
// From this many bytes of attachment data on, the body is built on a worker.
inline constexpr qsizetype kArkadaGovdeBoyu = 32 * 1024;
// How many question bodies were built on a worker so far (tests).
int _arkadaYazilan();

// A data read's line; a result as plain text: texts bare, maps
// "{k: v, ...}", lists "[a, b]".
QString aracSatiri(const Json &okuma);
QString duzMetin(const Json &deger);
// The data reads of a list, its maps only.
QList<AracOkumasi> aracOkumalari(const Json &liste);
// A sending record: its heading (time, the question's start, the reads, the
// hidden details) and what it sent.
struct GonderimKaydi {
  QString baslik;
  Gonderilen veri;
};
GonderimKaydi gonderimKaydi(const Json &kayit);
// The sending records of the business (table "yz_kayitlari"), the newest 50
// first, with what the record view shows.
QCoro::Task<QList<GonderimKaydi>> gonderimKayitlari(QString kod);
// The ids of the business's pending suggestions (table "yz_oneriler")
// created at `sinir` (an ISO time) or later (an id that is no integer is
// left out).
QCoro::Task<QList<qint64>> bekleyenOneriler(QString kod, QString sinir);

// The business's own web site as its card shows it: the platform it runs on,
// its address, whether it is linked, whether a key is stored, whether the
// shop's name is known, the last failed attempt.
struct KendiSite {
  QString tur, adres;
  bool bagli = false, anahtarVar = false, magazaVar = false;
  std::optional<QString> sonHata;
};
// The site of an answer of `kendiSitem`; none when it is no map (no site).
std::optional<KendiSite> kendiSite(const Json &cevap);
// Looks for the site at `adres` (the edge function "sitebul"): whether it is
// a site of its own (none of the known shops) and whether that one is made
// with WordPress. A failure the function answers is thrown as its text.
struct SiteBulma {
  bool kendiSite = false, wordpress = false;
};
QCoro::Task<SiteBulma> siteBul(QString kod, QString adres);
// Tries the stored keys of the site kind `tur` ("dene"): none when the site
// linked, else the text of the refusal.
QCoro::Task<std::optional<QString>> siteDene(QString kod, QString tur);
// The text of a refused link: the answer's failure ("Site reddetti:" worded
// for the owner), else "Bağlanamadı.".
QString reddetmeMetni(const Json &cevap);

// ------------------------------------------------ the pending suggestions
// A suggestion of the table "yz_oneriler" is an envelope (its id, kind,
// reason and time) and the data of its kind, read once into the kind's
// record below; the card and its approval read only these.

// "mesai_programi": one day of a courier's weekly program (the courier's
// key, the day, the courier's number, a day off or its new hours), of a
// linked agency's courier when `araci`.
struct ProgramOnerisi {
  QString tel, gun, kuryeNo, baslangic, bitis;
  bool izin = false, araci = false;
};
// "kuryeye_mesaj": a message to a courier: a linked agency's (`araci`), a
// side courier's (`yan`) or an own one.
struct MesajOnerisi {
  QString tel, kuryeNo, metin;
  bool araci = false, yan = false;
};
// "ilan" and any kind not named here: a job ad's days, hours and head count
// (as written, and as a number when it is one).
struct IlanOnerisi {
  QStringList gunler;
  QString baslangic, bitis, adet;
  std::optional<int> kisi;
};
// "kanal_secimi": the level of the sales channels, the notes, the channels
// it opens ("site", "urunler", "whatsapp", "api", "webhook" of them, in this
// order), the names of the platforms and whether it names any platform at
// all; the raw values go back as they came when it is saved.
struct KanalOnerisi {
  QString seviye, notlar;
  QStringList acikKanallar, platformlar;
  bool platformVar = false;
  Json seviyeHam, kanallarHam, platformlarHam, notlarHam;
};
// "atama_kurali": the most packages a courier gets, as written and as a number.
struct AtamaOnerisi {
  QString sayiMetni;
  qint64 sayi = 0;
};
// "otomatik_ac": how often the automatic rule agreed with the owner (a percentage as written).
struct OtomatikAcmaOnerisi {
  QString uyum;
};
// One change of a web-shop change list: the product, the operation
// ("fiyat", "indirim", "indirim_kaldir", "ekle", anything else hides it), the
// prices (when numbers), whether an old price was named at all, and the
// campaign's span (each when named).
struct SiteDegisikligi {
  QString ad, islem;
  std::optional<double> fiyat, eskiFiyat, indirimliFiyat;
  bool eskiFiyatVar = false;
  std::optional<QString> baslangic, bitis;
};
SiteDegisikligi siteDegisikligi(const Json &degisiklik);
// "dis_site": changes to the own web shop, its maps only.
struct SiteOnerisi {
  QList<SiteDegisikligi> degisiklikler;
};
// "sikayet": a customer's complaint: the words, the channel, and what is
// known of the customer, the phone, the order and its products; the
// complaint's id goes back as it came.
struct SikayetOnerisi {
  QString metin, kanal;
  std::optional<QString> musteri, telefon, siparis, urunler;
  Json sikayetHam;
};
// "ice_aktarim": an import: its target ("urunler", "paketler", ...), the
// file, how many rows and, of the first twenty, the first six fields (name,
// value as written); the target and rows go back as they came.
struct IceAktarimOnerisi {
  QString hedef, dosya;
  int satirSayisi = 0;
  QList<QList<QPair<QString, QString>>> ilkSatirlar;
  Json hedefHam, satirlarHam;
};
// "masa_plani": the area, its tables and their seats, the shapes, whether
// the old plan of the area goes.
struct MasaPlaniOnerisi {
  QString alan;
  int masa = 0, sekil = 0;
  qint64 kisi = 0;
  bool temizle = false;
};
// A multiplier of a staffing setting: the factor, the ISO weekday (none for
// every day), the hours, the reason and the last day (when named).
struct Carpan {
  QString carpan, bas, bit;
  std::optional<int> gun;
  std::optional<QString> neden, bitis;
};
// "yogunluk_ayari": the section, its capacity and minimum (when named) and
// its multipliers (none when the suggestion does not name a list).
struct YogunlukOnerisi {
  QString bolum;
  std::optional<QString> kapasite, enAz;
  std::optional<QList<Carpan>> carpanlar;
};
// "gider": an expense from a receipt: the category, the amount, its VAT
// (when a number other than 0), the date as written, the firm, the
// document's number and the note.
struct GiderOnerisi {
  QString kategori, tarih, firma, belgeNo, notu;
  std::optional<double> tutar, kdv;
};
// A pending suggestion: its id (as a number, and as received: the decision
// sends it back), its kind, the AI's reason, its creation time (ISO text) and
// its kind's data.
struct Oneri {
  Json kimlikHam;
  qint64 id = 0;
  QString tur, gerekce, olusturma;
  std::variant<ProgramOnerisi, MesajOnerisi, IlanOnerisi, KanalOnerisi, AtamaOnerisi, OtomatikAcmaOnerisi,
               SiteOnerisi, SikayetOnerisi, IceAktarimOnerisi, MasaPlaniOnerisi, YogunlukOnerisi,
               GiderOnerisi>
      veri;
  template <typename T>
  const T *veriMi() const {
    return std::get_if<T>(&veri);
  }
};
// A suggestion of a map of the table (any value reads as an empty one).
Oneri oneri(const Json &kayit);
// The business's pending suggestions created at `sinir` (an ISO time) or
// later, newest first.
QCoro::Task<QList<Oneri>> oneriKayitlari(QString kod, QString sinir);
// A linked agency's courier's weekly program in the tree
// ("araciKurumlar/<kod>/kuryeler/<tel>/mesaiProgrami"): the days that have
// hours and the temporary span's first and last day (when named); the caller
// has checked `tel` and `gun`.
struct AraciProgrami {
  QMap<QString, mesai::GunSaati> gunler;
  std::optional<QString> bas, bit;
};
QCoro::Task<AraciProgrami> araciKuryeProgrami(QString kod, QString tel);
// One day of it: none when it has no start.
QCoro::Task<std::optional<mesai::GunSaati>> araciKuryeGunu(QString kod, QString tel, QString gun);
// Writes the message `metin` (active, at `zaman`) for the courier `tel`: a
// linked agency's, a side courier's (`yan`) or an own one.
QCoro::Task<> kuryeyeMesaj(QString kod, QString tel, bool araci, bool yan, QString metin, qint64 zaman);
// Has the linked web shop apply the suggestion (the function "baglanti",
// "dissite=uygula"): none when there was no answer map, else its failure
// (when it names one), how many changes went through and the ones that did
// not, "ad (not)".
struct SiteUygulamasi {
  std::optional<QString> hata;
  int tamam = 0;
  QStringList olmayanlar;
};
QCoro::Task<std::optional<SiteUygulamasi>> dissiteUygula(QString kod, Oneri oneri);
// The two settings of the business that suggestions change: the most
// packages per courier of the automatic assignment, and the automatic
// assignment itself turned on.
QCoro::Task<> atamaSiniriYaz(QString kod, qint64 sayi);
QCoro::Task<> otomatikAtamaAc(QString kod);

// "yz_oneri_karari" {"oneri", "karar"}.
QCoro::Task<> oneriKarari(Oneri oneri, QString karar);
// "sikayet_karari" {"f", "sikayet", "eksik_gonder"}: the free order's number
// as written; none when the answer is no map.
QCoro::Task<std::optional<QString>> sikayetKarari(QString kod, SikayetOnerisi sikayet, bool eksikGonder);
// "ice_aktar" {"f", "tur", "satirlar", "aktarim": null, "dosya", "musteri": false}:
// the rows added (as written) and the rows left out (when a number above 0);
// none when the answer is no map.
struct AktarimSonucu {
  QString eklenen;
  std::optional<QString> atlanan;
};
QCoro::Task<std::optional<AktarimSonucu>> iceAktar(QString kod, IceAktarimOnerisi aktarim, QString dosya);
// "masa_plani_uygula", "yogunluk_ayari_uygula" or "gider_oneri_uygula" {"f", "oneri"},
// by the suggestion's kind.
QCoro::Task<> oneriUygula(Oneri oneri, QString kod);
// The sales channels of a suggestion saved (the platforms an empty list and
// the notes an empty text where it names none).
QCoro::Task<> kanalOnerisiKaydet(QString kod, KanalOnerisi kanal);

// The automatic mode: "otomatik_durumum" {"f"}, "otomatik_seviye" {"f", "seviye"},
// "otomatik_ayarla" / "otomatik_siklik" / "otomatik_geri_al" {"f", ...}.
QCoro::Task<Json> otomatikDurumum(QString kod);
// A step the automatic mode took. Its kind as text (`tur`; `turYazisi` any
// value as written), its time as a number when it is one and as the screens
// write it, its text, whether it was undone and whether it can be.
struct OtomatikIslem {
  Json kimlikHam;  // its id as received, sent back by the undo
  QString tur, turYazisi, zamanYazisi, aciklama;
  std::optional<double> zaman;
  bool geriAlindi = false, geriAlinabilir = false;
};
// The business's automatic mode: on or off, its level, the start (as
// received too: the lock waits for a number), the end, the last review, the
// last summary, the instruction, the frequency and the steps, in the
// backend's order.
struct OtomatikDurum {
  bool acik = false;
  QString seviye, sonOzet, talimat, siklik;
  Json baslangicHam;
  double baslangic = 0;
  std::optional<QString> bitis, sonCalisma;  // as the screens write them, when present
  QList<OtomatikIslem> islemler;
};
OtomatikDurum otomatikDurumu(const Json &durum);
QCoro::Task<Json> otomatikSeviye(QString kod, QString seviye);
QCoro::Task<Json> otomatikAyarla(QString kod, Json arguman);
QCoro::Task<Json> otomatikSiklik(QString kod, QString siklik);
QCoro::Task<Json> otomatikGeriAl(QString kod, Json islem);

// The approval overlay's display choice: "yz_onay_ekrani" {"f"} and
// "yz_onay_ekrani_ayarla" {"f", "ekran"}.
QCoro::Task<Json> onayEkrani(QString kod);
QCoro::Task<> onayEkraniAyarla(QString kod, QString ekran);

// The AI provider: "yz_saglayici_durumu" {"f"} and "yz_saglayici_ayarla"
// {"f", "saglayici", "model", "adres", "anahtar"} (all five, in this order).
QCoro::Task<Json> saglayiciDurumu(QString kod);
// A value not given goes as null.
QCoro::Task<> saglayiciAyarla(QString kod, QString saglayici, std::optional<QString> model,
                              std::optional<QString> adres, std::optional<QString> anahtar);
// The test of the stored provider: "yz-asistan" {"saglayiciDene": code}.
QCoro::Task<Json> saglayiciDene(QString kod);
// The provider record of "yz_saglayici_durumu", read once. A value's text
// is a text as it is, a number as written, a truth "true"/"false", else "";
// the raw values are kept where the record compares or sends them back.
// A model card: its code, names and description, the provider of an own
// account for it ("kendi") and that account's model, whether the platform
// offers it ("velnora" named) and its prices (-1 when unnamed).
struct ModelKarti {
  Json kodHam, kendiHam, modelHam;
  QString kod, ad, sirket, aciklama, kendi, model;
  std::optional<QString> kendiModel;
  bool velnora = false;
  double giris = -1, cikis = -1;
};
// A provider of the catalogue: its code, name and group, the membership
// note, the key page's address, the steps to a key and the free quota's note
// (each when named), whether it has a free quota.
struct SaglayiciBilgisi {
  Json kodHam;
  QString kod, ad, grup;
  std::optional<QString> uyelik, anahtarAdresi, kota;
  std::optional<QStringList> adimlar;
  bool ucretsiz = false;
};
// The platform's balance: whether it charges, what is left and spent in
// dollars, the balance in lira.
struct SaglayiciBakiyesi {
  bool tahsilat = false;
  double kalanUsd = 0, bakiyeTl = 0, buAyUsd = 0;
};
// The whole record: the provider in use ("ortak" for the platform's), its
// model and address, the shared model in use, the own account's state and
// last failure, whether a key is stored, whether the platform's capacity is
// spent, the balance, the model cards and the catalogue, in their order.
struct SaglayiciKaydi {
  QString saglayici, adres, durum;
  Json modelHam;
  QString model;
  std::optional<QString> ortak, sonHata;
  bool anahtarKayitli = false, genelDurdu = false;
  SaglayiciBakiyesi bakiye;
  QList<ModelKarti> ortaklar;
  QList<SaglayiciBilgisi> katalog;
};
// The platform's shared model of the card `kart` chosen: "yz_saglayici_ayarla"
// with "ortak" and the card's code as received.
QCoro::Task<> ortakModelSec(QString kod, ModelKarti kart);
// The maps of a list, in order; anything but a list gives none.
QList<Json> haritalar(const Json &deger);
// An amount: a number as it is, a text as the number it spells, else 0.
double tutar(const Json &deger);
SaglayiciKaydi saglayiciKaydi(const Json &kayit);
// The provider record; none when the answer is no map.
QCoro::Task<std::optional<SaglayiciKaydi>> saglayiciKaydiOku(QString kod);
// The outcome of the provider test: none when it answered, else why not
// (the answer's "hata", or "Denenemedi.").
std::optional<QString> denemeHatasi(const Json &cevap);

// The AI's log: "yz_gunluk_kayitlarim" {"f", "kanal", "gun"} (both always sent,
// null when unset), paging also with "once". The business's instructions:
// "yz_firma_kurallari" {"f"}, "yz_firma_kurali_ekle" {"f", "metin"},
// "yz_firma_kurali_sil" {"f", "kural"}; the last two answer the whole list.
QCoro::Task<Json> gunlukKayitlarim(QString kod, Json kanal, Json gun, Json once);
// An entry of the AI's log: its id and time as received (the older page is
// asked from the last id; the time is written by the card), its channel,
// title and text (a text as it is, a number as written, else empty).
struct GunlukKaydi {
  Json kimlikHam, zamanHam;
  QString kanal, baslik, metin;
};
// The entries of an answer, its maps only (none for anything but a list).
QList<GunlukKaydi> gunlukKayitlari(const Json &cevap);
// One of the business's instructions to the AI: its id as received (its
// delete sends it back), its text and who made it ("yz", "admin", ...).
struct FirmaKurali {
  Json kimlikHam;
  QString metin, kaynak;
  bool operator==(const FirmaKurali &) const = default;
};
// The instructions of an answer, its maps only; none when it is no list.
std::optional<QList<FirmaKurali>> firmaKuraliListesi(const Json &cevap);
QCoro::Task<Json> firmaKurallari(QString kod);
QCoro::Task<Json> firmaKuraliEkle(QString kod, QString metin);
QCoro::Task<Json> firmaKuraliSil(QString kod, Json kural);

// Requests to the platform's team, each answering the whole list:
// "yz_isteklerim" {"f"}, "yz_istek_gonder" {"f", "istek", "metin"},
// "yz_istek_sil" {"f", "istek"}.
QCoro::Task<Json> isteklerim(QString kod);
// A request as its card shows it: its id (a number's text counts, else 0)
// and its texts (a text as it is, another value as JSON writes it, null
// empty).
struct Istek {
  qint64 id = 0;
  QString metin, durum, adminNotu;
  bool taslak() const { return durum == QLatin1String("taslak"); }
  bool operator==(const Istek &) const = default;
};
// The requests of an answer of the three calls; none when it is neither null
// (no requests) nor a list of maps.
std::optional<QList<Istek>> istekListesi(const Json &cevap);
QCoro::Task<Json> istekGonder(QString kod, Json istek, QString metin);
QCoro::Task<Json> istekSil(QString kod, Json istek);

// The AI's WhatsApp conversations of today: "wa_konusmalar" {"f"},
// "wa_konusma" {"f", "tel"} (a read the backend takes as the owner holding
// it), "wa_patron_yaz" {"f", "tel", "metin"}, "wa_birak" {"f", "tel", "karar"}.
QCoro::Task<Json> waKonusmalar(QString kod);
// A message of a conversation: its direction ("gelen", "giden"), who wrote
// it ("yz", "patron"), its state ("bekliyor", "hata", ...), its time as
// received (the card writes it) and its text (a text as it is, a number as
// written, else empty).
struct WaMesaji {
  QString yon, kaynak, durum, metin;
  Json zamanHam;
  // Held back for the owner: the AI's outgoing message still waiting.
  bool bekleyen() const;
};
// A conversation of today: the customer's number and name, whether the owner
// holds it, how many messages wait, the last text and its time as received.
struct WaKonusmasi {
  QString telefon, ad, sonMetin;
  bool devralmada = false;
  int bekleyen = 0;
  Json sonHam;
};
// The maps of a list answer of the two reads; none when it is no list.
std::optional<QList<WaMesaji>> waMesajlari(const Json &cevap);
std::optional<QList<WaKonusmasi>> waKonusmaListesi(const Json &cevap);
QCoro::Task<Json> waKonusma(QString kod, QString tel);
QCoro::Task<> waPatronYaz(QString kod, QString tel, QString metin);
QCoro::Task<> waBirak(QString kod, QString tel, QString karar);

// A section of the business as the assistant's summary shows it: its name,
// whether it is open with its page's path and its set-up steps done and
// needed, or, closed, whether its sales channel is off.
struct Bolum {
  QString ad, yol;
  bool acik = false, kanalKapali = false;
  int kurulumTamam = 0, kurulumGerekli = 0;
};
Bolum bolum(const Json &bolum);
// The business's sections (src/veri/site_kayitlari.h).
QCoro::Task<QList<Bolum>> bolumler(QString kod);

// Whether the sharing choices `paylasim` (a map of the choices) share
// `anahtar`: "gelistirme" unless it is false, the others only when true.
bool paylasimAcik(const Json &paylasim, const QString &anahtar);

// What the AI may see: "yz_paylasim_ayarla" {"sahip", "tutar_paylas",
// "hakedis_paylas"} and "yz_gelistirme_paylasimi" {"sahip", "acik"}.
QCoro::Task<> paylasimAyarla(QString kod, bool tutar, bool hakedis);
QCoro::Task<> gelistirmePaylasimi(QString kod, bool acik);

}  // namespace asistan_arka
