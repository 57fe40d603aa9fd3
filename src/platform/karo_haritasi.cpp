/*
 * Draws a web map as a Qt widget: tiles at the bottom, layers of circles, lines, polygons and
 * markers above them. Web Mercator functions turn coordinates into world pixels and back, and
 * HaritaGorunumu fixes centre, zoom and size for one drawing. KaroDeposu hands out tiles from
 * memory, else fetches them from disk or the network, and its karoGeldi signal lets KaroHaritasi
 * repaint. Gestures, tasi and sigdir set the camera through HaritaDenetleyicisi::ayarla, whose
 * degisti signal repaints the widget; tasi and sigdir refuse until the widget has had a size.
 */
#include "platform/karo_haritasi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QThreadPool>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "platform/http_aktarim.h"
#include "platform/tercihler.h"

#ifndef VELNORA_YAPI_KARO_ADRESI
#define VELNORA_YAPI_KARO_ADRESI "https://tile.openstreetmap.org"
#endif
#ifndef VELNORA_SURUM_KARO
#define VELNORA_SURUM_KARO "1"
#endif

namespace karo_haritasi {

// The environment variable wins over the address set at build time. Trailing slashes are cut
// because the tile path appended in getir begins with one.
QString sunucuAdresi() {
  const QByteArray ortam = qgetenv("VELNORA_KARO_ADRESI");
  QString a = ortam.isEmpty() ? QStringLiteral(VELNORA_YAPI_KARO_ADRESI) : QString::fromUtf8(ortam);
  while (a.endsWith(u'/')) a.chop(1);
  return a;
}

QByteArray kullaniciAjani() {
  return QByteArrayLiteral("VelnoraIsletme/" VELNORA_SURUM_KARO " (com.kordelani.barsimo)");
}

namespace {
// The latitude at which the projection's y reaches the edge of the square world, atan(sinh(pi)) in
// degrees; towards the poles y would grow without bound.
constexpr double enBuyukEnlem = 85.05112878;
// Width of the whole world in pixels: one tile at zoom 0, doubled by each level, so 8 tiles at
// zoom 3. Fractional zooms work too.
double olcek(double zoom) { return karoBoyutu * std::exp2(zoom); }
}  // namespace

// World pixels count from the top left corner, at 180 degrees west. Latitude and longitude 0 give
// the middle, s / 2 on both axes: the logarithm of tan 0 + 1 / cos 0 is 0. Latitude is clamped,
// longitude is not.
QPointF dunyaPikseli(const KonumNoktasi &n, double zoom) {
  const double s = olcek(zoom);
  const double lat = std::clamp(n.lat, -enBuyukEnlem, enBuyukEnlem) * M_PI / 180.0;
  const double x = (n.lng + 180.0) / 360.0 * s;
  const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * s;
  return {x, y};
}

KonumNoktasi dunyaNoktasi(const QPointF &piksel, double zoom) {
  const double s = olcek(zoom);
  const double lng = piksel.x() / s * 360.0 - 180.0;
  const double m = M_PI * (1.0 - 2.0 * piksel.y() / s);
  const double lat = std::atan(std::sinh(m)) * 180.0 / M_PI;
  return {lat, lng};
}

double kusUcusuKm(const KonumNoktasi &a, const KonumNoktasi &b) {
  const double r = M_PI / 180.0;
  const double fa = a.lat * r, fb = b.lat * r;
  const double dfi = (b.lat - a.lat) * r, dl = (b.lng - a.lng) * r;
  const double h =
      std::pow(std::sin(dfi / 2), 2) + std::cos(fa) * std::cos(fb) * std::pow(std::sin(dl / 2), 2);
  // The haversine formula with twice the earth's radius of 6371 km. Rounding can lift h just above
  // 1 for opposite points, where asin would give NaN, hence the min.
  return 12742.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

// Metres that one screen unit covers at this latitude: the equator's length over the world's
// width, shrunk by the cosine. At 60 degrees a unit covers half of what it does on the equator.
double metreBasinaBirim(double lat, double zoom) {
  return std::cos(lat * M_PI / 180.0) * 2.0 * M_PI * dunyaYaricapi / olcek(zoom);
}

bool sigdir(const std::vector<KonumNoktasi> &noktalar, QSizeF boyut, double kenar, double enAz,
            double enFazla, KonumNoktasi *merkez, double *zoom) {
  if (noktalar.empty()) return false;
  const double genislik = boyut.width() - 2 * kenar;
  const double yukseklik = boyut.height() - 2 * kenar;
  // Written as a negated comparison so that a NaN size is refused as well. On every refusal
  // `merkez` and `zoom` stay as they were.
  if (!(genislik > 0) || !(yukseklik > 0)) return false;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto &n : noktalar) {
    if (!std::isfinite(n.lat) || !std::isfinite(n.lng)) return false;
    const QPointF p = dunyaPikseli(n, 0);
    x0 = std::min(x0, p.x());
    y0 = std::min(y0, p.y());
    x1 = std::max(x1, p.x());
    y1 = std::max(y1, p.y());
  }
  // A single point, or several in one place, has no extent to fit and gets the greatest zoom
  // allowed.
  double z = enFazla;
  const double w = x1 - x0, h = y1 - y0;
  if (w > 0 || h > 0) {
    const double sx = w > 0 ? genislik / w : 1e300;
    const double sy = h > 0 ? yukseklik / h : 1e300;
    // The box is measured at zoom 0 and every level doubles it, so the zoom is the logarithm of
    // the tighter ratio: a box 10 pixels wide in 640 free units gives 64, which is zoom 6.
    z = std::log2(std::min(sx, sy));
  }
  z = std::clamp(z, enAz, enFazla);
  *zoom = z;
  *merkez = dunyaNoktasi(QPointF((x0 + x1) / 2, (y0 + y1) / 2), 0);
  return true;
}

}  // namespace karo_haritasi

