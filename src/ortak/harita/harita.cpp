/*
 * Draws the markers the maps share and runs the map frame around a KaroHaritasi. Markers are built
 * from pieces, a size plus a painting function that holds its inputs by value, so they can be
 * painted long after the builder returned. New layers, focus points or a new zoom limit plan one
 * queued fit, which moves the camera only when the map is ready and the key is new. Mouse events
 * of the inner map pass through the frame's event filter first, where a press on a handle opens a
 * drag whose state lasts until the release.
 */
#include "ortak/harita/harita.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/harita/bolge_katmani.h"
#include "tema/harita_renkleri.h"
#include "tema/tema.h"

namespace harita {

namespace {

// A soft shadow around a shape: a few widening strokes of falling opacity,
// close to a blur of `bulaniklik` without an offscreen pass.
void golgeCiz(QPainter &p, const QPainterPath &sekil, int opaklik, double bulaniklik) {
  p.save();
  p.setBrush(Qt::NoBrush);
  const int adim = 4;
  for (int i = adim; i >= 1; --i) {
    const double w = bulaniklik * i / adim;
    // The widest stroke comes first: for a blur of 4 the pens are 8, 6, 4 and 2 wide, each half
    // inside the outline. They overlap near the outline, so the shadow is darkest there. The
    // opacity is an integer division, 115 / 5 = 23 per stroke.
    p.setPen(QPen(harita_renkleri::golge(opaklik / (adim + 1)), w * 2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(sekil);
  }
  p.restore();
}

// The size is in pixels, so it does not follow the screen's font DPI. Without a weight the
// application font's own weight stays.
QFont rozetYazisi(std::optional<QFont::Weight> kalinlik) {
  QFont f;
  f.setPixelSize(12);
  if (kalinlik) f.setWeight(*kalinlik);
  return f;
}

}  // namespace

// The shadow, the filled circle, the ring and the inner piece are painted in that order, each over
// the last. The inner piece keeps its own size and is not clipped to the circle.
Parca haritaNoktasi(const QColor &renk, double boyut, std::optional<Parca> ic, std::optional<QColor> kenar,
                    double kenarKalinlik) {
  const QColor k = kenar.value_or(harita_renkleri::isaretKenari());
  Parca p;
  p.boyut = QSizeF(boyut, boyut);
  p.ciz = [renk, boyut, ic, k, kenarKalinlik](QPainter &r, const QRectF &kutu) {
    r.setRenderHint(QPainter::Antialiasing);
    const QPointF m = kutu.center();
    const double yaricap = boyut / 2;
    QPainterPath daire;
    daire.addEllipse(m, yaricap, yaricap);
    golgeCiz(r, daire, 115, 4);
    r.setBrush(renk);
    r.setPen(Qt::NoPen);
    r.drawEllipse(m, yaricap, yaricap);
    if (kenarKalinlik > 0) {
      r.setBrush(Qt::NoBrush);
      r.setPen(QPen(k, kenarKalinlik));
      // The pen straddles its path, so the ring is pulled in by half its width to end exactly at
      // the circle's edge: a dot of 16 with a ring of 3 gets radius 6.5 and is covered from 5 to
      // 8.
      const double y = yaricap - kenarKalinlik / 2;
      r.drawEllipse(m, y, y);
    }
    if (ic && ic->ciz) {
      const QRectF icKutu(m.x() - ic->boyut.width() / 2, m.y() - ic->boyut.height() / 2, ic->boyut.width(),
                          ic->boyut.height());
      r.save();
      ic->ciz(r, icKutu);
      r.restore();
    }
  };
  return p;
}

// The box is measured with the same font that paints the text, which is why the font is captured:
// 8 units of room left and right, 2 above and below.
Parca haritaRozeti(const QString &metin, const QColor &renk, std::optional<QFont::Weight> kalinlik,
                   bool yuvarlak) {
  const QFont f = rozetYazisi(kalinlik);
  const QFontMetricsF fm(f);
  Parca p;
  p.boyut = QSizeF(std::ceil(fm.horizontalAdvance(metin)) + 16, std::ceil(fm.height()) + 4);
  const double kose = yuvarlak ? 20 : 6;
  p.ciz = [metin, renk, f, kose](QPainter &r, const QRectF &kutu) {
    r.setRenderHint(QPainter::Antialiasing);
    // A corner radius may not exceed half the height. With the round style a box 24 high gets 12
    // instead of 20, which makes its ends half circles.
    const double yk = std::min(kose, kutu.height() / 2);
    QPainterPath sekil;
    sekil.addRoundedRect(kutu, yk, yk);
    golgeCiz(r, sekil, 97, 4);
    r.fillPath(sekil, renk);
    r.setFont(f);
    r.setPen(harita_renkleri::isaretKenari());
    // one line, never wrapped; a text wider than the box runs over it
    r.drawText(kutu.adjusted(-1000, 0, 1000, 0), Qt::AlignCenter | Qt::TextSingleLine, metin);
  };
  return p;
}

HaritaIsareti yaziliNokta(const KonumNoktasi &n, const QString &metin, const QColor &renk, double en,
                          const QString &ipucu, std::function<void()> tikla) {
  const Parca rozet = haritaRozeti(metin, renk);
  const Parca nokta = haritaNoktasi(renk, 12, std::nullopt, harita_renkleri::isaretKenari(), 2);
  HaritaIsareti i;
  i.nokta = n;
  i.boyut = QSizeF(en, 44);
  i.hiza = QPointF(0, -0.45);
  // A null tip becomes an empty text that is not null; parcaIsareti hands a null on as it is.
  i.ipucu = ipucu.isNull() ? QStringLiteral("") : ipucu;
  i.tikla = std::move(tikla);
  // The text and the colour, alpha included, are what makes one picture differ from another, so
  // both are in the key. Anything new that changes the painting belongs here too.
  i.onbellek = QStringLiteral("yaziliNokta|") + metin + u'|' + renk.name(QColor::HexArgb);
  i.ciz = [rozet, nokta](QPainter &r, const QRectF &kutu) {
    // stacked and as short as possible, in the middle of the box
    const double toplam = rozet.boyut.height() + 2 + nokta.boyut.height();
    // With a badge 20 high the stack is 20 + 2 + 12 = 34, so in the box of 44 it starts 5 below
    // the top.
    const double ust = kutu.center().y() - toplam / 2;
    const QRectF rk(kutu.center().x() - rozet.boyut.width() / 2, ust, rozet.boyut.width(),
                    rozet.boyut.height());
    r.save();
    rozet.ciz(r, rk);
    r.restore();
    const QRectF nk(kutu.center().x() - nokta.boyut.width() / 2, ust + rozet.boyut.height() + 2,
                    nokta.boyut.width(), nokta.boyut.height());
    nokta.ciz(r, nk);
  };
  return i;
}

// No onbellek key is set: a piece is a bare painting function, with no text that could tell two of
// them apart.
HaritaIsareti parcaIsareti(const KonumNoktasi &n, const Parca &p, const QString &ipucu,
                           std::function<void()> tikla) {
  HaritaIsareti i;
  i.nokta = n;
  i.boyut = p.boyut;
  i.ipucu = ipucu;
  i.tikla = std::move(tikla);
  i.ciz = p.ciz;
  return i;
}

HaritaIsareti merkezIsareti(const KonumNoktasi &n, bool yazili) {
  HaritaIsareti i;
  i.nokta = n;
  // The two styles look different, so they need different keys.
  i.onbellek = yazili ? QStringLiteral("merkez|yazili") : QStringLiteral("merkez");
  if (yazili) {
    const Parca rozet = haritaRozeti(QStringLiteral("Merkez"), harita_renkleri::merkezRozeti());
    i.boyut = QSizeF(70, 24);
    i.ciz = [rozet](QPainter &r, const QRectF &kutu) {
      const QRectF rk(kutu.center().x() - rozet.boyut.width() / 2,
                      kutu.center().y() - rozet.boyut.height() / 2, rozet.boyut.width(),
                      rozet.boyut.height());
      rozet.ciz(r, rk);
    };
    return i;
  }
  const Parca nokta =
      haritaNoktasi(harita_renkleri::merkezNoktasi(), 16, std::nullopt, harita_renkleri::isaretKenari(), 3);
  i.boyut = QSizeF(18, 18);
  i.ipucu = QStringLiteral("Merkez");
  i.ciz = [nokta](QPainter &r, const QRectF &kutu) {
    nokta.ciz(r, QRectF(kutu.center().x() - 8, kutu.center().y() - 8, 16, 16));
  };
  return i;
}

}  // namespace harita

// ---------------------------------------------------------------- frame

TemelHarita::TemelHarita(double yukseklik, QWidget *ust) : QWidget(ust), harita_(new KaroHaritasi(this)) {
  // Mouse tracking lets moves arrive with no button held, which the hover cursor needs, and the
  // event filter lets handles see the mouse before the map does. The border is redrawn on a theme
  // change because the brand colour is read at that moment. A fit planned before the map was ready
  // did nothing, so readiness checks again.
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->addWidget(harita_);
  yukseklikAyarla(yukseklik);
  harita_->atifAyarla(QStringLiteral("© OpenStreetMap"));
  harita_->setMouseTracking(true);
  harita_->installEventFilter(this);
  kenariYenile();
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, &TemelHarita::kenariYenile);
  connect(harita_, &KaroHaritasi::hazirOldu, this, [this] {
    denetleyiciSec();
    hazir_ = true;
    sigdirGerekirse();
  });
}

void TemelHarita::yukseklikAyarla(double y) { setFixedHeight(int(std::lround(y))); }

void TemelHarita::showEvent(QShowEvent *e) {
  denetleyiciSec();
  QWidget::showEvent(e);
}

// Runs once, from the first show or from the map's ready signal, whichever comes first. After that
// secildi_ makes the setters for the start centre and the controller do nothing. A wanted
// controller that was destroyed in the meantime reads as null, and the map's own is used.
void TemelHarita::denetleyiciSec() {
  if (secildi_) return;
  secildi_ = true;
  k_ = istenenDenetleyici_ ? istenenDenetleyici_.data() : harita_->denetleyici();
  harita_->denetleyiciAyarla(k_);
  k_->ayarla(baslangic_, harita::ilkYakinlik);
}

void TemelHarita::kenariYenile() { harita_->cerceveAyarla(12, 2, kenarRengi_.value_or(tema::marka())); }

void TemelHarita::katmanlarAyarla(std::vector<HaritaKatmaniPtr> katmanlar) {
  harita_->katmanlarAyarla(std::move(katmanlar));
  sigdirmaPlanla();
}

// New points under the key already fitted are stored but do not move the camera, so live updates
// leave the user's view alone. Change the key to force a fit.
void TemelHarita::odakAyarla(std::vector<KonumNoktasi> noktalar, const QString &anahtar) {
  odak_ = std::move(noktalar);
  anahtar_ = anahtar;
  sigdirmaPlanla();
}

// The limit counts from the next fit on; with the current key already fitted the camera stays. It
// does not apply to a single focus point, which has its own fixed zoom.
void TemelHarita::enFazlaYakinlikAyarla(double z) {
  enFazla_ = z;
  sigdirmaPlanla();
}

void TemelHarita::baslangicMerkeziAyarla(const KonumNoktasi &n) {
  if (!secildi_) baslangic_ = n;
}

void TemelHarita::dokununcaAyarla(std::function<void(KonumNoktasi)> f) {
  // Kept twice: the map uses its copy for its own presses, while this one serves presses on a
  // handle, which the event filter keeps from the map.
  dokununca_ = f;
  harita_->dokununcaAyarla(std::move(f));
}

void TemelHarita::kenarRengiAyarla(std::optional<QColor> renk) {
  kenarRengi_ = renk;
  kenariYenile();
}

void TemelHarita::denetleyiciAyarla(HaritaDenetleyicisi *d) {
  if (!secildi_) istenenDenetleyici_ = d;
}

void TemelHarita::etkilesimAyarla(const HaritaEtkilesimi &e) { harita_->etkilesimAyarla(e); }

// After the frame that follows a change: once the event loop has drawn.
void TemelHarita::sigdirmaPlanla() {
  // Several setters called in a row share one queued call, which then sees all their values. The
  // flag is cleared before the check, so a change made during the fit can plan another.
  if (planli_) return;
  planli_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        planli_ = false;
        sigdirGerekirse();
      },
      Qt::QueuedConnection);
}

