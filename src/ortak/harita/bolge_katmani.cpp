/*
 * Draws the filled areas of a map with their labels, draws the handles placed over it, and finds
 * which of them lie under a screen point. Positions stay in degrees and go through the view given
 * to each call, so panning changes no stored shape. SekilKatmani works out its label points once,
 * then paints directly or through a picture kept for one view; a tap goes through altindakiler to
 * the callback. Painting runs forwards and the hit search backwards, so what was painted last is
 * found first. Handle pictures sit in a cache shared between TutamacKatmani objects.
 */
#include "ortak/harita/bolge_katmani.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "tema/bolge_renkleri.h"
#include "tema/harita_renkleri.h"

namespace harita {

// Follows a ray from the point towards larger lng and flips the answer at each edge it crosses; an
// odd number of crossings means inside.
bool halkadaMi(const KonumNoktasi &n, const std::vector<KonumNoktasi> &halka) {
  const size_t k = halka.size();
  if (k < 3) return false;
  bool ic = false;
  // j starts at the last corner, which closes the ring without its first corner being repeated.
  for (size_t i = 0, j = k - 1; i < k; j = i++) {
    const KonumNoktasi &a = halka[i], &b = halka[j];
    // A corner level with the point counts as not above it for both of its edges, so a ring
    // passing through there is crossed once, not twice. Level edges fail this test, which also
    // keeps the division below from a zero divisor.
    if ((a.lat > n.lat) != (b.lat > n.lat) &&
        n.lng < (b.lng - a.lng) * (n.lat - a.lat) / (b.lat - a.lat) + a.lng)
      ic = !ic;
  }
  return ic;
}

KonumNoktasi agirlikMerkezi(const std::vector<KonumNoktasi> &halka) {
  if (halka.empty()) return {};
  // around the first corner, so that large coordinates lose nothing
  const KonumNoktasi o = halka.front();
  // alan gathers twice the signed area, hence the 3 * alan at the end. A square of side 2 from the
  // origin gives alan 8 and x = y = 24, so 24 / (3 * 8) = 1, its middle. The sign cancels, so
  // either winding direction works.
  double alan = 0, x = 0, y = 0;
  for (size_t i = 0; i < halka.size(); ++i) {
    const KonumNoktasi &a = halka[i], &b = halka[(i + 1) % halka.size()];
    const double ax = a.lng - o.lng, ay = a.lat - o.lat, bx = b.lng - o.lng, by = b.lat - o.lat;
    const double c = ax * by - bx * ay;
    alan += c;
    x += (ax + bx) * c;
    y += (ay + by) * c;
  }
  // One or two corners, or corners on one line, enclose no area and would divide by about zero.
  if (std::abs(alan) < 1e-18) {
    double lat = 0, lng = 0;
    for (const auto &n : halka) {
      lat += n.lat;
      lng += n.lng;
    }
    return {lat / double(halka.size()), lng / double(halka.size())};
  }
  return {o.lat + y / (3 * alan), o.lng + x / (3 * alan)};
}

// The size is in screen units and centred on the projected point, so a handle keeps its size at
// every zoom.
QRectF Tutamac::kutu(const HaritaGorunumu &g) const {
  const QPointF e = g.ekranNoktasi(nokta);
  return {e.x() - boyut.width() / 2, e.y() - boyut.height() / 2, boyut.width(), boyut.height()};
}

}  // namespace harita

// ---------------------------------------------------------------- shapes

SekilKatmani::SekilKatmani(std::vector<harita::Sekil> sekiller,
                           std::function<void(const std::any &)> tiklaninca)
    : sekiller_(std::move(sekiller)), tiklaninca_(std::move(tiklaninca)) {
  merkezler_.reserve(sekiller_.size());
  // Goes over the member because the parameter has been moved from. One entry is pushed for each
  // shape, with or without a label, so that both vectors share their indexes.
  for (const auto &s : sekiller_)
    merkezler_.push_back(s.etiket.isEmpty() ? KonumNoktasi{} : harita::agirlikMerkezi(s.noktalar));
}

void SekilKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  if (!resimli_) {
    dogrudanCiz(p, g);
    return;
  }
  // The picture holds device pixels, so a move to a screen with another pixel ratio must paint it
  // again.
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  if (resim_.isNull() || !(resimMerkezi_ == g.merkez()) || resimZoom_ != g.zoom() ||
      resimBoyutu_ != g.boyut() || resimOrani_ != oran) {
    resimMerkezi_ = g.merkez();
    resimZoom_ = g.zoom();
    resimBoyutu_ = g.boyut();
    resimOrani_ = oran;
    resim_ = QPixmap((g.boyut() * oran).toSize());
    resim_.setDevicePixelRatio(oran);
    // A new pixmap has undefined contents and must be filled before anything is painted over it.
    resim_.fill(harita_renkleri::bos());
    QPainter rp(&resim_);
    // A painter on a pixmap starts with its own default font, while the labels take their family
    // from the map's painter.
    rp.setFont(p.font());
    dogrudanCiz(rp, g);
  }
  p.drawPixmap(QPointF(0, 0), resim_);
}

