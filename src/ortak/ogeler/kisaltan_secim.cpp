#include "ortak/ogeler/kisaltan_secim.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "ortak/ogeler/kisaltan_etiket.h"

namespace {

// A row of the open list: as wide as the list (never asking for more, which
// would make the list scroll sideways), its text cut at the end to it.
class KisaltanSatir : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    return {1, QStyledItemDelegate::sizeHint(o, i).height()};
  }
};

}  // namespace

KisaltanSecim::KisaltanSecim(QWidget *ust) : QComboBox(ust) {
  // entries drawn as the rows of a list, which cut at the end as the box
  // does (the menu-like rows of the default popup cut in the middle)
  setItemDelegate(new KisaltanSatir(this));
  view()->setTextElideMode(Qt::ElideRight);
  // every entry's full text as its tooltip, also for entries added later
  const auto ipucu = [this](const QModelIndex &, int ilk, int son) {
    for (int i = ilk; i <= son; ++i)
      if (itemData(i, Qt::ToolTipRole).isNull()) setItemData(i, itemText(i), Qt::ToolTipRole);
  };
  connect(model(), &QAbstractItemModel::rowsInserted, this, ipucu);
}

QRect KisaltanSecim::metinAlani() const {
  QStyleOptionComboBox o;
  initStyleOption(&o);
  // the style draws the text one pixel in from each side of its field
  return style()
      ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this)
      .adjusted(1, 0, -1, 0);
}

QString KisaltanSecim::gorunenMetin() const {
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, qMax(0, metinAlani().width()));
}

void KisaltanSecim::showPopup() {
  QComboBox::showPopup();
  // The list keeps to the box's width, where its entries are cut with "…":
  // the style widens it to its longest entry, up to past the screen's edge.
  QWidget *kap = view()->window();
  if (kap == window() || kap->width() <= width()) return;
  QRect g = kap->geometry();
  g.setWidth(width());
  g.moveLeft(mapToGlobal(QPoint(0, 0)).x());
  kap->setGeometry(g);
}

bool KisaltanSecim::event(QEvent *olay) {
  return kisaltilanIpucu(this, olay, kisaltildi(), currentText()) || QComboBox::event(olay);
}

void KisaltanSecim::paintEvent(QPaintEvent *) {
  QStylePainter p(this);
  p.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox o;
  initStyleOption(&o);
  p.drawComplexControl(QStyle::CC_ComboBox, o);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    o.palette.setBrush(QPalette::ButtonText, o.palette.placeholderText());
    o.currentText = placeholderText();
  }
  if (!isEditable())
    o.currentText = fontMetrics().elidedText(o.currentText, Qt::ElideRight, qMax(0, metinAlani().width()));
  p.drawControl(QStyle::CE_ComboBoxLabel, o);
}
