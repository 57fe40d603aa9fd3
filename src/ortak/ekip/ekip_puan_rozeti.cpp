/*
 * Grades a score, writes it out of ten and paints both as one label. The constructor takes
 * everything it shows, so a new score needs a new badge. The colour pair is worked out once and
 * kept for callers to read back.
 */
#include "ortak/ekip/ekip_puan_rozeti.h"

#include "tema/kurye_renkleri.h"
#include "tema/tema.h"

namespace ekip_ortak {

PuanRenkleri puanRenkleri(double puan) {
  using kurye_renkleri::R;
  using kurye_renkleri::renk;
  // Both limits include their own value and test the unrounded score: 89.6 is still amber although
  // its text rounds to "9,0".
  if (puan >= 90) return {renk(R::puanIyiZemin), renk(R::puanIyiYazi)};
  if (puan >= 70) return {renk(R::puanOrtaZemin), renk(R::puanOrtaYazi)};
  return {renk(R::puanKotuZemin), renk(R::puanKotuYazi)};
}

QString puanOnlukMetni(double puan) {
  return QString::number(puan / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace ekip_ortak

PuanRozetiCizimi::PuanRozetiCizimi(std::optional<double> puan, int yaricap, int kalinlik,
                                   const QString &boyut, QWidget *ust)
    : QLabel(ust), puan_(puan), yaricap_(yaricap), kalinlik_(kalinlik) {
  if (!puan_) {
    // Zero size as well as hidden, so a later show() still takes no room.
    setFixedSize(0, 0);
    hide();
    return;
  }
  renkler_ = ekip_ortak::puanRenkleri(*puan_);
  setText(QStringLiteral("Puan ") + ekip_ortak::puanOnlukMetni(*puan_));
  setToolTip(QStringLiteral("Puan (10 üzerinden, son 90 gün)"));
  setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;padding:2px 8px;"
                               "font-size:%4;font-weight:%5;}")
                    .arg(tema::css(renkler_.zemin), tema::css(renkler_.yazi), QString::number(yaricap_),
                         boyut, QString::number(kalinlik_)));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

EkipPuanRozeti::EkipPuanRozeti(std::optional<double> puan, QWidget *ust)
    : PuanRozetiCizimi(puan, 10, 600, QStringLiteral("12px"), ust) {
  setObjectName(QStringLiteral("EkipPuanRozeti"));
}