void SekilKatmani::dogrudanCiz(QPainter &p, const HaritaGorunumu &g) {
  const QRectF ekran(QPointF(0, 0), g.boyut());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF y;
  for (const auto &s : sekiller_) {
    if (s.noktalar.size() < 3) continue;
    y.clear();
    y.reserve(qsizetype(s.noktalar.size()));
    for (const auto &n : s.noktalar) y.append(g.ekranNoktasi(n));
    // The margin lets a border reach into view although its corners lie outside, and the lower
    // bound keeps the dash division below from zero.
    const double w = std::max(0.5, s.kenarKalinlik);
    if (!y.boundingRect().adjusted(-w, -w, w, w).intersects(ekran)) continue;
    p.setBrush(s.dolgu.isValid() && s.dolgu.alpha() > 0 ? QBrush(s.dolgu) : QBrush(Qt::NoBrush));
    if (s.kenar.isValid() && s.kenarKalinlik > 0) {
      QPen kalem(s.kenar, s.kenarKalinlik, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
      if (s.tur == harita::KenarTuru::kesikli) {
        // Qt counts dash lengths in pen widths: 6 and 4 units on a border 2 wide become 3 and 2.
        kalem.setDashPattern({s.kesikDolu / w, s.kesikBos / w});
      } else if (s.tur == harita::KenarTuru::noktali) {
        // round dots three line widths apart
        kalem.setCapStyle(Qt::RoundCap);
        // The dash is nearly nothing, so the round caps alone form the dot; dash and gap add up to
        // 3 widths.
        kalem.setDashPattern({0.01, 3.0 - 0.01});
      }
      p.setPen(kalem);
    } else {
      p.setPen(Qt::NoPen);
    }
    p.drawPolygon(y);
  }
  // labels over every shape
  QFont f = p.font();
  f.setPixelSize(12);
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  const QFontMetricsF fm(f);
  for (size_t i = 0; i < sekiller_.size(); ++i) {
    const auto &s = sekiller_[i];
    if (s.etiket.isEmpty() || s.noktalar.size() < 3) continue;
    const QPointF m = g.ekranNoktasi(merkezler_[i]);
    const double en = fm.horizontalAdvance(s.etiket);
    const QRectF kutu(m.x() - en / 2 - 2, m.y() - fm.height() / 2, en + 4, fm.height());
    if (!kutu.intersects(ekran)) continue;
    // The shadow is painted first, one unit right and down, so that the text lies over it.
    p.setPen(bolge_renkleri::etiketGolgesi());
    p.drawText(kutu.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, s.etiket);
    p.setPen(s.etiketRengi);
    p.drawText(kutu, Qt::AlignCenter | Qt::TextSingleLine, s.etiket);
  }
  p.restore();
}

std::vector<std::any> SekilKatmani::altindakiler(const QPointF &ekran, const HaritaGorunumu &g) const {
  std::vector<std::any> l;
  const KonumNoktasi n = g.haritaNoktasi(ekran);
  // A shape without a value is passed over and does not hide the ones beneath it.
  for (auto it = sekiller_.rbegin(); it != sekiller_.rend(); ++it)
    if (it->deger.has_value() && harita::halkadaMi(n, it->noktalar)) l.push_back(it->deger);
  return l;
}

bool SekilKatmani::dokun(const QPointF &ekran, const HaritaGorunumu &g) {
  if (!tiklaninca_) return false;
  const auto l = altindakiler(ekran, g);
  if (l.empty()) return false;
  auto f = tiklaninca_;  // the call may replace this layer
  f(l.front());
  return true;
}

// ---------------------------------------------------------------- handles

namespace {
// Takes the picture of a handle from the cache or paints it there. The size is not part of the
// key, so handles with the same resimAnahtari must agree in size and look.
QPixmap tutamacResmi(const harita::Tutamac &t, qreal oran) {
  static QHash<QString, QPixmap> resimler;
  const QString anahtar = t.resimAnahtari + QLatin1Char('@') + QString::number(oran);
  if (const auto it = resimler.constFind(anahtar); it != resimler.constEnd()) return *it;
  const double pay = 4;  // room for the shadow
  QPixmap r((QSizeF(t.boyut.width() + 2 * pay, t.boyut.height() + 2 * pay) * oran).toSize());
  r.setDevicePixelRatio(oran);
  r.fill(harita_renkleri::bos());
  {
    QPainter rp(&r);
    if (t.ciz) t.ciz(rp, QRectF(QPointF(pay, pay), t.boyut));
  }
  // Clearing everything bounds the cache; a picture dropped here is painted again when next asked
  // for.
  if (resimler.size() > 64) resimler.clear();
  resimler.insert(anahtar, r);
  return r;
}
}  // namespace

void TutamacKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  const QRectF ekran(QPointF(0, 0), g.boyut());
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  for (const auto &t : tutamaclar_) {
    const QRectF k = t.kutu(g);
    if (!k.adjusted(-4, -4, 4, 4).intersects(ekran)) continue;
    if (t.resimAnahtari.isEmpty()) {
      p.save();
      if (t.ciz) t.ciz(p, k);
      p.restore();
      continue;
    }
    // The 4 is the margin tutamacResmi leaves around the handle and must change together with it.
    // Rounding puts the picture on whole units.
    p.drawPixmap(QPointF(std::round(k.x() - 4), std::round(k.y() - 4)), tutamacResmi(t, oran));
  }
}

// The pointer leads into tutamaclar_ and must not outlive this layer.
const harita::Tutamac *TutamacKatmani::altinda(const QPointF &ekran, const HaritaGorunumu &g) const {
  for (auto it = tutamaclar_.rbegin(); it != tutamaclar_.rend(); ++it)
    if (it->kutu(g).contains(ekran)) return &*it;
  return nullptr;
}

const harita::Tutamac *TutamacKatmani::bul(const QString &anahtar) const {
  for (const auto &t : tutamaclar_)
    if (t.anahtar == anahtar) return &t;
  return nullptr;
}

// The pointer turns into true for a hit, which uses up the tap without calling anything on the
// handle.
bool TutamacKatmani::dokun(const QPointF &ekran, const HaritaGorunumu &g) { return altinda(ekran, g); }