using namespace karo_haritasi;

// ---------------------------------------------------------------- tiles

namespace {
// Packs a tile's place into one number: y in the low 29 bits, x in the next 29, z above them. At
// zoom 19 x and y stay below 2^19, so the fields do not overlap.
quint64 karoAnahtari(int z, int x, int y) {
  return (quint64(z) << 58) | (quint64(uint32_t(x)) << 29) | quint64(uint32_t(y));
}
constexpr int bellekSiniri = 512;
constexpr qint64 yenidenDenemeMs = 5000;
}  // namespace

// Created once and not deleted here, so pool jobs can name it as the receiver of their results
// whenever they finish.
KaroDeposu &KaroDeposu::ortak() {
  static KaroDeposu *d = new KaroDeposu;
  return *d;
}

KaroDeposu::KaroDeposu() {}

// The folder name comes from a hash of the server's address, so tiles of different servers are
// kept apart on disk.
QString KaroDeposu::diskDizini() const {
  const QByteArray ad =
      QCryptographicHash::hash(sunucuAdresi().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return Tercihler::veriDizini() + QStringLiteral("/karolar/") + QString::fromLatin1(ad);
}

QPixmap KaroDeposu::bellektenKaro(int z, int x, int y) const {
  auto it = bellek_.constFind(karoAnahtari(z, x, y));
  if (it == bellek_.constEnd()) return {};
  return (*it)->second;
}

void KaroDeposu::bellegiBosalt() {
  bellek_.clear();
  sira_.clear();
}

void KaroDeposu::bellegeKoy(quint64 anahtar, const QPixmap &p) {
  auto it = bellek_.find(anahtar);
  if (it != bellek_.end()) {
    sira_.erase(*it);
    bellek_.erase(it);
  }
  // `sira_` holds the pictures, newest first, and `bellek_` points into it by key. Both must
  // change together; an older entry of the same key was removed above so that the list holds it
  // once.
  sira_.emplace_front(anahtar, p);
  bellek_.insert(anahtar, sira_.begin());
  while (int(sira_.size()) > bellekSiniri) {
    bellek_.remove(sira_.back().first);
    sira_.pop_back();
  }
}

// Returns at once, with an empty picture when the tile is not in memory. A call that finds the
// tile neither pending nor lately failed starts the fetch, and karoGeldi tells when it is worth
// asking again.
QPixmap KaroDeposu::karo(int z, int x, int y) {
  const quint64 a = karoAnahtari(z, x, y);
  auto it = bellek_.find(a);
  if (it != bellek_.end()) {
    // most recently used first
    if (*it != sira_.begin()) sira_.splice(sira_.begin(), sira_, *it);
    return sira_.front().second;
  }
  if (bekleyen_.contains(a)) return {};
  if (basarisiz_.contains(a)) {
    // A failed tile rests for 5 seconds. No timer asks again; the first call after that, usually
    // from a repaint, does.
    if (QDateTime::currentMSecsSinceEpoch() - basarisizZamani_.value(a) < yenidenDenemeMs) return {};
    basarisiz_.remove(a);
  }
  const QString sunucu = sunucuAdresi();
  if (sunucu != sunucu_) {
    // another server (tests): its tiles are others
    sunucu_ = sunucu;
    bellegiBosalt();
  }
  // Marked before the fetch starts, so repaints in the meantime do not start a second one for the
  // same tile.
  bekleyen_.insert(a);
  getir(z, x, y, sunucu);
  return {};
}

// The work changes threads several times: a pool job reads the disk, the store's thread takes the
// picture or sends the request, a second pool job decodes and saves the answer, and the store's
// thread files it. Every path that ends must take the key out of `bekleyen_`, or the tile would
// never be asked for again.
void KaroDeposu::getir(int z, int x, int y, const QString &sunucu) {
  const QString dosya = diskDizini() + QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y);
  const quint64 a = karoAnahtari(z, x, y);
  QPointer<KaroDeposu> ben(this);
  // Reading and decoding off the user-interface thread; a tile missing on
  // disk is fetched over the network from here.
  QThreadPool::globalInstance()->start([ben, dosya, z, x, y, a, sunucu] {
    QImage resim;
    {
      QFile f(dosya);
      if (f.open(QIODevice::ReadOnly)) resim.loadFromData(f.readAll(), "PNG");
    }
    // Queued to the store's thread, where the members are read and changed, so they need no lock.
    // The job hands over a QImage because a QPixmap belongs to the user-interface thread.
    QMetaObject::invokeMethod(
        &KaroDeposu::ortak(),
        [ben, resim, dosya, z, x, y, a, sunucu]() {
          if (!ben) return;
          if (!resim.isNull()) {
            ben->bekleyen_.remove(a);
            ben->bellegeKoy(a, QPixmap::fromImage(resim));
            Q_EMIT ben->karoGeldi(z, x, y);
            return;
          }
          // A coroutine lambda without captures: its parameters are copied into the coroutine's
          // frame, whereas captures would die with the lambda object at the end of this statement,
          // before the answer comes.
          [](QPointer<KaroDeposu> ben, QString dosya, int z, int x, int y, quint64 a,
             QString sunucu) -> QCoro::Task<> {
            HttpIstegi istek;
            istek.adres = QUrl(sunucu + QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y));
            istek.basliklar.append({QByteArrayLiteral("User-Agent"), kullaniciAjani()});
            istek.yinelenebilir = true;
            istek.zamanAsimiMs = 20000;
            HttpCevabi cevap;
            bool oldu = false;
            try {
              cevap = co_await HttpAktarim::ortak()->gonder(istek);
              oldu = cevap.durum == 200;
            } catch (...) {
              // no answer: the tile stays missing and is asked again later
              oldu = false;
            }
            // The store is looked at again after the wait, since the pointer may have become null
            // during it.
            if (!ben) co_return;
            if (!oldu) {
              ben->bekleyen_.remove(a);
              ben->basarisiz_.insert(a);
              ben->basarisizZamani_.insert(a, QDateTime::currentMSecsSinceEpoch());
              co_return;
            }
            const QByteArray govde = cevap.govde;
            QThreadPool::globalInstance()->start([ben, govde, dosya, z, x, y, a] {
              QImage resim;
              resim.loadFromData(govde, "PNG");
              // Only an answer that decodes as a picture is stored, so an error page sent with
              // status 200 does not reach the disk. QSaveFile puts the file in place at commit, so
              // a reader never meets a half-written tile.
              if (!resim.isNull()) {
                QDir().mkpath(QFileInfo(dosya).absolutePath());
                QSaveFile f(dosya);
                if (f.open(QIODevice::WriteOnly)) {
                  f.write(govde);
                  f.commit();
                }
              }
              QMetaObject::invokeMethod(
                  &KaroDeposu::ortak(),
                  [ben, resim, z, x, y, a] {
                    if (!ben) return;
                    ben->bekleyen_.remove(a);
                    if (resim.isNull()) {
                      ben->basarisiz_.insert(a);
                      ben->basarisizZamani_.insert(a, QDateTime::currentMSecsSinceEpoch());
                      return;
                    }
                    ben->bellegeKoy(a, QPixmap::fromImage(resim));
                    Q_EMIT ben->karoGeldi(z, x, y);
                  },
                  Qt::QueuedConnection);
            });
          }(ben, dosya, z, x, y, a, sunucu);
        },
        Qt::QueuedConnection);
  });
}

