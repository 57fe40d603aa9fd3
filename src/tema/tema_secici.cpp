/*
 * Draws the settings card from which a theme is picked, and keeps its tick on the theme in force.
 * A click on a tile does not mark the tile: it starts secArkada(), and the mark moves when
 * seciliTema() emits degisti and yenile() compares each tile's key with the selected one. The
 * tiles sit in KaroAlani, which takes row length and tile width from TemaSecici::yerlesim() for
 * both its height and its placing, so the two agree.
 */
#include "tema/tema_secici.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "tema/tema.h"

namespace tema {

namespace {

// Runs the selection without the caller waiting; a failed preference write
// leaves the theme selected for this run and is logged.
QCoro::Task<> secArkada(QString ad) {
  // The theme key is taken by value because it must live in the coroutine's frame after the click
  // handler has returned. Nobody awaits the task, so an exception is caught here or lost.
  try {
    co_await temaSec(ad);
  } catch (const std::exception &e) {
    qWarning("Tema kaydedilemedi: %s", e.what());
  }
}

// The tiles' area: lays its tiles out for its own width and asks for the
// height that arrangement needs.
class KaroAlani : public QWidget {
 public:
  explicit KaroAlani(QWidget *ust) : QWidget(ust) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
  }
  bool hasHeightForWidth() const override { return true; }
  // Rounds the row count up: 5 tiles at width 560 give (5 + 3) / 4 = 2 rows and 2 * 96 + 12 = 204.
  // It counts all children, so only tiles may be parented here.
  int heightForWidth(int w) const override {
    const auto y = TemaSecici::yerlesim(w);
    const int n = int(children().size());
    const int satir = (n + y.satirBasina - 1) / y.satirBasina;
    return satir * TemaSecici::kKaroYuksekligi + qMax(0, satir - 1) * TemaSecici::kAralik;
  }
  QSize sizeHint() const override { return {TemaSecici::kGenisEsik, heightForWidth(TemaSecici::kGenisEsik)}; }
  QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

 protected:
  void resizeEvent(QResizeEvent *) override {
    const auto y = TemaSecici::yerlesim(width());
    int i = 0;
    // Tiles fill the rows in child order. At width 560 the sixth tile (i = 5) lands in row 1,
    // column 1, at x = 143, y = 108.
    for (QObject *c : children()) {
      auto *karo = qobject_cast<QWidget *>(c);
      if (!karo) continue;
      const int satir = i / y.satirBasina, sutun = i % y.satirBasina;
      karo->setGeometry(sutun * (y.karoGenisligi + TemaSecici::kAralik),
                        satir * (TemaSecici::kKaroYuksekligi + TemaSecici::kAralik), y.karoGenisligi,
                        TemaSecici::kKaroYuksekligi);
      ++i;
    }
  }
};

}  // namespace

TemaKarosu::TemaKarosu(QString ad, QWidget *ust) : QAbstractButton(ust), ad_(std::move(ad)) {
  setCursor(Qt::PointingHandCursor);
  if (const Tema *t = temaBul(ad_)) setText(t->etiket);
  setAccessibleName(text());
}

void TemaKarosu::setSecili(bool secili) {
  if (secili == secili_) return;
  secili_ = secili;
  update();
}

QSize TemaKarosu::sizeHint() const { return {131, TemaSecici::kKaroYuksekligi}; }

void TemaKarosu::paintEvent(QPaintEvent *) {
  const Tema *t = temaBul(ad_);
  if (!t) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Pulled in by one pixel so that the outer half of the 2-pixel border still falls inside the
  // widget.
  const QRectF alan = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath kenar;
  kenar.addRoundedRect(alan, 12, 12);
  p.fillPath(kenar, Qt::white);

  // The clip rounds the strip's upper corners; restoring lifts it before the label and border are
  // drawn.
  p.save();
  p.setClipPath(kenar);
  QLinearGradient g(alan.topLeft(), QPointF(alan.right(), alan.top() + 56));
  g.setColorAt(0, t->bas);
  g.setColorAt(1, t->son);
  p.fillRect(QRectF(alan.left(), alan.top(), alan.width(), 56), g);
  p.restore();

  QFont yazi = font();
  yazi.setPointSize(14);
  yazi.setWeight(QFont::Medium);
  p.setFont(yazi);
  p.setPen(renk(Rol::metin));
  const QString etiket = secili_ ? t->etiket + QStringLiteral(" ✓") : t->etiket;
  p.drawText(QRectF(alan.left() + 10, alan.top() + 56, alan.width() - 20, alan.height() - 56),
             Qt::AlignLeft | Qt::AlignVCenter, etiket);

  p.setPen(QPen(secili_ ? renk(Rol::metin) : QColor(Qt::transparent), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(kenar);
}

TemaSecici::Yerlesim TemaSecici::yerlesim(int genislik) {
  // Width 560 gives (560 - 36) / 4 = 131 per tile, width 559 gives (559 - 12) / 2 = 273. Very
  // narrow widths end at 0, never below.
  const int adet = genislik >= kGenisEsik ? 4 : 2;
  return {adet, qMax(0, (genislik - kAralik * (adet - 1)) / adet)};
}

TemaSecici::TemaSecici(QWidget *ust) : QFrame(ust) {
  setAttribute(Qt::WA_TranslucentBackground, false);
  auto *golge = new QGraphicsDropShadowEffect(this);
  golge->setBlurRadius(12);
  golge->setOffset(0, 2);
  golge->setColor(QColor(0, 0, 0, 30));
  setGraphicsEffect(golge);

  auto *duzen = new QVBoxLayout(this);
  duzen->setContentsMargins(kIcBosluk, kIcBosluk, kIcBosluk, kIcBosluk);
  duzen->setSpacing(kAralik);

  auto *baslik = new QLabel(QStringLiteral("Tema"), this);
  QFont bf = baslik->font();
  bf.setPointSize(16);
  bf.setBold(true);
  baslik->setFont(bf);
  duzen->addWidget(baslik);

  auto *alan = new KaroAlani(this);
  for (const Tema &t : temalar()) {
    auto *karo = new TemaKarosu(t.ad, alan);
    connect(karo, &QAbstractButton::clicked, this, [ad = t.ad] { secArkada(ad); });
    karolar_ << karo;
  }
  duzen->addWidget(alan);

  auto *not_ = new QLabel(
      QStringLiteral("Panelin ana rengi ve başlıklar seçilen renge geçer. Seçim bu bilgisayarda saklanır."),
      this);
  QFont nf = not_->font();
  nf.setPointSize(12);
  not_->setFont(nf);
  not_->setWordWrap(true);
  stilVer(not_, QStringLiteral("color: @metinIkincil;"));
  duzen->addWidget(not_);

  connect(&seciliTema(), &SeciliTema::degisti, this, &TemaSecici::yenile);
  // The signal reports changes only, so the first mark has to be set by hand.
  yenile();
}

void TemaSecici::yenile() {
  const QString secili = seciliTema().deger().ad;
  for (TemaKarosu *k : karolar_) {
    k->setSecili(k->ad() == secili);
  }
}

void TemaSecici::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath kart;
  kart.addRoundedRect(QRectF(rect()), 12, 12);
  p.fillPath(kart, Qt::white);
}

}  // namespace tema
