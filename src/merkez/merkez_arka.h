// The headquarters home's backend file: the one file of the home that names
// its procedures and wire fields. It reads the answers into the records
// below with the tolerant readers of platform/json; the widgets take those.
// The headquarters state itself (`merkez::merkezDurumu`) and the calls the
// shell shares are in veri/merkez; the schema editor (merkez_sema) still
// reads the state's tree there itself.
//
// The home's files:
// - merkez: the headquarters page, its summary and branch cards, and the
//   tab switch; merkez_subeler: one branch's detail.
// - merkez_isleri: the target chooser and the job pages (announcements,
//   campaigns, hiring); merkez_reklamlari: the advertisement boards;
//   merkez_anlasmali: the firms and the accounting of every business;
//   merkez_cagri: the call centre.
// - merkez_ayarlar: the settings card and its devices, the name box, the
//   copy button; merkez_izinler: permissions; merkez_yoneticiler: managers
//   and dealer invitations; merkez_sema: the schema editor;
//   merkez_sablonlar: the menu and button templates, the shared settings;
//   merkez_sube_kapat: closing a branch.
// - merkez_odemeler: balances, AI quotas and top-ups of every business.
// - merkezden: what headquarters sent, as a business sees it.
// - merkez_ogeleri: small layout pieces; merkez_yerlesimi: what the pages
//   show of other homes' screens, given by the shell.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace merkez_arka {

// The code of a value as text: a text as it is, a number as its digits,
// empty for anything else.
QString kodMetni(const Json &deger);

// What the settings card reads of the headquarters state.
struct Durum {
  QString kod;               // the headquarters' own business code
  QString merkezAd;          // the headquarters' name
  bool merkezAdVar = false;  // the name is a text
  bool sahip = false;        // the account owns the headquarters (role "sahip")
  QString rol;               // the account's role; "sahip" when none is given
  bool acik = false;         // headquarters opens on this device
  bool kurulu = false;       // a headquarters is set up
};
Durum durumOku(const Json &durum);
// Of `merkez::merkezDurumu()` now.
Durum durum();

// A device of the account and its headquarters mark ("merkez_cihazlari").
struct Cihaz {
  QString kimlik;
  QString ad;            // its name, else its id
  bool buCihaz = false;  // the device this program runs on
  bool ana = false;      // the account's main device
  bool merkez = false;   // headquarters opens on it
};
QList<Cihaz> cihazlarOku(const QList<Json> &liste);
// The devices, and one mark changed: each answers the whole list.
QCoro::Task<QList<Cihaz>> cihazlar();
QCoro::Task<QList<Cihaz>> cihazAyarla(QString cihaz, bool acik);

// A business of the headquarters as the permissions tab lists it.
struct Isletme {
  QString kod;
  QString ad;
  bool disSahip = false;  // a dealer with an owner of its own
};
Isletme isletmeOku(const Json &isletme);

// The panel sections a business's node closes to its managers.
QStringList kapaliBolumler(const Json &dugum);
// Gives business `kod` a node of the structure when `dugum` is none yet,
// then writes the sections its managers may not open.
QCoro::Task<> kisitYaz(Json dugum, QString kod, QStringList bolumler);

// The menu template sent to the targets ("merkez_menusu_gonder"): per
// business its name (else its code) and the number of products as text.
struct MenuGonderimi {
  QString isim;
  QString urun;
};
QList<MenuGonderimi> menuGonderimleri(const Json &cevap);
QCoro::Task<QList<MenuGonderimi>> menuGonder(Json hedefler);

// The managers' button template of the state: the buttons set, none unset.
Json dugmeSablonu(const Json &durum);
QCoro::Task<> dugmeSablonuKaydet(Json ozellikler, bool hepsine);

