/*
 * Decides which notices of a panel are shown and keeps floating layers over their parent. A notice
 * is a plain widget carrying two dynamic properties, one marking it and one holding whether it is
 * wanted; `goster` sets the wish and has the enclosing area, if there is one, lay itself out
 * again. The area walks its named slots in order, shows wanted notices up to a limit with a button
 * for the rest, and fits its scroll height to the window. A layer can place widgets in such a
 * slot, and each update of a bound layer ends by running the area's `diz()`.
 */
#include "ortak/isletme_panel/isletme_panel_katman.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/rol.h"

namespace bildirim_alani {

// The wish is kept apart from real visibility because `diz()` may hide a wanted notice that is
// over the limit and must still count it. A marked widget is not laid out again until `goster` or
// `diz()` runs.
void isaretle(QWidget *w, bool istenen) {
  if (!w) return;
  w->setProperty("bildirim", true);
  w->setProperty("bildirimIstenen", istenen);
}

bool bildirimMi(const QWidget *w) { return w && w->property("bildirim").toBool(); }

bool istenen(const QWidget *w) { return w && w->property("bildirimIstenen").toBool(); }

// The search starts at the parent, so an area never finds itself, and the nearest enclosing area
// wins.
BildirimAlani *alanBul(QWidget *w) {
  for (QWidget *u = w ? w->parentWidget() : nullptr; u; u = u->parentWidget())
    if (auto *a = qobject_cast<BildirimAlani *>(u)) return a;
  return nullptr;
}

// Inside an area the widget must not be shown directly, as that would pass the limit and the
// slot's visibility; without an area the wish becomes the visibility at once.
void goster(QWidget *w, bool ist) {
  if (!w) return;
  w->setProperty("bildirimIstenen", ist);
  if (BildirimAlani *a = alanBul(w))
    a->diz();
  else
    w->setVisible(ist);
}

}  // namespace bildirim_alani

BildirimAlani::BildirimAlani(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("bildirimAlani"));
  // The notices in a scroll of their own, the count beside them on the
  // first line: the count takes no line of its own.
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(12, 4, 12, 4);
  h->setSpacing(8);
  kaydirma_ = new QScrollArea(this);
  kaydirma_->setObjectName(QStringLiteral("bildirimKaydirma"));
  kaydirma_->setFrameShape(QFrame::NoFrame);
  kaydirma_->setWidgetResizable(true);
  kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  kaydirma_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  kaydirma_->viewport()->setAutoFillBackground(false);
  ic_ = new QWidget(kaydirma_->viewport());
  ic_->setObjectName(QStringLiteral("yuvalar"));
  ic_->setAutoFillBackground(false);
  yuvalar_ = new QVBoxLayout(ic_);
  yuvalar_->setContentsMargins(0, 0, 0, 0);
  yuvalar_->setSpacing(4);
  kaydirma_->setWidget(ic_);
  ic_->installEventFilter(this);
  h->addWidget(kaydirma_, 1);
  daha_ = new QPushButton(this);
  daha_->setObjectName(QStringLiteral("dahaBildirim"));
  daha_->setFlat(true);
  daha_->setAutoDefault(false);
  daha_->setCursor(Qt::PointingHandCursor);
  ogeler::rol(daha_, ogeler::Rol::ikincilDuz, QStringLiteral("QPushButton{padding:2px 8px;}"));
  connect(daha_, &QPushButton::clicked, this, [this] {
    acik_ = !acik_;
    diz();
  });
  h->addWidget(daha_, 0, Qt::AlignTop);
  daha_->hide();
  hide();
}

// The height limit is the window's share less this area's own margins, never under 24. If `pay`
// were 4, a window 800 high would give 200 - 4 - 4 = 192.
int BildirimAlani::sinir() const {
  const QMargins m = layout()->contentsMargins();
  return std::max(24, window()->height() / pay - m.top() - m.bottom());
}

void BildirimAlani::boyAyarla() {
  // Pending layout changes are applied first, so the height below is measured from the current
  // notices.
  yuvalar_->activate();
  const int genislik = kaydirma_->viewport()->width();
  // Wrapped text needs the height for the real width; before the viewport has a width, -1 selects
  // the size hint instead.
  int boy = ic_->hasHeightForWidth() && genislik > 0 ? ic_->heightForWidth(genislik) : -1;
  if (boy < 0) boy = ic_->sizeHint().height();
  boy = std::min(std::max(boy, 0), sinir());
  // Setting the height only when it differs keeps layout requests from feeding each other.
  if (kaydirma_->height() != boy || kaydirma_->minimumHeight() != boy) kaydirma_->setFixedHeight(boy);
}

bool BildirimAlani::eventFilter(QObject *nesne, QEvent *olay) {
  // What the notices show changed, or the window's height: the scroll
  // takes its height again.
  if ((nesne == ic_ && olay->type() == QEvent::LayoutRequest) ||
      (nesne == pencere_ && olay->type() == QEvent::Resize))
    boyAyarla();
  return QWidget::eventFilter(nesne, olay);
}

void BildirimAlani::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  // The area may have moved to another top-level window, so the height filter moves along. When it
  // is its own window, this handler already sees the resize and no filter is needed.
  if (window() != pencere_) {
    if (pencere_) pencere_->removeEventFilter(this);
    pencere_ = window();
    if (pencere_ != this) pencere_->installEventFilter(this);
  }
  boyAyarla();
}

