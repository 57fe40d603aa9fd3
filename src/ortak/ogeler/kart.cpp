#include "ortak/ogeler/kart.h"

#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "tema/olcek.h"
#include "tema/tema.h"

BolumUstu::BolumUstu(QString bolum, QWidget *ust) : QWidget(ust), bolum_(std::move(bolum)) {
  setObjectName(QStringLiteral("bolumUstu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  etiket_ = new QLabel(this);
  etiket_->setObjectName(QStringLiteral("bolumAdi"));
  tema::stilVer(etiket_, QStringLiteral("font-size:20pt;font-weight:bold;"));
  etiket_->setTextFormat(Qt::PlainText);
  y->addWidget(etiket_);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, &BolumUstu::ciz);
  ciz();
}

QString BolumUstu::metin() const { return isHidden() ? QString() : etiket_->text(); }

void BolumUstu::ciz() {
  const auto &liste = isletme_ekleri::bolumDurumu().deger();
  std::optional<QString> ad;
  if (liste)
    for (const auto &b : *liste)
      if (b.bolum == bolum_) {
        ad = b.ad;
        break;
      }
  etiket_->setText(ad.value_or(QString()));
  setVisible(ad.has_value());
}

Kart::Kart(Ayar ayar, QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("kart"));
  // The outer margin is a frame around the white surface.
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(ayar.dis);
  dis->setSpacing(0);
  auto *yuzey = new QFrame(this);
  yuzey->setObjectName(QStringLiteral("kartYuzeyi"));
  // The light shadow is a hairline below and around: a blurred shadow effect
  // renders the whole card again on every paint, which a long list of rows
  // cannot afford.
  renk::stilVer(
      yuzey, QStringLiteral("QFrame#kartYuzeyi{background:@yuzey;border-radius:12px;border:1px solid @kenar;"
                            "border-bottom:2px solid @kenarKoyu;}"));
  dis->addWidget(yuzey);
  duzen_ = new QVBoxLayout(yuzey);
  // The hairlines lie inside the padding (1 on three sides, 2 below), as a
  // shadow would lie outside it: the children start `ic` from the edge.
  duzen_->setContentsMargins(std::max(0, ayar.ic - 1), std::max(0, ayar.ic - 1), std::max(0, ayar.ic - 1),
                             std::max(0, ayar.ic - 2));
  duzen_->setSpacing(ayar.aralik);
  if (!ayar.baslik.isEmpty()) {
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, ayar.aralik == 0 ? tema::px(tema::Bosluk::ara) : 0);
    baslik_ = new QLabel(ayar.baslik, yuzey);
    baslik_->setObjectName(QStringLiteral("kartBasligi"));
    tema::stilVer(baslik_, QStringLiteral("font-size:16pt;font-weight:bold;"));
    satir->addWidget(baslik_, 1);
    if (ayar.sag) satir->addWidget(ayar.sag);
    duzen_->addLayout(satir);
  } else if (ayar.sag) {
    ayar.sag->deleteLater();
  }
}

void Kart::ekle(QWidget *cocuk) { duzen_->addWidget(cocuk); }

GolgeliKart::GolgeliKart(const QList<QWidget *> &cocuklar, int aralik, int ic, int kose, QWidget *ust)
    : QFrame(ust), kose_(kose) {
  setObjectName(QStringLiteral("ayarKarti"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The card paints its surface and shadow itself (paintEvent); a sheet of a
  // page above must not give it a background or a frame.
  renk::stilVer(this, QStringLiteral("GolgeliKart{background:@saydam;border:none;}"));
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(ic, ic, ic, ic);
  duzen_->setSpacing(aralik);
  for (QWidget *c : cocuklar) {
    c->setParent(this);
    duzen_->addWidget(c);
  }
}

void GolgeliKart::paintEvent(QPaintEvent *olay) {
  ciz(this, olay, kose_);
  if (!kenar_) return;
  QPainter p(this);
  kenarCiz(&p, rect(), kose_, tema::renk(*kenar_), kenarKalinligi_);
}

void GolgeliKart::kenarAyarla(std::optional<tema::Rol> kenar, int kalinlik) {
  kenar_ = kenar;
  kenarKalinligi_ = std::max(1, kalinlik);
  update();
}

void GolgeliKart::kenarCiz(QPainter *p, const QRect &alan, int kose, const QColor &renk, int kalinlik) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(renk, kalinlik));
  p->setBrush(Qt::NoBrush);
  // The surface is 2 in at the sides, 1 above and 3 below; the pen's middle
  // lies half its width inside it.
  const qreal y = kalinlik / 2.0;
  p->drawRoundedRect(QRectF(alan).adjusted(2 + y, 1 + y, -2 - y, -3 - y), kose - y, kose - y);
  p->restore();
}

void GolgeliKart::ciz(QWidget *kart, const QPaintEvent *olay, int kose) {
  QPainter p(kart);
  ciz(&p, kart->rect(), olay->rect(), kose);
}

namespace {

// The card's rounded shapes over `alan`: the outer shadow, the inner shadow,
// the surface.
void kartSekilleri(QPainter *p, const QRectF &alan, qreal k, const QColor &golge1, const QColor &golge2,
                   const QColor &yuzey) {
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  const QRectF yuz = alan.adjusted(2, 1, -2, -3);
  p->setBrush(golge1);
  p->drawRoundedRect(yuz.adjusted(-1.5, -0.5, 1.5, 2.5), k + 1.5, k + 1.5);
  p->setBrush(golge2);
  p->drawRoundedRect(yuz.adjusted(-0.5, 0.5, 0.5, 1.5), k + 0.5, k + 0.5);
  p->setBrush(yuzey);
  p->drawRoundedRect(yuz, k, k);
}

}  // namespace