// The shared settings copied from `kaynak` to the targets
// ("merkez_ayar_kopyala"): how many businesses, as text, and their names.
struct AyarKopyasi {
  QString isletme;
  QStringList hedefler;
};
AyarKopyasi ayarKopyasi(const Json &cevap);
QCoro::Task<AyarKopyasi> ayarKopyala(QString kaynak, Json hedefler, QStringList gruplar);

// A business of the account ("isletme_profillerim"), as closing a branch
// lists it.
struct Profil {
  QString kod;
  QString ad;
  QString profilAd;
  std::optional<QString> firmaNo;
  bool ana = false;  // the first one registered, which stays
};
QList<Profil> profillerOku(const Json &cevap);
QCoro::Task<QList<Profil>> profillerim();
// Closes branch `kod` for good.
QCoro::Task<> subeKapat(QString kod);

// Whether the signed-in account signs in with a password ("email" among its
// providers; no session counts as one).
bool sifreliHesap();
// Whether the password opens the account: true when a separate in-memory
// client signs in with it (then signs out locally), false when the backend
// refuses the credentials; any other failure (an unreachable backend) reaches
// the caller. The client is released on every path; the password is kept
// nowhere.
QCoro::Task<bool> sifreDogrula(QString eposta, QString sifre);

// A section of the headquarters' structure, as the choosers list it.
struct Bolum {
  std::optional<qint64> id;
  QString ad;
};
Bolum bolumOku(const Json &bolum);

// The schema of the structure: its tree of sections and businesses, and the
// sections a node can be moved under.
struct SemaDugumu {
  bool var = false;  // false for a business that no node places
  std::optional<qint64> id;
  std::optional<qint64> ust;
  bool bolum = false;  // a section ("tur" "bolum"), not a business's node
  QString ad;
  QString iliski;  // "sube", "bayi", "farkli"; empty when not given
  bool franchise = false;
  int kapali = 0;  // the panel sections the node closes to its managers
};
SemaDugumu semaDugumuOku(const Json &dugum);
struct SemaIsletmesi {
  QString kod;
  QString ad;
  QString firmaNo;
  std::optional<QString> profilAd;  // nothing while no kind of business is chosen
  bool disSahip = false;
};
struct SemaOgesi {
  SemaDugumu dugum;
  SemaIsletmesi isletme;  // empty for a section
  QList<SemaOgesi> altlar;
};
struct Sema {
  QList<SemaOgesi> agac;
  QList<Bolum> bolumler;
};
Sema semaOku(const Json &durum);
// Of `merkez::merkezDurumu()` now.
Sema sema();

// A manager of the headquarters ("merkez_yoneticileri_listesi"). `id` is the
// key as it came, which the screen sends back.
struct Yonetici {
  Json id;
  QString ad;
  QString eposta;
  bool genelMudur = false;  // else a section manager of `dugumAd`
  QString dugumAd;
  bool aktif = false;    // else the invitation waits
  QString kod;           // the invitation's code
  QStringList bolumler;  // the sections the manager sees; none: all
  int bolumSayisi = 0;
};
Yonetici yoneticiOku(const Json &yonetici);

// A dealer invitation ("merkez_bayi_davetleri_listesi").
struct BayiDaveti {
  Json id;
  QString ad;
  QString eposta;
  bool bekliyor = false;  // the state "davet"
  bool franchise = false;
  QString kod;
};
BayiDaveti bayiDavetiOku(const Json &davet);

// ---------------------------------------------------------------- summary

// A manager of a business as the summary lists him.
struct OzetMuduru {
  Json id;  // the key as it came, which moving him sends back
  QString ad;
  bool tasiniyor = false;  // a move waits for his answer
};

