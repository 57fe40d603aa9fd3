// The records the map screens draw, read from the maps their pages hand them:
// a point of a ("lat", "lng") record, a package's card on the package map,
// and the packages and couriers of a pool column's section map. The map
// widgets read these records and never the maps themselves.
#pragma once
#include <QString>
#include <optional>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace harita_kayitlari {

// A map point from a ("lat", "lng") record; nothing when either is missing or
// no finite number.
std::optional<KonumNoktasi> nokta(const Json &kayit);

// A package's card fields as its record carries them ("aciklama",
// "adisyonNo", "adres", "genelToplam", "kuryeAd", "musteriAdi",
// "odemeTuru", "platform", "telefon", "urunler"); a field missing or of the
// wrong type reads as empty (a total as 0).
struct PaketBilgisi {
  QString aciklama;
  QString adisyonNo;
  QString adres;
  double genelToplam = 0;
  QString kuryeAd;
  QString musteriAdi;
  QString odemeTuru;
  QString platform;
  QString telefon;
  QString urunler;
};
PaketBilgisi paketBilgisi(const Json &paket);

// A package of the section map: "id", "adisyonNo", "adres", "kuryeAd".
struct BolumPaketi {
  QString id;
  QString adisyonNo;
  QString adres;
  QString kuryeAd;
};
BolumPaketi bolumPaketi(const Json &paket);

// A courier of the section map: "ad", "tel", "ilan" (a listing courier) and
// its position ("lat", "lng"); nothing without a position, as a courier
// nowhere cannot be drawn.
struct BolumKuryesi {
  QString ad;
  QString tel;
  bool ilan = false;
  KonumNoktasi nokta;
};
std::optional<BolumKuryesi> bolumKuryesi(const Json &kurye);

}  // namespace harita_kayitlari
