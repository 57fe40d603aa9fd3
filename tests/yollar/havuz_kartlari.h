// The pool page's cards as the road tests find them: the card on screen, the
// column that holds it, and a courier assigned through the card's dialog.
#pragma once
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "havuz/havuz_sayfasi.h"
#include "tikla.h"
#include "yol_ortami.h"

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

// "Kurye ata" on the card, then the courier's button. The dialog lists the
// couriers the page knows when it opens: one opened before the page's
// courier reads came in is closed with "Vazgeç" and opened again.
inline bool kuryeyeAta(HavuzSayfasi *s, const QString &paket, const QString &tel) {
  // A dialog opened before the couriers were read lists none: it is opened
  // again until it offers the courier (within the road's wait).
  for (QDeadlineTimer son(kBekle); !son.hasExpired(); QTest::qWait(200)) {
    QPushButton *ata = nullptr;
    if (!QTest::qWaitFor([&] { return (ata = gorunenDugme(kart(s, paket), QStringLiteral("kuryeAta"))); },
                         kBekle) ||
        !tikla(ata))
      return false;
    QDialog *d = nullptr;
    if (!QTest::qWaitFor([&] { return (d = atamaDiyalogu()) != nullptr; }, kBekle)) return false;
    QPushButton *kurye = gorunenDugme(d, QStringLiteral("kurye-") + tel);
    if (kurye) return tikla(kurye);
    QPointer<QDialog> kapanan(d);
    if (!tikla(d->findChild<QPushButton *>(QStringLiteral("vazgec"))) ||
        !QTest::qWaitFor([&] { return !kapanan || !kapanan->isVisible(); }, kBekle))
      return false;
  }
  return false;
}

}  // namespace havuz_kartlari
