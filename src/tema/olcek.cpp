/*
 * Turns the size and gap scales into style-sheet text, directly from a Yazi or by looking up a
 * token's name.
 */
#include "tema/olcek.h"

#include <array>
#include <utility>

namespace tema {

QString yaziBoyu(Yazi y) { return QStringLiteral("font-size:%1px;").arg(px(y)); }

std::optional<QString> olcekBul(QStringView ad) {
  // The names are typed by hand: a new size or gap is not found until it has a row here and the
  // array length grows with it.
  static const std::array<std::pair<const char16_t *, int>, 15> adlar{{
      {u"yaziKucuk", px(Yazi::kucuk)},
      {u"yaziGovde", px(Yazi::govde)},
      {u"yaziBaslik", px(Yazi::baslik)},
      {u"yaziIri", px(Yazi::iri)},
      {u"yaziBuyuk", px(Yazi::buyuk)},
      {u"boslukYok", px(Bosluk::yok)},
      {u"boslukKil", px(Bosluk::kil)},
      {u"boslukInce", px(Bosluk::ince)},
      {u"boslukDar", px(Bosluk::dar)},
      {u"boslukKisa", px(Bosluk::kisa)},
      {u"boslukAra", px(Bosluk::ara)},
      {u"boslukRahat", px(Bosluk::rahat)},
      {u"boslukOrta", px(Bosluk::orta)},
      {u"boslukGenis", px(Bosluk::genis)},
      {u"boslukBolum", px(Bosluk::bolum)},
  }};
  for (const auto &[isim, deger] : adlar)
    if (ad == QStringView(isim)) return QStringLiteral("%1px").arg(deger);
  // Differs from boslukYok, which is found and gives "0px".
  return std::nullopt;
}

}  // namespace tema
