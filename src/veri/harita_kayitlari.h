// The records the map screens draw, read from the maps their pages hand them:
// a point of a ("lat", "lng") record, a package's card on the package map,
// and the packages and couriers of a pool column's section map. Also the
// firm map's reads: the day's event log ("firmalar/<kod>/olayLog", a
// stream) and package history ("firmalar/<kod>/paketGecmisi"), and the save
// of the business centre. The map widgets read these records and never the
// maps themselves.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

class AgacAkisi;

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

// An event of the day's log: "tur" ("yolaCikti", "merkezeDondu", ...), the
// courier's name "kuryeAd", "zaman" (epoch ms, 0 when no number) and the
// tickets of "adisyonNo" (comma separated, blanks trimmed; empty parts and
// "?" dropped, repeats kept).
struct TurOlayi {
  QString tur;
  QString kuryeAd;
  qint64 zaman = 0;
  QStringList adisyonlar;
};
TurOlayi turOlayi(const Json &olay);
// The map values of a day's log, each read as above, anything else skipped;
// a value that is no map has none.
QList<TurOlayi> turOlaylari(const Json &deger);

// A package of the day's history: its card, the courier's phone "kuryeTel",
// whether "durum" is "teslimEdildi" and "teslimZamani" (epoch ms, 0 when no
// number).
struct GecmisPaketi {
  PaketBilgisi bilgi;
  QString kuryeTel;
  bool teslimEdildi = false;
  qint64 teslimZamani = 0;
};
// The map values of a history answer, each read as above, anything else
// skipped; a value that is no map has none.
QList<GecmisPaketi> gecmisPaketleri(const Json &deger);

// The business's event log of the day from `gunBasi` (its local midnight,
// epoch ms) to its last millisecond; every value goes to `geldi`, failures
// are dropped (the map shows no events). The stream lives as long as what is
// given back. Throws for a code that is no business code.
std::unique_ptr<AgacAkisi> gunOlaylariniDinle(const QString &kod, qint64 gunBasi,
                                              std::function<void(QList<TurOlayi>)> geldi);
// The packages the business took on the day from `gunBasi` ("alinmaZamani");
// failures reach the caller.
QCoro::Task<QList<GecmisPaketi>> gunPaketGecmisi(QString kod, qint64 gunBasi);
// Stores `nokta` as the business centre ("merkez"); failures reach the caller.
QCoro::Task<> merkezKaydet(QString kod, KonumNoktasi nokta);

}  // namespace harita_kayitlari
