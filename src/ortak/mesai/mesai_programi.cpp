/*
 * Holds the one save counter, created at the first call and shared by all callers.
 */
#include "ortak/mesai/mesai_programi.h"

namespace mesai_programi {

GozlenenSayac &programKaydedildi() {
  static GozlenenSayac sayac;
  return sayac;
}

}  // namespace mesai_programi
