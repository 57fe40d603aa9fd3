// The records and calls of the main panel's warning strips: the devices
// waiting for the main device's approval, the managers' important warnings,
// the couriers' location requests, the emergency alarms, the returns a
// courier handed over and the reservations whose guests are to be called.
// The strips (src/ortak/isletme_panel/isletme_panel_uyarilar) show them; a
// list answer's items that are no map are left out, and an answer that is
// no list has none.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

struct CihazListesi;
struct IsletmeProfili;

namespace panel_uyarilari {

// A computer that signed in and waits ("durum" "bekliyor").
struct BekleyenCihaz {
  QString hedef;       // "cihaz": the id the answer is sent with
  QString kullanimAd;  // what it asks to be used as; empty for a plain sign-in
  QString ad;
  bool operator==(const BekleyenCihaz &) const = default;
};
QList<BekleyenCihaz> bekleyenCihazlar(const CihazListesi &liste);
BekleyenCihaz bekleyenCihaz(const Json &cihaz);

struct OnemliUyari {
  Json id;  // sent back as it came when the warnings are read
  QString baslik;
  QString metin;
  bool olumsuz = false;  // a cancellation or a refused package: drawn as an alarm
  std::optional<qint64> zaman;
  bool operator==(const OnemliUyari &) const = default;
};
OnemliUyari onemliUyari(const Json &m);

struct KonumTalebi {
  Json id;
  QString ad;
  std::optional<qint64> zaman;
  std::optional<QString> mesafe;    // metres, as written
  std::optional<QString> dogruluk;  // the GPS accuracy in metres, as written
  bool baslatabilir = false;        // the shift can be started from here
  bool operator==(const KonumTalebi &) const = default;
};
KonumTalebi konumTalebi(const Json &m);

struct AcilUyari {
  Json id;
  QString kimlik;  // the id's written form, to tell alerts apart
  QString baslik;
  QString isletme;
  QString metin;
  QString kamera;                 // a camera's address; empty without one
  std::optional<QString> tekrar;  // how many times, when more than none
  std::optional<qint64> zaman;
  bool operator==(const AcilUyari &) const = default;
};
AcilUyari acilUyari(const Json &m);

struct AcikIade {
  Json id;
  QString kimlik;
  QString ad;                         // the customer's name, else the address
  std::optional<qint64> kuryeTeslim;  // when the courier handed it over
  bool yoneticiTeslimAldi = false;
  bool kapandi = false;
  bool operator==(const AcikIade &) const = default;
};
AcikIade acikIade(const Json &m);

struct RezervasyonHatirlatmasi {
  std::optional<qint64> id;
  std::optional<qint64> zaman;
  QString masa;
  QString ad;
  QString kisi;
  QString telefon;
  QString onSiparis;
  bool operator==(const RezervasyonHatirlatmasi &) const = default;
};
RezervasyonHatirlatmasi rezervasyonHatirlatmasi(const Json &m);
// The reminders are off when the profile's "rezervasyon" is false.
bool rezervasyonHatirlatmasiKapali(const IsletmeProfili &profil);

// Every call throws on failure.
// "onemli_uyarilarim" {"alici_turu" "yonetici", "a"}.
QCoro::Task<QList<OnemliUyari>> onemliUyarilar(QString kod);
// "onemli_uyari_okundu" {"idler"}: the ids of the warnings given.
QCoro::Task<> onemliUyarilarOkundu(QList<OnemliUyari> uyarilar);
// "konum_taleplerim" {"f"}.
QCoro::Task<QList<KonumTalebi>> konumTalepleri(QString kod);
// "konum_talebi_yanitla" {"f", "talep", "islem"}: the requests left.
QCoro::Task<QList<KonumTalebi>> konumTalebiYanitla(QString kod, KonumTalebi talep, QString islem);
// "acil_uyarilarim" {"f"}.
QCoro::Task<QList<AcilUyari>> acilUyarilar(QString kod);
// "acil_uyari_onayla" {"f", "olay", "ad" null}.
QCoro::Task<> acilUyariOnayla(QString kod, AcilUyari uyari);
// The open returns (veri/iadeler), and one received.
QCoro::Task<QList<AcikIade>> acikIadeler(QString kod);
QCoro::Task<> iadeTeslimAlindi(QString kod, AcikIade iade);
// The day's reservations (veri/rezervasyonlar).
QCoro::Task<QList<RezervasyonHatirlatmasi>> rezervasyonlar(QString kod);
// The kitchen's preparation minutes ("hazirlikDk" of veri/hazirlik_ayari);
// nothing when the setting holds no number.
QCoro::Task<std::optional<int>> hazirlikDakikasi(QString kod);

}  // namespace panel_uyarilari
