/*
 * Keeps each shared value in a function-local static, built at the first call, so callers in
 * different screens get the same object and no initialisation order between source files matters.
 */
#include "ortak/ogeler/kurye_gezintisi.h"

namespace kuryeler {
GozlenenDeger<std::optional<SeciliKurye>> &seciliKurye() {
  static GozlenenDeger<std::optional<SeciliKurye>> d;
  return d;
}
GozlenenDeger<std::optional<QString>> &kuryeHaritaOdagi() {
  static GozlenenDeger<std::optional<QString>> d;
  return d;
}
}  // namespace kuryeler

namespace kurye_detay {
GozlenenDeger<bool> &kuryeMesaiAc() {
  // Starts false: the panel opens expanded only on request.
  static GozlenenDeger<bool> d(false);
  return d;
}
GozlenenDeger<std::optional<KuryeKimligi>> &hakedisKuryesi() {
  static GozlenenDeger<std::optional<KuryeKimligi>> d;
  return d;
}
}  // namespace kurye_detay

namespace gecmis {
GozlenenSayac &gecmistenKuryeye() {
  static GozlenenSayac d;
  return d;
}
}  // namespace gecmis
