/*
 * Keeps one program-wide set of maker functions and calls the wanted one, or returns nullptr while
 * it is unset.
 */
#include "sayfalar/merkez/merkez_yerlesimi.h"

namespace merkez_yerlesimi {

Yapicilar &yapicilar() {
  static Yapicilar y;
  return y;
}

QWidget *menu(const QString &kod, QWidget *ust) {
  return yapicilar().menu ? yapicilar().menu(kod, ust) : nullptr;
}

QWidget *cokSatanlar(const QString &kod, QWidget *ust) {
  return yapicilar().cokSatanlar ? yapicilar().cokSatanlar(kod, ust) : nullptr;
}

}  // namespace merkez_yerlesimi
