// What this computer may do: the rights map that the backend hands out for
// this device ("cihaz_yetkim"), the catalogue of gated device features, and
// the state of the remote button-edit mode.
//
// The client only shapes the screen; the backend enforces the same rights on
// every procedure through the "x-cihaz" header.
//
// Rights that could not be read never open anything: the last rights read in
// this session stay in force, and before any read succeeded the device has no
// gated page or button (only "/panel" itself) while the read is retried.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/json.h"
#include "veri/gozlenen.h"

namespace cihaz_yetkisi {

// One gated feature of a device kind.
struct Ozellik {
  QString ad;           // display name
  QString k;            // feature key
  bool kapali = false;  // off by default
  // What the devices box suggests for this kind of device; nothing where it
  // suggests nothing.
  std::optional<bool> onerilen;
};

struct OzellikGrubu {
  QString tur;  // "mutfak", "kurye", "kasa", "garson"
  QList<Ozellik> ozellikler;
};

// The feature catalogue, groups and features in their fixed order.
const QList<OzellikGrubu> &katalog();
// The features of one device kind (empty for an unknown kind).
QList<Ozellik> ozellikler(const QString &tur);
// Display name of a feature key, or nothing for an unknown key.
std::optional<QString> ozellikAdi(const QString &k);
// The keys of every feature that is off by default.
const QSet<QString> &varsayilanKapali();

// The rights of this device: a map, or nothing while none are known.
GozlenenJson &cihazYetkisi();

// Remote button-edit mode: nothing when off.
struct DugmeDuzenleme {
  QString ad;                        // name of the device or person being edited
  std::optional<QString> firma;      // business code
  QString hedef;                     // id of the device or user being edited
  Json ozellikler = Json::object();  // working copy of the target's feature map
  QString tur;                       // "cihaz" or "mudur"
};

class DugmeDuzenlemeDegeri : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const std::optional<DugmeDuzenleme> &deger() const { return deger_; }
  bool acik() const { return deger_.has_value(); }
  void ayarla(std::optional<DugmeDuzenleme> yeni) {
    deger_ = std::move(yeni);
    Q_EMIT degisti();
  }

 Q_SIGNALS:
  void degisti();

 private:
  std::optional<DugmeDuzenleme> deger_;
};

DugmeDuzenlemeDegeri &dugmeDuzenleme();

// Loads this device's rights through "cihaz_yetkim" and publishes them.
// Returns the rights now in force: the new map, or after a failed or
// malformed answer the last rights of this session (null when there are
// none; a retry is then scheduled). Never throws for a backend failure.
QCoro::Task<Json> cihazYetkisiOku();

// Whether the last read failed (the panel may say so).
bool sonOkumaBasarisiz();

// Interval of the retry after a failed read (default 15 s).
void yenidenDenemeAraligi(std::chrono::milliseconds aralik);

bool dugmeAcik(const QString &k);
bool dugmeSalt(const QString &k);
bool yolIzinli(const QString &yol);
bool mudurHesabi();
bool cihazAyarlanmadi();

// The same rules on a given rights value (nothing = not loaded) and edit
// state; the functions above apply them to the app-wide values.
bool dugmeAcik(const std::optional<Json> &yetki, bool duzenlemeAcik, const QString &k);
bool dugmeSalt(const std::optional<Json> &yetki, bool duzenlemeAcik, const QString &k);
bool yolIzinli(const std::optional<Json> &yetki, const QString &yol);

// Registers the sign-out clean-up (forget the rights, stop retrying).
// Start-up calls it once, after Oturum::baslat.
void baslat();

}  // namespace cihaz_yetkisi