// A business's row of the day's summary ("merkez_ozeti"). The counts are
// numbers for the totals and texts as they came for the cells.
struct OzetSatiri {
  QString kod;
  QString ad;
  QString profilAd;
  std::optional<QString> firmaNo;
  double net = 0, adet = 0, bekleyen = 0, acikKasa = 0, calisan = 0;
  QString adetMetni, bekleyenMetni, acikKasaMetni, calisanMetni;  // "0" when missing
  QStringList mudurKodlari;                                       // "Ayşe 🔢123456"
  std::optional<QStringList> mudurler;                            // the managers' names, when a list came
  QList<OzetMuduru> mudurListe;
};
// The rows of the answer (a map without "isletmeler" has none); throws a
// worded failure when the answer is no map.
QList<OzetSatiri> ozetOku(const Json &cevap);
QCoro::Task<QList<OzetSatiri>> merkezOzeti(QDate gun);
// Moves manager `mudur` of business `kaynak` to business `hedef`.
QCoro::Task<> mudurTasi(QString kaynak, OzetMuduru mudur, QString hedef);
// The relation label of business `kod` in the state, and whether it is a
// dealer with an owner of its own.
QString turEtiketi(const Json &durum, const QString &kod);
bool disSahipli(const Json &durum, const QString &kod);

// ---------------------------------------------------------------- jobs

// The relation label of business `kod` by its node in the state ("Şube",
// "Bayi", "Farklı tür").
QString iliskiEtiketi(const Json &durum, const QString &kod);

// A business an announcement went to.
struct DuyuruHedefi {
  QString ad;
  bool okudu = false;           // "okundu" is a moment (not null, not 0)
  std::optional<bool> katilim;  // a campaign's answer, when given
};

// An announcement, decision or campaign headquarters sent
// ("merkez_duyurulari_listesi"). `kimlik` is the key as it came, which
// deleting sends back.
struct Duyuru {
  Json kimlik;
  std::optional<qint64> id;
  QString tur;  // "duyuru", "karar", "kampanya"
  QString baslik, metin;
  QString baslangic, bitis;  // ISO days, empty when not a text
  double zaman = 0;          // epoch milliseconds
  QList<DuyuruHedefi> hedefler;
};
QList<Duyuru> duyurularOku(const QList<Json> &liste);
// The list, and the writes that answer it whole.
QCoro::Task<QList<Duyuru>> duyurular();
QCoro::Task<QList<Duyuru>> duyuruGonder(QString tur, QString baslik, QString metin, Json hedefler,
                                        std::optional<QString> baslangic, std::optional<QString> bitis);
QCoro::Task<QList<Duyuru>> duyuruSil(Json kimlik);

// A branch's hiring request ("merkez_ise_alim_istekleri").
struct IseAlimIstegi {
  Json kimlik;    // the key as it came, which a decision sends back
  qint64 id = 0;  // 0 when it does not read
  QString durum;  // "bekliyor", "beklemede", "onaylandi", "reddedildi"…
  QString firmaAd, adet, pozisyon, aciklama, not_;
  double zaman = 0;
};
QList<IseAlimIstegi> iseAlimIstekleriOku(const QList<Json> &liste);
QCoro::Task<QList<IseAlimIstegi>> iseAlimIstekleri();
// The decision `durum` with the note (none when empty); answers the list.
QCoro::Task<QList<IseAlimIstegi>> iseAlimKarari(Json kimlik, QString durum, QString not_);

// ---------------------------------------------------------------- payments

