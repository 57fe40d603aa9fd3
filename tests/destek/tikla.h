// Clicking in screen tests. A widget built from an answer a moment ago is not
// laid out or shown yet: its parent's layout and its own show are posted
// events, and a click on its still empty rectangle reaches nobody. tikla waits
// until the widget can take the click, then clicks it like QTest::mouseClick
// (the middle unless a point is given).
#pragma once
#include <QPointer>
#include <QTest>
#include <QWidget>

inline void tikla(QWidget *w, Qt::MouseButton dugme = Qt::LeftButton, Qt::KeyboardModifiers tuslar = {},
                  QPoint yer = {}) {
  QPointer<QWidget> p(w);
  if (!p) {
    qWarning("tikla: öğe yok");
    return;
  }
  if (!QTest::qWaitFor([&] { return !p || (p->isVisible() && !p->rect().isEmpty()); }, 30000))
    qWarning("tikla: %s görünür olmadı", qPrintable(p->objectName()));
  if (!p) {
    // Drawn again while waiting: the test took a widget before the answer
    // that replaces it.
    qWarning("tikla: öğe tıklanmadan silindi");
    return;
  }
  QTest::mouseClick(p, dugme, tuslar, yer);
}
