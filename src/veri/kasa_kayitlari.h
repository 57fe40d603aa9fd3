// The register kit's records (src/ortak/kasa): the home page's dashboard,
// tax calendar and the courier firm's summary, the register's sale and its cancelling,
// the cash shift and its Z report, the return at the counter, the return or
// exchange of a delivered package, the purchase
// form's suggestions and its purchase from a firm. The screens
// show these and never read an answer. Beside them the invoice work that the
// register's invoice window and accounting's share.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace kasa_kayitlari {

// ---------------------------------------------------------------- tax calendar

// One general tax deadline.
struct VergiSonGunu {
  QString ad;     // the text of a text or number
  QString tarih;  // "YYYY-MM-DD" as sent, or whatever text came
  int kalan = 0;  // days left; a number or its text, 0 otherwise
};

// "vergi_takvimi" {"bas": first day "YYYY-MM-DD", "gun"}: the map items of
// the list in order; an answer that is no list is an empty one. A failure
// throws.
QCoro::Task<QList<VergiSonGunu>> vergiTakvimi(QString bas, int gun);

// ---------------------------------------------------------------- dashboard

// The business dashboard ("isletme_gostergesi"). Amounts read a number or its
// text, counts the same cut to a whole number; anything else reads 0, a text
// that is no text "". List items that are no map are left out.
struct GostergeUrunu {  // a best seller
  QString ad;
  double adet = 0;
};
struct GostergeOdemesi {  // the takings of one payment type
  QString tur;
  double tutar = 0;
};
struct GostergeSaati {  // one hour of the chart: today and a week before
  int s = 0;
  double bu = 0, gecen = 0;
};
struct GostergeSiparisi {  // a latest order; `masa` when it names a table
  QString saat;
  std::optional<QString> masa;
  QString kaynak, durum;
  double toplam = 0;
};
struct GostergeStogu {  // a product below its critical level
  QString ad;
  double miktar = 0;
  QString birim;
  double kritik = 0;
};
struct Gosterge {
  double ciro = 0, gecenAyniSaat = 0;  // today's turnover, last week's by this hour
  qint64 adet = 0, gecenAdet = 0;      // today's sales, last week's on this day
  qint64 bekleyen = 0, hazirlanan = 0, havuzda = 0, stokAzalan = 0;
  qint64 masaDolu = 0, masaToplam = 0;
  bool enCokBugun = false;  // the best sellers are today's (an exact true), else the last 7 days'
  QList<GostergeUrunu> enCok;
  QList<GostergeOdemesi> odemeTurleri;
  QList<GostergeSaati> saatlik;
  int saat = 0;  // the current hour
  QList<GostergeSiparisi> sonSiparisler;
  QList<GostergeStogu> stokListe;
};
// The record of a map answer (what is no map reads as an empty one).
Gosterge gostergeOku(const Json &ozet);
// "isletme_gostergesi" {"f"}. An answer that is no map throws "Gösterge
// okunamadı."; a failure throws.
QCoro::Task<Gosterge> isletmeGostergesi(QString firmaKod);

// ---------------------------------------------------------------- courier firm

// The courier firm's summary, counted. Every count reads a number or its
// text; anything else counts 0.
struct KuryeFirmasiDurumu {
  qint64 mesaide = 0;      // couriers whose "mesaide" is an exact true
  qint64 kuryeSayisi = 0;  // the items of "kuryeler"
  qint64 firmalarda = 0;   // couriers with a non-empty list of firms
  qint64 istek = 0;        // the items of "istekler" and the shift requests
  qint64 eksik = 0;        // the missing couriers over every client firm
  qint64 bostaKurye = 0;
  qint64 bugunTeslim = 0, bugunFirma = 0;  // today's deliveries, at how many firms
  qint64 mesaiIstekleri = 0;
  double alacak = 0;    // the fees still receivable
  QString eksikSatiri;  // "Dükkan: 1, İşletme: 2", "eksik yok" when none
};

// The summary of one answer; what is no map reads as an empty one.
KuryeFirmasiDurumu kuryeFirmasiDurumuOku(const Json &ozet);

