/*
 * Forwards the score colours and the badge drawing to the shared staff code, fixing corner, weight
 * and size.
 */
#include "ortak/teslim/teslim_kurye_puan.h"

namespace teslim_kurye {

PuanRenkleri puanRenkleri(double puan) { return ekip_ortak::puanRenkleri(puan); }

}  // namespace teslim_kurye

PuanRozeti::PuanRozeti(std::optional<double> puan, QWidget *ust)
    : PuanRozetiCizimi(puan, 12, 500, QStringLiteral("12pt"), ust) {
  setObjectName(QStringLiteral("PuanRozeti"));
}
