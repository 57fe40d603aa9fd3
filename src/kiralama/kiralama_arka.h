// The rental home's backend: the one file of src/kiralama that names the
// backend's procedures, buckets and wire fields of the vehicles, machines,
// the own fleet, rental bookings and their calendar.
//
// How the home is built (the model for every home):
//   - This file calls the backend. A read gives typed records (Arac, Makine,
//     DemirbasKaydi, RaporSatiri, ...), read once with the tolerant readers
//     of platform/json: a missing or odd field is an empty value, never a
//     failure. A write takes plain values (the form's texts by key) and builds
//     its arguments here, in the order the backend expects; an id goes back
//     as it came (`kimlik`). A failed call throws; the widgets word it.
//   - The widgets read those records and call these functions; they never
//     name `Agac`, a procedure or a wire field (tests/yapi/arka_adlari).
//   - A page waits through the kit's runner (bilesenler::Arkada, which drops
//     the answer of a destroyed page or an older request) and shows one read
//     state (OkumaDurumu): loading, failed with "Yeniden dene", empty, data.
//
// The home's files:
//   kiralama_arka       this file: every call of the home and its records
//   demirbas_sayfasi    the page of a register of assets, which the vehicles
//                       and machines pages are: the list, the asset form's
//                       save and delete, the record history, a record's
//                       save, the monthly report, each kind giving its calls
//   demirbas_ortak      the pieces those pages draw alike (frame, cards,
//                       forms, report rows, warnings)
//   araclar_sayfasi, arac_kayitlari, kiralik_araclar
//                       the own fleet: cards, records and receipts, the report
//                       and the rental offers of other firms
//   makineler_sayfasi   the machines and equipment register
//   kiralama_sayfasi, kiralama_formu, kiralama_musteri, fiyatlar,
//   kiralama_takvimi, tutanak_formu, kiralama_sozlesme
//                       the rental firm's bookings, customers, prices,
//                       calendar, handover protocol and contract
// Outside the home the shell (src/sayfalar/sayfa_govdesi.cpp) opens its
// pages; another home reaches it only through this file. The vehicles and
// machines lists and the adding of their records are shared with the
// settings' history import (src/ortak, below this home), so those calls live
// in src/veri/araclar.h, which this file uses; the firm panel's vehicle
// requests are src/veri/arac_talepleri.h.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

#include "platform/json.h"

