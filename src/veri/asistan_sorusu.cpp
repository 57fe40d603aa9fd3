/*
 * Gives every caller the same observable value, created on first use.
 */
#include "veri/asistan_sorusu.h"

namespace isletme_yz_ortak {

GozlenenDeger<std::optional<QString>> &asistanSorusu() {
  // Never deleted, so the reference stays valid until the process ends.
  static auto *d = new GozlenenDeger<std::optional<QString>>;
  return *d;
}

}  // namespace isletme_yz_ortak
