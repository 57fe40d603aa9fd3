// Order entry's records and pure rules: products for entry, order lines and
// their map forms, line prices, the grid arithmetic, product icons, the
// business-profile helpers and the reservation clock. Reading the products,
// a saved order's lines and the tables from the backend's answers is the
// orders backend file's (siparis_arka.h).
#pragma once
#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace siparis_girisi {

// One option of an ingredient, or one extra; `fiyat` is the surcharge of one unit.
struct Secenek {
  QString ad;
  std::optional<double> fiyat;
};

// One ingredient (no `tur`: plain, may be "bol", "az" or "yok") or option
// group (with `tur`: its options are alternatives).
struct Icerik {
  QString ad;
  std::optional<QString> miktar;
  std::optional<QString> tur;
  QList<Secenek> secenekler;
};

// A sellable product as order entry sees it.
struct GirisUrunu {
  qint64 id = 0;
  QString ad;
  std::optional<double> fiyat;
  QString kategori;
  QList<Icerik> icerikler;
  QList<Secenek> ekstralar;
  std::optional<QString> gorsel;
  double satis = 0;

  // Has at least one ingredient or extra.
  bool secenekli() const { return !icerikler.isEmpty() || !ekstralar.isEmpty(); }
};

// One line of the order being composed. `secim` is a JSON map from
// ingredient name to the chosen option (keeps insertion order); `ekstra` the
// chosen extras in the order chosen; `anahtar` the line key.
struct FormKalemi {
  qint64 urunId = 0;
  QString ad;
  int adet = 1;
  std::optional<double> fiyat;
  Json secim = Json::object();
  QStringList ekstra;
  int anahtar = 0;

  // The option chosen for the ingredient `icerik`; empty when none (or when
  // the choice is no text).
  QString secilen(const QString &icerik) const;
  // The line as sent: "urunId", "adet", "secim" and "ekstra" when not empty.
  Json girdi() const;
  // The line as stored on this device: also "ad" and "fiyat" (null when none).
  Json saklanan() const;
  // A line read from a stored or recognised map (siparis_arka.cpp reads it);
  // throws std::runtime_error on a "urunId" that is no number or a "secim"
  // that is no map.
  static FormKalemi saklanandan(const Json &harita, int anahtar);
};

// The number reader of order entry (the shared one of the delivery screens).
std::optional<double> sayi(const Json &deger);

// Unit price of a line (list price plus extras plus priced options), none
// when nothing is priced; and the option surcharge alone.
std::optional<double> kalemFiyati(const FormKalemi &kalem, const GirisUrunu *urun);
double icerikFarki(const FormKalemi &kalem, const GirisUrunu *urun);

// The delivery fee as typed: 0 for an empty text, none when it is not an
// acceptable amount (no number, below 0 or above 9999999999.99).
std::optional<double> teslimUcretiOku(const QString &metin);

// The state cycle of a plain ingredient: none, "bol", "az", "yok", none.
QString sonraki(const QString &durum);
// The option summary of a line ("bol Soğan · Sos Acı · + Peynir").
QString secimOzeti(const FormKalemi &kalem);

// Grid arithmetic: columns and cell width for an available width.
struct IzgaraOlcusu {
  int sutun = 1;
  double hucre = 0;
};
IzgaraOlcusu izgaraOlcusu(double genislik, double enAz, double ara = 8);

// An emoji for a product, by its name, then its group; "🛍️" otherwise.
QString urunSimgesi(const QString &ad, const QString &kategori);

// Business profile helpers.
bool rafProfiliMi(const std::optional<QString> &profil);
QString siparisOrnegi(const std::optional<QString> &profil);
QString notYeri(const std::optional<QString> &profil);
// The profile text of a business, asked once per code for the run; none on a
// failure or an answer that is no map.
QCoro::Task<std::optional<QString>> isProfili(QString kod);
// The payment methods to offer: the starting list then the business's own
// payment choices, without repeats; the starting list alone when reading fails.
QCoro::Task<QStringList> odemeSekilleri(QString kod, QStringList baslangic = {QStringLiteral("Nakit"),
                                                                              QStringLiteral("Kapıda kart")});

// The first reservation time for a moment: one hour later, seconds dropped,
// minutes rounded up to the next quarter.
QDateTime rezerveZamani(const QDateTime &simdi);
// The reservation time as sent: UTC, ISO-8601 with milliseconds and "Z".
QString zamanMetni(const QDateTime &zaman);
// Width of the two-column form's side column: 38 % within 380..700.
int yanSutunGenisligi(int genislik);

}  // namespace siparis_girisi