namespace kiralama_arka {

// The id of a record of the home (a vehicle, a machine, a record of one) as
// the backend sends it, a number or its text; 0 without one.
qint64 kimlik(const Json &kayit);

// ---------------------------------------------------------------- records

// One value of a record as the backend sent it.
struct Deger {
  bool var = false;      // present and not null
  bool sayiMi = false;   // a number on the wire
  bool metinMi = false;  // a text on the wire
  double sayi = 0;       // its number (a number's text counts too), else 0
  QString metin;         // a text as it is, a number or truth value as JSON writes it, else empty
};
Deger deger(const Json &j);

// A warning of a record ("⚠" lines, the warning card).
struct Uyari {
  QString metin;
  bool acil = false;
};

// The form keys with their texts, in the form's order.
using Degerler = QList<QPair<QString, QString>>;

// A vehicle of the own fleet.
struct Arac {
  Json kimlikHam;  // the id as received, sent back so
  qint64 id = 0;
  Deger plaka, marka, model, yil, tur, yakit, sahiplik, durum, surucuTel, surucuAd, km, ortTuketim, son30Gun,
      muayene, sigorta, kasko, egzoz, sonBakimTarih, bakimKm, bakimAy, sonBakimKm, notu;
  QList<Uyari> uyarilar;
};
Arac arac(const Json &j);

// A machine or piece of equipment.
struct Makine {
  Json kimlikHam;
  qint64 id = 0;
  Deger ad, tur, yer, marka, model, seriNo, alisTarihi, alisBedeli, garanti, bakimGun, sonBakim, sonrakiBakim,
      sorumluId, sorumluAd, durum, notu, ariza90, ortDurusDk, son30Gun, toplamGider, sahipOlma, yasAy;
  QStringList urunGruplari;
  QList<Uyari> uyarilar;
};
Makine makine(const Json &j);

// A record of a vehicle or a machine (fuel, km, maintenance, a failure, ...).
struct DemirbasKaydi {
  qint64 id = 0;
  Deger tur, tarih, km, litre, tutar, durusDk, servis, aciklama, giren, girenAd, fis;
};

// A row of a monthly report (a vehicle's or a machine's), its costs by kind
// in the backend's order.
struct RaporSatiri {
  Deger ad, plaka, km, litre, ariza, durusDk, toplam;
  QList<QPair<QString, Deger>> turler;
  // The cost of the kind `tur` (empty when the row has none).
  Deger turu(const QString &tur) const;
};
RaporSatiri raporSatiri(const Json &j);

// A row of the machines' comparison with the sector.
struct MakineKiyasi {
  struct Sektor {
    Deger ariza, gider, makine;
  };
  Deger tur, ad, marka, ariza, durusDk, gider;
  std::optional<Sektor> sektor;
};
MakineKiyasi makineKiyasi(const Json &j);

// A ready-made machine type of the business's line of work.
struct MakineTuru {
  QString tur, yer, bakimGun;
};

// A staff member who may be responsible for a machine.
struct Sorumlu {
  QString id, adSoyad, tur;
};

// The values the assistant read from a receipt or a gauge photo.
struct Fis {
  Deger tur, tarih, km, litre, tutar, istasyon;
};
// What a receipt reading gave: the values read or none, and the text for the
// user when nothing was read.
struct FisOkumasi {
  std::optional<Fis> fis;
  std::optional<QString> hata;
};
// The reading of an answer of "yz-asistan"; `cevap` none when the call failed.
FisOkumasi fisOkumasi(const std::optional<Json> &cevap);

// A vehicle a linked rental firm offers for a period.
struct KiralikTeklif {
  Json firmaHam, kimlikHam;  // the firm's code and the vehicle's id as received, sent back so
  Deger firmaKod, id, firmaAdi, marka, model, tur, yil, yakit, gunluk, depozito;
  std::optional<Deger> teklifTutari;  // the backend's quote for the period, when it gave one
  bool dolu = false;
};
KiralikTeklif kiralikTeklif(const Json &j);

// A value's text as the rental forms show it: texts as they are, numbers as
// written, nothing for null.
QString kiralamaMetni(const Json &deger);

// A car of the rental prices tab and of the rental form's choice.
struct FiyatAraci {
  qint64 id = 0;
  QString plaka, ad;
  QString idMetni;  // the id's text as the form holds it
};
QList<FiyatAraci> fiyatAraclari(const Json &araclar);
// The tariffs of the cars: by a car's id as text, each tariff key's text.
using Tarifeler = QHash<QString, QHash<QString, QString>>;
Tarifeler tarifeler(const Json &fiyatlar);

// A renter of the rental firm.
struct KiralamaMusterisi {
  QString id, ad, telefon, kimlik, ehliyetNo, ehliyetSinif, dogumYili, adres, ehliyetTarih;
  bool ehliyetVar = false;  // a licence class is known
  double kiralamaSayisi = 0;
};
QList<KiralamaMusterisi> musteriListesi(const Json &liste);

// A rental as the calendar shows it; an entry that is no map touches no day.
struct TakvimKiralamasi {
  bool gecerli = false;
  double bas = 0, bit = 0;  // epoch ms (texts of numbers count)
  QString durum, musteri;
};
QList<TakvimKiralamasi> takvimKiralamalari(const Json &liste);
// A car of the calendar with its rentals in the backend's order.
struct TakvimAraci {
  qint64 id = 0;
  QString plaka;
  bool fiyatVar = false;
  double gunluk = 0;
  QList<TakvimKiralamasi> kiralamalar;
};
QList<TakvimAraci> takvimAraclari(const Json &araclar);

// An instant of a rental record: epoch milliseconds when the value is a
// number that is one, else none.
std::optional<qint64> an(const Json &deger);

// A rental whole, as its contract shows it. Texts are the values' texts
// (numbers as written, anything else empty); amounts are there only when the
// backend sent a number.
struct SozlesmeKaydi {
  struct Tutar {
    QString ad;  // the extra's name, the charge's explanation
    std::optional<double> tutar;
  };
  struct Tutanak {
    double km = 0;
    QString yakit;
    QList<QPair<QString, QString>> hasar;  // region and its note
  };
  QString id, firmaAdi, firmaAdres, firmaTel, musteriAd, musteriTel, kimlik, ehliyetNo, ehliyetSinif,
      ehliyetTarih, musteriAdres, plaka, aracAd, gun, fiyatAciklama;
  bool kimlikVar = false, musteriAdresVar = false;  // not null
  std::optional<qint64> baslangic, bitis;
  std::optional<double> fiyat, depozito, fazlaKm, toplam;
  std::optional<QString> kmLimit;     // a km limit other than 0, as written
  std::optional<double> yakitKademe;  // a price of one eighth of fuel other than 0
  QList<Tutar> ekstralar, farklar;
  std::optional<Tutanak> cikis, donus;
  std::optional<QString> imza;  // the signature's path in the rental papers' bucket
};
SozlesmeKaydi sozlesmeKaydi(const Json &j);

// A rental as its handover or return protocol needs it.
struct TutanakKiralamasi {
  Json kimlikHam;  // the rental's id as received, sent back so
  QString id, plaka, musteriAd, kmLimitMetni;
  double kmLimit = 0;
  // What the handover recorded ("cikis"), when it did.
  bool cikisVar = false;
  double cikisKm = 0;
  QString cikisYakitMetni;
  std::optional<double> cikisYakit;      // none when not recorded
  QList<QPair<QString, QString>> hasar;  // the handover's damage: region and note
};
TutanakKiralamasi tutanakKiralamasi(const Json &kiralama);

// A protocol as it is sent.
struct TutanakDegerleri {
  QString km;
  int yakit = 8;                         // eighths
  QList<QPair<QString, QString>> hasar;  // region and note (empty: none)
  QStringList fotograflar;
  std::optional<QString> imza;  // the signature's path; none for a return
  QString notu;
  QList<QPair<QString, double>> ekFarklar;  // a return's extra charges
};

// A rental of the rental page's list, as its card and its form show it.
// Texts are the values' texts (numbers as written, nothing for null);
// amounts and instants are numbers (a number's text counts too, else 0).
struct KiralamaKaydi {
  struct Ekstra {
    QString ad, tutarMetni;
    double tutar = 0;
  };
  struct Fark {
    QString aciklama;
    double tutar = 0;
    std::optional<Json> kayit;  // the vehicle record it was charged from, as received
  };
  struct Tutanak {
    double km = 0;
    QString yakit;
    QStringList bolgeler;  // the damaged regions
  };
  Json kimlikHam, aracHam;  // the rental's and its vehicle's ids as received, sent back so
  QString id, arac, musteri, plaka, musteriAd, musteriTel, durum, gun, fiyatMetni, depozitoMetni, notu;
  double baslangic = 0, bitis = 0, fiyat = 0, depozito = 0, toplam = 0;
  std::optional<QString> fiyatAciklama;  // none when null
  bool gecikti = false;
  QList<Ekstra> ekstralar;
  QList<Fark> farklar;
  std::optional<Tutanak> cikis, donus;
  TutanakKiralamasi tutanak;  // what its handover or return protocol needs
};
KiralamaKaydi kiralamaKaydi(const Json &k);

// The backend's quote for a rental being entered.
struct KiralamaTeklifi {
  struct Fiyat {
    double tutar = 0;
    QString tutarMetni, aciklama;
    bool harita = false;  // a map, whose amount the price field offers
  };
  std::optional<QString> hata, cakisma;
  double gun = 0, depozito = 0, kmLimit = 0;
  QString depozitoMetni, kmLimitMetni;
  bool fiyatYok = false;
  std::optional<Fiyat> fiyat;  // none when null
};
KiralamaTeklifi kiralamaTeklifi(const Json &t);

// A record of a rented vehicle as the fines' charging reads it.
struct KiralikAracKaydi {
  QString tur;
  Json kimlikHam;
};
// The ids of the fine and toll records among `kayitlar` that the rental `k`
// has not been charged yet, in their order (ids compared as numbers where
// both are numbers: "kayit" 7 is record 7.0).
QList<Json> yansitilacaklar(const KiralamaKaydi &k, const QList<KiralikAracKaydi> &kayitlar);

// The extras as "kiralama_kaydet" takes them: trimmed names, amounts above 0.
Json ekstralar(const QList<QPair<QString, QString>> &satirlar);

// A rental as it is saved: ids and instants as texts, a price or deposit
// left empty is none, the extras' rows as typed.
struct KiralamaYazimi {
  QString arac, musteri, baslangic, bitis, notu;
  std::optional<QString> fiyat, depozito;
  QList<QPair<QString, QString>> ekstralar;
};

// What the rental page reads at once: the calendar's cars, the rentals, the
// renters and the tariffs. The first failed read is kept in `hata`; an
// answer of another shape sets `bicimsiz`; the load itself never fails.
struct KiralamaVerisi {
  QList<TakvimAraci> takvim;
  QList<FiyatAraci> araclar;
  QList<KiralamaKaydi> kiralamalar;
  QList<KiralamaMusterisi> musteriler;
  Tarifeler tarifeler;
  std::exception_ptr hata;
  bool bicimsiz = false;
};

// ---------------------------------------------------------------- vehicles

// The business `f`'s vehicles.
QCoro::Task<QList<Arac>> araclarim(QString f);
// Saves the vehicle `id` (0: a new one) with the form's values `v`.
QCoro::Task<> aracKaydet(QString f, qint64 id, Degerler v);
QCoro::Task<> aracSil(qint64 id);
// The records of the vehicle `arac` over the last `gun` days.
QCoro::Task<QList<DemirbasKaydi>> aracKayitlari(qint64 arac, int gun);
// Adds a record with the values `v` to the vehicle `arac` (its id as
// received); the fuel use of this filling (L/100 km) when the backend
// worked one out.
QCoro::Task<std::optional<QString>> aracKaydiEkle(Json arac, Degerler v);
QCoro::Task<> aracKaydiSil(qint64 id);
// The fleet's report of the month `ay` ("yyyy-MM").
QCoro::Task<QList<RaporSatiri>> aracRaporu(QString f, QString ay);
// The bucket of the receipt photos (their signed addresses are read by it).
QString fisKovasi();
// Stores a receipt's JPEG under `yol` in the receipts' bucket.
QCoro::Task<> fisYukle(QString yol, QByteArray jpeg);
// Has the assistant read the receipt `jpeg` of the vehicle `arac` (its id as
// received).
QCoro::Task<FisOkumasi> fisOku(Json arac, QByteArray jpeg);
// The vehicles other firms offer to `f` from `bas` to `bit` (UTC texts).
QCoro::Task<QList<KiralikTeklif>> kiralikAraclar(QString f, QString bas, QString bit);
// Asks the firm of the offer `teklif` for its vehicle over the same period.
QCoro::Task<> aracIste(QString f, KiralikTeklif teklif, QString bas, QString bit);

// ---------------------------------------------------------------- machines

QCoro::Task<QList<Makine>> makinelerim(QString f);
// The ready-made machine types of the line of work of the business `f`
// (none known: those of no line).
QCoro::Task<QList<MakineTuru>> makineKatalogu(QString f);
// The staff of `f` still at work, with a name.
QCoro::Task<QList<Sorumlu>> sorumlular(QString f);
QCoro::Task<> makineKaydet(QString f, qint64 id, Degerler v);
QCoro::Task<> makineSil(QString f, qint64 id);
// Adds a record with the values `v` (and whether a failure was repaired) to
// the machine `makine` (its id as received).
QCoro::Task<> makineKaydiEkle(QString f, Json makine, Degerler v, bool onarildi);
QCoro::Task<QList<DemirbasKaydi>> makineKayitlari(QString f, qint64 makine, int gun);
QCoro::Task<> makineKaydiSil(QString f, qint64 id);
QCoro::Task<QList<RaporSatiri>> makineRaporu(QString f, QString ay);
QCoro::Task<QList<MakineKiyasi>> makineKiyasi(QString f);

// ---------------------------------------------------------------- rentals

// The rental page's reads, started at once: the calendar of `gun` days from
// the day `bas` ("yyyy-MM-dd"), the rentals of the last `gecmisGun` days, all
// renters and the tariffs. Each read is awaited, so none is left running.
QCoro::Task<KiralamaVerisi> kiralamaVerisi(QString f, QString bas, int gun, int gecmisGun);
// The calendar of `gun` days from the day `bas` ("yyyy-MM-dd").
QCoro::Task<Json> kiralamaTakvimi(QString f, QString bas, int gun);
// The rentals of the last `gun` days.
QCoro::Task<Json> kiralamalarim(QString f, int gun);
// The customers whose name or phone holds `q` (empty: all).
QCoro::Task<Json> kiralamaMusterileri(QString f, QString q);
QCoro::Task<Json> kiralamaFiyatlarim(QString f);
QCoro::Task<> kiralamaIptal(QString f, Json id);
// The records of the vehicle `arac` (its id as a rental holds it) over the
// last `gun` days, as the fines' charging reads them.
QCoro::Task<QList<KiralikAracKaydi>> kiralikAracKayitlari(Json arac, int gun);
// Charges the vehicle record `kayit` (a fine, a toll) to its rental.
QCoro::Task<> kiralamaCezaYansit(QString f, Json kayit);
// The offer for the vehicle `arac` from `bas` to `bit` (instants as ISO
// texts), the rental `haric` left out of the clash check; none when the
// answer is no map.
QCoro::Task<std::optional<KiralamaTeklifi>> kiralamaTeklif(QString f, Json arac, QString bas, QString bit,
                                                           Json haric);
// Saves the rental `id` (null: a new one); the rental's id as its text.
QCoro::Task<QString> kiralamaKaydet(QString f, Json id, KiralamaYazimi v);
// Saves the renter `id` (none: a new one; `idMetni` its id as the form holds
// it) with the form's values `v` and the licence's date; the renter's id.
QCoro::Task<QString> kiralamaMusteriKaydet(QString f, std::optional<qint64> id, QString idMetni, Degerler v,
                                           QString ehliyetTarih);
// Saves the tariff texts `v` of the car `arac` (decimals with a comma too).
QCoro::Task<> kiralamaFiyatKaydet(QString f, qint64 arac, Degerler v);
// One rental whole (the contract); none when the backend has no such rental.
QCoro::Task<std::optional<SozlesmeKaydi>> kiralamaGetir(QString f, Json id);
// The signed address of a rental paper stored under `yol` (none when it
// cannot be made).
QCoro::Task<std::optional<QString>> belgeAdresi(QString yol);
// The handover protocol of the stage `asama` ("teslim", "iade").
// Stores the protocol `v`; the charges the backend worked out (their
// explanation and amount).
QCoro::Task<QList<QPair<QString, double>>> kiralamaTutanak(QString f, Json id, QString asama,
                                                           TutanakDegerleri v);
// Stores a protocol's photo or signature under `yol` in the rental papers'
// bucket.
QCoro::Task<> belgeYukle(QString yol, QByteArray veri, QString icerikTuru);

}  // namespace kiralama_arka
