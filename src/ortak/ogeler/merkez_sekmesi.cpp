/*
 * Keeps the selected tab in one static, built on first use.
 */
#include "ortak/ogeler/merkez_sekmesi.h"

namespace merkez {
GozlenenDeger<QString> &merkezSekmesi() {
  static GozlenenDeger<QString> deger(QStringLiteral("ozet"));
  return deger;
}
}  // namespace merkez
