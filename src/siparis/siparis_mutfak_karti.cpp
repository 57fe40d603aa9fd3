/*
 * Paints a clickable card of fixed height by hand: a coloured strip with title, chips and
 * duration, then an optional line, the item rows and a count of what is left out. One lazily
 * filled cache, yerler_, holds the rectangles, and the prepared texts are rebuilt along with it.
 * New content, a resize or a font change only resets that cache; the next call to yerler(), from
 * painting, a tooltip or a blink step, fills it again. Content and click action come in through
 * the constructor and can later be swapped by icerikVer() while the mark and the presence of a
 * warning stay the same.
 */
#include "siparis/siparis_mutfak_karti.h"

#include <QDateTime>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QToolTip>
#include <cmath>

#include "siparis/siparis_mutfak_pencereler.h"
#include "tema/tema.h"

namespace siparis_mutfak::detail {

namespace {

constexpr int kYaricap = 10;
constexpr int kSeritYatay = 8, kSeritDikey = 4;
constexpr int kAralik = 2;
constexpr int kSatirYatay = 8;

QFont boy(QFont f, int piksel, bool kalin) {
  f.setPixelSize(piksel);
  f.setBold(kalin);
  return f;
}

}  // namespace

// One round corner (0 top left, 1 top right, 2 bottom left, 3 bottom right)
// filled with `ic`, outlined `k` wide in `kenar`; transparent outside.
QPixmap KucukKart::kose(int hangi, const QColor &ic, const QColor &kenar, int k) const {
  // The pixel ratio is part of the cache key, so a card moved to a screen of another density gets
  // its own sharp corner and not a scaled one.
  const qreal oran = devicePixelRatioF();
  const QString anahtar = QStringLiteral("mutfakKose|%1|%2|%3|%4|%5|%6")
                              .arg(hangi)
                              .arg(ic.rgba())
                              .arg(kenar.rgba())
                              .arg(k)
                              .arg(kYaricap)
                              .arg(oran);
  QPixmap kose;
  if (QPixmapCache::find(anahtar, &kose)) return kose;
  const int r = kYaricap;
  QPixmap tum(QSize(2 * r, 2 * r) * oran);
  tum.setDevicePixelRatio(oran);
  tum.fill(tema::renk(tema::Rol::saydam));
  {
    QPainter c(&tum);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(Qt::NoPen);
    // With an outline, the big shape is filled in the outline colour and a smaller one is laid
    // over it, leaving a ring k wide. For k = 4 that is a 20 unit square with radius 10 under a 12
    // unit square with radius 6.
    c.setBrush(k ? kenar : ic);
    c.drawRoundedRect(QRectF(0, 0, 2 * r, 2 * r), r, r);
    if (k) {
      c.setBrush(ic);
      c.drawRoundedRect(QRectF(k, k, 2 * (r - k), 2 * (r - k)), r - k, r - k);
    }
  }
  // Picks the quarter of the full shape: corner 2 gives x = 0, yy = 10 and corner 3 gives x = 10,
  // yy = 10. The cut is made in device pixels, so at ratio 2 corner 3 starts at 20, 20 and is 20
  // wide.
  const int x = (hangi % 2) * r, yy = (hangi / 2) * r;
  kose = tum.copy(QRect(QPoint(x, yy) * oran, QSize(r, r) * oran));
  kose.setDevicePixelRatio(oran);
  QPixmapCache::insert(anahtar, kose);
  return kose;
}

KucukKart::KucukKart(Icerik icerik, std::function<void()> tiklandi, QWidget *ust)
    : QFrame(ust), icerik_(std::move(icerik)), tiklandi_(std::move(tiklandi)) {
  setFixedHeight(144);
  setCursor(Qt::PointingHandCursor);
  // Set only here; it stays true because icerikVer() refuses content with another mark.
  setProperty("isaret", icerik_.isaret.value_or(QString()));
  yaziTipleriniKur();
  erisimMetinleri();
  if (icerik_.isaret == QLatin1String("yeni"))
    yanipAdimlari(this, [this](double v) {
      // A step that brings no change costs no repaint. A hidden card still stores the value, so it
      // is painted at the right opacity once shown.
      if (opaklik_ == v) return;
      opaklik_ = v;
      if (isVisible()) update();
    });
  if (icerik_.uyari > 0)
    yanipAdimlari(this, [this](double v) {
      if (cipOpakligi_ == v) return;
      cipOpakligi_ = v;
      // Only the warning chip blinks here, so only its rectangle is repainted.
      if (isVisible()) update(yerler().uyari);
    });
}

// Refills the card in place. The blink callbacks are chosen once, in the constructor, so a
// different mark or a warning that appears or vanishes cannot be taken over: the card is then left
// untouched and false is returned. A warning count going from 2 to 3 is accepted, from 0 to 1 is
// not.
bool KucukKart::icerikVer(Icerik icerik, std::function<void()> tiklandi) {
  if (icerik.isaret != icerik_.isaret || (icerik.uyari > 0) != (icerik_.uyari > 0)) return false;
  icerik_ = std::move(icerik);
  tiklandi_ = std::move(tiklandi);
  erisimMetinleri();
  // Drops the prepared texts' validity too, since they are rebuilt only together with the places.
  yerler_.reset();
  update();
  return true;
}

// Title, rows and the smaller lines have fixed pixel sizes; duration and chips keep the size of
// the widget's font. Whoever calls this after construction must also reset yerler_, because the
// places are measured with these fonts.
void KucukKart::yaziTipleriniKur() {
  const QFont f = font();
  baslikYazisi_ = boy(f, 18, true);
  sureYazisi_ = f;
  sureYazisi_.setBold(true);
  cipYazisi_ = f;
  basladiYazisi_ = boy(f, 13, true);
  satirYazisi_ = boy(f, 15, false);
  satirKalinYazisi_ = boy(f, 15, true);
  dahaYazisi_ = boy(f, 13, false);
}

// The card paints its text itself, so a screen reader would find none of it without this. A row
// with count 2 and name Ayran is read as "2× Ayran".
void KucukKart::erisimMetinleri() {
  setAccessibleName(icerik_.baslik);
  QStringList l;
  if (icerik_.uyari > 0) l << QStringLiteral("⚠ ") + QString::number(icerik_.uyari);
  if (icerik_.cevap) l << QStringLiteral("💬 ") + *icerik_.cevap;
  l << icerik_.sure;
  if (icerik_.basladi) l << *icerik_.basladi;
  for (const Satir &s : icerik_.satirlar) l << s.adet + QStringLiteral("× ") + s.ad;
  if (icerik_.dahaFazla > 0) l << QStringLiteral("+%1 ürün daha").arg(icerik_.dahaFazla);
  setAccessibleDescription(l.join(QLatin1Char('\n')));
}

// Layout and painting both take the outline width from here, so the content always starts inside
// the outline.
int KucukKart::kenar() const { return icerik_.isaret ? 4 : 0; }

// The reference points into the cache and holds only until the next reset.
const KucukKart::Yerler &KucukKart::yerler() const {
  if (!yerler_) yerleriHesapla();
  return *yerler_;
}

// Const because it fills only cached fields, on demand from yerler().
void KucukKart::yerleriHesapla() const {
  Yerler y;
  const QRect ic = rect().adjusted(kenar(), kenar(), -kenar(), -kenar());
  const QFontMetrics bm(baslikYazisi_), sm(sureYazisi_), cm(cipYazisi_);
  const int cipBoy = cm.height() + 2 + 4;
  // The strip is as tall as its tallest part, and a chip counts only when one is shown. With a
  // title of 24, a duration of 18 and a chip of 20 the strip is 24 + 8 = 32 high.
  const int seritBoy =
      std::max({bm.height(), sm.height(), icerik_.uyari > 0 || icerik_.cevap ? cipBoy : 0}) + 2 * kSeritDikey;
  y.serit = QRect(ic.left(), ic.top(), ic.width(), seritBoy);
  const QRect seritIci = y.serit.adjusted(kSeritYatay, kSeritDikey, -kSeritYatay, -kSeritDikey);
  // One past the last usable pixel; the strip is filled from right to left and this edge moves
  // along. On a marked card 200 wide the inner strip runs from 12 to 187, so the edge starts at
  // 188; a duration 40 wide begins at 148 and the next part must end at 142.
  int sag = seritIci.right() + 1;
  const int sureGen = sm.horizontalAdvance(icerik_.sure);
  y.sure = QRect(sag - sureGen, seritIci.top(), sureGen, seritIci.height());
  sag = y.sure.left() - 6;
  const QString cevap = QStringLiteral("💬");
  const QString uyari = QStringLiteral("⚠ ") + QString::number(icerik_.uyari);
  if (icerik_.cevap) {
    // The 16 extra units are the side padding; painting shifts the text by 8, which leaves 8 on
    // either side.
    const int g = cm.horizontalAdvance(cevap) + 12 + 4;
    y.cevap = QRect(sag - g, seritIci.center().y() - cipBoy / 2, g, cipBoy);
    sag = y.cevap.left() - 6;
  }
  if (icerik_.uyari > 0) {
    const int g = cm.horizontalAdvance(uyari) + 12 + 4;
    y.uyari = QRect(sag - g, seritIci.center().y() - cipBoy / 2, g, cipBoy);
    sag = y.uyari.left() - 6;
  }
  // The title takes what is left over, and never a negative width on a narrow card.
  y.baslik = QRect(seritIci.left(), seritIci.top(), std::max(0, sag - seritIci.left()), seritIci.height());
  int ust = y.serit.bottom() + 1 + kAralik;
  if (icerik_.basladi) {
    const int h = QFontMetrics(basladiYazisi_).height() + 4;
    y.basladi = QRect(ic.left(), ust, ic.width(), h);
    ust += h + kAralik;
  }
  const int satirBoy = QFontMetrics(satirYazisi_).height();
  // Rows are not checked against the card's height; those that run past it are cut off by the clip
  // in paintEvent().
  for (int i = 0; i < icerik_.satirlar.size(); ++i) {
    y.satirlar << QRect(ic.left() + kSatirYatay, ust, ic.width() - 2 * kSatirYatay, satirBoy);
    ust += satirBoy + kAralik;
  }
  if (icerik_.dahaFazla > 0)
    y.daha =
        QRect(ic.left() + kSatirYatay, ust, ic.width() - 2 * kSatirYatay, QFontMetrics(dahaYazisi_).height());
  yerler_ = y;
  // The texts, laid out once for these places.
  auto hazirla = [](QStaticText &t, const QString &metin, const QFont &f) {
    t.setText(metin);
    // Names are shown as typed, even if they contain something that looks like markup.
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), f);
  };
  gorunenBaslik_ = bm.elidedText(icerik_.baslik, Qt::ElideRight, y.baslik.width());
  hazirla(baslikMetni_, gorunenBaslik_, baslikYazisi_);
  hazirla(sureMetni_, icerik_.sure, sureYazisi_);
  // Only the texts the card shows: laying out "💬" decodes the colour emoji
  // font's picture of it, for every card made.
  hazirla(uyariMetni_, icerik_.uyari > 0 ? uyari : QString(), cipYazisi_);
  hazirla(cevapMetni_, icerik_.cevap ? cevap : QString(), cipYazisi_);
  hazirla(basladiMetni_, icerik_.basladi.value_or(QString()), basladiYazisi_);
  hazirla(dahaMetni_,
          icerik_.dahaFazla > 0 ? QStringLiteral("+%1 ürün daha").arg(icerik_.dahaFazla) : QString(),
          dahaYazisi_);
  satirMetinleri_.clear();
  // Entry i here, in the row places and in icerik_.satirlar belong to the same row; paintEvent()
  // indexes all three together.
  for (const Satir &s : icerik_.satirlar) {
    const QFont &kalin = satirKalinYazisi_, &duz = satirYazisi_;
    SatirMetni m;
    const QString adet = s.adet + QStringLiteral("× ");
    hazirla(m.adet, adet, kalin);
    hazirla(m.ad, s.ad, duz);
    m.kalin = kalin;
    m.duz = duz;
    m.adetGenisligi = QFontMetrics(kalin).horizontalAdvance(adet);
    satirMetinleri_ << m;
  }
}

