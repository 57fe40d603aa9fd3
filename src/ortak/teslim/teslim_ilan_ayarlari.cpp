#include "ortak/teslim/teslim_ilan_ayarlari.h"

#include "tema/para.h"

namespace teslim_ilan_ayarlari {

QString tl(double tutar) { return para::tlKisa(tutar); }

}  // namespace teslim_ilan_ayarlari
