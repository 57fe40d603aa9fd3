#include "ortak/kasa/kasa_sadakat.h"

namespace kasa_sadakat {

bool telefonTamam(const QString &telefon) {
  int rakam = 0;
  for (const QChar c : telefon)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++rakam;
  return rakam >= 10;
}

}  // namespace kasa_sadakat
