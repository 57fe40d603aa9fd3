/*
 * One function-local static, built on first call, serves every caller.
 */
#include "ortak/ogeler/ayar_capasi.h"

namespace ayarlar {

GozlenenDeger<QString> &ayarCapasi() {
  static GozlenenDeger<QString> d;
  return d;
}

}  // namespace ayarlar
