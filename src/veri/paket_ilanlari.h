// The records of the package listings that several screens read or write:
// the business's listings of the last days ("paket_ilanlarim"), the
// automatic-listing settings ("ilan_otomatik_ayarim"), the winner selection
// mode ("paket_ilani_secim_modu", "paket_ilani_secim_modu_yaz"), the listing
// conditions for businesses ("paket_ilani_kosullari") and the state of the
// payment on account ("firma_cari_durumu"). Answers come as received; each
// screen reads them with its own rules. Failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace paket_ilanlari {

// The listings of `kod` (a list of listing maps, or null).
QCoro::Task<Json> oku(QString kod);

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
