// The score badge of couriers and employees: "Puan " and the score out of
// ten on green from 90, amber from 70 and red below (the grade follows the
// unrounded score, the text rounds it), in a pill with the tooltip
// "Puan (10 üzerinden, son 90 gün)"; without a score it takes no room. The
// courier pages' `PuanRozeti` and the staff tables' `EkipPuanRozeti` share
// this drawing and differ in weight and corner radius.
//
// `PuanRozetiCizimi`, the one drawing of `EkipPuanRozeti` (12 px, weight 600,
// corners 10) and the courier pages' `PuanRozeti` (12 pt, 500, corners 12);
// `EkipKart` takes an optional border colour (outline, no shadow) or paints the
// settings card's surface and shadow itself (`GolgeliKart::ciz`, corners 10;
// its margins grow by the shadow's edge, 2 at the sides, 1 above, 3 below).
#pragma once
#include <QColor>
#include <QLabel>
#include <QString>
#include <optional>

namespace ekip_ortak {

struct PuanRenkleri {
  QColor zemin;
  QColor yazi;
};
// The colour pair of a score (scale of 100).
PuanRenkleri puanRenkleri(double puan);
// The score out of ten: one decimal, a decimal comma (87 gives "8,7").
QString puanOnlukMetni(double puan);

}  // namespace ekip_ortak

class PuanRozetiCizimi : public QLabel {
  Q_OBJECT
 public:
  // `boyut`: the text size as a sheet value ("12px", "12pt").
  PuanRozetiCizimi(std::optional<double> puan, int yaricap, int kalinlik, const QString &boyut,
                   QWidget *ust = nullptr);
  const std::optional<double> &puan() const { return puan_; }
  int yaricap() const { return yaricap_; }
  int kalinlik() const { return kalinlik_; }
  // The pair drawn (invalid colours without a score).
  const ekip_ortak::PuanRenkleri &renkler() const { return renkler_; }

 private:
  std::optional<double> puan_;
  int yaricap_;
  int kalinlik_;
  ekip_ortak::PuanRenkleri renkler_;
};

// The badge of the staff and report tables: 12 px semi-bold, corners of 10.
class EkipPuanRozeti : public PuanRozetiCizimi {
  Q_OBJECT
 public:
  explicit EkipPuanRozeti(std::optional<double> puan, QWidget *ust = nullptr);
};