// ---------------------------------------------------------------- view

HaritaGorunumu::HaritaGorunumu(KonumNoktasi merkez, double zoom, QSizeF boyut)
    : merkez_(merkez), zoom_(zoom), boyut_(boyut), merkezPikseli_(dunyaPikseli(merkez, zoom)) {}

// The centre of the camera falls in the middle of the widget; other points lie at their distance
// from it in world pixels. haritaNoktasi undoes the same steps.
QPointF HaritaGorunumu::ekranNoktasi(const KonumNoktasi &n) const {
  const QPointF p = dunyaPikseli(n, zoom_);
  return p - merkezPikseli_ + QPointF(boyut_.width() / 2, boyut_.height() / 2);
}

KonumNoktasi HaritaGorunumu::haritaNoktasi(const QPointF &ekran) const {
  return dunyaNoktasi(ekran - QPointF(boyut_.width() / 2, boyut_.height() / 2) + merkezPikseli_, zoom_);
}

double HaritaGorunumu::metreBasinaBirim(double lat) const {
  return karo_haritasi::metreBasinaBirim(lat, zoom_);
}

// ---------------------------------------------------------------- layers

void DaireKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (const auto &d : daireler_) {
    const QPointF m = g.ekranNoktasi(d.merkez);
    // The radius is converted with the scale at the circle's own centre: 100 metres at 2 metres
    // per unit gives 50 units.
    const double r = d.yaricapMetre / g.metreBasinaBirim(d.merkez.lat);
    if (d.kenarKalinlik > 0 && d.kenar.isValid())
      p.setPen(QPen(d.kenar, d.kenarKalinlik));
    else
      p.setPen(Qt::NoPen);
    p.setBrush(d.dolgu.isValid() ? QBrush(d.dolgu) : QBrush(Qt::NoBrush));
    p.drawEllipse(m, r, r);
  }
  p.restore();
}

