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
#include <QCoro/QCoroTask>
#include <QList>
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

// A line of a phone goods receipt, as its item picker shows it.
struct TelefonSatiri {
  QString ad;            // the name as it was read from the text
  QString birim;         // empty for none
  bool eslesti = false;  // matched to a stock item (a "stokId" that is not null)
  QString stokAd;        // the matched item's name
  bool islendi = false;  // processed into stock; only an exact true counts
};
TelefonSatiri telefonSatiri(const Json &satir);

}  // namespace stok_arka
