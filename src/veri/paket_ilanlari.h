// The records of the package listings that several screens read or write:
// the business's listings of the last days ("paket_ilanlarim"), the
// automatic-listing settings ("ilan_otomatik_ayarim"), the winner selection
// mode ("paket_ilani_secim_modu", "paket_ilani_secim_modu_yaz"), the listing
// conditions for businesses ("paket_ilani_kosullari") and the state of the
// payment on account ("firma_cari_durumu"). Answers come as received, and
// the listings also as typed records (`Ilan`, `ilanlarim`) for the listings
// page. Failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace paket_ilanlari {

// The listings of `kod` (a list of listing maps, or null).
QCoro::Task<Json> oku(QString kod);

// A package of a listing: its bill number, address and delivery instant.
struct IlanPaketi {
  QString adisyonNo;
  QString adres;
  std::optional<qint64> teslim;
};

// A listing as the listings page shows it. A field missing or of the wrong
// type reads as empty (nothing).
struct Ilan {
  QString no;                    // "id" as text
  QString durum;                 // "acik", "suresiDoldu", "secildi", ...
  std::optional<QString> ucret;  // the fee as written, when there is one
  bool cari = false;             // paid on account ("odemeSekli" "cari" or "haftalik")
  std::optional<qint64> olusturma;
  // The chosen courier firm, when both its name and its code are there.
  std::optional<QString> araciAd;
  std::optional<QString> araciKod;
  QList<IlanPaketi> paketler;
  std::optional<QString> teslimAdres;  // when it is there
  int basvuruSayisi = 0;
  std::optional<QString> km;  // the distance as written, when it is there
};
Ilan ilan(const Json &kayit);

// The listings of `kod` as records, the maps of the answer in order. Throws
// std::runtime_error("Paket ilanları okunamadı.") for an answer that is
// neither a list nor null.
QCoro::Task<QList<Ilan>> ilanlarim(QString kod);

// The automatic-listing settings of `kod` (a map).
QCoro::Task<Json> otomatikAyar(QString kod);

// The winner selection record of `kod`: `mod`, `sureDk`, `ilanVar`.
QCoro::Task<Json> secimModu(QString kod);
// Stores a winner selection mode; `sureDk` a whole number or null. Answers
// what the backend answers (a map merged over the record where it is one).
QCoro::Task<Json> secimModuYaz(QString kod, QString mod, Json sureDk);

// The listing conditions ({"firma": {baslik, maddeler, onay}, ...}).
QCoro::Task<Json> kosullar();

// The payment-on-account record of `kod` (`durum` "onayli" when approved).
QCoro::Task<Json> cariDurum(QString kod);
// Whether a payment-on-account record says approved.
bool cariOnayli(const Json &kayit);

}  // namespace paket_ilanlari
