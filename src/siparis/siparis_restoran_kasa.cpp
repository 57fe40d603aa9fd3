// Least form until its own screen lands.
#include "siparis/siparis_restoran_kasa.h"

namespace siparis_restoran_kasa {
GozlenenDeger<QString> &kasaSekmesi() {
  static GozlenenDeger<QString> deger;
  return deger;
}
}  // namespace siparis_restoran_kasa
