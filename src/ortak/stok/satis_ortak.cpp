/*
 * Finds an example text in a constant table of two levels, first by the kind of input and then by
 * the kind of business, and falls back step by step to a more general entry.
 */
#include "ortak/stok/satis_ortak.h"

#include <QHash>

#include "veri/isletme_profili.h"

namespace satis_ortak {

QString ornek(const std::optional<QString> &profil, const QString &tur) {
  using Satirlar = QHash<QString, QString>;
  // Built once, on the first call. Each input kind has a "genel" entry, which the last fallback
  // relies on, while "raf" exists only for "kategori" and "istasyon".
  static const QHash<QString, Satirlar> tablo = {
      {QStringLiteral("kategori"),
       {{QStringLiteral("genel"), QStringLiteral("Ana ürünler")},
        {QStringLiteral("restoran"), QStringLiteral("Dürümler")},
        {QStringLiteral("raf"), QStringLiteral("İçecek")},
        {QStringLiteral("hirdavat"), QStringLiteral("Boya")},
        {QStringLiteral("eczane"), QStringLiteral("Bebek bakım")},
        {QStringLiteral("su_tup"), QStringLiteral("Damacana")},
        {QStringLiteral("cicekci"), QStringLiteral("Buketler")},
        {QStringLiteral("hizmet"), QStringLiteral("Tadilat")},
        {QStringLiteral("nakliye"), QStringLiteral("Ev taşıma")},
        {QStringLiteral("kiralama"), QStringLiteral("Araçlar")}}},
      {QStringLiteral("icerik"),
       {{QStringLiteral("genel"), QStringLiteral("Ana malzeme")},
        {QStringLiteral("restoran"), QStringLiteral("Tavuk, Patates")},
        {QStringLiteral("hizmet"), QStringLiteral("Astar, Fermuar")},
        {QStringLiteral("cicekci"), QStringLiteral("Gül, Okaliptüs")}}},
      {QStringLiteral("ekstra"),
       {{QStringLiteral("genel"), QStringLiteral("Hediye paketi")},
        {QStringLiteral("restoran"), QStringLiteral("Mayonez")},
        {QStringLiteral("hizmet"), QStringLiteral("Ütü")},
        {QStringLiteral("cicekci"), QStringLiteral("Not kartı")},
        {QStringLiteral("nakliye"), QStringLiteral("Ambalajlama")},
        {QStringLiteral("kiralama"), QStringLiteral("Ek sürücü")}}},
      {QStringLiteral("istasyon"),
       {{QStringLiteral("genel"), QStringLiteral("Hazırlık, Paketleme")},
        {QStringLiteral("restoran"), QStringLiteral("Izgara, Soğuk, Tatlı, İçecek")},
        {QStringLiteral("raf"), QStringLiteral("Şarküteri, Fırın")},
        {QStringLiteral("hizmet"), QStringLiteral("Dikiş, Ütü, Temizleme")},
        {QStringLiteral("cicekci"), QStringLiteral("Buket, Saksı")}}},
  };
  // An unknown input kind gives an empty table here, so each lookup below misses and the result is
  // the empty text.
  const Satirlar satirlar = tablo.value(tur);
  if (profil) {
    // An own entry comes before the shelf test: "eczane" gives "Bebek bakım" for "kategori",
    // whether or not it counts as a shelf kind.
    if (const auto it = satirlar.find(*profil); it != satirlar.end()) return *it;
    if (isletme_profili::rafProfiliMi(*profil)) {
      if (const auto r = satirlar.find(QStringLiteral("raf")); r != satirlar.end()) return *r;
    }
  }
  // Also reached without a business kind, and by a shelf kind whose input has no "raf" entry: for
  // "icerik" it gets "Ana malzeme".
  return satirlar.value(QStringLiteral("genel"));
}

}  // namespace satis_ortak