void GolgeliKart::ciz(QPainter *p, const QRect &alan, const QRect &acik, int kose) {
  const QColor golge1 = tema::renk(tema::Rol::golge, 0x0D), golge2 = tema::renk(tema::Rol::golge, 0x1A);
  const QColor yuzey = tema::renk(tema::Rol::yuzey);
  const QRect kes = alan & acik;
  if (kes.isEmpty()) return;
  // A corner's square: the rounded shapes end k + 2 from the card's edge on
  // each side; one more row and column of margin for the antialiasing.
  const int c = std::max(0, kose) + 4;
  const int yan = 2 * c + 1;
  const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
  const QTransform &t = p->deviceTransform();
  const bool tamOran = oran == std::floor(oran) && oran >= 1;
  if (!tamOran || t.type() > QTransform::TxScale || t.m11() != oran || t.m22() != oran ||
      t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || alan.width() < yan ||
      alan.height() < yan || p->opacity() < 1 ||
      p->compositionMode() != QPainter::CompositionMode_SourceOver) {
    p->save();
    p->setClipRect(kes, Qt::IntersectClip);
    kartSekilleri(p, QRectF(alan), kose, golge1, golge2, yuzey);
    p->restore();
    return;
  }
  const int o = int(oran);
  static QHash<QString, QImage> resimler;
  const QString anahtar = QString::number(kose) + QLatin1Char('/') + QString::number(o) + QLatin1Char('/') +
                          QString::number(golge1.rgba(), 16) + QLatin1Char('/') +
                          QString::number(golge2.rgba(), 16) + QLatin1Char('/') +
                          QString::number(yuzey.rgba(), 16);
  auto it = resimler.find(anahtar);
  if (it == resimler.end()) {
    if (resimler.size() > 16) resimler.clear();
    QImage r(yan * o, yan * o, QImage::Format_ARGB32_Premultiplied);
    r.setDevicePixelRatio(o);
    r.fill(tema::renk(tema::Rol::saydam));
    QPainter rp(&r);
    kartSekilleri(&rp, QRectF(0, 0, yan, yan), kose, golge1, golge2, yuzey);
    rp.end();
    it = resimler.insert(anahtar, r);
  }
  const QImage &r = *it;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // One piece of the card: `hedef` on the card from the picture's logical
  // `kaynak`; a piece drawn long along an axis takes its one middle device
  // row or column there.
  const auto parca = [&](const QRect &hedef, const QRect &kaynak, bool yatayUzun, bool dikeyUzun) {
    const QRect h = hedef & acik;
    if (h.isEmpty()) return;
    const int kx = yatayUzun ? kaynak.x() * o : (kaynak.x() + h.x() - hedef.x()) * o;
    const int ky = dikeyUzun ? kaynak.y() * o : (kaynak.y() + h.y() - hedef.y()) * o;
    const int ke = yatayUzun ? 1 : h.width() * o, kb = dikeyUzun ? 1 : h.height() * o;
    if (!dikeyUzun) {
      p->drawImage(QRectF(h), r, QRectF(kx, ky, ke, kb));
      return;
    }
    // Tall pieces go in bands of 64 rows, as the guide's card drew its
    // sides: a blend that tall is split into pieces for other threads,
    // which costs more than it saves on a column a few pixels wide.
    for (int y = h.top(); y <= h.bottom(); y += 64)
      p->drawImage(QRectF(h.x(), y, h.width(), std::min(64, h.bottom() + 1 - y)), r, QRectF(kx, ky, ke, kb));
  };
  const int x0 = alan.left(), y0 = alan.top(), x1 = alan.right() + 1 - c, y1 = alan.bottom() + 1 - c;
  const int ie = alan.width() - 2 * c, iy = alan.height() - 2 * c;
  parca(QRect(x0, y0, c, c), QRect(0, 0, c, c), false, false);
  parca(QRect(x1, y0, c, c), QRect(c + 1, 0, c, c), false, false);
  parca(QRect(x0, y1, c, c), QRect(0, c + 1, c, c), false, false);
  parca(QRect(x1, y1, c, c), QRect(c + 1, c + 1, c, c), false, false);
  if (ie > 0) {
    parca(QRect(x0 + c, y0, ie, c), QRect(c, 0, 1, c), true, false);
    parca(QRect(x0 + c, y1, ie, c), QRect(c, c + 1, 1, c), true, false);
  }
  // The middle is the surface over both shadows: one plain colour. When it
  // is opaque, the sides' columns that already hold it (all but the shadow's
  // few) are filled with the middle, and only the shadow's are drawn long.
  const QRgb orta = r.pixel(c * o, c * o);
  int sol = c, sag = 0;  // the left side's columns that differ; the right side's that do not
  if (qAlpha(orta) == 255) {
    const auto ortaMi = [&](int x) {
      for (int d = 0; d < o; ++d)
        if (r.pixel(x * o + d, c * o) != orta) return false;
      return true;
    };
    while (sol > 0 && ortaMi(sol - 1)) --sol;
    while (sag < c && ortaMi(c + 1 + sag)) ++sag;
  }
  if (iy > 0) {
    parca(QRect(x0, y0 + c, sol, iy), QRect(0, c, sol, 1), false, true);
    parca(QRect(x1 + sag, y0 + c, c - sag, iy), QRect(c + 1 + sag, c, c - sag, 1), false, true);
  }
  if (iy > 0 && x1 + sag > x0 + sol) {
    const QRect ic = QRect(x0 + sol, y0 + c, x1 + sag - x0 - sol, iy);
    if (qAlpha(orta) == 255)
      p->fillRect(ic & acik, QColor(orta));
    else
      parca(ic, QRect(c, c, 1, 1), true, true);
  }
  p->restore();
}
