// The score badge of a courier: "Puan " and the score out of ten, on green
// from 90, amber from 70, red below (the grade follows the score, the text
// rounds it); nothing at all without a score.
#pragma once
#include <QColor>
#include <QLabel>
#include <optional>

namespace teslim_kurye {
struct PuanRenkleri {
  QColor zemin;
  QColor yazi;
};
// The colour pair of a score (scale of 100).
PuanRenkleri puanRenkleri(double puan);
}  // namespace teslim_kurye

class PuanRozeti : public QLabel {
  Q_OBJECT
 public:
  explicit PuanRozeti(std::optional<double> puan, QWidget *ust = nullptr);
  const std::optional<double> &puan() const { return puan_; }

 private:
  std::optional<double> puan_;
};
