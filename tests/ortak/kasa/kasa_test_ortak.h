// Small helpers of the register dialog tests: finding the open dialog and
// its visible buttons.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWidget>

namespace kasa_test {

inline QDialog *diyalog(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

// The visible button labelled `metin`.
inline QAbstractButton *dugme(QWidget *kok, const QString &metin) {
  if (!kok) return nullptr;
  for (auto *b : kok->findChildren<QAbstractButton *>())
    if (b->text() == metin && b->isVisible()) return b;
  return nullptr;
}

// The visible widget named `ad`.
template <typename T = QWidget>
T *ogesi(QWidget *kok, const QString &ad) {
  if (!kok) return nullptr;
  for (auto *w : kok->findChildren<T *>(ad))
    if (w->isVisible()) return w;
  return nullptr;
}

inline QString yazisi(QWidget *kok, const QString &ad) {
  auto *e = ogesi<QLabel>(kok, ad);
  return e ? e->text() : QStringLiteral("<yok>");
}

// Whether some visible label holds exactly `metin`.
inline bool etiketVar(QWidget *kok, const QString &metin) {
  if (!kok) return false;
  for (auto *e : kok->findChildren<QLabel *>())
    if (e->isVisible() && e->text() == metin) return true;
  return false;
}

}  // namespace kasa_test
