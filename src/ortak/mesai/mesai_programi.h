// The app-wide signal that a courier's weekly program was saved: every
// screen that saves one increments the counter after the save succeeded, and
// screens that show a program read it again.
#pragma once
#include "veri/gozlenen.h"

namespace mesai_programi {

// 0 at start.
GozlenenSayac &programKaydedildi();

}  // namespace mesai_programi
