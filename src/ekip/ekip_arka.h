// The staff and hiring home's backend: the one file of src/ekip that names
// the backend's procedures, tree paths and wire fields of the staff page and
// the job postings page.
//
// The home's files:
//   ekip_arka           this file: every call of the home
//   calisanlar_sayfasi  the page "Çalışanlar": the staff list, one employee's
//                       detail, types, PIN and shared-device password
//   calisan_formu       the employee form and its weekly program
//   aylik_rapor         the monthly report of hours, lateness and earnings
//   gorev_listesi       the task list card: templates and one day's tasks
//   ilan_sayfasi, ilan_formu, ilan_karti
//                       the page "İlan ver": the ad form, the ad cards and
//                       their applicants
//   basvuru_kabul       accepting an applicant with his first shift
//   ilan_paylas, aramali_secim, ilan_ortak
//                       sharing an ad, the searchable picker, shared rules
// Outside the home the shell (src/sayfalar/sayfa_govdesi.cpp) opens its
// pages; another home reaches it only through this file. What the couriers,
// shift planning, reports, headquarters and settings screens share of the
// staff (the team kit `ekip_ortak`, the staff load `ekip_yuk`, the score
// badge, the staff positions card `kadro`, the managers' cards, blocks and
// excuses, the second shift, the employee-app note and the handed-over ad
// draft `ilan_taslagi`) stays in src/ortak/ekip, below every home; their
// records are read in src/veri (`calisan_*`, `mudur_kayitlari`).
//
// A staff call takes its whole argument map as the screen builds it (the open
// business as "f" first, then the screen's keys in their order) or plain
// values, and gives the answer as a record; a failure throws and the screen
// words it.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "veri/calisan_listesi.h"
#include "zemvar/agac_dinle.h"

