// The score badge of a courier: "Puan " and the score out of ten, on green
// from 90, amber from 70, red below (the grade follows the score, the text
// rounds it); nothing at all without a score.
#pragma once
#include <optional>

#include "ortak/ekip/ekip_puan_rozeti.h"

namespace teslim_kurye {
using PuanRenkleri = ekip_ortak::PuanRenkleri;
// The colour pair of a score (scale of 100).
PuanRenkleri puanRenkleri(double puan);
}  // namespace teslim_kurye

// The courier pages' badge: 12 pt medium, corners of 12 (the drawing is the
// staff tables' one).
class PuanRozeti : public PuanRozetiCizimi {
  Q_OBJECT
 public:
  explicit PuanRozeti(std::optional<double> puan, QWidget *ust = nullptr);
};
