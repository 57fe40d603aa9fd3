/*
 * Builds the framed box and the unfolding section shared by the chat's cards. In the section, a
 * click caught by the event filter goes to cevir(), which flips acik_, redraws through ciz() and
 * then tells the caller. The body exists only while open, so whatever must survive folding has to
 * live with the caller.
 */
#include "asistan/yz_parcalar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"

YzKutu::YzKutu(QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("YzKutu"));
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("#YzKutu{border-radius:8px;}"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  icerik_ = new QVBoxLayout(this);
  icerik_->setContentsMargins(12, 12, 12, 12);
  icerik_->setSpacing(6);
}

YzAcilir::YzAcilir(QWidget *baslik, Govde govde, bool acikBasla, std::function<void(bool)> degisince,
                   QWidget *ust)
    : QWidget(ust), yapici_(std::move(govde)), degisince_(std::move(degisince)), acik_(acikBasla) {
  setObjectName(QStringLiteral("YzAcilir"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(4);
  satir_ = new QWidget(this);
  satir_->setObjectName(QStringLiteral("acilirBaslik"));
  satir_->setCursor(Qt::PointingHandCursor);
  auto *h = new QHBoxLayout(satir_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  ok_ = new QLabel(satir_);
  ok_->setObjectName(QStringLiteral("ok"));
  ogeler::rol(ok_, ogeler::Rol::ikincil, QStringLiteral("font-size:14px;"));
  ok_->setFixedWidth(20);
  h->addWidget(ok_);
  if (baslik) {
    baslik->setParent(satir_);
    h->addWidget(baslik, 1);
    // The title gets the filter too, since a child widget receives the mouse event before the row
    // does.
    baslik->installEventFilter(this);
  }
  satir_->installEventFilter(this);
  ok_->installEventFilter(this);
  duzen_->addWidget(satir_);
  ciz();
}

// Returning true ends the event here. Passed on, a release on the arrow could travel up to satir_,
// which has the same filter, and flip the section twice.
bool YzAcilir::eventFilter(QObject *nesne, QEvent *olay) {
  if (olay->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(olay)->button() == Qt::LeftButton) {
    cevir();
    return true;
  }
  return QWidget::eventFilter(nesne, olay);
}

void YzAcilir::cevir() {
  acik_ = !acik_;
  ciz();
  if (degisince_) degisince_(acik_);
}

// Nothing to do while closed, as the next opening calls the builder anyway.
void YzAcilir::yenile() {
  if (acik_) ciz();
}

void YzAcilir::ciz() {
  ok_->setText(acik_ ? QStringLiteral("▾") : QStringLiteral("▸"));
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  if (!acik_ || !yapici_) return;
  govde_ = yapici_(this);
  // A builder may return null; the section is then open with only its header.
  if (!govde_) return;
  govde_->setObjectName(QStringLiteral("acilirGovde"));
  duzen_->addWidget(govde_);
  govde_->show();
}

namespace yz_parcalar {
QLabel *yazi(const QString &metin, QWidget *ust, ogeler::Rol rol, const QString &olcu) {
  return ogeler::duzYazi(metin, ust, rol, olcu);
}
}  // namespace yz_parcalar