QString KucukKart::gorunenBaslik() const {
  // Called for its effect: it makes sure the shortened title matches the current width and
  // content.
  yerler();
  return gorunenBaslik_;
}

void KucukKart::resizeEvent(QResizeEvent *olay) {
  yerler_.reset();
  QFrame::resizeEvent(olay);
}

bool KucukKart::event(QEvent *olay) {
  if (olay->type() == QEvent::ToolTip) {
    auto *yardim = static_cast<QHelpEvent *>(olay);
    // The reply chip shows the full reply, and the title shows its full text only when it had to
    // be shortened.
    const Yerler y = yerler();
    if (icerik_.cevap && y.cevap.contains(yardim->pos()))
      QToolTip::showText(yardim->globalPos(), *icerik_.cevap, this, y.cevap);
    else if (y.baslik.contains(yardim->pos()) && gorunenBaslik() != icerik_.baslik)
      QToolTip::showText(yardim->globalPos(), icerik_.baslik, this, y.baslik);
    else
      QToolTip::hideText();
    return true;
  }
  return QFrame::event(olay);
}

void KucukKart::changeEvent(QEvent *olay) {
  if (olay->type() == QEvent::FontChange) {
    yaziTipleriniKur();
    yerler_.reset();
    update();
  }
  QFrame::changeEvent(olay);
}