namespace {
QPolygonF ekranCizgisi(const std::vector<KonumNoktasi> &noktalar, const HaritaGorunumu &g) {
  QPolygonF y;
  y.reserve(qsizetype(noktalar.size()));
  // A start far outside any screen, so the first point is always kept. A line that shrinks to a
  // single point is then skipped by CizgiKatmani::ciz.
  QPointF onceki(1e300, 1e300);
  for (std::size_t i = 0; i < noktalar.size(); ++i) {
    const QPointF e = g.ekranNoktasi(noktalar[i]);
    // A point within a unit of the last one kept moves the line by less than
    // a pixel, and each costs the stroke (and its dashes) a segment; the
    // last point always ends the line.
    const bool son = i + 1 == noktalar.size();
    if (std::abs(e.x() - onceki.x()) + std::abs(e.y() - onceki.y()) < (son ? 0.5 : 1.0)) continue;
    y.append(e);
    onceki = e;
  }
  return y;
}

// The runs of a screen line whose segments come into `alan`, each with the
// length of the line before it, so that its dashes stay where the whole
// line puts them. A zoomed-in path of thousands of points was stroked, dash
// by dash, far outside the view.
struct CizgiParcasi {
  QPolygonF noktalar;
  double bas = 0;
};
std::vector<CizgiParcasi> gorunenParcalar(const QPolygonF &y, const QRectF &alan) {
  std::vector<CizgiParcasi> l;
  // Grows over hidden segments too. With segments of 10, 20 and 30 units and only the last in
  // view, the one run starts at `bas` 30.
  double uzunluk = 0;
  bool suruyor = false;
  for (qsizetype i = 1; i < y.size(); ++i) {
    const QPointF &a = y[i - 1], &b = y[i];
    // Compares the segment's bounding box with the area. A slanted segment passing just outside a
    // corner may be kept needlessly, but one that crosses the area is not lost.
    const bool yakin = std::max(a.x(), b.x()) >= alan.left() && std::min(a.x(), b.x()) <= alan.right() &&
                       std::max(a.y(), b.y()) >= alan.top() && std::min(a.y(), b.y()) <= alan.bottom();
    if (yakin) {
      if (!suruyor) l.push_back({QPolygonF{a}, uzunluk});
      l.back().noktalar.append(b);
    }
    suruyor = yakin;
    uzunluk += QLineF(a, b).length();
  }
  return l;
}

void parcalariCiz(QPainter &p, QPen kalem, const std::vector<CizgiParcasi> &parcalar) {
  // Qt measures dash offsets in pen widths, so the length before a run is divided by the width: 30
  // units with a pen of 4 give 7.5. A width of 0 counts as 1.
  const double birim = kalem.widthF() > 0 ? kalem.widthF() : 1;
  for (const CizgiParcasi &c : parcalar) {
    if (kalem.style() != Qt::SolidLine) kalem.setDashOffset(c.bas / birim);
    p.setPen(kalem);
    p.drawPolyline(c.noktalar);
  }
}
}  // namespace

void CizgiKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  for (const auto &c : cizgiler_) {
    if (c.noktalar.size() < 2) continue;
    const QPolygonF y = ekranCizgisi(c.noktalar, g);
    if (y.size() < 2) continue;
    // The view is widened by more than the widest stroke reaches, so a line running just outside
    // the edge still shows the part of its stroke that comes in.
    const double pay = c.kalinlik + 2 * c.kenarKalinlik + 2;
    const auto parcalar = gorunenParcalar(y, QRectF(QPointF(0, 0), g.boyut()).adjusted(-pay, -pay, pay, pay));
    if (c.kenar.isValid() && c.kenarKalinlik > 0) {
      // The border is a wider line drawn beneath: a line of 4 with a border of 2 is stroked 8 wide
      // first, and 2 units stay visible on each side.
      QPen kalem(c.kenar, c.kalinlik + 2 * c.kenarKalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      if (c.kesikli) kalem.setStyle(Qt::DashLine);
      parcalariCiz(p, kalem, parcalar);
    }
    QPen kalem(c.renk, c.kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (c.kesikli) {
      // dashes and gaps of 8 screen units
      const double w = std::max(0.5, c.kalinlik);
      // Dash lengths count in pen widths as well: at width 4 the pattern is 2 and 2. The lower
      // bound of 0.5 keeps a zero width from dividing.
      kalem.setDashPattern({8.0 / w, 8.0 / w});
    }
    parcalariCiz(p, kalem, parcalar);
  }
  p.restore();
}

void CokgenKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (const auto &c : cokgenler_) {
    if (c.noktalar.size() < 3) continue;
    QPolygonF y;
    for (const auto &n : c.noktalar) y.append(g.ekranNoktasi(n));
    p.setBrush(c.dolgu.isValid() ? QBrush(c.dolgu) : QBrush(Qt::NoBrush));
    if (c.kenar.isValid() && c.kenarKalinlik > 0)
      p.setPen(QPen(c.kenar, c.kenarKalinlik));
    else
      p.setPen(Qt::NoPen);
    // drawPolygon joins the last point to the first, so the outline need not repeat its first
    // point.
    p.drawPolygon(y);
  }
  p.restore();
}

