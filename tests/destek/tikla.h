// Clicking in screen tests. A widget built from an answer a moment ago is not
// laid out or shown yet: its parent's layout and its own show are posted
// events, and a click on its still empty rectangle reaches nobody. tikla waits
// until the widget can take the click, then clicks it like QTest::mouseClick
// (the middle unless a point is given). A widget drawn again meanwhile is
// found again by its object name and class.
#pragma once
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace tikla_ic {
// The one widget of this name and class that `pencere` holds and has not
// been hidden on purpose (a redraw hides what it takes out before deleting
// it); null when there is none or more than one.
inline QWidget *yenisi(QWidget *pencere, const QString &ad, const char *sinif) {
  if (!pencere || ad.isEmpty()) return nullptr;
  QWidget *bulunan = nullptr;
  for (QWidget *c : pencere->findChildren<QWidget *>(ad)) {
    if (qstrcmp(c->metaObject()->className(), sinif) != 0) continue;
    if (c->testAttribute(Qt::WA_WState_ExplicitShowHide) && c->testAttribute(Qt::WA_WState_Hidden)) continue;
    if (bulunan) return nullptr;
    bulunan = c;
  }
  return bulunan;
}
}  // namespace tikla_ic

// True when the click reached a widget; a test that goes on with what the
// click opens checks it (QVERIFY(tikla(...))) rather than read a null.
inline bool tikla(QWidget *w, Qt::MouseButton dugme = Qt::LeftButton, Qt::KeyboardModifiers tuslar = {},
                  QPoint yer = {}) {
  QPointer<QWidget> p(w);
  if (!p) {
    qWarning("tikla: öğe yok");
    return false;
  }
  const QString ad = p->objectName();
  const QByteArray sinif = p->metaObject()->className();
  const QPointer<QWidget> pencere(p->window() != p ? p->window() : nullptr);
  // A redraw may replace the widget while the test waits for it (an answer
  // still on its way draws the screen again). A person would press the new
  // one: when the window shows exactly one widget of that name and class,
  // that one takes the click.
  for (int tur = 0; tur < 5; ++tur) {
    if (!QTest::qWaitFor([&] { return !p || (p->isVisible() && !p->rect().isEmpty()); }, 30000))
      qWarning("tikla: %s görünür olmadı", qPrintable(p->objectName()));
    if (p) {
      QTest::mouseClick(p, dugme, tuslar, yer);
      return true;
    }
    p = tikla_ic::yenisi(pencere, ad, sinif.constData());
    if (!p) break;
  }
  qWarning("tikla: öğe tıklanmadan silindi");
  return false;
}
