// The tables home's backend: the one file of src/masalar that names the
// backend's procedures of the tables, their arguments and the wire fields of
// their side answers (late tables, calls, QR codes, shelves, closed bills).
// Built as src/kiralama is: a read gives the answer or typed records, a write
// takes plain values and builds its arguments here, a failed call throws and
// the widgets word it (paketler::hataMetni).
//
// The home's files:
//   masalar_arka        this file: every call of the home
//   masalar_sayfasi     the tables page: the plan, its reads (every 30 s and
//                       on the feed's "masa" and "siparis"), the one write
//                       path whose answer is the new plan, the closed bills
//                       (kapanan_hesaplar), the table service around the plan
//                       (masa_hizmetleri) and the plan editor
//                       (masalar_duzenleyici)
//   plan_boyaci         the plan view and its painter
//   masalar_model       the plan's records (tables, objects, drawings, read
//                       here once per plan: planKatmanlari) and its pure
//                       rules: positions and sizes over a centimetre world,
//                       chairs, snapping, new names and ids, time and length
//                       texts
//   masalar_parcalari   the editor's pieces: tabs, area size, the table's and
//                       the object's settings
//   masa_paneli         the panel of one table: its bill, order entry,
//                       closing and its reservations
//   masa_rezervasyonlari, zaman_secici
//                       the reservations block and the time picker, which the
//                       reserved-packages page shows too
//   masa_cagrilari      the strip of calls from the tables
//   masa_qr             the card of the tables' QR codes
//   raf_paneli          the panel of a shelf of a shelf plan
// Outside the home the shell (src/sayfalar) opens the page and the pool home
// (src/havuz) places the reservations block and the time picker, which this
// file gives it; the order board and the panel read the reservations
// list (src/veri/rezervasyonlar.h) and act on a reservation
// (src/ortak/masa/rezervasyon.h), which stay below the homes.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "masalar/masa_rezervasyonlari.h"
#include "masalar/masalar_model.h"
#include "masalar/zaman_secici.h"
#include "platform/json.h"