// `hiza` shifts the box by half its size per unit: 0 centres it on the point, -1 in y sets its
// bottom edge there. With height 40 and the point at y 100, the centre is at 80 and the box spans
// 60 to 100.
QRectF HaritaIsareti::kutu(const HaritaGorunumu &g) const {
  const QPointF e = g.ekranNoktasi(nokta);
  const QPointF m(e.x() + hiza.x() * boyut.width() / 2, e.y() + hiza.y() * boyut.height() / 2);
  return {m.x() - boyut.width() / 2, m.y() - boyut.height() / 2, boyut.width(), boyut.height()};
}

namespace {
// Room around a kept marker picture for what is drawn beside its box (a
// shadow, a badge text wider than the box).
constexpr double resimPayiYatay = 24, resimPayiDikey = 8;
}  // namespace

// The picture is made in device pixels so that it stays sharp: a box of 32 by 32 at ratio 2
// becomes (32 + 48) * 2 = 160 by (32 + 16) * 2 = 96 pixels.
QPixmap IsaretKatmani::resim(const HaritaIsareti &i, qreal oran) {
  const QSizeF boyut(i.boyut.width() + 2 * resimPayiYatay, i.boyut.height() + 2 * resimPayiDikey);
  QPixmap r((boyut * oran).toSize());
  r.setDevicePixelRatio(oran);
  r.fill(Qt::transparent);
  QPainter rp(&r);
  i.ciz(rp, QRectF(QPointF(resimPayiYatay, resimPayiDikey), i.boyut));
  return r;
}

void IsaretKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  const QRectF ekran(QPointF(0, 0), g.boyut());
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  for (const auto &i : isaretler_) {
    const QRectF k = i.kutu(g);
    if (!i.ciz ||
        !k.adjusted(-resimPayiYatay, -resimPayiDikey, resimPayiYatay, resimPayiDikey).intersects(ekran))
      continue;
    // Markers with equal `onbellek`, size and pixel ratio share one picture, so `onbellek` must
    // differ whenever they should look different.
    if (!i.onbellek.isEmpty()) {
      // drawn once, then placed on whole screen units
      const QString anahtar = i.onbellek + u'|' + QString::number(i.boyut.width()) + u'x' +
                              QString::number(i.boyut.height()) + u'@' + QString::number(oran);
      auto it = resimler_.find(anahtar);
      if (it == resimler_.end()) it = resimler_.insert(anahtar, resim(i, oran));
      const QPixmap &r = *it;
      // The box is moved back by the margins, which are part of the picture.
      p.drawPixmap(QPointF(std::round(k.x() - resimPayiYatay), std::round(k.y() - resimPayiDikey)), r);
      continue;
    }
    // Keeps pen, brush or transform changes of one marker's drawing function from reaching the
    // next marker.
    p.save();
    i.ciz(p, k);
    p.restore();
  }
}

bool IsaretKatmani::dokun(const QPointF &ekran, const HaritaGorunumu &g) {
  // the topmost marker (the last drawn) first
  for (auto it = isaretler_.rbegin(); it != isaretler_.rend(); ++it)
    if (it->tikla && it->kutu(g).contains(ekran)) {
      // Called through a copy, so the function stays alive even if the call replaces the markers
      // it came from.
      auto f = it->tikla;
      f();
      return true;
    }
  return false;
}

// An empty but non-null text means a marker without a tip, a null one that no marker is here.
// mouseMoveEvent stops at the first non-null text, so a marker without a tip hides the tips of the
// layers below it.
QString IsaretKatmani::ipucu(const QPointF &ekran, const HaritaGorunumu &g) {
  for (auto it = isaretler_.rbegin(); it != isaretler_.rend(); ++it)
    if (it->kutu(g).contains(ekran)) return it->ipucu.isNull() ? QStringLiteral("") : it->ipucu;
  return {};
}

// ---------------------------------------------------------------- controller

QSizeF HaritaDenetleyicisi::boyut() const { return harita_ ? QSizeF(harita_->size()) : QSizeF(); }

HaritaGorunumu HaritaDenetleyicisi::gorunum() const { return {merkez_, zoom_, boyut()}; }

// The one place where the camera changes. An unchanged camera sends no signal, so a listener that
// sets the same values back does not start a loop.
void HaritaDenetleyicisi::ayarla(const KonumNoktasi &merkez, double zoom) {
  const double z = std::clamp(zoom, 0.0, 19.0);
  if (merkez == merkez_ && z == zoom_) return;
  merkez_ = merkez;
  zoom_ = z;
  Q_EMIT degisti();
}

// Values that are not finite are refused here because a NaN would pass through the clamp in ayarla
// and spoil every later projection.
bool HaritaDenetleyicisi::tasi(const KonumNoktasi &merkez, double zoom) {
  if (!harita_ || !harita_->hazir() || !std::isfinite(merkez.lat) || !std::isfinite(merkez.lng) ||
      !std::isfinite(zoom))
    return false;
  ayarla(merkez, zoom);
  return true;
}

