// The form roads' view of a checked field: the message a person sees under
// it, and the field emptied and typed in again as a person does.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "ortak/ogeler/alan_denetimi.h"
#include "yol_ortami.h"

// The field's message as a person sees it: its label shown just under the
// field, in the same window; "<yerinde değil>" when it shows elsewhere.
inline QString altindakiMesaj(QWidget *alan) {
  QLabel *l = AlanDenetimi::hataEtiketi(alan);
  if (!alan || !l || !l->isVisible() || !alan->isVisible()) return {};
  const int alanAlti = alan->mapTo(alan->window(), QPoint(0, alan->height())).y();
  const int ust = l->mapTo(l->window(), QPoint(0, 0)).y();
  if (l->window() != alan->window() || ust < alanAlti - 1 || ust > alanAlti + 120)
    return QStringLiteral("<yerinde değil>");
  return l->text();
}

// Empties the field as a person does: all selected, then deleted.
inline void temizle(QLineEdit *e) {
  e->setFocus();
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(e, Qt::Key_Backspace);
}

// The field emptied and `metin` typed in key by key.
inline void yeniden(QLineEdit *e, const QString &metin) {
  temizle(e);
  yaz(e, metin);
}