// A business of the payments overview ("merkez_odemeler" "subeler"). The
// balance is read twice: leniently as a number for comparing, and as an
// amount for showing.
struct OdemeSubesi {
  QString kod, ad;
  double bakiye = 0;
  double bakiyeTutari = 0;
  std::optional<double> kullanimBedeli;  // the last usage fee, when there is one
  QString kullanimAyi;                   // its month
  double yzBuAyUsd = 0;
  QString yzKotaUsd;  // the monthly AI quota as it came; empty: none
  bool operator==(const OdemeSubesi &) const = default;
};
struct Odemeler {
  QString merkezKod;  // the headquarters' own business
  double merkezBakiye = 0;
  double merkezBakiyeTutari = 0;
  bool kartAcik = false;  // card payment is open
  QList<OdemeSubesi> subeler;
  bool operator==(const Odemeler &) const = default;
};
// None when the answer is no map.
std::optional<Odemeler> odemelerOku(const Json &cevap);
QCoro::Task<std::optional<Odemeler>> odemeler();
// An amount as it goes on the wire: a whole one as an integer.
Json tutarJson(double tutar);
// The top-ups of a card payment: business and amount.
struct Yukleme {
  QString kod;
  double tutar = 0;
};
// The distribution argument: {"f", "tutar"} of each.
Json dagitimJson(const QList<Yukleme> &yuklemeler);
// Opens a card payment ("baglanti") of the top-ups for business `firma`,
// returning to `donus`: the payment page's address, or the failure's text.
struct KartOdemesi {
  QString adres;
  QString hata;  // empty when the address came
};
QCoro::Task<KartOdemesi> kartOdemesi(QString firma, QList<Yukleme> yuklemeler, QString donus);
// From the headquarters' balance to one business; the AI quota of one
// (none: no limit). Each answers the overview.
QCoro::Task<std::optional<Odemeler>> bakiyeAktar(QString kod, double tutar);
QCoro::Task<std::optional<Odemeler>> yzKotaAyarla(QString kod, std::optional<double> usd);
// A business's own balance ("bakiyem").
QCoro::Task<double> bakiyem(QString kod);

// ---------------------------------------------------------------- advertisements

// An advertisement of headquarters ("merkez_reklamlari_listesi"). `kimlik`
// is the key as it came, which deleting sends back; `ham` is the record as
// it came, which switching it on or off sends back.
struct Reklam {
  Json kimlik;
  QString kimlikMetni;
  QString baslik, metin;
  QString renk;              // empty when not a text
  QString baslangic, bitis;  // ISO days
  QStringList ekranlar;      // the screen keys ("pano", "kiosk")
  int hedefSayisi = 0;
  QString sure;  // seconds on screen, as it came
  bool aktif = false;
  Json ham;
};
Reklam reklamOku(const Json &reklam);
QCoro::Task<QList<Reklam>> reklamlar();
// A new advertisement; every write answers the whole list.
struct YeniReklam {
  QString baslik, metin, renk, resim;  // empty texts go as null
  QString baslangic, bitis;
  Json hedefler;
  QStringList ekranlar;
  int sure = 8;
};
QCoro::Task<QList<Reklam>> reklamKaydet(YeniReklam reklam);
// The advertisement as it came, switched on or off.
QCoro::Task<QList<Reklam>> reklamDegistir(Reklam reklam, bool aktif);
QCoro::Task<QList<Reklam>> reklamSil(Json kimlik);

// ---------------------------------------------------------------- from headquarters

// A message headquarters sent to the business ("merkezden_gelenler"
// "liste"). `kimlik` is the key as it came, which the answer sends back.
struct GelenMesaj {
  Json kimlik;
  QString kimlikMetni;
  QString tur;  // "duyuru", "karar", "kampanya"
  QString baslik, metin, yazan;
  QString baslangic, bitis;  // a campaign's ISO days
  qint64 zaman = 0;          // epoch milliseconds
  bool okundu = false;
  std::optional<bool> katilim;  // the business's answer to a campaign
};
// What headquarters sent, as the business sees it. No headquarters: no
// name (also for an answer that is no map).
struct Gelenler {
  std::optional<QString> merkezAd;
  qint64 okunmamis = 0;
  QList<GelenMesaj> liste;
};
Gelenler gelenlerOku(const Json &cevap);
QCoro::Task<Gelenler> gelenler(QString kod);
// Marks a message read, or answers a campaign; none when the answer is no
// map (the messages stay as they were).
QCoro::Task<std::optional<Gelenler>> mesajYanitla(QString kod, GelenMesaj mesaj, std::optional<bool> katilim);

