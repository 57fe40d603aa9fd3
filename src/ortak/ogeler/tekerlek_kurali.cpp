#include "ortak/ogeler/tekerlek_kurali.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace tekerlek_kurali {

namespace {

// The nearest scrolling view whose viewport holds the widget.
QAbstractScrollArea *kaydiranGorunum(QWidget *w) {
  for (QWidget *u = w->parentWidget(); u && !u->isWindow(); u = u->parentWidget()) {
    auto *alan = qobject_cast<QAbstractScrollArea *>(u->parentWidget());
    if (alan && alan->viewport() == u) return alan;
  }
  return nullptr;
}

class TekerlekSuzgeci : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override {
    const QEvent::Type tur = olay->type();
    if (tur != QEvent::Wheel && tur != QEvent::Polish) return false;
    auto *w = qobject_cast<QWidget *>(nesne);
    if (!w || !kuralaTabi(w)) return false;
    if (tur == QEvent::Polish) {
      // The toolkit would focus a combo box under the wheel before anyone
      // sees the event; the wheel no longer brings the focus.
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      return false;
    }
    if (w->hasFocus()) return false;
    auto *tekerlek = static_cast<QWheelEvent *>(olay);
    if (QAbstractScrollArea *alan = kaydiranGorunum(w)) {
      QWidget *gorunum = alan->viewport();
      const QPointF yer = gorunum->mapFromGlobal(tekerlek->globalPosition());
      QWheelEvent kopya(yer, tekerlek->globalPosition(), tekerlek->pixelDelta(), tekerlek->angleDelta(),
                        tekerlek->buttons(), tekerlek->modifiers(), tekerlek->phase(), tekerlek->inverted(),
                        tekerlek->source());
      QCoreApplication::sendEvent(gorunum, &kopya);
      return true;
    }
    // Outside a scrolling view the wheel goes on to the parents as though
    // the widget were not there.
    olay->ignore();
    return true;
  }
};

}  // namespace

bool kuralaTabi(const QWidget *w) {
  if (qobject_cast<const QScrollBar *>(w)) return false;
  return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
         qobject_cast<const QAbstractSlider *>(w);
}

void kur() {
  static TekerlekSuzgeci *suzgec = nullptr;
  if (suzgec) return;
  suzgec = new TekerlekSuzgeci(qApp);
  qApp->installEventFilter(suzgec);
}

}  // namespace tekerlek_kurali
