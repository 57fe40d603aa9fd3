// The pool page's cards as the road tests find them: the card on screen and
// the column that holds it.
#pragma once
#include <QWidget>

#include "sayfalar/havuz/havuz_sayfasi.h"

namespace havuz_kartlari {

// The card on screen: a card drawn anew leaves the old one hidden until it
// is deleted.
inline QWidget *kart(HavuzSayfasi *s, const QString &id) {
  if (!s) return nullptr;
  for (auto *k : s->findChildren<QWidget *>(QStringLiteral("kart-") + id))
    if (!k->isHidden() && k->isVisibleTo(s)) return k;
  return nullptr;
}

inline bool sutunda(HavuzSayfasi *s, const QString &sutun, const QString &id) {
  QWidget *k = kart(s, id);
  QWidget *b = s ? s->findChild<QWidget *>(QStringLiteral("sutun-") + sutun) : nullptr;
  return k && b && b->isAncestorOf(k);
}

}  // namespace havuz_kartlari