// "kurye_firmasi_durumu" {"f"}. An answer that is no map throws
// "Kurye firması özeti okunamadı."; a failure throws.
QCoro::Task<KuryeFirmasiDurumu> kuryeFirmasiDurumu(QString firmaKod);

// ---------------------------------------------------------------- sale

// A cart line as the receipt of a queued sale lists it.
struct SepetKalemi {
  QString ad;
  double adet = 0, fiyat = 0;
};
// The paid sale: the backend's answer (what is no map reads as an empty
// one) or, while it waits in the offline queue, the cart as it was paid.
struct KasaSatisi {
  std::optional<QString> kuyrukNo;              // "Ç-…" while queued
  qint64 id = 0;                                // a whole number or its text; 0 otherwise
  double toplam = 0, ekUcret = 0, indirim = 0;  // a number or its text; 0 otherwise
  Json idHam, zaman;                            // as received, for the receipt
  Json kalemler = Json::array();                // the receipt's lines; a list
};
// The offline queue's "kasa_satisi" with the request as built by the
// register (`ozet` and `toplam` name it in the queue); `sepet`, `ekUcret`
// and `indirim` make the queued sale's receipt. A failure throws.
QCoro::Task<KasaSatisi> kasaSatisi(Json istek, QString ozet, double toplam, QList<SepetKalemi> sepet,
                                   double ekUcret, double indirim);
// "kasa_satisi_iptal" {"f", "id"}: a refusal throws.
QCoro::Task<> kasaSatisiIptal(QString firmaKod, qint64 id);

// ---------------------------------------------------------------- counter return

struct IadeKalemi {
  qint64 urunId = 0;
  int adet = 1;
};
// The recorded return.
struct KasaIadesi {
  QString no;                           // the id's text (a text or a number), for "İade #…"
  double toplam = 0;                    // a number only; 0 otherwise
  Json id, zaman, kalemler, toplamHam;  // as received, for the receipt
};
// "kasa_iadesi" {"f", "kalemler": [{"urunId", "adet"}], "odeme"}. An answer
// that is no map throws "İşlem yapılamadı."; a failure throws.
QCoro::Task<KasaIadesi> kasaIadesi(QString firmaKod, QList<IadeKalemi> kalemler, QString odeme);

// ---------------------------------------------------------------- package returns

// A line of a delivered order, taken back or given instead.
struct IadeSatiri {
  QString ad;
  double adet = 0;
  double fiyat = 0;
  std::optional<qint64> urunId;
};
// The map sent for one line: "urunId" (when known), "ad", "adet", "fiyat"
// (whole numbers as integers).
Json satirMap(const IadeSatiri &s);
// The lines of an "iade_kaynagi" answer's `kalemler` (its maps): the name as
// text (a text as it is, another value as its JSON, none empty), the
// quantity a number or its text, the price a number only, the product's id
// when a number.
QList<IadeSatiri> kaynakSatirlari(const Json &kalemler);

// A sellable product of the business, for the replacement lines.
struct IadeUrunu {
  QString ad;
  double fiyat = 0;
  qint64 id = 0;
};
// The sellable products of a "firma_urunleri" answer (groups with their
// `urunler`, or products): maps with a number id, inactive ones left out.
QList<IadeUrunu> iadeUrunleriOku(const Json &cevap);
// The business's catalogue read so. A failure throws.
QCoro::Task<QList<IadeUrunu>> iadeUrunleri(QString firmaKod);

// Whom a package is for: its customer's name, else its address (texts only).
QString paketMusterisi(const Json &paket);

// The history record of a delivered package as the return window uses it:
// its order number and products text (texts only, else empty) and the record
// as received (a map; an empty one when there is none).
struct TeslimKaydi {
  QString siparisNo;
  QString urunler;
  Json kayit = Json::object();
};
TeslimKaydi teslimKaydi(const Json &kayit);
// The record "firmalar/<f>/paketGecmisi/<anahtar>" of the package `paket`;
// a failure or what is no map gives an empty record.
QCoro::Task<TeslimKaydi> teslimKaydiOku(QString firmaKod, Json paket);
// The six texts of the return's "kaynak" from the history record and the
// package: order number and phone of the record, bill number and key of the
// package, the customer's name and address of the record, else of the
// package.
Json kaynakHaritasi(const Json &kayit, const Json &paket);