// A hiring request of the business ("ise_alim_isteklerim").
struct Istegim {
  QString adet, pozisyon, durum, not_;
  qint64 zaman = 0;
};
QList<Istegim> isteklerimOku(const QList<Json> &liste);
QCoro::Task<QList<Istegim>> isteklerim(QString kod);
// A new request; answers the business's requests.
QCoro::Task<QList<Istegim>> istekGonder(QString kod, QString pozisyon, qint64 adet, QString aciklama);

// ---------------------------------------------------------------- firms and accounting

// An amount of the accounting read leniently: a number as it is, a text
// parsed, anything else 0; `kesirli` tells a value that came as a fraction.
struct Tutar {
  double deger = 0;
  bool kesirli = false;
};
Tutar tutarOku(const Json &deger);

// A firm some business of headquarters has a contract with
// ("merkez_anlasmali_firmalar").
struct AnlasmaliFirma {
  QString ad;        // a text name; empty otherwise
  QString aramaAdi;  // the name as searched: also a number's digits
  bool tedarikci = false;
  QString tur;  // "kurye_firma"…
  std::optional<QString> telefon;
  QStringList isletmeler;
};
AnlasmaliFirma anlasmaliFirmaOku(const Json &firma);
QCoro::Task<QList<AnlasmaliFirma>> anlasmaliFirmalar();

// A business's row of the accounting of a period ("merkez_muhasebe").
struct MuhasebeSatiri {
  QString ad;     // a text name; empty otherwise
  QString csvAd;  // the name in the file: also a number's digits
  bool ana = false;
  Tutar kapali, gelir, gider, personel, net;
};
QCoro::Task<QList<MuhasebeSatiri>> muhasebe(QString ilk, QString son);

// ---------------------------------------------------------------- call centre

// A call record: one of the caller's earlier calls, or one of today's.
struct CagriKaydi {
  std::optional<qint64> zaman;  // epoch milliseconds, when a number came
  QString telefon, sonuc, firmaAd, not_;
};
CagriKaydi cagriKaydiOku(const Json &kayit);

// The caller as a customer of one business. `ham` is the record as it
// came, from which the order window's customer is given.
struct CagriMusterisi {
  QString firma;  // the business's code
  QString ad, firmaAd, adres, sonUrunler;
  qint64 sayi = 0;            // orders so far
  std::optional<qint64> son;  // the last order's moment
  Json ham;
};
// A business the caller may order from.
struct CagriSubesi {
  QString kod, ad, profilAd;
  std::optional<QString> siparis;  // the caller's orders there, when more than 0
  std::optional<bool> acik;        // open now; none without opening hours
};
// What the phone number finds ("merkez_cagri"): none when the answer is no
// map.
struct CagriSonucu {
  std::optional<QString> telefon;  // the number as the backend has it
  QList<CagriMusterisi> kayitlar;
  QList<CagriKaydi> gecmis;
  QList<CagriSubesi> subeler;
};
std::optional<CagriSonucu> cagriSonucuOku(const Json &cevap);
QCoro::Task<std::optional<CagriSonucu>> cagriAra(QString telefon);
// The customer the order window of business `firma` opens with.
Json cagriMusterisi(const CagriMusterisi &musteri, const QString &telefon);
// The order number of what the order window saved, when it is a number.
std::optional<qint64> siparisNo(const Json &kaydedilen);
// Records the call; today's calls ("merkez_cagrilari_bugun").
QCoro::Task<> cagriKaydet(QString telefon, std::optional<QString> firma, std::optional<qint64> siparis,
                          QString sonuc, QString not_);
QCoro::Task<QList<CagriKaydi>> bugunkuCagrilar();

// ---------------------------------------------------------------- branch detail

// The text of a value: a text as it is, nothing for null, else as written.
QString degerMetni(const Json &deger);
// The texts of a list (a value that is no list is empty).
QStringList yazilar(const Json &deger);

