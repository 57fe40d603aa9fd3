#include "ortak/yz/isletme_yz_ortak.h"

namespace isletme_yz_ortak {

GozlenenDeger<std::optional<QString>> &asistanSorusu() {
  static auto *d = new GozlenenDeger<std::optional<QString>>;
  return *d;
}

}  // namespace isletme_yz_ortak
