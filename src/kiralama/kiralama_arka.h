// The rental home's backend: the one file of src/kiralama that names the
// backend's procedures, buckets and argument keys of the vehicles, machines,
// the own fleet, rental bookings and their calendar. Its widgets call these
// functions with plain values; each function builds the call and gives the
// answer as received.
//
// The home's files:
//   kiralama_arka       this file: every call of the home
//   demirbas_sayfasi    the page of a register of assets, which the vehicles
//                       and machines pages are, each giving its kind's calls
//   demirbas_ortak      the pieces those pages draw alike (frame, cards,
//                       forms, report rows)
//   araclar_sayfasi, arac_kayitlari, kiralik_araclar
//                       the own fleet: cards, records and receipts, the report
//                       and the rental offers of other firms
//   makineler_sayfasi   the machines and equipment register
//   kiralama_sayfasi, kiralama_formu, kiralama_musteri, fiyatlar,
//   kiralama_takvimi, tutanak_formu, kiralama_sozlesme
//                       the rental firm's bookings, customers, prices,
//                       calendar, handover protocol and contract
// Outside the home the shell (src/sayfalar/sayfa_govdesi.cpp) opens its
// pages; another home reaches it only through this file. The vehicles list
// and the vehicle records are shared with the settings' history import and
// the firm panel's vehicle section through src/veri/araclar.h and
// src/veri/arac_talepleri.h, whose calls this file uses too.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace kiralama_arka {

// The id of a record of the home (a vehicle, a machine, a record of one) as
// the backend sends it, a number or its text; 0 without one.
qint64 kimlik(const Json &kayit);

// ---------------------------------------------------------------- vehicles

// The business `f`'s vehicles (a list of vehicle records).
QCoro::Task<Json> araclarim(QString f);
// Saves the vehicle `id` (0: a new one) with the form's values `v`.
QCoro::Task<Json> aracKaydet(QString f, qint64 id, Json v);
QCoro::Task<Json> aracSil(qint64 id);
// The records of the vehicle `arac` (its id as the caller holds it) over the
// last `gun` days.
QCoro::Task<Json> aracKayitlari(Json arac, int gun);
// Adds a record with the values `v` to the vehicle `arac`.
QCoro::Task<Json> aracKaydiEkle(Json arac, Json v);
QCoro::Task<Json> aracKaydiSil(qint64 id);
// The fleet's report of the month `ay` ("yyyy-MM").
QCoro::Task<Json> aracRaporu(QString f, QString ay);
// The bucket of the receipt photos (their signed addresses are read by it).
QString fisKovasi();
// Stores a receipt's JPEG under `yol` in the receipts' bucket.
QCoro::Task<> fisYukle(QString yol, QByteArray jpeg);
// Has the assistant read the receipt `jpeg` of the vehicle `arac`; the
// answer as received.
QCoro::Task<Json> fisOku(Json arac, QByteArray jpeg);
// The vehicles other firms offer to `f` from `bas` to `bit` (UTC texts).
QCoro::Task<Json> kiralikAraclar(QString f, QString bas, QString bit);
// Asks the firm `firma` for its vehicle `arac` over the same period.
QCoro::Task<Json> aracIste(QString f, Json firma, Json arac, QString bas, QString bit);

// ---------------------------------------------------------------- machines

QCoro::Task<Json> makinelerim(QString f);
// The ready-made machine types of the line of work `profil` (null: none).
QCoro::Task<Json> makineKatalogu(Json profil);
QCoro::Task<Json> makineKaydet(QString f, qint64 id, Json v);
QCoro::Task<Json> makineSil(QString f, qint64 id);
QCoro::Task<Json> makineKaydiEkle(QString f, Json makine, Json v);
QCoro::Task<Json> makineKayitlari(QString f, qint64 makine, int gun);
QCoro::Task<Json> makineKaydiSil(QString f, qint64 id);
QCoro::Task<Json> makineRaporu(QString f, QString ay);
QCoro::Task<Json> makineKiyasi(QString f);

// ---------------------------------------------------------------- rentals

// The calendar of `gun` days from the day `bas` ("yyyy-MM-dd").
QCoro::Task<Json> kiralamaTakvimi(QString f, QString bas, int gun);
// The rentals of the last `gun` days.
QCoro::Task<Json> kiralamalarim(QString f, int gun);
// The customers whose name or phone holds `q` (empty: all).
QCoro::Task<Json> kiralamaMusterileri(QString f, QString q);
QCoro::Task<Json> kiralamaFiyatlarim(QString f);
QCoro::Task<Json> kiralamaIptal(QString f, Json id);
// Charges the vehicle record `kayit` (a fine, a toll) to its rental.
QCoro::Task<Json> kiralamaCezaYansit(QString f, Json kayit);
// The offer for the vehicle `arac` from `bas` to `bit` (instants as ISO
// texts), the rental `haric` left out of the clash check.
QCoro::Task<Json> kiralamaTeklif(QString f, Json arac, QString bas, QString bit, Json haric);
QCoro::Task<Json> kiralamaKaydet(QString f, Json id, Json v);
QCoro::Task<Json> kiralamaMusteriKaydet(QString f, Json id, Json v);
QCoro::Task<Json> kiralamaFiyatKaydet(QString f, Json arac, Json v);
// One rental whole (the contract).
QCoro::Task<Json> kiralamaGetir(QString f, Json id);
// The handover protocol of the stage `asama` ("teslim", "iade").
QCoro::Task<Json> kiralamaTutanak(QString f, Json id, QString asama, Json v);
// Stores a protocol's photo or signature under `yol` in the rental papers'
// bucket.
QCoro::Task<> belgeYukle(QString yol, QByteArray veri, QString icerikTuru);

}  // namespace kiralama_arka