void KucukKart::mouseReleaseEvent(QMouseEvent *olay) {
  // A release outside the card does not count, so a press can be called off by dragging away.
  if (olay->button() == Qt::LeftButton && tiklandi_ && rect().contains(olay->position().toPoint())) {
    // The action may draw the screen anew and so delete this card.
    const std::function<void()> f = tiklandi_;
    // The local copy keeps the callable alive if the card goes away during the call; nothing of
    // the card may be touched afterwards, hence the immediate return.
    f();
    return;
  }
  QFrame::mouseReleaseEvent(olay);
}

void KucukKart::paintEvent(QPaintEvent *) {
  using tema::Rol;
  const Yerler &y = yerler();
  QPainter p(this);
  p.setOpacity(icerik_.taban * opaklik_);
  // The card's frame: plain fills, and the four round corners (with the
  // outline in the colour of the mark) from small pictures kept in the
  // pixmap cache; a repaint so blends only the corners.
  const int k = kenar(), r = kYaricap;
  const QColor zemin = tema::renk(Rol::mutfakKart);
  const QColor kenarRengi =
      !k ? zemin
         : tema::renk(icerik_.isaret == QLatin1String("yeni") ? Rol::mutfakYeniKenar
                                                              : Rol::mutfakDegistiKenar);
  const int w = width(), h = height();
  const int seritSonu = y.serit.bottom() + 1;
  p.drawPixmap(0, 0, kose(0, icerik_.zemin, kenarRengi, k));
  p.drawPixmap(w - r, 0, kose(1, icerik_.zemin, kenarRengi, k));
  p.drawPixmap(0, h - r, kose(2, zemin, kenarRengi, k));
  p.drawPixmap(w - r, h - r, kose(3, zemin, kenarRengi, k));
  if (k) {
    p.fillRect(r, 0, w - 2 * r, k, kenarRengi);
    p.fillRect(r, h - k, w - 2 * r, k, kenarRengi);
    p.fillRect(0, r, k, h - 2 * r, kenarRengi);
    p.fillRect(w - k, r, k, h - 2 * r, kenarRengi);
  }
  // The fills and corners meet without overlapping, because with an opacity below 1 a pixel
  // painted twice would look denser. For k = 4, a height of 144 and a strip ending at 36, the four
  // inner fills cover rows 4 to 9, 10 to 35, 36 to 133 and 134 to 139.
  p.fillRect(r, k, w - 2 * r, r - k, icerik_.zemin);
  p.fillRect(k, r, w - 2 * k, seritSonu - r, icerik_.zemin);
  p.fillRect(k, seritSonu, w - 2 * k, h - r - seritSonu, zemin);
  p.fillRect(r, h - r, w - 2 * r, r - k, zemin);
  p.setClipRect(rect().adjusted(kenar(), kenar(), -kenar(), -kenar()));
  auto ortada = [&](const QRect &r, const QStaticText &t) {
    // Static text is placed by its top left corner, not its baseline: a text 18 high in a place 24
    // high starts 3 lower.
    const QSizeF b = t.size();
    p.drawStaticText(QPointF(r.left(), r.top() + (r.height() - b.height()) / 2), t);
  };
  p.setPen(icerik_.yazi);
  p.setFont(baslikYazisi_);
  ortada(y.baslik, baslikMetni_);
  if (icerik_.uyari > 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplies with the card's own opacity, so both blinks can run at once; restore() brings the
    // card's value back for the rest.
    p.setOpacity(p.opacity() * cipOpakligi_);
    p.setPen(QPen(tema::renk(Rol::markaUstu), 2));
    p.setBrush(tema::renk(Rol::mutfakGec));
    // The pen is 2 wide and centred on the edge; pulling the shape in by 1 keeps it inside the
    // rectangle that a blink step repaints.
    p.drawRoundedRect(QRectF(y.uyari).adjusted(1, 1, -1, -1), 8, 8);
    p.setFont(cipYazisi_);
    ortada(y.uyari.adjusted(8, 0, 0, 0), uyariMetni_);
    p.restore();
  }
  if (icerik_.cevap) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk(Rol::mutfakCevapCip));
    p.drawRoundedRect(QRectF(y.cevap), 8, 8);
    p.setPen(tema::renk(Rol::mutfakAcik));
    p.setFont(cipYazisi_);
    ortada(y.cevap.adjusted(8, 0, 0, 0), cevapMetni_);
  }
  p.setPen(icerik_.yazi);
  p.setFont(sureYazisi_);
  ortada(y.sure, sureMetni_);
  if (icerik_.basladi) {
    p.fillRect(y.basladi, tema::renk(Rol::mutfakBasladiZemin));
    p.setPen(tema::renk(Rol::mutfakBasladiYazi));
    p.setFont(basladiYazisi_);
    ortada(y.basladi.adjusted(8, 0, -8, 0), basladiMetni_);
  }
  // The lines: the count in the count's colour, the name pale and struck
  // through once done.
  p.setClipRect(rect().adjusted(kenar() + kSatirYatay, kenar(), -kenar() - kSatirYatay, -kenar()));
  // Long names are not shortened but cut at the side margin by the clip set above.
  for (int i = 0; i < satirMetinleri_.size(); ++i) {
    const SatirMetni &m = satirMetinleri_[i];
    const QRect &r = y.satirlar[i];
    p.setPen(tema::renk(Rol::mutfakAdet));
    p.setFont(m.kalin);
    ortada(r, m.adet);
    p.setPen(tema::renk(icerik_.satirlar[i].soluk ? Rol::mutfakSoluk : Rol::mutfakAcik));
    p.setFont(m.duz);
    // The name starts where the measured bold count ends.
    ortada(r.adjusted(m.adetGenisligi, 0, 0, 0), m.ad);
    if (icerik_.satirlar[i].soluk) {
      // Laid-out text draws no decoration: the line through it by hand.
      const QFontMetricsF fm(m.duz);
      const qreal taban = r.top() + (r.height() - m.ad.size().height()) / 2 + fm.ascent();
      // With a row at 40, row and text both 20 high, an ascent of 15 and a strike position of 5,
      // the baseline is at 55 and the line is centred on 50. It runs through the count as well as
      // the name.
      const qreal yy = taban - fm.strikeOutPos();
      p.fillRect(
          QRectF(r.left(), yy - fm.lineWidth() / 2, m.adetGenisligi + m.ad.size().width(), fm.lineWidth()),
          tema::renk(Rol::mutfakSoluk));
    }
  }
  if (icerik_.dahaFazla > 0) {
    p.setPen(tema::renk(Rol::mutfakGriYazi));
    p.setFont(dahaYazisi_);
    ortada(y.daha, dahaMetni_);
  }
}

}  // namespace siparis_mutfak::detail