bool HaritaDenetleyicisi::sigdir(const std::vector<KonumNoktasi> &noktalar, double kenar, double enAz,
                                 double enFazla) {
  if (!harita_ || !harita_->hazir()) return false;
  KonumNoktasi m;
  double z = 0;
  if (!karo_haritasi::sigdir(noktalar, boyut(), kenar, enAz, enFazla, &m, &z)) return false;
  ayarla(m, z);
  return true;
}

// ---------------------------------------------------------------- widget

KaroHaritasi::KaroHaritasi(QWidget *ust) : QWidget(ust) {
  kendiDenetleyicisi_ = new HaritaDenetleyicisi(this);
  denetleyiciAyarla(kendiDenetleyicisi_);
  // Qt does not clear the background of such a widget, so paintEvent must fill all of it; it does
  // so before the tiles.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not keep
  // the tool tip up to date.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  firlatma_ = new QTimer(this);
  // firlatAdimi multiplies the speed by the same 16 ms; the two must change together.
  firlatma_->setInterval(16);
  connect(firlatma_, &QTimer::timeout, this, &KaroHaritasi::firlatAdimi);
  connect(&KaroDeposu::ortak(), &KaroDeposu::karoGeldi, this, &KaroHaritasi::karoGeldi);
}

KaroHaritasi::~KaroHaritasi() = default;

// Null brings back the widget's own controller. The old one is disconnected so that its changes no
// longer repaint this map.
void KaroHaritasi::denetleyiciAyarla(HaritaDenetleyicisi *d) {
  if (!d) d = kendiDenetleyicisi_;
  if (denetleyici_ == d) return;
  if (denetleyici_) disconnect(denetleyici_, nullptr, this, nullptr);
  denetleyici_ = d;
  d->harita_ = this;
  connect(d, &HaritaDenetleyicisi::degisti, this, [this] {
    update();
    Q_EMIT kameraDegisti();
  });
  update();
}

// The order matters: layers are drawn first to last, while taps and tool tips are offered last to
// first, so the topmost layer answers first.
void KaroHaritasi::katmanlarAyarla(std::vector<HaritaKatmaniPtr> katmanlar) {
  katmanlar_ = std::move(katmanlar);
  update();
}

void KaroHaritasi::cerceveAyarla(double yaricap, double kalinlik, QColor renk) {
  koseYaricapi_ = yaricap;
  kenarKalinlik_ = kalinlik;
  kenarRengi_ = renk;
  update();
}

void KaroHaritasi::atifAyarla(const QString &metin) {
  atif_ = metin;
  update();
}

HaritaGorunumu KaroHaritasi::gorunum() const {
  return {denetleyici_->merkez(), denetleyici_->zoom(), QSizeF(size())};
}

void KaroHaritasi::resizeEvent(QResizeEvent *) {
  // Becomes true at the first size that is not empty and stays so; hazirOldu is sent that once.
  if (!hazir_ && width() > 0 && height() > 0) {
    hazir_ = true;
    Q_EMIT hazirOldu();
  }
}

void KaroHaritasi::karoGeldi(int z, int x, int y) {
  (void)x;
  (void)y;
  const int gz = int(std::floor(denetleyici_->zoom()));
  if (z <= gz && z >= gz - 3) update();
}

void KaroHaritasi::karolariCiz(QPainter &p, const HaritaGorunumu &g) {
  const double zoom = g.zoom();
  // Tiles exist for whole levels only, so zoom 12.5 uses level 12 enlarged by 2^0.5, about 1.41.
  // The small addition keeps a zoom that rounding left just under 12 from falling to level 11.
  const int z = std::clamp(int(std::floor(zoom + 1e-9)), 0, 19);
  const double olcekFarki = std::exp2(zoom - z);  // screen units per tile pixel
  const double kenar = karoBoyutu * olcekFarki;
  const QPointF merkezPikseli = dunyaPikseli(g.merkez(), z);
  // Top left corner of the view in world pixels of level z; screen lengths are divided by the
  // enlargement to get there.
  const QPointF ust(merkezPikseli.x() - g.boyut().width() / 2 / olcekFarki,
                    merkezPikseli.y() - g.boyut().height() / 2 / olcekFarki);
  const int n = 1 << z;
  const int x0 = int(std::floor(ust.x() / karoBoyutu));
  // Rows stop at the top and bottom of the world. Columns are left open, because the world repeats
  // sideways.
  const int y0 = std::max(0, int(std::floor(ust.y() / karoBoyutu)));
  const int x1 = int(std::floor((ust.x() + g.boyut().width() / olcekFarki) / karoBoyutu));
  const int y1 = std::min(n - 1, int(std::floor((ust.y() + g.boyut().height() / olcekFarki) / karoBoyutu)));
  auto &depo = KaroDeposu::ortak();
  const bool olcekli = std::abs(olcekFarki - 1.0) > 1e-6;
  if (olcekli) p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int ty = y0; ty <= y1; ++ty)
    for (int tx = x0; tx <= x1; ++tx) {
      // Wraps the column into the world. C++ keeps the sign in %, so n is added: with n 8, column
      // -1 gives 7.
      const int kx = ((tx % n) + n) % n;
      // whole screen units, so that neighbouring tiles never leave a seam
      const double sx = (tx * karoBoyutu - ust.x()) * olcekFarki;
      const double sy = (ty * karoBoyutu - ust.y()) * olcekFarki;
      const QRectF hedef(QPointF(std::floor(sx), std::floor(sy)),
                         QPointF(std::floor(sx + kenar), std::floor(sy + kenar)));
      QPixmap k = depo.karo(z, kx, ty);
      if (!k.isNull()) {
        if (olcekli)
          p.drawPixmap(hedef, k, QRectF(0, 0, k.width(), k.height()));
        else
          p.drawPixmap(hedef.topLeft(), k);
        continue;
      }
      // a coarser tile of the same place stands in until this one comes
      bool bulundu = false;
      for (int fark = 1; fark <= 4 && z - fark >= 0 && !bulundu; ++fark) {
        // Each coarser level halves the column and row. Column 13 two levels up lies in tile 3,
        // which begins at column 12, so the second quarter of that tile's width is drawn.
        const int bx = kx >> fark, by = ty >> fark;
        QPixmap b = depo.bellektenKaro(z - fark, bx, by);
        if (b.isNull()) continue;
        const double parca = double(b.width()) / (1 << fark);
        const QRectF kaynak((kx - (bx << fark)) * parca, (ty - (by << fark)) * parca, parca, parca);
        p.drawPixmap(hedef, b, kaynak);
        bulundu = true;
      }
    }
}