// A return opened for an order: its id as received (for "Teslim aldım"), its
// code (a text as it is, another value as its JSON; none when null), whether
// it is a plain return ("tur" "iade"; else an exchange), closed ("kapanis"
// set), not counted as a package for the courier ("paketSayilsin" false),
// received by the business ("yoneticiTeslim" set), and the map as received
// for the sentence of its state.
struct AcikIade {
  Json id;
  std::optional<QString> kod;
  bool iade = false;
  bool kapali = false;
  bool paketSayilmaz = false;
  bool teslimAlindi = false;
  Json ham;
};
// What "iade_kaynagi" answers of an order: its lines (none unless the answer
// holds a list of them), the names of the lines the customer marked (a text
// as it is, another value as its JSON) and the returns opened (its maps).
struct IadeKaynagi {
  std::optional<QList<IadeSatiri>> kalemler;
  QStringList isaretli;
  QList<AcikIade> iadeler;
};
IadeKaynagi iadeKaynagiOku(const Json &cevap);
// "iade_kaynagi" {"f", "siparis_no"}. An answer that is no map throws
// "İade bilgisi okunamadı."; a failure throws.
QCoro::Task<IadeKaynagi> iadeKaynagi(QString firmaKod, QString siparisNo);
// Opens the return ("iade") or exchange ("degisim") of the package `paket`
// with its history record `kayit`: "iade_baslat" {"f", "tur", "kaynak",
// "alinacak", "goturulecek", "paket_sayilsin"}. A refusal throws.
QCoro::Task<> iadeBaslat(QString firmaKod, QString tur, Json kayit, Json paket, QList<IadeSatiri> alinacak,
                         QList<IadeSatiri> goturulecek, bool paketSayilsin);

// A package delivered in the last 30 days, as the chooser lists it: the
// customer's name (else the address, else "Müşteri"), the first of its
// delivery, pick-up and own times that is a number (epoch ms), its bill
// number, its total (a number only; 0 otherwise) and the package as
// received, for the return window.
struct TeslimEdilenPaket {
  QString ad;
  std::optional<qint64> zaman;
  QString adisyonNo;
  double toplam = 0;
  Json paket;
};
// "paket_gecmisi_sayfa" {"firma", "sayfa": 0, "adet": 40, "ara" (null when
// empty), "filtre": {"bas", "son": the 30 days up to `simdi`, "durumlar":
// delivered on time or late}}: the maps of its "kayitlar", purchases
// (platform "Alım…") left out. A failure throws.
QCoro::Task<QList<TeslimEdilenPaket>> teslimEdilenPaketler(QString firmaKod, QString ara, qint64 simdi);

// ---------------------------------------------------------------- purchases

// A customer or supplier firm the purchase form suggests.
struct AlimOnerisi {
  std::optional<QString> ad;     // when a text
  QString adHali;                // the text of a text or number
  QString telefon;               // a text only
  std::optional<QString> adres;  // when a text
  QString notu;                  // a text only
  bool bagli = false;            // an exact true: the firm is on the system
  Json id;                       // as received; a firm's goes back as "cari"
};
// "musteri_ara", or "alim_firma_ara" for `firma`, {"f", "q", "n"}: the map
// items of the list in order; an answer that is no list gives none. A
// failure throws.
QCoro::Task<QList<AlimOnerisi>> alimOnerileri(QString firmaKod, QString metin, int n, bool firma);

