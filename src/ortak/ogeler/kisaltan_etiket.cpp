#include "ortak/ogeler/kisaltan_etiket.h"

#include <QEvent>
#include <QFontMetrics>

KisaltanEtiket::KisaltanEtiket(QString metin, QWidget *ust) : QLabel(ust), tam_(std::move(metin)) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  kisalt();
}

void KisaltanEtiket::metinAyarla(const QString &metin) {
  if (metin == tam_) return;
  tam_ = metin;
  kisalt();
  updateGeometry();
}

QSize KisaltanEtiket::sizeHint() const {
  const QMargins m = contentsMargins();
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(tam_) + m.left() + m.right() + 2 * margin(),
          fm.height() + m.top() + m.bottom() + 2 * margin()};
}

QSize KisaltanEtiket::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin(),
          fm.height() + m.top() + m.bottom() + 2 * margin()};
}

void KisaltanEtiket::resizeEvent(QResizeEvent *olay) {
  QLabel::resizeEvent(olay);
  kisalt();
}

void KisaltanEtiket::changeEvent(QEvent *olay) {
  QLabel::changeEvent(olay);
  // a style sheet sets the font at polish time: cut again in that font
  if (olay->type() == QEvent::FontChange || olay->type() == QEvent::StyleChange) kisalt();
}

void KisaltanEtiket::kisalt() {
  const int en = contentsRect().width() - 2 * margin();
  const QString gorunen = fontMetrics().elidedText(tam_, Qt::ElideRight, qMax(0, en));
  if (gorunen != text()) QLabel::setText(gorunen);
  setToolTip(gorunen == tam_ ? QString() : tam_);
}