namespace masalar_arka {

// ------------------------------------------------------------- the plan

// "masa_plani_oku" {"f"}: the plan as received; each caller applies it by
// its own rule.
QCoro::Task<Json> planiOku(QString kod);

// "masa_tasi" {"f", "masa", "x", "y"}: the table `masa` to the point given in
// per cent of the area; the answer as received.
QCoro::Task<Json> tasi(QString kod, qint64 masa, double x, double y);

// The id of a record of the plan (a table, an object, a drawing) as sent.
Json kimlik(const Json &kayit);

// The plan's three layers read once into records, every area's, each in the
// plan's order (maps only; the rest of a layer is left out). The plan view,
// its painter and the editor read these, not the plan.
struct PlanKatmanlari {
  std::vector<masalar::PlanMasasi> masalar;
  std::vector<masalar::PlanNesnesi> nesneler;
  std::vector<masalar::PlanCizimi> cizimler;
};
PlanKatmanlari planKatmanlari(const Json &plan);
// One record of a layer as the plan view reads it.
masalar::PlanMasasi planMasasi(const Json &masa);
masalar::PlanNesnesi planNesnesi(const Json &nesne);
masalar::PlanCizimi planCizimi(const Json &cizim);
// The plan with the table `masa` at `x`, `y` (per cent of the area), as the
// editor shows a move before its answer comes.
void masaYeriniYaz(Json &plan, qint64 masa, double x, double y);
// The arguments of `nesneKaydet` that put the object back as it is (its
// id, area, kind, name, place, size and turn), and of `cizimKaydet` for
// the drawing (its id, area, kind, points and text); a change overwrites
// their keys.
Json nesneArgumanlari(const Json &nesne);
Json cizimArgumanlari(const Json &cizim);
// The drawing's points with its end `uc` (1 or 2) at `x`, `y` (per cent).
Json cizimUcu(const Json &cizim, int uc, double x, double y);

// The arguments of `planKaydet` that keep the table `masa` as it is at `x`,
// `y` (per cent of the area), and of `gorunumKaydet` that keep its look (no
// turn and the wooden look without them); a change overwrites their keys.
Json masaPlanArgumanlari(const Json &masa, double x, double y);
Json masaGorunumArgumanlari(const Json &masa);

// What the plan says of its areas: their names in order, an area's kind
// ("raf" for a shelf plan; nothing when the plan names none), the number of
// plan kinds, an area's width and depth in metres as sent (20 × 12.5 without
// them) and its floor key as sent.
QStringList planAlanlari(const Json &plan);
std::optional<QString> alanTuru(const Json &plan, const QString &alan);
qsizetype planTuruSayisi(const Json &plan);
std::pair<double, double> alanOlcusu(const Json &plan, const QString &alan);
QString alanZemini(const Json &plan, const QString &alan);

// The plan's three layers: the maps of one area, and the record of an id.
enum class Katman { masalar, nesneler, cizimler };
Json alandakiler(const Json &plan, Katman katman, const QString &alan);
std::optional<Json> kayitBul(const Json &plan, Katman katman, qint64 id);
// A record's id as a whole number; nothing without a numeric one.
std::optional<qint64> kayitNo(const Json &kayit);
// The arguments of `cizimKaydet` that draw the drawing `cizim` again.
Json cizimGeriArgumanlari(const Json &cizim);

// The day's line of the plan's header: bills closed, turnover, reservations.
struct GunOzeti {
  qint64 kapanan = 0;
  double ciro = 0;
  qint64 rezervasyon = 0;
};
GunOzeti gunOzeti(const Json &plan);

// A table as the editor's tools show it.
struct MasaAraci {
  std::optional<qint64> no;
  QString alan;     // as a text; a number counts as none
  QString ad;       // as sent (a number as JSON writes it)
  QString sekil;    // "kare" without one
  QString gorunum;  // "ahsap" without one
  QString renk;
  int kisi = 4;  // 1 to 20
  qint64 aci = 0;
  bool boyutVar = false;  // a size of its own, not by its seats
  bool hesapAcik = false;
};
MasaAraci masaAraci(const Json &masa);

// The plan's tables, as received (an empty list without one).
Json planMasalari(const Json &plan);
// The name of the table `id` among `masalar`; nothing when none has it.
std::optional<QString> masaAdi(const Json &masalar, const Json &id);

// A table as its settings show it; `ad`, `alan` and `grup` are texts as
// sent (a number as JSON writes it), `sekil` the shape ("kare" without one).
struct MasaAyari {
  Json id, x, y;
  QString ad, alan, grup, sekil;
  int kisi = 4;
  bool hesapAcik = false;
};
MasaAyari masaAyari(const Json &masa);
// The arguments of `planKaydet` for the table `m` with the settings' values,
// and of `sil`.
Json masaKaydetArgumanlari(const MasaAyari &m, const QString &ad, const QString &alan, const QString &sekil,
                           int kisi, const QString &grup);
Json masaSilArgumanlari(const MasaAyari &m);

// An object of the plan as its settings show it: width and depth in
// metres (6 without them), turn in degrees.
struct NesneAyari {
  Json id, alan, tur, x, y;
  QString turAdi;  // the kind as a text ("kapi")
  QString ad;
  double gen = 6, yuk = 6;
  int aci = 0;
};
NesneAyari nesneAyari(const Json &nesne);
// The arguments of `nesneKaydet` for the object `n` with the settings'
// values, and of `nesneSil`.
Json nesneKaydetArgumanlari(const NesneAyari &n, const QString &ad, double gen, double yuk, int aci);
Json nesneSilArgumanlari(const NesneAyari &n);

// The writes whose answer is the new plan, each one procedure. `yaz` sends
// the business code as "f", then the arguments `p` in their order.
namespace yordam {
QString planKaydet();         // a table's place, name, area, shape, seats, group
QString gorunumKaydet();      // a table's size, turn, look and colour
QString sil();                // a table
QString nesneKaydet();        // an object of the plan (a door, a wall, ...)
QString nesneSil();           // an object
QString cizimKaydet();        // a drawing (a line, a text, ...)
QString cizimSil();           // a drawing
QString alanKaydet();         // an area, new or renamed
QString alanSil();            // an area
QString alanBoyutu();         // an area's width and depth
QString alanZemini();         // an area's floor
QString siparis();            // products onto a table's bill
QString kalemSil();           // a line of a table's bill
QString hesabiKapat();        // a table's bill closed
QString rezervasyonKaydet();  // a table's reservation
}  // namespace yordam
QCoro::Task<Json> yaz(QString kod, QString yordam, Json p);

// ------------------------------------------------------- the side reads

// "masa_gecikenler" {"f"}: the late tables, by table id, with the number of
// late orders and the longest wait in minutes. Nothing when the answer is no
// list (the previous late tables stay).
using Gecikenler = QHash<qint64, std::pair<int, int>>;
QCoro::Task<std::optional<Gecikenler>> gecikenler(QString kod);

// A call from a table: for a waiter (`garson`) or the bill; `masa` is the
// table's id as the backend sends it.
struct Cagri {
  Json masa;
  bool garson = false;
  bool operator==(const Cagri &) const = default;
};
// "masa_cagrilarim" {"f"}: the open calls; maps only.
QCoro::Task<std::vector<Cagri>> cagrilar(QString kod);
// "masa_cagrisi_kapat" {"f", "masa"}: closes the calls of table `masa`; the
// calls left.
QCoro::Task<std::vector<Cagri>> cagriyiKapat(QString kod, Json masa);

// A table's QR code: its id, name and token.
struct QrGirisi {
  Json id;
  qint64 masa = 0;
  QString ad;
  QString qr;
};
std::vector<QrGirisi> qrGirisleri(const Json &cevap);
// "masa_qr_listesi" {"f"}: every table's code.
QCoro::Task<std::vector<QrGirisi>> qrListesi(QString kod);
// "masa_qr_yenile" {"f", "masa"}: a new token for the table `masa`; the
// whole list again.
QCoro::Task<std::vector<QrGirisi>> qrYenile(QString kod, Json masa);

// A shelf of a shelf plan as its panel shows it: id as sent, name, area.
struct RafKaydi {
  Json id;
  QString ad;
  std::optional<QString> alan;
};
RafKaydi rafKaydi(const Json &raf);

// A line of a shelf: the product, its barcode when it has one, its quantity
// and unit and whether it runs low.
struct RafKalemi {
  QString ad;
  std::optional<QString> barkod;
  double miktar = 0;
  QString birim;
  bool az = false;
};
// "raf_icerigi" {"f", "raf"}: the products on the shelf `raf`.
QCoro::Task<std::vector<RafKalemi>> rafIcerigi(QString kod, Json raf);

// "masa_kapananlar_yeni" {"f", "sonra"}: the bills closed after the id
// `sonra`, as received.
QCoro::Task<Json> kapananlarYeni(QString kod, qint64 sonra);

// The closed bills kept on this computer are the records as received: the
// largest id among them, and the records of `saklanan` and `yeni` closed
// after `sinirMs`, in that order.
qint64 sonKapanan(const Json &kayitlar);
Json kapananlariBirlestir(const Json &saklanan, const Json &yeni, qint64 sinirMs);

// A closed bill as the list shows it: its table and area, opening and
// closing time, amount, payment when given and its lines (count, name).
struct KapananHesap {
  QString masa;
  QString alan;
  qint64 acilisMs = 0;
  qint64 kapanisMs = 0;
  double toplam = 0;
  std::optional<QString> odeme;
  std::vector<std::pair<QString, QString>> kalemler;
};
KapananHesap kapananHesap(const Json &kayit);

// ------------------------------------------------------- a table's panel

// A line of a table's open bill: count and name as sent, and its amount
// (count times unit price).
struct HesapKalemi {
  QString adet;
  QString ad;
  double tutar = 0;
};
// A table's open bill: its id as sent, total, opening time and lines.
struct MasaHesabi {
  Json id;
  double toplam = 0;
  qint64 acilisMs = 0;
  std::vector<HesapKalemi> kalemler;
};
// A reservation of one table as its panel shows it; `kayit` is the record as
// received, which a state change hands on.
struct MasaRezervasyonu {
  Json kayit;
  qint64 zamanMs = 0;
  QString ad;
  QString kisi;
  QString sureDk;
  QString durum;
  std::optional<QString> telefon;
  std::optional<QString> notu;
};
// A table of the plan as its panel shows it: id as sent, name, area, seats
// (4 without a count), group, open bill and reservations.
struct MasaKaydi {
  Json id;
  QString ad;
  QString alan;
  qint64 kisi = 4;
  std::optional<QString> grup;
  std::optional<MasaHesabi> hesap;
  std::vector<MasaRezervasyonu> rezervasyonlar;
};
MasaKaydi masaKaydi(const Json &masa);

// The arguments of the panel's writes, in the order the backend expects.
// `siparis`: the products (id, count) onto the bill of table `masa`.
Json siparisArgumanlari(const Json &masa, const std::vector<std::pair<qint64, int>> &kalemler);
// `kalemSil`: the line at `sira` of the bill `hesap`.
Json kalemSilArgumanlari(const Json &hesap, int sira);
// `hesabiKapat`: the bill `hesap` paid by `odeme` ("Nakit", "Kart").
Json hesabiKapatArgumanlari(const Json &hesap, const QString &odeme);
// `rezervasyonKaydet`: a new reservation of table `masa`; `zaman` is the
// start as the backend reads it.
Json rezervasyonArgumanlari(const Json &masa, const QString &ad, const QString &telefon, int kisi,
                            const QString &zaman, int sureDk, const QString &notu);

// ------------------------------------------------------- reservations

// A reservation of the reservations list (src/veri/rezervasyonlar.h) as its
// row shows it: table, start, length in minutes, guest, party size (nothing
// when it is no count), phone, pre-order and its sum, note and whether the
// pre-order is in the kitchen already.
struct RezervasyonSatiri {
  QString masa;
  qint64 zamanMs = 0;
  double sureDk = 0;
  QString ad;
  std::optional<QString> kisi;
  std::optional<QString> telefon;
  QString onSiparis;  // trimmed; a value that is no text counts as none
  std::optional<double> onToplam;
  std::optional<QString> notu;
  bool mutfakta = false;
};
RezervasyonSatiri rezervasyonSatiri(const Json &kayit);

}  // namespace masalar_arka
