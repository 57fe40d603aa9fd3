/*
 * Moves one container with the register's screen between the wrapper's own layout and a layer laid
 * over the application window. `yerlestir` alone decides where it belongs, from the two shared
 * states for hidden menu and full screen, and runs on a change of either and whenever the wrapper
 * is shown. A filter on the application catches the keys, and one on the window keeps the layer at
 * its size. The layer is a child of the window, not of the wrapper, so the wrapper has to remove
 * it itself.
 */
#include "ortak/kasa/kasa_kaplama.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_tam_ekran.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

using kasa_tam_ekran::kasaMenuGizli;
using kasa_tam_ekran::kasaTamEkran;

KasaKaplama::KasaKaplama(QWidget *icerik, QWidget *ust) : QWidget(ust), icerik_(icerik) {
  setObjectName(QStringLiteral("kasaKaplama"));
  yer_ = new QVBoxLayout(this);
  yer_->setContentsMargins(0, 0, 0, 0);
  kap_ = new QWidget(this);
  kap_->setObjectName(QStringLiteral("kasaKabi"));
  kap_->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(kap_, ogeler::Rol::zemin);
  kapDuzeni_ = new QVBoxLayout(kap_);
  kapDuzeni_->setContentsMargins(0, 0, 0, 0);
  // The content may be null; the container is then moved about empty.
  if (icerik_) kapDuzeni_->addWidget(icerik_);
  yer_->addWidget(kap_);
  connect(&kasaMenuGizli(), &GozlenenMantik::degisti, this, [this] { yerlestir(); });
  connect(&kasaTamEkran(), &GozlenenMantik::degisti, this, [this] { yerlestir(); });
  qApp->installEventFilter(this);
}

KasaKaplama::~KasaKaplama() {
  // Disconnected first, because resetting the full screen state below would otherwise call
  // `yerlestir` on a half-destroyed wrapper.
  disconnect(&kasaMenuGizli(), nullptr, this, nullptr);
  disconnect(&kasaTamEkran(), nullptr, this, nullptr);
  qApp->removeEventFilter(this);
  if (pencere_) pencere_->removeEventFilter(this);
  // Full screen ends with the wrapper, since the F11 and Esc handling ends with it too.
  if (kasaTamEkran().deger()) {
    kasa_tam_ekran::detail::Pencere::cik();
    kasaTamEkran().ayarla(false);
  }
  delete katman_.data();  // holds the content while the menu is hidden
}

void KasaKaplama::showEvent(QShowEvent *olay) {
  QWidget::showEvent(olay);
  kasa_tam_ekran::pencereAyarla(window());
  // Only now is `window()` sure to be the real window, and a layer hidden by `hideEvent` is
  // brought back here.
  yerlestir();
}

void KasaKaplama::hideEvent(QHideEvent *olay) {
  QWidget::hideEvent(olay);
  // Another page took the wrapper's place: the register leaves the window too.
  if (katman_) katman_->hide();
}

// Can be called at any time: each step first checks whether it is already done, so a repeated call
// only refreshes the inset, geometry and stacking.
void KasaKaplama::yerlestir() {
  kapDuzeni_->setContentsMargins(0, kasaTamEkran().deger() ? ustBosluk : 0, 0, 0);
  QWidget *w = window();
  // When the wrapper is itself the top-level window there is nothing to lay a layer over, and the
  // content stays in place.
  if (kasaMenuGizli().deger() && w && w != this) {
    if (!katman_) {
      katman_ = new QWidget(w);
      katman_->setObjectName(QStringLiteral("kasaKatmani"));
      katman_->setAttribute(Qt::WA_StyledBackground);
      ogeler::rol(katman_, ogeler::Rol::zemin);
      auto *d = new QVBoxLayout(katman_);
      d->setContentsMargins(0, 0, 0, 0);
      pencere_ = w;
      w->installEventFilter(this);
    }
    if (kap_->parentWidget() != katman_) {
      yer_->removeWidget(kap_);
      static_cast<QVBoxLayout *>(katman_->layout())->addWidget(kap_);
    }
    // No layout of the window manages the layer, so its size is set here and again on each resize
    // of the window.
    katman_->setGeometry(w->rect());
    katman_->show();
    katman_->raise();
  } else {
    if (kap_->parentWidget() != this) {
      // The container has to leave the layer before the layer is deleted below, or it would be
      // destroyed along with it as a child.
      if (katman_) katman_->layout()->removeWidget(kap_);
      kap_->setParent(this);
      yer_->addWidget(kap_);
      // `setParent` hides a widget, so it has to be shown again.
      kap_->show();
    }
    if (katman_) {
      if (pencere_) pencere_->removeEventFilter(this);
      delete katman_.data();
    }
  }
}

bool KasaKaplama::ustteMi() const {
  // No dialog or popup over the register's window.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  const QWidget *w = window();
  for (QWidget *t : QApplication::topLevelWidgets()) {
    if (t == w || !t->isVisible()) continue;
    // Modal ones are covered above; this also catches a visible dialog that does not block the
    // window.
    if (qobject_cast<QDialog *>(t)) return false;
  }
  return true;
}

bool KasaKaplama::tus(QKeyEvent *olay) {
  // A held F11 would otherwise flip full screen back and forth, and a hidden wrapper must leave
  // the keys to the page shown instead.
  if (olay->isAutoRepeat() || !isVisible()) return false;
  if (olay->key() == Qt::Key_F11) {
    kasa_tam_ekran::kasaTamEkranDegistir();
    return true;
  }
  // With a dialog on top the key is passed on, so Esc reaches the dialog and full screen stays.
  if (olay->key() == Qt::Key_Escape && kasaTamEkran().deger() && ustteMi()) {
    kasa_tam_ekran::kasaTamEkranDegistir();
    return true;
  }
  return false;
}

bool KasaKaplama::eventFilter(QObject *nesne, QEvent *olay) {
  if (olay->type() == QEvent::Resize && nesne == pencere_ && katman_) {
    katman_->setGeometry(pencere_->rect());
  } else if (olay->type() == QEvent::KeyPress && nesne->isWidgetType()) {
    // The key reaches the filter once per widget on its way up; a handled
    // key stops there, so it is acted on once.
    if (tus(static_cast<QKeyEvent *>(olay))) return true;
  }
  return QWidget::eventFilter(nesne, olay);
}
