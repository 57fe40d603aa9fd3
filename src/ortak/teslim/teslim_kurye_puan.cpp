#include "ortak/teslim/teslim_kurye_puan.h"

#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"

namespace teslim_kurye {

PuanRenkleri puanRenkleri(double puan) {
  using kurye_renkleri::R;
  using kurye_renkleri::renk;
  if (puan >= 90) return {renk(R::puanIyiZemin), renk(R::puanIyiYazi)};
  if (puan >= 70) return {renk(R::puanOrtaZemin), renk(R::puanOrtaYazi)};
  return {renk(R::puanKotuZemin), renk(R::puanKotuYazi)};
}

}  // namespace teslim_kurye

PuanRozeti::PuanRozeti(std::optional<double> puan, QWidget *ust) : QLabel(ust), puan_(puan) {
  setObjectName(QStringLiteral("PuanRozeti"));
  if (!puan_) {
    setFixedSize(0, 0);
    hide();
    return;
  }
  const teslim_kurye::PuanRenkleri r = teslim_kurye::puanRenkleri(*puan_);
  setText(QStringLiteral("Puan ") + teslim_kurye::puanOnlukMetni(*puan_));
  setToolTip(QStringLiteral("Puan (10 üzerinden, son 90 gün)"));
  setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:12px;padding:2px 8px;"
                               "font-size:12pt;font-weight:500;}")
                    .arg(tema::css(r.zemin), tema::css(r.yazi)));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
