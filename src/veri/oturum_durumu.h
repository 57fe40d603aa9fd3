// The account check that the sign-in gate runs after every sign-in and after
// every change of business: what this account may open on this device.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "veri/gozlenen.h"
#include "veri/isletme.h"

struct OturumDurumu {
  std::optional<Isletme> isletme;  // the business to open
  std::optional<Isletme> kurum;    // the agency of an agency account
  std::optional<QString> hata;     // the refusal text; never with a business
  bool cihazBekliyor = false;      // this device waits for the main device
  std::optional<QString> anaAd;    // the main device's name
  QStringList kullanimlar;         // usages already chosen for the waiting device
  bool admin = false;              // platform administrator

  static OturumDurumu ret(QString metin) {
    OturumDurumu d;
    d.hata = std::move(metin);
    return d;
  }

  // Fails when the application read or an agency read fails (no network),
  // and when a refusal or the choice of business would rest on another read
  // that failed or answered something unreadable: a read that only refines
  // the result (the name, the parent pool, the device sign-in) counts as no
  // value.
  static QCoro::Task<OturumDurumu> denetle();
};

namespace oturum_durumu {

// Incremented by whatever changes the business the user works in, after the
// new choice is stored; the sign-in gate checks again on every change.
GozlenenSayac &oturumuYenile();

// The preference of the business the user chose last: "aktifIsletme:" + user id.
QString aktifIsletmeAnahtari(const QString &uid);
QString aktifIsletme(const QString &uid);
void aktifIsletmeyiYaz(const QString &uid, const QString &kod);

}  // namespace oturum_durumu
