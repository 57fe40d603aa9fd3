// The stock calls of a business: the kitchen stock items with their
// movements, goods in, counts and recipe lines, the search and the barcoded
// save of the shelf stock, the hand terminals and the phone receipts. Every
// call carries the business code as "f"; an argument given as nothing is sent
// as JSON null. Failures reach the caller.
//
// `veri/stok` (`stok_verisi::…`) holds the stock procedures the stock home
// (src/stok, whose backend file `stok_arka` reads their answers into records)
// shares with the settings' device boxes and the order entry, and those not
// yet moved into that file: the kitchen items and their writes (each answers
// with the whole list), the movements after a given id, the shelf search and
// operations, the barcoded save and the hand terminals. The kitchen's product
// choice reads the catalogue through `urunler::katalog`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/duz_istemci.h"
#include "platform/json.h"

namespace stok_verisi {

// Kitchen stock: each write answers with the whole new item list.
QCoro::Task<Json> stoklarim(QString kod);
// The movements with an id above `sonra`.
QCoro::Task<Json> hareketlerYeni(QString kod, qint64 sonra);
QCoro::Task<Json> kalemKaydet(QString kod, Json id, QString ad, QString birim, double kritik, Json kategori,
                              Json baslangic);
QCoro::Task<Json> kalemSil(QString kod, Json id);
QCoro::Task<Json> alim(QString kod, Json stok, double miktar, Json tutar);
// "fire" (waste) or "sayim" (count).
QCoro::Task<Json> hareket(QString kod, Json stok, QString tur, double miktar);
QCoro::Task<Json> birimFiyati(QString kod, Json stok, Json fiyat);
// A quantity of 0 removes the recipe line.
QCoro::Task<Json> recete(QString kod, Json stok, Json urun, double miktar);

// Shelf stock: one page of the search (`q` as given, null for all).
QCoro::Task<Json> ara(QString kod, Json q, Json raf = nullptr, bool azalan = false, int sayfa = 0);
// The shelves: {"id", "ad", "reyon", "kalem"}.
QCoro::Task<Json> raflarim(QString kod);
// A stock operation on a shelf item: `alanlar` holds "kalem", "tur",
// "miktar", "koli" and "raf"; the answer is the item after it.
QCoro::Task<Json> islem(QString kod, Json alanlar);
// Saves a barcoded item: `alanlar` holds "id" (null for a new item) and the
// item's fields; the answer holds the item's "id".
QCoro::Task<Json> barkodluKaydet(QString kod, Json alanlar);

// An item of the shelf search as the item pickers read it:
// the fields beside the record as received.
struct StokKalemi {
  qint64 id = 0;
  QString ad, birim;
  std::optional<QString> barkod;  // nothing when missing or empty
  Json kayit;
};
// One record; values of the wrong kind read as empty (id 0).
StokKalemi kalemOku(const Json &kayit);
// The items of an answer of "stok_ara": the maps of its "kalemler" in order;
// a list that is null or missing, or an answer that is no map, gives none.
QList<StokKalemi> aramaKalemleri(const Json &cevap);
// The pickers' search: page 0 of the whole stock for `q` (null for all).
QCoro::Task<QList<StokKalemi>> kalemAra(QString kod, Json q);
// A new item with only a name and a unit (no barcode); its id. An answer
// without a numeric id fails with "Kalem kaydedilemedi.".
QCoro::Task<qint64> yeniKalem(QString kod, QString ad, QString birim);

// What the backend knows of a barcode: {"kalem": this business's item,
// "katalog": {"ad", "birim", "kategori"}}, each optional.
QCoro::Task<Json> barkodBilgisi(QString kod, QString barkod);

// One open product database's entry of a barcode: GET of `taban` +
// "/api/v2/product/" + the digits + ".json?fields=...", with no headers of
// our own (no backend key, token or device), on a fresh connection limited to
// `baglantiMs` for connecting and `yanitMs` for the headers. Throws on a
// network failure or a time limit; any status is answered.
QCoro::Task<duz_istemci::Cevap> acikUrunBilgisi(QString taban, QString barkod, int baglantiMs, int yanitMs);

// The hand terminals of the business (every kind), and the changes of them,
// each answering with the whole list.
QCoro::Task<Json> elTerminallerim(QString kod);
QCoro::Task<Json> depoTerminaliEkle(QString kod, QString ad);
// A terminal of a kind: "el_terminali_ekle" ("garson" and any other kind),
// "pano_terminali_ekle" or "depo_terminali_ekle".
QCoro::Task<Json> terminalEkle(QString kod, QString tur, QString ad);
QCoro::Task<Json> elTerminaliSil(QString kod, Json id);

// Phone goods receipts: the pending records (with `hepsi` also those
// processed in the last 30 days), the purchase orders, the preview and the
// save of a typed text, and the calls about one record, each sent with "f",
// "kayit" and then the fields of `alanlar` in their order
// ("stok_telefon_satir_duzelt", "stok_telefon_yeniden_coz",
// "stok_telefon_kaydi_bagla", "stok_telefon_isle", "stok_telefon_kaydi_sil").
QCoro::Task<Json> telefonKayitlarim(QString kod, bool hepsi);
QCoro::Task<Json> satinAlmalarim(QString kod);
QCoro::Task<Json> telefonOnizle(QString kod, QString metin);
QCoro::Task<Json> telefonKaydet(QString kod, QString metin);
QCoro::Task<Json> telefonKaydiCagrisi(QString yordam, QString kod, Json kayit, Json alanlar);

}  // namespace stok_verisi