namespace {
// The four corners outside a rounded frame: each the piece of its corner
// square that lies outside the arc.
QPainterPath koseParcalari(const QRectF &r, double y) {
  QPainterPath k;
  // The arcs are cut from squares of twice the radius. Angles count counter-clockwise from the
  // right, so the top left arc runs from 90 to 180 degrees, and closing the path leads back along
  // the edges to the corner.
  const double c = 2 * y;
  k.moveTo(r.topLeft());
  k.lineTo(r.left() + y, r.top());
  k.arcTo(QRectF(r.left(), r.top(), c, c), 90, 90);
  k.closeSubpath();
  k.moveTo(r.topRight());
  k.lineTo(r.right(), r.top() + y);
  k.arcTo(QRectF(r.right() - c, r.top(), c, c), 0, 90);
  k.closeSubpath();
  k.moveTo(r.bottomRight());
  k.lineTo(r.right() - y, r.bottom());
  k.arcTo(QRectF(r.right() - c, r.bottom() - c, c, c), 270, 90);
  k.closeSubpath();
  k.moveTo(r.bottomLeft());
  k.lineTo(r.left(), r.bottom() - y);
  k.arcTo(QRectF(r.left(), r.bottom() - c, c, c), 180, 90);
  k.closeSubpath();
  return k;
}
}  // namespace

// The order of drawing is fixed: attribution above the layers, then the corners, which must cover
// all of these, and last the frame, which runs over the edge the corners leave.
void KaroHaritasi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF tum(rect());
  p.fillRect(rect(), palette().base());
  const HaritaGorunumu g = gorunum();
  karolariCiz(p, g);
  for (const auto &k : katmanlar_)
    if (k) k->ciz(p, g);
  if (!atif_.isEmpty()) {
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const QRectF kutu(tum.right() - fm.horizontalAdvance(atif_) - 10 - kenarKalinlik_,
                      tum.bottom() - fm.height() - 4 - kenarKalinlik_, fm.horizontalAdvance(atif_) + 8,
                      fm.height() + 2);
    QColor zemin = palette().base().color();
    zemin.setAlpha(200);
    p.fillRect(kutu, zemin);
    p.setPen(palette().text().color());
    p.drawText(kutu, Qt::AlignCenter, atif_);
  }
  p.setRenderHint(QPainter::Antialiasing);
  if (koseYaricapi_ > 0) {
    // Rounded corners: what lies outside them is covered in the window's
    // colour afterwards (clipping every tile and layer to the rounded shape
    // cost more than the whole frame).
    if (koseBoyutu_ != size() || koseYaricapiYolu_ != koseYaricapi_) {
      koseBoyutu_ = size();
      koseYaricapiYolu_ = koseYaricapi_;
      koseler_ = koseParcalari(tum.adjusted(0.5, 0.5, -0.5, -0.5), koseYaricapi_);
    }
    p.fillPath(koseler_, palette().window());
  }
  if (kenarKalinlik_ > 0 && kenarRengi_.isValid()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kenarRengi_, kenarKalinlik_));
    // The stroke is centred on its path, so the path moves in by half the width to keep the whole
    // frame inside the widget; the radius shrinks by as much.
    const double y = kenarKalinlik_ / 2;
    p.drawRoundedRect(tum.adjusted(y, y, -y, -y), std::max(0.0, koseYaricapi_ - y),
                      std::max(0.0, koseYaricapi_ - y));
  }
}

void KaroHaritasi::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  // Pressing catches a map that is still gliding.
  firlatma_->stop();
  basili_ = true;
  suruklendi_ = false;
  basilanYer_ = sonYer_ = e->position();
  sonZaman_ = QDateTime::currentMSecsSinceEpoch();
  hiz_ = {};
}

