// The painted lists of the kit (the settings guide's topics, the coupon
// table, the kitchen stock's items): as tall as all their lines, so the page
// scrolls them with the rest of their box, and measured again when their
// width changes.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QListView>
#include <QResizeEvent>
#include <QString>

#include "ortak/ogeler/rol.h"

namespace isletme_ayar_liste {

// `f` at `pt` points (0 keeps its size) and of this weight.
inline QFont yaziTipi(const QFont &f, qreal pt, QFont::Weight agirlik = QFont::Normal) {
  QFont y = f;
  if (pt > 0) y.setPointSizeF(pt);
  y.setWeight(agirlik);
  return y;
}

// The height of `metin` wrapped at word breaks within `en`.
inline int sariliYukseklik(const QFont &f, int en, const QString &metin) {
  return QFontMetrics(f)
      .boundingRect(QRect(0, 0, qMax(1, en), 1 << 20), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, metin)
      .height();
}

}  // namespace isletme_ayar_liste

class TamBoyListe : public QListView {
 public:
  explicit TamBoyListe(QWidget *ust = nullptr) : QListView(ust) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    setSpacing(0);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ogeler::rol(this, ogeler::Rol::duz);
  }
  // Fixes the height to all lines' at the present width.
  void yuksekligiAyarla() {
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    int h = 0;
    const int n = model() ? model()->rowCount() : 0;
    for (int r = 0; r < n; ++r) h += itemDelegate()->sizeHint(o, model()->index(r, 0)).height();
    yukseklik_ = qMin(h, QWIDGETSIZE_MAX);
    setFixedHeight(yukseklik_);
    updateGeometry();
  }
  QSize sizeHint() const override { return {minimumWidth(), yukseklik_}; }
  QSize minimumSizeHint() const override { return {minimumWidth(), yukseklik_}; }

 protected:
  // Before the lines are measured again for a new width.
  virtual void genislikDegisti() {}
  // The pointing hand over what a press acts on.
  void elImleci(bool el) {
    if (el)
      viewport()->setCursor(Qt::PointingHandCursor);
    else
      viewport()->unsetCursor();
  }
  void resizeEvent(QResizeEvent *e) override {
    QListView::resizeEvent(e);
    if (viewport()->width() == genislik_) return;
    // Every height follows the width: measured again, laid out again.
    genislik_ = viewport()->width();
    genislikDegisti();
    yuksekligiAyarla();
    scheduleDelayedItemsLayout();
  }

 private:
  int genislik_ = -1;
  int yukseklik_ = 0;
};
