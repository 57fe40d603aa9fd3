/*
 * Measures and places the items of a wrapping row. heightForWidth and setGeometry both go through
 * diz, the first as a dry run on an area of the asked width, the second on the real area, so both
 * break lines by the same rule. The layout owns its items until takeAt hands one out, and adding
 * or taking one calls invalidate so that old sizes are not reused.
 */
#include "ortak/kasa/kasa_akis_duzeni.h"

#include <QWidget>
#include <algorithm>

KasaAkisDuzeni::KasaAkisDuzeni(QWidget *ust, int yatay, int dikey)
    : QLayout(ust), yatay_(yatay), dikey_(dikey) {
  setContentsMargins(0, 0, 0, 0);
}

KasaAkisDuzeni::~KasaAkisDuzeni() {
  while (QLayoutItem *o = takeAt(0)) delete o;
}

void KasaAkisDuzeni::addItem(QLayoutItem *oge) {
  ogeler_.append(oge);
  invalidate();
}

QLayoutItem *KasaAkisDuzeni::takeAt(int i) {
  if (i < 0 || i >= ogeler_.size()) return nullptr;
  QLayoutItem *o = ogeler_.takeAt(i);
  invalidate();
  return o;
}

int KasaAkisDuzeni::heightForWidth(int genislik) const { return diz(QRect(0, 0, genislik, 0), false); }

// The largest single item decides, not the sum, because each item can stand on a line of its own.
// With nothing shown, s is still invalid, so the margins alone are returned.
QSize KasaAkisDuzeni::minimumSize() const {
  QSize s;
  for (QLayoutItem *o : ogeler_)
    if (!o->isEmpty()) s = s.expandedTo(o->minimumSize());
  const QMargins m = contentsMargins();
  if (s.isEmpty()) return {m.left() + m.right(), m.top() + m.bottom()};
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize KasaAkisDuzeni::sizeHint() const {
  // On one line: as wide as all items together.
  int genislik = 0, yukseklik = 0, adet = 0;
  for (QLayoutItem *o : ogeler_) {
    if (o->isEmpty()) continue;
    const QSize s = o->sizeHint();
    genislik += s.width() + (adet++ ? yatay_ : 0);
    yukseklik = std::max(yukseklik, s.height());
  }
  const QMargins m = contentsMargins();
  if (adet == 0) return {m.left() + m.right(), m.top() + m.bottom()};
  return {genislik + m.left() + m.right(), yukseklik + m.top() + m.bottom()};
}

void KasaAkisDuzeni::setGeometry(const QRect &alan) {
  QLayout::setGeometry(alan);
  diz(alan, true);
}

int KasaAkisDuzeni::diz(const QRect &alan, bool uygula) const {
  const QMargins m = contentsMargins();
  const QRect ic = alan.marginsRemoved(m);
  const int sag = ic.x() + std::max(ic.width(), 0);
  // Lines first, then placing: an item is centred on its line's height.
  struct Satir {
    QList<QLayoutItem *> ogeler;
    QList<QSize> boylar;
    int yukseklik = 0;
  };
  QList<Satir> satirlar;
  int x = ic.x();
  for (QLayoutItem *o : ogeler_) {
    if (o->isEmpty()) continue;
    QSize s = o->sizeHint().boundedTo(o->maximumSize()).expandedTo(o->minimumSize());
    // An item wider than the line is narrowed to it, though not below its own minimum width.
    s.setWidth(std::min(s.width(), std::max(ic.width(), o->minimumSize().width())));
    if (o->hasHeightForWidth()) s.setHeight(std::max(s.height(), o->heightForWidth(s.width())));
    // With a width of 100 and a gap of 8, items 46 and 46 wide share a line (54 + 46 is not above
    // 100), while 46 and 47 do not. The x test keeps an item that starts a line from being moved
    // on again.
    if (satirlar.isEmpty() || (x > ic.x() && x + s.width() > sag)) {
      satirlar.append(Satir{});
      x = ic.x();
    }
    Satir &st = satirlar.last();
    st.ogeler.append(o);
    st.boylar.append(s);
    st.yukseklik = std::max(st.yukseklik, s.height());
    x += s.width() + yatay_;
  }
  satirSayisi_ = int(satirlar.size());
  int y = ic.y();
  for (int i = 0; i < satirlar.size(); ++i) {
    const Satir &st = satirlar[i];
    if (i > 0) y += dikey_;
    if (uygula) {
      int sx = ic.x();
      for (int k = 0; k < st.ogeler.size(); ++k) {
        const QSize s = st.boylar[k];
        st.ogeler[k]->setGeometry(QRect(QPoint(sx, y + (st.yukseklik - s.height()) / 2), s));
        sx += s.width() + yatay_;
      }
    }
    y += st.yukseklik;
  }
  return y - ic.y() + m.top() + m.bottom();
}