// A device signed in to a branch. `uid` and `kimlik` are the keys as they
// came, which the actions send back.
struct SubeCihazi {
  Json uid;
  Json kimlik;
  QString cihaz;  // the device id as text
  QString ad;     // may be empty
  QString hesap;
  QString durum;  // "ana", "bekliyor", else approved
  bool ayarlanmadi = false;
  QStringList kullanimlar;  // the screen kinds it opens
  std::optional<qint64> kasaNo;
  std::optional<qint64> sonGorulme;  // epoch milliseconds
  QString secim;                     // the kind the device chose itself
};
SubeCihazi subeCihaziOku(const Json &cihaz);

// A screen kind a branch's devices may open.
struct EkranTuru {
  QString kod;
  QString ad;
  QString simge;
};

// An employee as the branch detail lists him. `id` is the key as it came.
struct SubeCalisani {
  Json id;
  QString kimlik;  // the key as text
  QString ad;
  std::optional<QString> no;
  QString gorev;
  bool kasaPin = false;
  QStringList ekGorevler;
};
SubeCalisani subeCalisaniOku(const Json &calisan);

// One business's detail ("merkez_sube_ayrintisi"): the day's figures as
// texts but the takings, its devices, screen kinds, duty names and staff.
struct SubeBilgisi {
  bool yonetir = false;  // headquarters manages the business
  double net = 0;
  QString adet, bekleyen, acikKasa, calisan;  // "0" when missing
  QList<SubeCihazi> cihazlar;
  QList<EkranTuru> ekranlar;
  QStringList gorevler;
  QList<SubeCalisani> calisanlar;
};
// Throws a worded failure when the answer is no map.
SubeBilgisi subeBilgisiOku(const Json &cevap);
// The duty names of a catalogue map: every "turler" joined in map order.
QStringList gorevAdlari(const Json &gorevler);

// The detail, and the actions on it; each answers the whole detail.
QCoro::Task<SubeBilgisi> subeAyrintisi(QString kod);
// `islem` "onayla", "ac", "sil" (no value), "kasa" (a number or null),
// "gorev" (the list of screen kinds).
QCoro::Task<SubeBilgisi> subeCihazi(QString kod, SubeCihazi cihaz, QString islem, Json deger);
QCoro::Task<SubeBilgisi> calisanGorevi(QString kod, SubeCalisani calisan, QStringList ekGorevler);
// The positions' names of the business's employees, by the employee's key.
QCoro::Task<QHash<QString, QString>> yerAdlari(QString kod);

// A day of an employee's weekly program.
struct ProgramGunu {
  QString gun;  // "Pazartesi"…
  QString bas, bit;
};
QList<ProgramGunu> programOku(const Json &program);

// A shift of the month's report.
struct Mesai {
  qint64 baslangic = 0;         // epoch milliseconds
  std::optional<qint64> bitis;  // none while open
  qint64 dk = 0;
  double gecDk = 0;
  QString gecDkMetni;
};
QList<Mesai> mesailerOku(const Json &mesailer);

// The employee card's employee ("calisanlarim").
struct KartCalisani {
  QString adSoyad;
  QString no, tur, telefon;
  QString calisma;  // "sigortali", "esnaf"
  std::optional<QString> sigortaBaslangic;
  QString iseBaslama;
  QList<ProgramGunu> program;
  std::optional<Mesai> mesai;  // the shift under way
};
// The employee of key `id` in the answer, none when it has no such one.
std::optional<KartCalisani> kartCalisaniOku(const Json &cevap, const Json &id);
QCoro::Task<std::optional<KartCalisani>> kartCalisani(QString kod, Json id);

// The employee's row of a month's report ("calisan_raporu").
struct CalisanRaporu {
  QString mesai, gec, gecDk;  // "0" when missing
  qint64 dk = 0, ekDk = 0;
  double hakedis = 0;
  QList<Mesai> mesailer;
};
std::optional<CalisanRaporu> calisanRaporuOku(const Json &cevap, const Json &id);
QCoro::Task<std::optional<CalisanRaporu>> calisanRaporu(QString kod, QString ay, Json id);

}  // namespace merkez_arka