// The recorded purchase from a firm.
struct FirmadanAlimSonucu {
  bool gonderildi = false;                   // the order reached the firm's orders screen
  bool bildirildi = false;                   // the firm was told
  std::optional<QString> telefon, whatsapp;  // the text of a text or number, when given
};
// "firmadan_alim" {"f", "cari" (null for none), "ad", "telefon", "adres",
// "liste", "getiren"}. An answer that is no map throws "İşlem yapılamadı.";
// a failure throws.
QCoro::Task<FirmadanAlimSonucu> firmadanAlim(QString firmaKod, Json cari, QString ad, QString telefon,
                                             QString adres, QString liste, QString getiren);

// ---------------------------------------------------------------- cash shift

// An amount of the shift's answers: a number as it is; any other value as
// text read as a plain decimal number with a point (blanks, a sign and an
// exponent accepted); unreadable gives 0.
double vardiyaTutari(const Json &deger);

// The open shift of a till: its till number and cashier as written, when it
// opened (epoch ms; nothing when unreadable), the cash expected in the drawer
// (its "acilisNakit" plus the cash of its "ozet"; 0 when that is no finite
// sum) and the takings ("ozet" "toplam").
struct AcikVardiya {
  QString kasaNo;
  QString kasiyer;
  std::optional<qint64> acilis;
  double nakit = 0;
  double tahsilat = 0;
};
// The till's state as "kasa_durumum" (and "kasa_ac") answers it: the till's
// number as written (nothing when the device has no till), whether opening
// asks for the cashier's PIN ("pinli" true), whether the answer names a
// shift at all ("oturum" not null) and the open shift when that is a map.
struct KasaDurumu {
  std::optional<QString> kasaNo;
  bool pinli = false;
  bool oturumVar = false;
  std::optional<AcikVardiya> vardiya;
};
KasaDurumu kasaDurumu(const Json &cevap);
// The till's state: "kasa_durumum" {"f"}; nothing when the answer is no map.
QCoro::Task<std::optional<KasaDurumu>> kasaDurumum(QString firmaKod);
// Opens the shift: "kasa_ac" {"f", "pin", "acilis_nakit"}; the state it
// answers, nothing when the answer is no map or an empty one.
QCoro::Task<std::optional<KasaDurumu>> kasaAc(QString firmaKod, QString pin, double acilisNakit);

// The Z report of a closed shift: the till and cashier as written, when it
// opened and closed (epoch ms; nothing when unreadable), the takings by kind
// in the answer's order and their total, the opening, expected and counted
// cash and the difference (each vardiyaTutari), the counts of the register's
// sales, their cancellations, the orders and the tables as sent ("0" when
// missing; `iptalVar` when the cancellations are above 0) and the note.
struct ZRaporu {
  QString kasaNo;
  QString kasiyer;
  std::optional<qint64> acilis, kapanis;
  QList<QPair<QString, double>> odemeler;
  double toplam = 0;
  double acilisNakit = 0, beklenenNakit = 0, sayilanNakit = 0, fark = 0;
  QString satis, iptal, siparis, masa;
  bool iptalVar = false;
  QString notu;
};
ZRaporu zRaporu(const Json &rapor);
// Closes the shift with the counted cash and a note (null when empty):
// "kasa_kapat" {"f", "sayilan_nakit", "notu"}; the Z report it answers,
// nothing when the answer is no map or an empty one.
QCoro::Task<std::optional<ZRaporu>> kasaKapat(QString firmaKod, double sayilanNakit, QString notu);

// ---------------------------------------------------------------- invoice

// The result sentence for a document map, by its "durum".
QString faturaSonucu(const Json &belge);
// Whether an integrator is connected for the business ("e_belge_ayari"
// "bagli"); a failed check counts as not connected.
QCoro::Task<bool> eBelgeBagliMi(QString firmaKod);
// Cuts the document: the draft (its failure is thrown), then, when the
// integrator is connected, the sending at once (edge function "e-belge"),
// whose answer is merged into the draft's; a failed or odd sending leaves the
// state the draft was given. The draft's answer as it came when it is not a
// map.
QCoro::Task<Json> faturaKes(QString firmaKod, QString kaynak, QString kaynakId, Json alici, bool eAdisyon);

}  // namespace kasa_kayitlari
