/*
 * Places items from left to right and starts a new line when the next one does not fit. One
 * routine, `yerlestir`, both measures and places, so the height reported for a width agrees with
 * what `setGeometry` then does. Empty items take no space and no gap.
 */
#include "ortak/ogeler/akis_duzeni.h"

#include <QWidget>
#include <algorithm>

namespace ogeler {

AkisDuzeni::AkisDuzeni(QWidget *ust, int aralik) : QLayout(ust), aralik_(aralik) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, and they must go here, while `takeAt` still reaches this class's
// list.
AkisDuzeni::~AkisDuzeni() {
  while (QLayoutItem *o = takeAt(0)) delete o;
}

void AkisDuzeni::setGeometry(const QRect &r) {
  QLayout::setGeometry(r);
  yerlestir(r, true);
}

// Items 50, 60 and 40 wide with a gap of 6 give 150 + 12 = 162, plus the margins. `minimumSize`
// already includes the margins, so they are taken off for the comparison and added once at the
// end.
QSize AkisDuzeni::sizeHint() const {
  int en = 0, boy = 0, adet = 0;
  for (QLayoutItem *o : ogeler_) {
    if (o->isEmpty()) continue;
    const QSize s = o->sizeHint();
    en += s.width();
    boy = std::max(boy, s.height());
    ++adet;
  }
  if (adet > 1) en += (adet - 1) * aralik_;
  const QMargins m = contentsMargins();
  return QSize(en, boy).expandedTo(minimumSize() - QSize(m.left() + m.right(), m.top() + m.bottom())) +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize AkisDuzeni::minimumSize() const {
  QSize s;
  for (QLayoutItem *o : ogeler_) s = s.expandedTo(o->minimumSize());
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int AkisDuzeni::yerlestir(const QRect &r, bool uygula) const {
  const QMargins m = contentsMargins();
  const QRect alan = r.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = alan.x(), y = alan.y(), satirYuksekligi = 0;
  for (QLayoutItem *o : ogeler_) {
    if (o->isEmpty()) continue;
    QSize s = o->sizeHint();
    // An item wider than a whole line gets the line: a wrapped text then
    // takes the height of its lines at that width, not one line.
    if (s.width() > alan.width() && alan.width() > 0) {
      s.setWidth(std::max(alan.width(), o->minimumSize().width()));
      if (o->hasHeightForWidth()) s.setHeight(std::max(s.height(), o->heightForWidth(s.width())));
    }
    // `QRect::right()` is one less than the true edge, hence the + 1. In a width of 100 with a gap
    // of 6, after an item of 60 the next starts at 66: one of 34 ends at 100 and stays, one of 35
    // wraps. The first item of a line never wraps, so no line is left empty.
    if (x > alan.x() && x + s.width() > alan.right() + 1) {
      x = alan.x();
      y += satirYuksekligi + aralik_;
      satirYuksekligi = 0;
    }
    if (uygula) o->setGeometry(QRect(QPoint(x, y), s));
    x += s.width() + aralik_;
    satirYuksekligi = std::max(satirYuksekligi, s.height());
  }
  return y + satirYuksekligi - r.y() + m.bottom();
}

}  // namespace ogeler
