// The receipt module's share that the printer settings need: this
// computer's receipt settings, the printer status, the last print result and
// printing a receipt.
//
// `servis/fis` turns a receipt map into receipt lines (`fisSatirlari`, pure,
// word wrap and two columns at 32 or 42 characters) and prints them raw
// (ESC/POS through `servis/yazici`, control characters as "?") or through the
// driver, on worker threads; the result reaches every screen only through
// `fis::FisOlaylari` (`fisSonucuDegisti`). A map with wrongly typed values throws
// `FisHatasi` inside the print and ends as a failed result, never as an error
// no caller awaits.
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/json.h"

class Tercihler;

namespace fis {

struct FisAyari {
  bool cekmece = false;
  int genislik = 80;
  bool otomatik = false;
  std::optional<QString> yazici;
};

struct FisAyariDegisikligi {
  std::optional<bool> cekmece;
  std::optional<int> genislik;
  std::optional<bool> otomatik;
  std::optional<QString> yazici;
  bool yaziciSil = false;
  std::optional<QString> yol;
};

struct YaziciDurumu {
  bool hazir = false;
  std::optional<QString> yazici;
  QStringList yazicilar;
};

struct FisSonucu {
  std::optional<QString> hata;
  bool tamam = false;
  qint64 zaman = 0;
};

// App-wide change signals of the module: the settings counter and the last
// print result.
class FisOlaylari : public QObject {
  Q_OBJECT
 public:
  static FisOlaylari &ortak();
  int ayarSayaci() const { return sayac_; }
  const std::optional<FisSonucu> &sonuc() const { return sonuc_; }
  void sonucAyarla(const FisSonucu &s);
  void ayarArtir();
 Q_SIGNALS:
  void fisAyariDegisti();
  void fisSonucuDegisti();

 private:
  int sayac_ = 0;
  std::optional<FisSonucu> sonuc_;
};

// Tests: a store other than the shared one (nullptr: back to the shared one).
void depoAyarla(Tercihler *depo);

FisAyari fisAyari();
void fisAyariKaydet(const FisAyariDegisikligi &d);
QString fisYolu();

// Lists the printers on a worker and picks the saved one (or the default).
QCoro::Task<YaziciDurumu> yaziciDurumu();

// A receipt map whose values have the wrong types (a `zaman` or `toplam`
// that is no number, a `musteri` that is no map, an item that is no map, an
// `adet` that is no number beside a numeric `fiyat`).
class FisHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name of an order's `kaynak` ("whatsapp" -> "WhatsApp", ...), or the
// key itself: the receipt's source line and every order screen use it.
QString kaynakAdi(const QString &kaynak);

// The receipt lines ({m, o, b, k}) of a receipt map for a paper width in mm:
// title, source, number and local time, items, fees, total, payment,
// customer, note and the closing line. Throws FisHatasi for a map built
// wrong; fisYazdir turns that into a failed result.
Json fisSatirlari(const Json &fis, const QString &baslik, int genislik);

// Prints the receipt on this computer; the outcome arrives through
// FisOlaylari::fisSonucuDegisti. Callers do not wait.
void fisYazdir(Json fis, QString baslik, std::optional<int> genislik = std::nullopt);

// The same for a caller that waits: answers the result it also publishes.
QCoro::Task<FisSonucu> fisYazdirBekle(Json fis, QString baslik, std::optional<int> genislik = std::nullopt);

// Pulses the cash drawer through the chosen receipt printer (a raw job
// "Çekmece"); without `zorla` only when the drawer setting is on. True when
// the pulse went to the printer.
QCoro::Task<bool> cekmeceAc(bool zorla = false);

}  // namespace fis