void TemelHarita::sigdirGerekirse() {
  // An unset last key differs from every key, even an empty one, so the first fit always passes
  // this test. Without points nothing is recorded, and the same key still fits once points arrive.
  if (!hazir_ || odak_.empty() || sonAnahtar_ == anahtar_) return;
  sonAnahtar_ = anahtar_;
  auto *k = denetleyici();
  bool oldu = false;
  if (odak_.size() == 1)
    oldu = k->tasi(odak_.front(), harita::tekNoktaYakinligi);
  else
    oldu = k->sigdir(odak_, harita::sigdirmaKenari, 0, enFazla_);
  if (!oldu) {
    // before the map has a size, for example: the next check tries again
    sonAnahtar_.reset();
    return;
  }
  Q_EMIT sigdirildi();
}

QPointF TemelHarita::ekranNoktasi(const KonumNoktasi &n) const {
  return denetleyici()->gorunum().ekranNoktasi(n);
}

KonumNoktasi TemelHarita::haritaNoktasi(const QPointF &ekran) const {
  return denetleyici()->gorunum().haritaNoktasi(ekran);
}

bool TemelHarita::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == harita_) {
    switch (olay->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return fareOlayi(olay);
      case QEvent::Leave:
        // During a drag the closed hand stays even when the pointer leaves the map.
        if (!surukleme_.basili) harita_->unsetCursor();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(nesne, olay);
}

namespace {
// Searches from the last layer back, so the handle lying on top wins. The pointer leads into a
// layer and is good only until the layers are replaced; copy a callback before calling it.
const harita::Tutamac *tutamacAltinda(const std::vector<HaritaKatmaniPtr> &katmanlar, const QPointF &yer,
                                      const HaritaGorunumu &g) {
  for (auto it = katmanlar.rbegin(); it != katmanlar.rend(); ++it)
    if (auto *t = dynamic_cast<TutamacKatmani *>(it->get()))
      if (const auto *h = t->altinda(yer, g)) return h;
  return nullptr;
}
const harita::Tutamac *tutamacBul(const std::vector<HaritaKatmaniPtr> &katmanlar, const QString &anahtar) {
  for (const auto &k : katmanlar)
    if (auto *t = dynamic_cast<TutamacKatmani *>(k.get()))
      if (const auto *h = t->bul(anahtar)) return h;
  return nullptr;
}
// A pointer that moved less than this is still a press.
constexpr double suruklemeEsigi = 3;
}  // namespace

// Handles are asked before shapes, since a press goes to a handle first as well.
void TemelHarita::imleciSec(const QPointF &yer) {
  const HaritaGorunumu g = harita_->gorunum();
  const auto &katmanlar = harita_->katmanlar();
  if (tutamacAltinda(katmanlar, yer, g)) {
    harita_->setCursor(Qt::OpenHandCursor);
    return;
  }
  for (auto it = katmanlar.rbegin(); it != katmanlar.rend(); ++it)
    if (auto *s = dynamic_cast<SekilKatmani *>(it->get());
        s && s->tiklanir() && !s->altindakiler(yer, g).empty()) {
      harita_->setCursor(Qt::PointingHandCursor);
      return;
    }
  harita_->unsetCursor();
}

// Returns true when the event belongs to a handle and must not reach the map. Other buttons and
// presses beside a handle return false and keep the map's own behaviour.
bool TemelHarita::fareOlayi(QEvent *olay) {
  auto *e = static_cast<QMouseEvent *>(olay);
  const QPointF yer = e->position();
  switch (olay->type()) {
    case QEvent::MouseButtonPress: {
      if (e->button() != Qt::LeftButton) return false;
      const auto *t = tutamacAltinda(harita_->katmanlar(), yer, harita_->gorunum());
      if (!t) return false;
      // The values follow the field order of Surukleme. Callbacks are copied because a redraw
      // during the drag may destroy this handle.
      surukleme_ =
          Surukleme{t->anahtar,        true,           false, yer, yer, t->suruklemeBasladi, t->suruklendi,
                    t->suruklemeBitti, t->dokunusGecer};
      harita_->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!surukleme_.basili) {
        imleciSec(yer);
        return false;  // the map's own hover (tooltips) goes on
      }
      if (!surukleme_.basladi) {
        // Distance is |dx| + |dy|: a move of (1, 1) gives 2 and is still a press, (2, 1) gives 3
        // and starts the drag. Small moves are swallowed so the map does not pan.
        if ((yer - surukleme_.basilan).manhattanLength() < suruklemeEsigi) return true;
        surukleme_.basladi = true;
        if (surukleme_.basla) surukleme_.basla();
      }
      // The last position is still the pressed one when the drag starts, so the first step
      // includes the distance spent below the threshold and the steps add up to the whole
      // movement.
      const QPointF fark = yer - surukleme_.son;
      surukleme_.son = yer;
      // the handle of the same key in the layers drawn now, else the pressed one's
      std::function<void(QPointF)> adim = surukleme_.adim;
      if (const auto *t = tutamacBul(harita_->katmanlar(), surukleme_.anahtar); t && t->suruklendi)
        adim = t->suruklendi;
      if (adim) adim(fark);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (e->button() != Qt::LeftButton || !surukleme_.basili) return false;
      Surukleme s = std::move(surukleme_);
      // Cleared before any callback runs, so code called from the end of a drag already sees no
      // handle being dragged.
      surukleme_ = {};
      if (s.basladi) {
        std::function<void()> bitir = s.bitir;
        if (const auto *t = tutamacBul(harita_->katmanlar(), s.anahtar); t && t->suruklemeBitti)
          bitir = t->suruklemeBitti;
        if (bitir) bitir();
      } else if (s.dokunusGecer && dokununca_) {
        // Pressed and let go in place: a tap on the map where it was.
        const auto f = dokununca_;
        f(haritaNoktasi(yer));
      }
      // The callbacks may have changed the layers under the pointer, so the cursor is chosen anew.
      imleciSec(yer);
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      if (e->button() != Qt::LeftButton) return false;
      const auto *t = tutamacAltinda(harita_->katmanlar(), yer, harita_->gorunum());
      if (!t) return false;
      // Copied first, as the callback may replace the layers and with them the handle. A handle
      // without this callback still takes the double click, so the map does not zoom.
      if (auto f = t->ciftTiklandi) f();
      return true;
    }
    default:
      return false;
  }
}