void KaroHaritasi::mouseMoveEvent(QMouseEvent *e) {
  if (!basili_) {
    QString ipucuMetni;
    const HaritaGorunumu g = gorunum();
    for (auto it = katmanlar_.rbegin(); it != katmanlar_.rend() && ipucuMetni.isNull(); ++it)
      if (*it) ipucuMetni = (*it)->ipucu(e->position(), g);
    setToolTip(ipucuMetni);
    return;
  }
  const QPointF yer = e->position();
  // Moves under 4 units still count as a tap. `sonYer_` stays at the press until then, so the
  // first step of a drag makes up for the distance held back.
  if (!suruklendi_ && (yer - basilanYer_).manhattanLength() < 4) return;
  suruklendi_ = true;
  // Tested after `suruklendi_` is set, so that with dragging switched off a pull across the map
  // does not end as a tap.
  if (!etkilesim_.surukle) return;
  const QPointF fark = yer - sonYer_;
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  // At least 1 ms, because two events can carry the same clock time and the speed is divided by
  // it.
  const qint64 sure = std::max<qint64>(1, simdi - sonZaman_);
  hiz_ = fark / double(sure);
  sonYer_ = yer;
  sonZaman_ = simdi;
  const double z = denetleyici_->zoom();
  // The centre moves against the pointer, so the map follows the pointer.
  const QPointF m = dunyaPikseli(denetleyici_->merkez(), z) - fark;
  denetleyici_->ayarla(dunyaNoktasi(m, z), z);
}

void KaroHaritasi::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton || !basili_) return;
  basili_ = false;
  if (suruklendi_) {
    // The map glides on only after a quick release: a last drag step less than 60 ms ago and
    // faster than 0.3 units per ms. Holding still before letting go leaves it in place.
    if (etkilesim_.firlat && etkilesim_.surukle && QDateTime::currentMSecsSinceEpoch() - sonZaman_ < 60 &&
        hiz_.manhattanLength() > 0.3)
      firlatma_->start();
    return;
  }
  // A tap goes to the layers from the top down, and the first that takes it ends the search; only
  // a tap that none takes reaches `dokununca_`, with its place on the map.
  const HaritaGorunumu g = gorunum();
  for (auto it = katmanlar_.rbegin(); it != katmanlar_.rend(); ++it)
    if (*it && (*it)->dokun(e->position(), g)) return;
  if (dokununca_) dokununca_(g.haritaNoktasi(e->position()));
}

void KaroHaritasi::firlatAdimi() {
  // Each tick keeps 90 percent of the speed. A start at 1 unit per ms moves 14.4 units in the
  // first tick and falls below 0.02 at the 38th, after about 0.6 seconds.
  hiz_ *= 0.9;
  if (hiz_.manhattanLength() < 0.02) {
    firlatma_->stop();
    return;
  }
  const double z = denetleyici_->zoom();
  const QPointF m = dunyaPikseli(denetleyici_->merkez(), z) - hiz_ * 16.0;
  denetleyici_->ayarla(dunyaNoktasi(m, z), z);
}

void KaroHaritasi::yakinlastir(double fark, const QPointF &etrafinda) {
  const double z = denetleyici_->zoom();
  const double yeni = std::clamp(z + fark, enAzZoom(), enFazlaZoom());
  if (yeni == z) return;
  // the point under the cursor stays under it
  const HaritaGorunumu g = gorunum();
  const KonumNoktasi altinda = g.haritaNoktasi(etrafinda);
  // The place under the pointer is found at the old zoom and projected at the new one; the centre
  // is then set the pointer's distance away from it. With the centre at pixel 1000 and the pointer
  // 100 to the right, one level in puts the place at 2200 and the centre at 2100.
  const QPointF yeniPiksel = dunyaPikseli(altinda, yeni);
  const QPointF merkez = yeniPiksel - (etrafinda - QPointF(width() / 2.0, height() / 2.0));
  denetleyici_->ayarla(dunyaNoktasi(merkez, yeni), yeni);
}

void KaroHaritasi::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && etkilesim_.ciftDokunYakinlastir) yakinlastir(1, e->position());
}

void KaroHaritasi::wheelEvent(QWheelEvent *e) {
  if (!etkilesim_.tekerlekYakinlastir) {
    // An ignored event goes on to the parent widget, so a page around the map can still scroll.
    e->ignore();
    return;
  }
  // Qt reports 120 for one notch of a common wheel, so a notch zooms by half a level; finer
  // devices send smaller steps, which count in proportion.
  const double adim = e->angleDelta().y() / 120.0;
  if (adim != 0) yakinlastir(adim * 0.5, e->position());
  e->accept();
}

bool KaroHaritasi::event(QEvent *e) {
  if (e->type() == QEvent::NativeGesture) {
    auto *n = static_cast<QNativeGestureEvent *>(e);
    if (n->gestureType() == Qt::ZoomNativeGesture && etkilesim_.kiskacYakinlastir) {
      // The gesture reports a relative change of scale, and zoom is its logarithm: 0.1 means 1.1
      // times as large, about 0.14 of a level.
      yakinlastir(std::log2(1.0 + n->value()), n->position());
      return true;
    }
  }
  return QWidget::event(e);
}