// Finds the slot by name or creates it at the end, so the order of first requests is the order on
// screen. A new slot stays hidden until `diz()` finds a notice to show in it.
QWidget *BildirimAlani::yuva(const QString &ad) {
  const QString adi = QStringLiteral("yuva:") + ad;
  for (int i = 0; i < yuvalar_->count(); ++i)
    if (QWidget *w = yuvalar_->itemAt(i)->widget(); w && w->objectName() == adi) return w;
  auto *y = new QWidget(yuvalar_->parentWidget());
  y->setObjectName(adi);
  auto *v = new QVBoxLayout(y);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  yuvalar_->addWidget(y);
  y->hide();
  return y;
}

QVBoxLayout *BildirimAlani::yuvaDuzeni(const QString &ad) {
  return static_cast<QVBoxLayout *>(yuva(ad)->layout());
}

QList<QWidget *> BildirimAlani::gorunenler() const {
  QList<QWidget *> l;
  // `isHidden()` tests the notice's own state, so notices count even while the window is not on
  // screen.
  for (int i = 0; i < yuvalar_->count(); ++i)
    if (QWidget *y = yuvalar_->itemAt(i)->widget())
      for (QWidget *w : y->findChildren<QWidget *>())
        if (bildirim_alani::bildirimMi(w) && !w->isHidden()) l << w;
  return l;
}

void BildirimAlani::diz() {
  // A call arriving during a pass returns at once, which stops showing and hiding from recursing.
  if (diziliyor_) return;
  diziliyor_ = true;
  int sayi = 0;
  for (int i = 0; i < yuvalar_->count(); ++i) {
    QWidget *y = yuvalar_->itemAt(i)->widget();
    if (!y) continue;
    bool dolu = false;
    for (QWidget *w : y->findChildren<QWidget *>()) {
      if (!bildirim_alani::bildirimMi(w)) continue;
      if (!bildirim_alani::istenen(w)) {
        w->hide();
        continue;
      }
      ++sayi;
      // If `enFazla` were 2, five wanted notices would show two when closed and all five when
      // open, with `kalan_` at 3 both times, so the button stays to close the list again.
      const bool goster = acik_ || sayi <= enFazla;
      w->setVisible(goster);
      dolu = dolu || goster;
    }
    y->setVisible(dolu);
  }
  kalan_ = std::max(0, sayi - enFazla);
  // With nothing left over the list falls back to closed, so a later overflow starts folded.
  if (kalan_ == 0) acik_ = false;
  daha_->setText(acik_ ? QStringLiteral("Daha az göster") : QStringLiteral("+%1 bildirim daha").arg(kalan_));
  daha_->setVisible(kalan_ > 0);
  setVisible(sayi > 0);
  boyAyarla();
  // Closed, the scroll shows the first notices from their top.
  if (!acik_) kaydirma_->verticalScrollBar()->setValue(0);
  diziliyor_ = false;
}

PanelKatmani::PanelKatmani(QWidget *ust) : QWidget(ust) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  hide();
  if (ust) ust->installEventFilter(this);
}

void PanelKatmani::alanaBagla(BildirimAlani *alan, const QString &yuva) {
  alan_ = alan;
  yuva_ = alan ? alan->yuva(yuva) : nullptr;
  katmaniGuncelle();
}

// Without a bound slot the layer itself is the parent, so notices then lie on the layer and count
// towards its mask.
QWidget *PanelKatmani::bildirimUstu() { return yuva_ ? yuva_.data() : this; }

void PanelKatmani::yuvayaKoy(QWidget *w, Qt::Alignment hiza) {
  if (!w || !yuva_) return;
  // Reparenting hides the widget, so it stays unseen until it is shown again, for a notice by the
  // next `diz()`.
  if (w->parentWidget() != yuva_) w->setParent(yuva_);
  static_cast<QVBoxLayout *>(yuva_->layout())->addWidget(w, 0, hiza);
}

bool PanelKatmani::eventFilter(QObject *nesne, QEvent *olay) {
  // A hidden layer follows its parent's size by itself.
  if (nesne == parentWidget() && olay->type() == QEvent::Resize && (isHidden() || !parentWidget()->layout()))
    katmaniGuncelle();
  return QWidget::eventFilter(nesne, olay);
}

void PanelKatmani::katmaniGuncelle() {
  // `setGeometry` and `show` can send a resize that calls this again, so the flag cuts the loop.
  if (guncelleniyor_) return;
  guncelleniyor_ = true;
  // The layer always covers its parent whole (the one cell of the parent's
  // grid): a hidden layer gets no size from the layout, so it takes it here.
  if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
  // Placing comes before the mask, which is built from the widgets' geometry.
  yerlestir();
  if (tumKatman()) {
    clearMask();
    show();
  } else {
    // Only what lies on the layer takes its clicks: notices in the area
    // take their own.
    QRegion bolge;
    for (QWidget *w : tiklananlar())
      if (w && !w->isHidden() && w->parentWidget() == this) bolge += w->geometry();
    // An empty mask would not limit the widget at all, so a layer with nothing on it is hidden
    // instead.
    if (bolge.isEmpty()) {
      hide();
    } else {
      setMask(bolge);
      show();
    }
  }
  if (alan_) alan_->diz();
  guncelleniyor_ = false;
}

void PanelKatmani::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  katmaniGuncelle();
}
