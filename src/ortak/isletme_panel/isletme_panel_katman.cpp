#include "ortak/isletme_panel/isletme_panel_katman.h"

#include <QEvent>
#include <QRegion>

PanelKatmani::PanelKatmani(QWidget *ust) : QWidget(ust) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  hide();
  if (ust) ust->installEventFilter(this);
}

bool PanelKatmani::eventFilter(QObject *nesne, QEvent *olay) {
  // A hidden layer follows its parent's size by itself.
  if (nesne == parentWidget() && olay->type() == QEvent::Resize && (isHidden() || !parentWidget()->layout()))
    katmaniGuncelle();
  return QWidget::eventFilter(nesne, olay);
}

void PanelKatmani::katmaniGuncelle() {
  if (guncelleniyor_) return;
  guncelleniyor_ = true;
  // The layer always covers its parent whole (the one cell of the parent's
  // grid): a hidden layer gets no size from the layout, so it takes it here.
  if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
  yerlestir();
  if (tumKatman()) {
    clearMask();
    show();
  } else {
    QRegion bolge;
    for (QWidget *w : tiklananlar())
      if (w && !w->isHidden()) bolge += w->geometry();
    if (bolge.isEmpty()) {
      hide();
    } else {
      setMask(bolge);
      show();
    }
  }
  guncelleniyor_ = false;
}

void PanelKatmani::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  katmaniGuncelle();
}
