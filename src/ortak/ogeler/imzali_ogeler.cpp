/*
 * Puts widgets into a given order in a box or grid layout, leaving those already in place alone
 * where it can.
 */
#include "ortak/ogeler/imzali_ogeler.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace ogeler {

void sirayaDiz(QBoxLayout *duzen, const QList<QWidget *> &sira, int bas) {
  if (!duzen) return;
  for (int i = 0; i < sira.size(); ++i) {
    const int yer = bas + i;
    if (QLayoutItem *o = duzen->itemAt(yer); o && o->widget() == sira[i]) continue;
    // Deleting the taken item frees only the layout's entry, not the widget.
    if (const int eskiYer = duzen->indexOf(sira[i]); eskiYer >= 0) delete duzen->takeAt(eskiYer);
    duzen->insertWidget(yer, sira[i]);
  }
}

void izgarayaDiz(QGridLayout *izgara, const QList<QWidget *> &sira, int sutun) {
  if (!izgara || sutun < 1) return;
  auto hucre = [&](int n) -> QWidget * {
    QLayoutItem *o = izgara->itemAtPosition(n / sutun, n % sutun);
    return o ? o->widget() : nullptr;
  };
  // The same number of cells: only the cells whose widget changed are set
  // again, the others keep their places.
  if (izgara->count() == sira.size()) {
    bool yerinde = true;
    for (int n = 0; yerinde && n < sira.size(); ++n) {
      QWidget *w = hucre(n);
      // Each wanted widget must already sit in its cell or be new to the grid; one that merely
      // changed cells forces the full rebuild below.
      yerinde = w && (w == sira[n] || izgara->indexOf(sira[n]) < 0);
    }
    if (yerinde) {
      for (int n = 0; n < sira.size(); ++n) {
        QWidget *w = hucre(n);
        if (w == sira[n]) continue;
        delete izgara->takeAt(izgara->indexOf(w));
        izgara->addWidget(sira[n], n / sutun, n % sutun);
        sira[n]->show();
      }
      return;
    }
  }
  while (izgara->count() > 0) delete izgara->takeAt(0);
  for (int n = 0; n < sira.size(); ++n) {
    izgara->addWidget(sira[n], n / sutun, n % sutun);
    sira[n]->show();
  }
  for (int r = 0; r < izgara->rowCount(); ++r) izgara->setRowStretch(r, 0);
  // The row after the last filled one takes the spare height: 5 widgets in 2 columns fill rows 0
  // to 2, and (5 + 1) / 2 gives row 3.
  izgara->setRowStretch((int(sira.size()) + sutun - 1) / sutun, 1);
}

}  // namespace ogeler
