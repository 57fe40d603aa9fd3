// The stock of a business, read and written in one place: the kitchen stock
// items with their movements, goods in, counts and recipe lines, the items
// made from the products on sale, the search and the barcoded save of the
// shelf stock, and the delivery differences. Every call carries the business
// code as "f"; an argument given as nothing is sent as JSON null. Failures
// reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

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

// Stock items made from the products on sale and their contents' ingredients:
// {"urun", "malzeme"} counts.
QCoro::Task<Json> urunlerdenOlustur(QString kod, double baslangic);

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

// What the backend knows of a barcode: {"kalem": this business's item,
// "katalog": {"ad", "birim", "kategori"}}, each optional.
QCoro::Task<Json> barkodBilgisi(QString kod, QString barkod);

// The hand terminals of the business (every kind), and the changes of them,
// each answering with the whole list.
QCoro::Task<Json> elTerminallerim(QString kod);
QCoro::Task<Json> depoTerminaliEkle(QString kod, QString ad);
QCoro::Task<Json> elTerminaliSil(QString kod, Json id);

// The delivery differences of the last `gun` days.
QCoro::Task<Json> teslimFarklari(QString kod, int gun = 60);

}  // namespace stok_verisi
