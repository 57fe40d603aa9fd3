/*
 * Cuts the label's text at paint time instead of storing a cut copy. The tooltip, kisaltildi and
 * paintEvent work through gorunenMetin, which measures with the present font and width, so they
 * agree after a resize or font change.
 */
#include "ortak/ogeler/kisaltan_etiket.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

KisaltanEtiket::KisaltanEtiket(const QString &metin, QWidget *ust) : QLabel(metin, ust) {
  // Plain text keeps markup in a name from being interpreted, as drawItemText would draw its
  // characters anyway.
  setTextFormat(Qt::PlainText);
}

QRect KisaltanEtiket::metinAlani() const {
  const int m = qMax(0, margin());
  return contentsRect().adjusted(m, m, -m, -m);
}

QString KisaltanEtiket::gorunenMetin() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, metinAlani().width()));
}

// The base hint asks for the whole text's width, which would stop a layout from shrinking the
// label; only its height is kept.
QSize KisaltanEtiket::minimumSizeHint() const {
  const QSize tam = QLabel::minimumSizeHint();
  const QMargins m = contentsMargins();
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * qMax(0, margin()),
          tam.height()};
}

bool kisaltilanIpucu(QWidget *w, QEvent *olay, bool kisaltildi, const QString &tam) {
  // False hands the event on to the widget's own handling.
  if (olay->type() != QEvent::ToolTip || !w->toolTip().isEmpty()) return false;
  if (kisaltildi)
    QToolTip::showText(static_cast<QHelpEvent *>(olay)->globalPos(), tam, w);
  else
    QToolTip::hideText();
  return true;
}

bool KisaltanEtiket::event(QEvent *olay) {
  return kisaltilanIpucu(this, olay, kisaltildi(), text()) || QLabel::event(olay);
}

void KisaltanEtiket::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QStyleOption o;
  o.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &o, &p, this);
  drawFrame(&p);
  style()->drawItemText(&p, metinAlani(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), gorunenMetin(), foregroundRole());
}
