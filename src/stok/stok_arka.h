// The stock home: what a business keeps in stock and how it comes in. This is
// the home's backend file, the one of its files that names the procedures it
// calls and the fields of their answers; the widgets read its records.
//
// The home's files:
// - `stok_sayfasi`: the page "Stok" (`Sayfa::stok`), its view pills, the
//   tool that makes stock items from the products on sale and the way to the
//   suppliers.
// - `mutfak_stok`: the kitchen stock, its items, movements and recipe lines.
// - `market_stok`: the shelf stock, its pages, operations and item form;
//   `depo_terminalleri`: the warehouse terminals it opens.
// - `stok_telefon`, `telefon_kalem`: the phone goods receipts and their line
//   controls; `telefon_ortak`: the line badges both receipts and
//   differences show.
// - `teslim_farklari`: the delivery differences of the last 60 days.
// The stock kit other homes build from (`ortak/stok`) and the stock calls
// the kit, the settings or the orders share (`veri/stok`) stay below the
// homes; this file reads their answers into records too.
//
// Every call carries the business code as "f" first, then its own keys in
// their order; a failure reaches the caller. A reader turns an answer into
// records with the tolerant readers of platform/json: a missing or odd field
// is an empty value (a number given as text counts as that number).
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace stok_arka {

// ---------------------------------------------------------------- profile

// The profile text ("profil") of a business profile map; nothing without a
// map or a text.
std::optional<QString> profilAdi(const std::optional<Json> &profil);

// ---------------------------------------------------------------- items from products

// What "stok_urunlerden_olustur" made: the products that got an item and the
// new items.
struct UrunlerdenSonuc {
  double urun = 0;
  double malzeme = 0;
};
UrunlerdenSonuc urunlerdenSonuc(const Json &cevap);
// "stok_urunlerden_olustur" {"f", "baslangic"}: an item for every product on
// sale without one, each starting at `baslangic` (a whole amount goes as an
// integer).
QCoro::Task<UrunlerdenSonuc> urunlerdenOlustur(QString kod, double baslangic);

// ---------------------------------------------------------------- warehouse terminals

// One warehouse terminal of the business.
struct DepoTerminali {
  Json id;  // sent back as it came
  QString ad;
  QString anahtar;                   // the key of its page address
  std::optional<double> sonGorulme;  // when it was last used (ms), only a number counts
};
DepoTerminali depoTerminali(const Json &kayit);
// The warehouse terminals of a list of hand terminals, in order: the maps
// whose kind ("tur") is the text "depo" (one without a kind is a waiter's).
QList<DepoTerminali> depoTerminalleri(const Json &cevap);
// The terminal's page: the web address, "/depo/" and its key.
QString depoAdresi(const DepoTerminali &t);

// "el_terminallerim" {"f"} (`veri/stok` too): the warehouse terminals among the hand terminals.
QCoro::Task<QList<DepoTerminali>> depoTerminalleriniOku(QString kod);
// "depo_terminali_ekle" {"f", "ad"} (`veri/stok`, which the settings' device
// boxes share): a new warehouse terminal; the new list.
QCoro::Task<QList<DepoTerminali>> depoTerminaliEkle(QString kod, QString ad);
// "el_terminali_sil" {"f", "id"} (`veri/stok` too): the terminal taken off; the new list.
QCoro::Task<QList<DepoTerminali>> depoTerminaliSil(QString kod, Json id);

// ---------------------------------------------------------------- kitchen stock

// A recipe line of a kitchen item: one `urun` sold takes `miktar` of it.
struct ReceteSatiri {
  Json urunId;  // sent back as it came
  QString urun;
  double miktar = 0;
  bool operator==(const ReceteSatiri &) const = default;
};
// A kitchen stock item. An amount is a number or its text, else 0; the days
// it lasts and the unit price count only as numbers.
struct MutfakKalemi {
  Json id;        // sent back as it came
  qint64 no = 0;  // the id as a whole number
  QString ad, kategori, birim;
  double miktar = 0, gunluk = 0, kritik = 0;
  std::optional<double> kacGun, birimFiyat;
  bool azaldi = false;  // only the boolean true counts
  QList<ReceteSatiri> receteler;
  bool operator==(const MutfakKalemi &) const = default;
};
MutfakKalemi mutfakKalemi(const Json &kayit);
// The items of a list answer, its maps in order; null is no items. Any other
// answer throws "Stok listesi okunamadı.".
QList<MutfakKalemi> mutfakKalemleri(const Json &cevap);

// "stoklarim" (`stok_verisi::stoklarim`); every write below answers with the
// whole new list too. A failure passes on.
QCoro::Task<QList<MutfakKalemi>> mutfakKalemleriniOku(QString kod);
// `stok_verisi::kalemKaydet`: a new item (null `id`, with its starting
// amount) or an edited one; the group trimmed, null when empty.
QCoro::Task<QList<MutfakKalemi>> mutfakKalemiKaydet(QString kod, Json id, QString ad, QString birim,
                                                    double kritik, QString grup,
                                                    std::optional<double> baslangic);
QCoro::Task<QList<MutfakKalemi>> mutfakKalemiSil(QString kod, Json id);
// A goods receipt, with what was paid (null for nothing).
QCoro::Task<QList<MutfakKalemi>> mutfakAlimi(QString kod, Json stok, double miktar,
                                             std::optional<double> tutar);
// "fire" or "sayim".
QCoro::Task<QList<MutfakKalemi>> mutfakHareketi(QString kod, Json stok, QString tur, double miktar);
QCoro::Task<QList<MutfakKalemi>> mutfakBirimFiyati(QString kod, Json stok, std::optional<double> fiyat);
// A recipe line; a quantity of 0 removes it.
QCoro::Task<QList<MutfakKalemi>> mutfakRecetesi(QString kod, Json stok, Json urun, double miktar);

// A product on sale a recipe line can name.
struct ReceteUrunu {
  qint64 id = 0;
  QString ad, kategori;
};
// The products of the catalogue (`urunler::katalog`), category by category.
QList<ReceteUrunu> receteUrunleri(const Json &katalog);
QCoro::Task<QList<ReceteUrunu>> receteUrunleriniOku(QString kod);

// A kitchen stock movement as an item's band lists it.
struct MutfakHareketi {
  qint64 id = 0;
  double zaman = 0;  // ms
  QString tur;       // "giris", "satis", "fire", "sayim", ...
  double miktar = 0;
  QString kaynak, notu;
  bool operator==(const MutfakHareketi &) const = default;
};
MutfakHareketi mutfakHareketi(const Json &kayit);
// The movements with an id above `sonra` (`stok_verisi::hareketlerYeni`):
// the list as it came, to be merged into the kept one.
QCoro::Task<Json> mutfakHareketleriYeni(QString kod, qint64 sonra);
// The last movements per item of a kept list (ordered by id), newest first,
// at most `enFazla` each; entries without an item id are skipped.
QHash<qint64, QList<MutfakHareketi>> sonMutfakHareketleri(const Json &liste, int enFazla);
// The same for one item.
QList<MutfakHareketi> sonMutfakHareketleri(const Json &liste, qint64 id, int enFazla);

// ---------------------------------------------------------------- shelf stock

// A shelf of the business's plan.
struct MarketRafi {
  qint64 id = 0;
  QString ad, reyon;  // its name and aisle, empty for none
  qint64 kalem = 0;   // how many items stand on it
};
// The shelves of an answer of "raflarim": its maps in order.
QList<MarketRafi> marketRaflari(const Json &cevap);
// "raflarim" {"f"} (`stok_verisi::raflarim`). A failure passes on.
QCoro::Task<QList<MarketRafi>> marketRaflariniOku(QString kod);

// A barcoded item as the shelf stock shows it. A number also counts when it
// comes as its text; one that is null, missing or no number is nothing.
struct MarketKalemi {
  Json id;               // sent back as it came
  qint64 no = 0;         // the id as a whole number, 0 for none
  bool kayitli = false;  // the id is a number: an item the backend keeps
  QString ad, kategori, barkod, birim;
  QString raf, reyon;           // its shelf's name and aisle, empty for none
  std::optional<qint64> rafId;  // only a number counts
  std::optional<double> miktar, kritik, koliIci, alisFiyati, satisFiyati;
  bool azaldi = false;  // running low; only the boolean true counts
};
MarketKalemi marketKalemi(const Json &kayit);

// One page of "stok_ara": the counts of the whole query and the page's items
// (its maps of "kalemler" in order).
struct MarketSayfasi {
  qint64 toplam = 0, azalan = 0;
  QList<MarketKalemi> kalemler;
};
// An answer that is no map, or whose "kalemler" is there but no list, throws
// "Ürün listesi okunamadı." (no items is a null or missing list).
MarketSayfasi marketSayfasi(const Json &cevap);
// "stok_ara" {"f", "q" (null when empty), "raf", "azalan", "sayfa"}
// (`stok_verisi::ara`): page `sayfa` of 50.
QCoro::Task<MarketSayfasi> marketAra(QString kod, QString q, std::optional<qint64> raf, bool azalan,
                                     int sayfa);

// What the backend knows of a barcode: this business's item or what its
// catalogue proposes.
struct BarkodBilgisi {
  std::optional<MarketKalemi> kalem;  // the business keeps it
  bool katalogVar = false;            // the catalogue knows it
  QString katalogAd, katalogBirim;
  std::optional<QString> katalogKategori;  // nothing when null or missing
};
BarkodBilgisi barkodBilgisi(const Json &cevap);
// "barkod_bilgisi" {"f", "barkod"} (`stok_verisi::barkodBilgisi`). A failure
// passes on.
QCoro::Task<BarkodBilgisi> barkodBilgisiOku(QString kod, QString barkod);

// A typed number: null for an empty or unreadable text (read as the fields'
// check reads it, so that a value it lets through is the value sent).
Json yazilanSayi(const QString &metin);
// A stock operation on the shelf item `kalem` (its id sent as it came):
// "giris", "sayim" or "fire" with the typed amount and whether it counts in
// cases, or "raf" with the shelf (no amount, and no shelf for the others):
// `stok_verisi::islem` {"kalem", "tur", "miktar", "koli", "raf"}; the item
// after it. A failure passes on; an answer that is no map throws "Stok
// işleminin cevabı okunamadı." (what the operation did is not known).
QCoro::Task<MarketKalemi> marketIslemi(QString kod, MarketKalemi kalem, QString tur, QString miktar,
                                       bool koli, std::optional<qint64> raf);
// The shelf item form as typed: the item edited (none for a new one), the
// texts of its fields, its unit and shelf.
struct MarketKalemFormu {
  std::optional<qint64> id;
  QString barkod, ad, birim, kritik, kategori;
  std::optional<qint64> raf;
  QString koli, alis, satis, baslangic;
};
// Saves it through `stok_verisi::barkodluKaydet` {"id", "barkod" (trimmed,
// null when empty), "ad", "birim", "kritik", "kategori" (trimmed, null when
// empty), "raf", "koli_ici", "alis_fiyati", "satis_fiyati", "baslangic"
// (only for a new item)}, the numbers typed as `yazilanSayi` reads them. A
// failure passes on.
QCoro::Task<> marketKalemiKaydet(QString kod, MarketKalemFormu f);

// ---------------------------------------------------------------- open product databases

// The unit a quantity text names: "kg", "gr", "lt", "ml" or nothing.
std::optional<QString> birimBul(const std::optional<QString> &miktar);
// The proposed name from an open database's product: the brand (unless the
// name holds it), the name and the quantity joined by blanks, at most 60.
QString onerilenAd(const QString &ad, const QString &markalar, const std::optional<QString> &miktar);
// The proposed category: the last of the categories without its language
// prefix, at most 40; nothing when empty.
std::optional<QString> onerilenKategori(const QString &kategoriler);
// What an open product database proposes for a barcode.
struct DisOneri {
  QString ad;                       // at most 60 characters
  std::optional<QString> kategori;  // at most 40
  std::optional<QString> birim;     // "kg", "gr", "lt", "ml"
  QString kaynak;                   // the database's display name
};
// The open databases in the order they are asked: (display name, base address).
QList<QPair<QString, QString>> disKaynaklar();
// The proposal in one database's answer body; nothing when the product is
// unknown, has no name, or the body is no UTF-8 JSON map with fields of the
// right kinds.
std::optional<DisOneri> disOneri(const QByteArray &govde, const QString &kaynak);
// Asks the open databases in order for a code of 8 or more characters; the
// first that names the product gives the proposal, every failure moves on.
// The limits are for connecting and for the answer to begin, per request.
QCoro::Task<std::optional<DisOneri>> disKaynaktanBarkod(QString kod, int baglantiMs = 5000,
                                                        int yanitMs = 5000);

// ---------------------------------------------------------------- delivery differences

// A receipt line: of a delivery part, or one never matched to an item.
struct FarkSatiri {
  QString durum;                  // "geldi", "eksik", "fazla", "yanlis", "bilinmiyor", ...
  std::optional<double> miktar;   // nothing for none
  std::optional<double> eklenen;  // what went into stock; nothing when nothing did
  QString birim;
  std::optional<QString> ad;  // the matched item's name; nothing for none
  QString metin;              // the line as it was typed
  double zaman = 0;           // ms
};
// One delivery of a purchase order.
struct Teslimat {
  double zaman = 0;  // ms
  QString durum;     // "bekliyor" while it is not processed
  QList<FarkSatiri> satirlar;
};
// An ordered item: asked, come and the difference (negative: short).
struct SiparisKalemi {
  QString ad;
  QString birim;
  std::optional<double> istenen;
  std::optional<double> gelen;
  double fark = 0;
};
// A purchase order whose delivery differs or came in parts.
struct FarkSiparisi {
  QString id;
  QString cariAd;
  QString durum;                 // "teslim" once delivered
  std::optional<double> teslim;  // when it was delivered (ms); nothing for none
  double olusturma = 0;          // ms
  QList<SiparisKalemi> kalemler;
  QList<Teslimat> teslimatlar;  // every entry, in order
};
// A part a product came in.
struct UrunParcasi {
  double zaman = 0;
  QString durum;
  std::optional<double> miktar;
  QString birim;
};
// A product that came in parts, short, too much or wrong.
struct FarkUrunu {
  QString ad;
  QString birim;
  std::optional<double> geldi, eksik, fazla, yanlis;
  QList<UrunParcasi> parcalar;
};
// A day's receipt lines never matched to a stock item.
struct EslesmeyenGun {
  QString gun;  // "2026-12-14"
  QList<FarkSatiri> satirlar;
};
struct TeslimFarklari {
  QList<FarkSiparisi> siparisler;
  QList<FarkUrunu> urunler;
  QList<EslesmeyenGun> eslesmeyen;
};
TeslimFarklari teslimFarklari(const Json &cevap);
// "stok_teslim_farklari" {"f", "gun"}: the differences of the last `gun` days.
QCoro::Task<TeslimFarklari> teslimFarklariniOku(QString kod, int gun = 60);

// ---------------------------------------------------------------- phone receipts

// A line of a phone goods receipt, as its item picker, the record's card and
// the preview show it.
struct TelefonSatiri {
  int sira = 0;                   // the line number the changes name
  QString ad;                     // the name as it was read from the text
  QString metin;                  // the words it was read from
  QString birim;                  // empty for none
  QString durum;                  // "geldi", "eksik", "fazla", "yanlis", "bilinmiyor"
  bool eslesti = false;           // matched to a stock item (a "stokId" that is not null)
  QString stokAd;                 // the matched item's name
  bool stokAdVar = false;         // a name of a matched item came (the preview's match)
  QString stokBirim;              // the matched item's unit
  std::optional<double> miktar;   // nothing for none (a text counts as its number)
  QString miktarYazisi;           // the quantity as it came, empty for none
  std::optional<double> koliIci;  // what a "koli" holds; nothing for none
  std::optional<double> eklenen;  // what went into stock; nothing when nothing did
  bool islendi = false;           // processed into stock; only an exact true counts
};
TelefonSatiri telefonSatiri(const Json &satir);
// The lines of a record or of a preview answer ("satirlar"), the maps in order.
QList<TelefonSatiri> telefonSatirlari(const Json &kayit);

// A phone goods receipt record.
struct TelefonKaydi {
  Json id;        // sent back as it came
  qint64 no = 0;  // the id as a whole number
  QString idYazisi;
  QString metin;                  // the text typed or spoken
  QString durum;                  // "islendi" once processed
  QString kaynak;                 // "telefon" or the web
  double zaman = 0;               // ms
  Json bagli;                     // the linked purchase order's id; null for none
  std::optional<qint64> bagliNo;  // that id when it is a number
  QList<TelefonSatiri> satirlar;
};
TelefonKaydi telefonKaydi(const Json &kayit);

// A purchase order a record can be linked to.
struct SatinAlmaSecenegi {
  Json id;
  qint64 no = 0;
  QString idYazisi;
  QString cariAd;
  QString durum;  // "gonderildi" once sent to the supplier
  double olusturma = 0;
};
SatinAlmaSecenegi satinAlmaSecenegi(const Json &siparis);

// What processing a record answered.
struct IslemeSonucu {
  bool harita = false;  // the answer was a map (else nothing of it counts)
  Json kayit;           // the record after it; null when none came as a map
  QString islenen, kalanYazisi;
  double kalan = 0;
  bool siparisTeslim = false;  // the whole purchase order came in
};
IslemeSonucu islemeSonucu(const Json &cevap);

// "stok_telefon_kayitlarim" {"f", "hepsi"}: the record maps in order. An
// answer that is no list throws "Telefon kayıtları okunamadı."
QCoro::Task<QList<Json>> telefonKayitlariniOku(QString kod, bool hepsi);
// "satin_almalarim" {"f"}: the purchase order maps; a failure or an answer
// that is no list gives none.
QCoro::Task<QList<Json>> satinAlmaSecenekleriniOku(QString kod);
// "stok_telefon_onizle" {"f", "metin"}: the lines read from a text.
QCoro::Task<QList<TelefonSatiri>> telefonOnizle(QString kod, QString metin);
// "stok_telefon_kaydet" {"f", "metin"}: a new record of a text.
QCoro::Task<> telefonKaydet(QString kod, QString metin);

// A change of a record's line: the line number (nothing for a new line) and
// what changes; every field set goes, in this order.
struct SatirDegisikligi {
  std::optional<int> sira;
  std::optional<qint64> stok;
  std::optional<double> miktar;
  std::optional<QString> birim;
  std::optional<QString> durum;
  bool sil = false;
};
// The calls about one record, each with "f", "kayit" and its own keys; each
// answers with the record's new map (anything else comes back as it is).
// "stok_telefon_satir_duzelt" {"sira", ...the change}.
QCoro::Task<Json> telefonSatirDuzelt(QString kod, Json kayit, SatirDegisikligi degisiklik);
// "stok_telefon_yeniden_coz" {"metin"}.
QCoro::Task<Json> telefonYenidenCoz(QString kod, Json kayit, QString metin);
// "stok_telefon_kaydi_bagla" {"satin_alma"}: null unlinks.
QCoro::Task<Json> telefonKaydiBagla(QString kod, Json kayit, Json satinAlma);
// "stok_telefon_isle" {}: the lines processed into stock.
QCoro::Task<IslemeSonucu> telefonIsle(QString kod, Json kayit);
// "stok_telefon_kaydi_sil" {}.
QCoro::Task<> telefonKaydiSil(QString kod, Json kayit);

}  // namespace stok_arka