namespace ekip_arka {

// ---------------------------------------------------------------- staff

// The staff list's records and their reading live in veri/calisan_listesi,
// which the other screens that show the staff share.
using calisan_listesi::AcikMesai;
using calisan_listesi::BugunPlani;
using calisan_listesi::Calisan;
using calisan_listesi::calisan;
using calisan_listesi::CalisanDuzeni;
using calisan_listesi::calisanKaydi;
using calisan_listesi::CalisanListesi;
using calisan_listesi::calisanListesi;
using calisan_listesi::GunSaatleri;
using calisan_listesi::yeniCalisan;

// "calisanlarim": the business's staff list, types and sections; an answer
// that holds no list throws "Çalışan listesi okunamadı.".
QCoro::Task<CalisanListesi> calisanlarim(QString kod);

// "calisan_ayrinti": one employee's account, place of work and recent shifts.
struct SonMesai {
  double baslangic = 0;  // epoch ms, 0 when no number
  qint64 baslangicMs = 0;
  std::optional<double> bitis;  // none while the shift runs
  double dk = 0;
  std::optional<QString> gecDk;  // the minutes late as a count, when a number
};
struct CalisanAyrintisi {
  std::optional<QString> gorevYeri;
  std::optional<double> ayDk;  // this month's minutes, when a number
  bool sifre = false;          // a shared-device password is set (exact trues only)
  bool kilitli = false;
  bool kasada = false;  // works at the register
  bool kasaPin = false;
  QList<SonMesai> mesailer;
};
// None when the answer is no map.
std::optional<CalisanAyrintisi> calisanAyrintisi(const Json &cevap);
QCoro::Task<std::optional<CalisanAyrintisi>> calisanAyrinti(QString kod, qint64 calisan);

// "calisan_program_cakismalari": the hours of the weekly program of the record
// to save `kayit` that clash with the person's work at another business; none
// asked without a phone or a program.
struct Cakisma {
  QString gun;
  QString bas;
  QString bit;
};
QCoro::Task<QList<Cakisma>> programCakismalari(QString kod, Json kayit);

// One shift of an employee's month.
struct RaporMesaisi {
  double baslangic = 0;         // epoch ms, 0 when no number
  qint64 baslangicMs = 0;       // the same, whole, for its date
  std::optional<double> bitis;  // none while the shift runs
  double dk = 0;                // minutes worked
  double gecDk = 0;             // minutes late
  QString gecDkMetni;           // those as a count, "—" when not one
  double ekDk = 0;              // minutes of overtime
  QString ekDkMetni;
};
// One employee's row of the month. Counts and money may come as numbers or
// their texts.
struct RaporSatiri {
  Json id;  // as it came: the open row is found by it
  QString no;
  QString adSoyad;
  QString tur;
  QString mesai;       // the number of shifts as text
  double dk = 0;       // minutes worked (a number only)
  double gec = 0;      // late starts
  QString gecMetni;    // the same as text
  QString gecDkMetni;  // their minutes as a count, "—" when not one
  double ekDk = 0;
  double ucret = 0;
  bool saatlik = false;  // paid by the hour ("ucretTuru" "saatlik"), else by the month
  double hakedis = 0;
  QList<RaporMesaisi> mesailer;
};
// The rows of an answer: the maps of its list, in order.
QList<RaporSatiri> raporSatirlari(const Json &cevap);
// "calisan_raporu": the month `ay` ("2026-03") of every employee, its rows.
QCoro::Task<QList<RaporSatiri>> calisanRaporu(QString kod, QString ay);

// The writes of the staff page; each answers with the new list or a short map.
enum class CalisanIslemi {
  turAyarla,     // "calisan_turu_ayarla": a new type and its section
  kaydet,        // "calisan_kaydet": an employee added or changed
  ayrilma,       // "calisan_ayrilma": the day an employee left, or none
  noIleEkle,     // "calisan_no_ile_ekle": a person added by his number
  mesai,         // "calisan_mesai": a shift started or ended
  kasaPin,       // "calisan_kasa_pin": the register PIN set or cleared
  sifreSifirla,  // "calisan_vardiya_sifre_sifirla": the shared-device password reset
};
// What a write names; each write takes only its own fields.
struct CalisanArgumani {
  std::optional<qint64> calisan;  // the employee (ayrilma: none sends null)
  QString tur;                    // turAyarla: the kind and its section
  QString bolum;
  Json kayit;                    // kaydet: the record to save
  std::optional<QString> tarih;  // ayrilma: the day he left, none to take him back
  QString no;                    // noIleEkle: the person number as typed
  bool baslat = false;           // mesai: started, else ended
  QString pin;                   // kasaPin: the PIN, empty clears it; never logged
};
// The write for the business `kod`; the answer's list, when it holds one
// (`calisanListesi`).
QCoro::Task<std::optional<CalisanListesi>> calisanIslemi(QString kod, CalisanIslemi islem, CalisanArgumani a);

// ---------------------------------------------------------------- task list

// A recurring task the manager keeps.
struct GorevSablonu {
  std::optional<qint64> id;
  QString ad;
  QString tur;                       // "temizlik", "guvenlik", "herkes", ...
  std::optional<QString> alan;       // the place, when given
  QStringList saatler;               // the fixed times, as texts
  std::optional<double> aralikSaat;  // a repetition every so many hours, a number only
  std::optional<QString> bas;        // the repetition's window, when given
  std::optional<QString> bit;
  QList<int> gunler;   // the whole weekdays 1 to 7, in order; none is every day
  bool aktif = false;  // only an exact true
};
// One task of a day as the backend judged it.
struct GunGorevi {
  QString durum;  // "yapildi", "gecikti" or waiting
  QString saat;
  QString ad;
  std::optional<QString> alan;
  std::optional<QString> not_;
  QString tur;
  std::optional<QString> kim;     // who marked it done
  std::optional<qint64> yapilma;  // when, epoch ms
  std::optional<qint64> isaret;   // the done mark, whose photo may be asked
  bool foto = false;              // a photo was taken
};
// The answer of the task list and of its writes: the day shown, today, the
// day's tasks and the templates (their maps, in order); none when the answer
// is no map.
struct GorevGunu {
  QString gun;
  QString bugun;
  QList<GunGorevi> gorevler;
  QList<GorevSablonu> sablonlar;
};
GorevSablonu gorevSablonu(const Json &kayit);
std::optional<GorevGunu> gorevGunu(const Json &cevap);
// The photo of a done mark: none when the answer holds none ("veri" null or
// missing), else its bytes (empty when it came as no text).
std::optional<QByteArray> gorevFotosu(const Json &cevap);

// "gorev_listesi": the templates and the tasks of the day `gun` (a text, or
// null for today), as `gorevGunu` reads them.
QCoro::Task<std::optional<GorevGunu>> gorevListesi(QString kod, Json gun);
// The template writes; each answers with today's list.
enum class GorevIslemi {
  sablonKaydet,  // "gorev_sablonu_kaydet"
  sablonSil,     // "gorev_sablonu_sil"
};
QCoro::Task<std::optional<GorevGunu>> gorevIslemi(GorevIslemi islem, Json argumanlar);
// "gorev_fotografi": the photo of the done mark `isaret`, as `gorevFotosu`
// reads it.
QCoro::Task<std::optional<QByteArray>> gorevFotografi(QString kod, qint64 isaret);

// ---------------------------------------------------------------- job postings

// The business's ads as they change ("ilanlar" whose "firmaKodu" is `kod`).
[[nodiscard]] std::unique_ptr<AgacAkisi> ilanlariDinle(QString kod);
// One ad of that list as its card shows it.
struct Ilan {
  QString id;         // its key
  double zaman = 0;   // when it was published, epoch ms (a number only)
  bool aktif = true;  // only an exact false closes it
  QString ilanMetni;  // the published text (a text only)
  // The review: its state ("incelemede", "reddedildi", "onaylandi",
  // "yz_bekliyor"), reason and decision note as texts; empty without one.
  QString denetimDurumu;
  bool yzBekliyor = false;  // the state is exactly the text "yz_bekliyor"
  QString denetimSebebi;
  QString kararNotu;
  Json kayit;  // the whole record with its key as "_id"
};
// An ad stored under the key `anahtar`.
Ilan ilanOku(const Json &kayit, QString anahtar = {});
// The ads of a list value (a map by key), newest first; items that are no
// map are skipped.
std::vector<Ilan> ilanListesi(const Json &deger);
// What the ad page takes from the business's profile: couriers on (unless
// "kurye" is exactly false), the kind of business and its name.
struct IlanProfili {
  bool kurye = true;
  QString profil;
  QString ad;
};
// None without a known profile; a failure throws.
QCoro::Task<std::optional<IlanProfili>> ilanProfili(QString kod);
// A WhatsApp place the business saved on this computer.
struct PaylasimYeri {
  QString ad;
  QString tel;  // as typed, trimmed
  bool operator==(const PaylasimYeri &) const = default;
};
// The places of a stored value (a JSON text of an array); elements that are
// no object are skipped; anything unreadable gives none.
QList<PaylasimYeri> yerleriOku(const Json &kayitli);
QString yerlerMetni(const QList<PaylasimYeri> &yerler);
// A new ad under a new key.
QCoro::Task<> ilanEkle(Json kayit);
// An ad opened or closed.
QCoro::Task<> ilanAktifYaz(QString ilan, bool aktif);
// An ad as the form takes it over: its area, pay and working pattern. A list
// may come as a list or a map (its values); numbers are numbers only.
struct IlanKaydi {
  QString il;
  QStringList ilceler;
  QStringList mahalleler;
  QString ucret;
  QString hakedisTuru;
  double ekPaketBasiUcret = 0;
  double kmBonusKm = 0;
  double kmBonusTl = 0;
  QStringList aracTurleri;
  QString aracSahipligi;
  bool tamZamanli = true;     // only an exact false is part-time
  bool deneyimSarti = false;  // only an exact true counts, as for the flags below
  QString calismaSekli;
  bool sgkVar = false;  // the older records' insurance flag
  QString meslek;
  QStringList gunler;
  QString baslangicSaati;
  QString bitisSaati;
  bool surekli = false;
  bool gunlukIs = false;
};
IlanKaydi ilanKaydi(const Json &kayit);

// One application to an ad, as its row shows it and its answer needs it.
struct IlkMesai {
  qint64 bas = 0;  // epoch ms
  qint64 bit = 0;
};
struct Basvuru {
  QString tel;                       // the applicant's key, where the answer goes
  QString durum;                     // "", "firmaKabul", "firmaRed", "kuryeKabul", "kuryeRed"
  std::optional<IlkMesai> ilkMesai;  // the offered first shift, when both ends are numbers
  QString kuryeAd;                   // empty when none
  QString telefon;                   // empty when none
  // The shared position as the map link writes it; none unless both are numbers.
  std::optional<std::pair<QString, QString>> konum;
};
// An application stored under the key `tel`.
Basvuru basvuru(const Json &kayit, QString tel = {});
// The applications of ad `ilan`, in the order of their keys; an answer that
// is no map has none.
QCoro::Task<QList<Basvuru>> basvurular(QString ilan);

// An applicant's CV ("ilan_basvuru_ozgecmisi", through veri/ilanlar); none
// when the answer is no map (no CV added).
struct Ozgecmis {
  QByteArray foto;                  // the picture's bytes, empty when none
  QHash<QString, QString> alanlar;  // the texts of its fields by key ("adSoyad", "il", ...)
  std::optional<QString> dosyaAd;   // the attachment's name as sent, when there is one
};
QCoro::Task<std::optional<Ozgecmis>> ozgecmis(QString kod, QString ilan, QString tel);
// The CV's attachment: its name as sent and its bytes; none when the answer
// holds no file.
struct EkDosya {
  QString ad;
  QByteArray bayt;
};
QCoro::Task<std::optional<EkDosya>> ozgecmisDosyasi(QString kod, QString ilan, QString tel);

// What the ad form fills itself from. Each read counts a failure or a value
// of another type as nothing stored.
struct Konum {
  double lat = 0;
  double lng = 0;
};
// The business's position; none unless both are numbers.
QCoro::Task<std::optional<Konum>> isletmeKonumu(QString kod);
// The business's address text.
QCoro::Task<std::optional<QString>> isletmeAdresi(QString kod);
// The phone of the courier organisation's responsible person, else the
// owner's phone.
QCoro::Task<std::optional<QString>> yetkiliTelefonu(QString kod);
QCoro::Task<std::optional<QString>> patronTelefonu(QString kod);

}  // namespace ekip_arka
