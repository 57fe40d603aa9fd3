// The products home: what a business sells. This is the home's backend file,
// the one of its files that names the procedures it calls and the fields of
// their answers; the widgets read its records.
//
// The home's files:
// - `urunler_sayfasi`: the page "Ürünler" (`Sayfa::urunler`), its groups,
//   views, add form, photos and costs; in headquarters mode the menu
//   template.
// - `urunler_ortak`: the rules of the page and the editor that do not draw
//   (price texts, the grid, typed prices, the stored form of contents and
//   extras, the sample menu).
// - `urun_duzenleme`: the product editor.
// The product procedures themselves stay in `veri/urun_islemleri`, which the
// accounting home's costs read too.
//
// Here: the product photos in storage (the bucket "urun-gorselleri"), put
// and taken together with the product's record of them; the readers of a
// product record (its contents, extras, cost row, group and station), of the
// product the editor opens and of its measured preparation times. A reader
// uses the tolerant readers of platform/json: a missing or odd field is an
// empty value.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "urunler/urunler_ortak.h"

namespace urunler_arka {

// The bucket of the product photos.
QString fotografKovasi();

// The photo `veri` (a JPEG) of the product `urun` stored at `yol` and
// recorded ("urun_gorseli_kaydet" {"f", "urun", "yol"}); then the old file
// `eskiYol` goes. When the record fails the new file goes again and the
// record's failure reaches the caller (the product keeps its old photo); a
// failed upload reaches it before anything is recorded. A file that cannot be
// deleted stays in storage, nothing points to it.
QCoro::Task<> fotografKoy(QString kod, qint64 urun, QString yol, QByteArray veri,
                          std::optional<QString> eskiYol);
// The product's photo taken off its record (the "yol" null), then its old
// file `eskiYol` deleted; the record's failure reaches the caller and keeps
// the file.
QCoro::Task<> fotografKaldir(QString kod, qint64 urun, std::optional<QString> eskiYol);

// The product as the editor opens it.
struct DuzenlenenUrun {
  Json id;  // sent back as it came
  qint64 idSayi = 0;
  QString ad;
  Json fiyat;         // the price as it came (a number or its text)
  bool aktif = true;  // on sale unless exactly false
  QString aciklama;
  QString hazirlikDk;  // the preparation minutes as text; empty for none
  QString istasyon;
  Json icerikler;  // the contents and extras in their stored form
  Json ekstralar;
};
DuzenlenenUrun duzenlenenUrun(const Json &urun);

// The preparation times measured over a window of days.
struct SaatOlcumu {
  double ortalama = 0;  // minutes; 0 for none
  qint64 saat = 0;
  QString saatMetni;      // the hour as it came
  QString ortalamaMetni;  // "0" for none
  QString adetMetni;      // the orders measured, "0" for none
};
struct HazirlikOlcumu {
  std::optional<double> ortalama;  // a number only
  QString ortalamaMetni;           // as JSON writes it; empty for none
  double adet = 0;
  QString adetMetni;  // "0" for none
  QList<SaatOlcumu> saatler;
};
// Nothing for an answer that is no map.
std::optional<HazirlikOlcumu> hazirlikOlcumu(const Json &cevap);
// "urun_hazirlik_ortalamasi" {"f", "urun", "gun"} (`veri/urun_islemleri`):
// the product's measured times over the last `gun` days.
QCoro::Task<std::optional<HazirlikOlcumu>> hazirlikOlcumuOku(QString kod, qint64 urun, int gun);

// ---------------------------------------------------------------- the product records

// The contents ("ad miktar" joined by " · ") and "ekstra: " with the extras
// ("ad +fiyat TL" joined by ", "), joined by " · ".
QString ozet(const Json &urun);
// The cost text of a product with a cost row ("maliyet", "oran", "eksik"),
// and its look.
using urunler_sayfasi::detail::MaliyetYazisi;
std::optional<MaliyetYazisi> maliyetYazi(const Json *satir);
// A product as the list shows it: its id (0 when no whole number), whether
// it is on sale (unless "aktif" is exactly false), its name, price text
// (`fiyatMetni`), description and summary (`ozet`), whether headquarters
// gave it ("merkezden" exactly true), its photo's path when "gorsel" is a
// text and whether it has no photo at all (null).
struct ListeUrunu {
  qint64 id = 0;
  bool aktif = true;
  QString ad, fiyat, aciklama, ozet;
  bool merkezden = false;
  std::optional<QString> gorsel;
  bool gorselYok = true;
};
ListeUrunu listeUrunu(const Json &urun);
// A product's id as it came, for the calls that send it back.
const Json &urunKimligi(const Json &urun);
// The products of a group: its "urunler" when a list, else an empty one.
const Json &grupUrunleri(const Json &grup);
// The product a cost row belongs to ("urunId" a whole number).
std::optional<qint64> maliyetUrunu(const Json &satir);
// The group's key in the collapsed set ("" for no category).
QString grupAnahtari(const Json &grup);
// Every distinct non-empty station in the order first met.
QStringList istasyonlar(const QList<Json> &gruplar);
// The products of all groups.
int urunSayisi(const QList<Json> &gruplar);
// The contents with their options and the extras in their stored form, as
// the editor's rows.
using urunler_sayfasi::detail::IcerikP;
using urunler_sayfasi::detail::SecenekP;
QList<IcerikP> icerikleriOku(const Json &icerikler);
QList<SecenekP> ekstralariOku(const Json &ekstralar);

}  // namespace urunler_arka
