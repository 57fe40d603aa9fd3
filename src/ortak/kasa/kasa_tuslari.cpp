/*
 * Draws the register's large keys and its white cards. A key's stored action doubles as its on/off
 * switch: eylemAyarla derives the enabled state and the cursor from it, and painting reads it
 * again for the fade. Colours are looked up from theme roles at each paint unless fixed ones were
 * given. A card looks at its own style sheet to choose between GolgeliKart's painting and a plain
 * frame, and moves its margins to match when the sheet changes.
 */
#include "ortak/kasa/kasa_tuslari.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/renk.h"
#include "zemvar/para.h"

namespace kasa_ortak {}  // namespace kasa_ortak

KasaTusu::KasaTusu(const QString &etiket, std::function<void()> eylem, tema::Rol zemin, tema::Rol yazi,
                   int yukseklik, int yaziBoyu, const QString &ipucu, QWidget *ust)
    : QAbstractButton(ust), zemin_(zemin), yazi_(yazi), yukseklik_(yukseklik), yaziBoyu_(yaziBoyu) {
  setText(etiket);
  if (!ipucu.isEmpty()) setToolTip(ipucu);
  setFixedHeight(yukseklik);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);  // keys belong to the register's key handler
  QFont f = font();
  f.setPixelSize(yaziBoyu);
  f.setWeight(QFont::DemiBold);
  setFont(f);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (eylem_) {
      const auto e = eylem_;  // the action may rebuild the screen and this key
      e();
    }
  });
  eylemAyarla(std::move(eylem));
}

KasaTusu::KasaTusu(const QString &etiket, std::function<void()> eylem, const QColor &zemin,
                   const QColor &yazi, int yukseklik, int yaziBoyu, const QString &ipucu, QWidget *ust)
    : KasaTusu(etiket, std::move(eylem), tema::Rol::yuzey, tema::Rol::metin, yukseklik, yaziBoyu, ipucu,
               ust) {
  // Painting prefers these two over the roles passed to the other constructor, until renkAyarla
  // clears them.
  zeminRengi_ = zemin;
  yaziRengi_ = yazi;
}

void KasaTusu::eylemAyarla(std::function<void()> eylem) {
  eylem_ = std::move(eylem);
  // A disabled button emits no clicked signal, so a key without an action ignores taps.
  setEnabled(bool(eylem_));
  setCursor(eylem_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void KasaTusu::renkAyarla(tema::Rol zemin, tema::Rol yazi) {
  zemin_ = zemin;
  yazi_ = yazi;
  // Fixed colours win in paintEvent, so the new roles would have no effect if these stayed set.
  zeminRengi_.reset();
  yaziRengi_.reset();
  update();
}

QSize KasaTusu::sizeHint() const {
  // The width is never below the height, so a short label gives a square: at height 56 a label 20
  // wide asks for 56, one 90 wide for 114.
  return {std::max(yukseklik_, fontMetrics().horizontalAdvance(text()) + 24), yukseklik_};
}
// A layout may squeeze the key far below its label's width; the label then wraps and is cut in
// paintEvent.
QSize KasaTusu::minimumSizeHint() const { return {24, yukseklik_}; }

void KasaTusu::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!eylem_) p.setOpacity(0.4);
  QColor zemin = zeminRengi_ ? *zeminRengi_ : tema::renk(zemin_);
  if (isDown()) zemin = zemin.darker(108);
  QPainterPath yol;
  // The half-pixel inset centres the 1 px pen on whole pixels, which keeps the outline sharp and
  // inside the widget.
  yol.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  p.fillPath(yol, zemin);
  p.setPen(QPen(tema::renk(tema::Rol::kenar), 1));
  p.drawPath(yol);

  // At most two lines, the second cut with an ellipsis.
  const QRect alan = rect().adjusted(8, 4, -8, -4);
  const QFontMetrics fm(font());
  // The layout serves only to find the line breaks; the text itself is drawn further down with
  // drawText.
  QTextLayout duzen(text(), font());
  QTextOption secenek(Qt::AlignHCenter);
  secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  duzen.setTextOption(secenek);
  QStringList satirlar;
  duzen.beginLayout();
  for (int i = 0; i < 2; ++i) {
    QTextLine l = duzen.createLine();
    if (!l.isValid()) break;
    l.setLineWidth(alan.width());
    // The second line takes all the remaining text, not just what the layout fitted there, so that
    // elidedText can show that something was cut.
    if (i == 1)
      satirlar << fm.elidedText(text().mid(l.textStart()), Qt::ElideRight, alan.width());
    else
      satirlar << text().mid(l.textStart(), l.textLength()).trimmed();
  }
  duzen.endLayout();
  if (satirlar.isEmpty()) return;
  p.setPen(yaziRengi_ ? *yaziRengi_ : tema::renk(yazi_));
  p.setFont(font());
  const int yuk = fm.height() * int(satirlar.size());
  // Centres the block of lines: a key 56 high leaves 48 inside, so two lines of 20 start at 4 +
  // (48 - 40) / 2 = 8.
  int y = alan.top() + (alan.height() - yuk) / 2;
  for (const QString &s : satirlar) {
    p.drawText(QRect(alan.left(), y, alan.width(), fm.height()), Qt::AlignCenter, s);
    y += fm.height();
  }
}

KasaKart::KasaKart(QWidget *icerik, int icBosluk, std::optional<tema::Rol> kenar, std::function<void()> dokun,
                   QWidget *ust)
    : GolgeliKart({}, -1, 0, 12, ust), dokun_(std::move(dokun)), icBosluk_(icBosluk) {
  setObjectName(QStringLiteral("kasaKart"));
  kenarAyarla(kenar, 1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto *d = duzen();
  // The 1 px of the border (or of its place) inside the surface's edge.
  d->setContentsMargins(icBosluk + 3, icBosluk + 2, icBosluk + 3, icBosluk + 4);
  // Until this is set changeEvent returns early, so a style change raised earlier in the
  // constructor moves no margins.
  yerlesim_ = d;
  if (icerik) d->addWidget(icerik);
  if (dokun_) setCursor(Qt::PointingHandCursor);
}

// Whether the sheet is still GolgeliKart's own (a transparent background).
bool KasaKart::kartCizilir() const { return styleSheet().startsWith(QLatin1String("GolgeliKart{")); }

void KasaKart::changeEvent(QEvent *olay) {
  GolgeliKart::changeEvent(olay);
  if (olay->type() != QEvent::StyleChange || !yerlesim_) return;
  // With an inner gap of 12 the card's own look gets margins of 15, 14, 15 and 16, and a caller's
  // sheet gets 12 on each side.
  const int i = icBosluk_;
  if (kartCizilir())
    yerlesim_->setContentsMargins(i + 3, i + 2, i + 3, i + 4);
  else
    yerlesim_->setContentsMargins(i, i, i, i);
}

void KasaKart::paintEvent(QPaintEvent *olay) {
  if (!kartCizilir()) {
    // Going straight to QFrame skips GolgeliKart's surface and shadow, which would otherwise be
    // painted along with the caller's sheet.
    QFrame::paintEvent(olay);
    return;
  }
  GolgeliKart::paintEvent(olay);
}

KasaKart::KasaKart(int icBosluk, QWidget *ust) : KasaKart(nullptr, icBosluk, std::nullopt, {}, ust) {}

void KasaKart::mouseReleaseEvent(QMouseEvent *olay) {
  QFrame::mouseReleaseEvent(olay);
  // The position is relative to the card, so sliding off it before letting go cancels the tap.
  if (dokun_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint())) dokun_();
}
