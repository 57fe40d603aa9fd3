#include "ortak/isletme_ayar/isletme_ayar_odeme_ortak.h"

#include <limits>

#include "tema/para.h"

namespace isletme_ayar_odeme_ortak {

double tutarOku(const QString &metin) {
  return para::tutarOku(metin).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace isletme_ayar_odeme_ortak
