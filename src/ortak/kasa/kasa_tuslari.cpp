// Least form until its own screen lands.
#include "ortak/kasa/kasa_tuslari.h"

#include <QVBoxLayout>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/renk.h"

namespace kasa_ortak {
QString tl0(double sayi) { return sayiTr(sayi, 0, 0) + QStringLiteral(" ₺"); }
}  // namespace kasa_ortak

KasaKart::KasaKart(int ic, QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("kasaKart"));
  renk::stilVer(this, QStringLiteral("QFrame#kasaKart{background:@yuzey;border:1px solid @kenar;border-radius:14px;}"));
  yerlesim_ = new QVBoxLayout(this);
  yerlesim_->setContentsMargins(ic, ic, ic, ic);
  yerlesim_->setSpacing(4);
}
