#include "masalar/plan_boyaci.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSemaphore>
#include <QSet>
#include <QStaticText>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

#include "masalar/masalar_model.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "tema/masa_plani_renkleri.h"
#include "zemvar/para.h"

namespace R = tema::masa_plani;

namespace masalar {

// What one table shows, read once from its record for its drawing.
struct PlanBoyaci::MasaHali {
  explicit MasaHali(const PlanMasasi &k) : kayit(k) {}
  const PlanMasasi &kayit;
  double w = 0, h = 0;
  std::optional<PlanRezervasyonu> r;  // the reservation that is near
  QString gorunum;
  std::optional<QColor> c;
  bool secili = false, gecikti = false, hesapVar = false, yuvarlak = false, bosta = false;
  double aci = 0;
  QString ad, rozetYazisi, gecikmeYazisi;
};

// A table of this frame: what it shows, where it lies and its picture's key.
struct PlanBoyaci::MasaYeri {
  MasaHali m;
  QTransform t;
  QString anahtar;
};

namespace {

QHash<QString, QPicture> &zeminOnbellek() {
  static QHash<QString, QPicture> o;
  return o;
}

// The kept floors and shadows are shared by the threads that make a first
// frame's pictures together.
QMutex &zeminKilidi() {
  static QMutex k;
  return k;
}

QMutex &golgeKilidi() {
  static QMutex k;
  return k;
}

// Runs `is` for 0 … n-1 on the pool's threads and on this one, and returns
// once all have run. A helper that starts late finds nothing left and ends.
void paralel(int n, const std::function<void(int)> &is) {
  if (n <= 1) {
    for (int k = 0; k < n; ++k) is(k);
    return;
  }
  struct Ortak {
    std::atomic<int> sira{0};
    QSemaphore biten;
  };
  auto o = std::make_shared<Ortak>();
  auto calis = [o, n, &is] {
    for (int k; (k = o->sira.fetch_add(1)) < n;) {
      is(k);
      o->biten.release();
    }
  };
  QThreadPool *havuz = QThreadPool::globalInstance();
  // Half the cores at most: each of these threads hands its large fills to
  // the raster engine's own threads, which more helpers only keep waiting.
  const int yardimci =
      std::clamp(std::min(QThread::idealThreadCount() / 2 - 1, havuz->maxThreadCount() - 1), 0, n - 1);
  for (int k = 0; k < yardimci; ++k) havuz->start(calis);
  calis();
  o->biten.acquire(n);
}

QColor opak(QRgb r, double a) {
  QColor c = tema::masa_plani::renk(r);
  c.setAlphaF(a);
  return c;
}

QPen kalem(QColor c, double genislik, Qt::PenCapStyle uc = Qt::FlatCap) {
  QPen k(std::move(c), genislik);
  k.setCapStyle(uc);
  k.setJoinStyle(Qt::MiterJoin);
  return k;
}

// Dashes of `cizgi` with gaps of `bosluk`, both in world units.
QPen kesikli(QRgb renk, double genislik, double cizgi, double bosluk) {
  QPen k(tema::masa_plani::renk(renk), genislik);
  k.setCapStyle(Qt::FlatCap);
  k.setDashPattern({cizgi / genislik, bosluk / genislik});
  return k;
}

// The alpha of a premultiplied picture blurred by three box passes, which
// come close to a normal blur of `sigma` pixels.
void bulaniklastir(QImage &img, double sigma) {
  const int r = std::max(1, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3 + 1) / 2)));
  const int w = img.width(), h = img.height();
  std::vector<int> a(size_t(w) * h), t(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const QRgb *s = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = qAlpha(s[x]);
  }
  auto gecis = [&](std::vector<int> &kaynak, std::vector<int> &hedef, bool yatay) {
    const int uzun = yatay ? w : h, kisa = yatay ? h : w;
    for (int j = 0; j < kisa; ++j) {
      int toplam = 0;
      auto at = [&](int k) -> int {
        if (k < 0 || k >= uzun) return 0;
        return yatay ? kaynak[size_t(j) * w + k] : kaynak[size_t(k) * w + j];
      };
      for (int k = -r; k <= r; ++k) toplam += at(k);
      for (int k = 0; k < uzun; ++k) {
        (yatay ? hedef[size_t(j) * w + k] : hedef[size_t(k) * w + j]) = toplam / (2 * r + 1);
        toplam += at(k + r + 1) - at(k - r);
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    gecis(a, t, true);
    gecis(t, a, false);
  }
  // The shadow's colour has no light of its own: premultiplied, only its
  // alpha remains.
  const int ga = int(R::golge >> 24);
  for (int y = 0; y < h; ++y) {
    QRgb *s = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < w; ++x) s[x] = static_cast<QRgb>(a[size_t(y) * w + x] * ga / 255) << 24;
  }
}

// Shadows kept per outline and scale: a blurred shadow costs far more than
// the rest of a table.
QHash<QString, std::pair<QImage, QRectF>> &golgeler() {
  static QHash<QString, std::pair<QImage, QRectF>> g;
  return g;
}

// Tables drawn once per what they show and per scale (the delay badge is
// drawn over them on every frame). Emptied before a frame once they hold
// more than a few screens of pixels.
QHash<QString, PlanBoyaci::MasaResmi> &masaResimleri() {
  static QHash<QString, PlanBoyaci::MasaResmi> m;
  return m;
}

void masaResimleriniSinirla() {
  auto &m = masaResimleri();
  qint64 bayt = 0;
  for (const auto &r : std::as_const(m)) bayt += r.resim.sizeInBytes();
  if (bayt > 96ll * 1024 * 1024 || m.size() > 600) m.clear();
}

void soldur(QImage &img) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb *s = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb v = s[x];
      const int a = qAlpha(v);
      if (!a) continue;
      const int l = int(0.2126 * qRed(v) + 0.7152 * qGreen(v) + 0.0722 * qBlue(v));
      const QRgb g = static_cast<QRgb>(l * 55 / 100), al = static_cast<QRgb>(a * 55 / 100);
      s[x] = al << 24 | g << 16 | g << 8 | g;
    }
  }
}

}  // namespace

namespace {

// A text laid out once per size, weight and font: shaping it (and measuring
// a colour emoji) costs more than drawing it, and the badges are drawn on
// every frame.
struct YaziKaydi {
  QStaticText metin;
  QFont yaziTipi;
  double gen = 0, yuk = 0;
};

// One per thread: a laid-out text keeps what its first drawing prepared.
QHash<QString, YaziKaydi> &yazilar() {
  static thread_local QHash<QString, YaziKaydi> y;
  return y;
}

}  // namespace

void yazi(QPainter &p, const QString &metin, QPointF nokta, const QColor &renk, double boyut, int kalinlik,
          bool sol, bool donen) {
  if (metin.isEmpty()) return;
  const QTransform t = p.transform();
  const double olcek = std::hypot(t.m11(), t.m12());
  const int px = std::max(1, int(std::lround(boyut * olcek)));
  const QString anahtar = QString::number(px) + QLatin1Char('|') + QString::number(kalinlik) +
                          QLatin1Char('|') + QString::number(qHash(p.font())) + QLatin1Char('|') + metin;
  auto &y = yazilar();
  auto it = y.find(anahtar);
  if (it == y.end()) {
    if (y.size() > 2000) y.clear();
    YaziKaydi k;
    k.yaziTipi = p.font();
    k.yaziTipi.setPixelSize(px);
    k.yaziTipi.setWeight(QFont::Weight(kalinlik));
    const QFontMetricsF m(k.yaziTipi);
    k.gen = m.horizontalAdvance(metin);
    k.yuk = m.height();
    k.metin.setText(metin);
    k.metin.setTextFormat(Qt::PlainText);
    k.metin.setPerformanceHint(QStaticText::AggressiveCaching);
    it = y.insert(anahtar, k);
  }
  p.save();
  QTransform yeni;
  yeni.translate(t.map(nokta).x(), t.map(nokta).y());
  if (donen) yeni.rotateRadians(std::atan2(t.m12(), t.m11()));
  p.setTransform(yeni);
  p.setFont(it->yaziTipi);
  p.setPen(renk);
  p.drawStaticText(QPointF(sol ? 0 : -it->gen / 2, -it->yuk / 2), it->metin);
  p.restore();
}

int PlanBoyaci::zeminKayitSayisi() {
  const QMutexLocker kilit(&zeminKilidi());
  return int(zeminOnbellek().size());
}

double PlanBoyaci::cm(double yuzde) const { return yuzde / 100 * g_.w; }
double PlanBoyaci::cmY(double yuzde) const { return yuzde / 100 * g_.h; }

bool PlanBoyaci::seciliMi(const QString &tur, qint64 id) const {
  return g_.secim && g_.secim->tur == tur && g_.secim->id == id;
}

QPointF PlanBoyaci::kayma(const QString &tur, qint64 id) const {
  if (g_.basili && g_.basili->tur == tur && g_.basili->id == id) return g_.kayma;
  return {};
}

QPicture PlanBoyaci::zeminResmi() {
  const QString anahtar =
      g_.zemin + QLatin1Char('-') + QString::number(g_.w) + QLatin1Char('-') + QString::number(g_.h);
  const QMutexLocker kilit(&zeminKilidi());
  auto &o = zeminOnbellek();
  auto it = o.find(anahtar);
  if (it != o.end()) return *it;
  QPicture resim;
  QPainter p(&resim);
  const double W = g_.w, H = g_.h;
  p.setClipRect(QRectF(0, 0, W, H));
  p.setPen(Qt::NoPen);
  const QString &z = g_.zemin;
  QRgb taban = R::acikTaban;
  if (z == QLatin1String("ahsap"))
    taban = R::ahsapTaban;
  else if (z == QLatin1String("karo"))
    taban = R::karoTaban;
  else if (z == QLatin1String("cim"))
    taban = R::cimTaban;
  else if (z == QLatin1String("mermer"))
    taban = R::mermerTaban;
  else if (z == QLatin1String("beton"))
    taban = R::betonTaban;
  else if (z == QLatin1String("koyu"))
    taban = R::koyuTaban;
  p.fillRect(QRectF(0, 0, W, H), tema::masa_plani::renk(taban));
  if (z == QLatin1String("ahsap")) {
    for (double x0 = 0; x0 < W; x0 += 24) {
      p.fillRect(QRectF(x0, 0, 1.5, H), tema::masa_plani::renk(R::ahsapDerz));
      const int k = int(x0 / 24) % 3;
      for (double y = 120 + 80 * k; y < H; y += 240)
        p.fillRect(QRectF(x0, y, 24, 1.5), tema::masa_plani::renk(R::ahsapUc));
    }
  } else if (z == QLatin1String("karo")) {
    for (double x0 = 0; x0 < W; x0 += 30) {
      const int c = int(x0 / 30);
      for (double y = 30 * (c % 2); y < H; y += 60)
        p.fillRect(QRectF(x0, y, 30, 30), tema::masa_plani::renk(R::karoKoyu));
    }
  } else if (z == QLatin1String("cim")) {
    p.setPen(kalem(tema::masa_plani::renk(R::cimSerit), 8));
    for (double t = -H; t < W; t += 16) p.drawLine(QPointF(t, H), QPointF(t + H, 0));
  } else if (z == QLatin1String("mermer")) {
    p.setBrush(Qt::NoBrush);
    for (double x0 = 0; x0 < W; x0 += 400)
      for (double y0 = 0; y0 < H; y0 += 400) {
        QPainterPath d1(QPointF(x0, y0 + 80));
        d1.cubicTo(x0 + 80, y0 + 60, x0 + 140, y0 + 140, x0 + 220, y0 + 110);
        d1.cubicTo(x0 + 300, y0 + 80, x0 + 360, y0 + 60, x0 + 400, y0 + 90);
        p.setPen(kalem(tema::masa_plani::renk(R::mermerDamar1), 2));
        p.drawPath(d1);
        QPainterPath d2(QPointF(x0, y0 + 260));
        d2.cubicTo(x0 + 90, y0 + 300, x0 + 160, y0 + 220, x0 + 250, y0 + 270);
        d2.cubicTo(x0 + 340, y0 + 320, x0 + 350, y0 + 330, x0 + 400, y0 + 300);
        p.setPen(kalem(tema::masa_plani::renk(R::mermerDamar2), 1.5));
        p.drawPath(d2);
      }
  }
  p.end();
  return *o.insert(anahtar, resim);
}

void PlanBoyaci::altKatman(QPainter &p, double e) {
  p.drawPicture(QPointF(0, 0), zeminResmi());
  const double W = g_.w, H = g_.h;
  if (g_.izgara) {
    p.setPen(kalem(tema::masa_plani::renk(koyu_ ? R::izgaraKoyu : R::izgara), e));
    for (double x = 0; x <= W; x += 100) p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (double y = 0; y <= H; y += 100) p.drawLine(QPointF(0, y), QPointF(W, y));
  }
  if (g_.tutamak && g_.tutamak->tip == QLatin1String("alan")) {
    const double w2 = g_.tutamak->gen * 100, h2 = g_.tutamak->yuk * 100;
    p.setBrush(Qt::NoBrush);
    p.setPen(kesikli(R::secim, 2 * e, 10 * e, 6 * e));
    p.drawRect(QRectF(0, 0, w2, h2));
    const QString m = metre(w2) + QStringLiteral(" × ") + metre(h2);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    const QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(m) * e, th = fm.height() * e;
    yazi(p, m, QPointF(w2 - tw - 10 + tw / 2, h2 - th - 14 + th / 2), tema::masa_plani::renk(R::secim),
         14 * e, 700);
  }
  for (const PlanNesnesi &o : g_.nesneler) nesneCiz(p, o, e);
  for (const PlanCizimi &c : g_.cizimler) cizimCiz(p, c, e);
}

namespace {

// What the layer under the tables depends on.
struct ArkaPlanAnahtari {
  QString zemin;
  double w = 0, h = 0, s = 0, panX = 0, panY = 0;
  bool izgara = false;
  std::optional<Secim> secim, basili;
  QPointF kayma;
  std::optional<Tutamak> tutamak;
  // the records it drew, by what they are (compared apart)
  std::vector<QString> nesneler, cizimler;
  QSize boyut;
  QPointF yer;
  qreal oran = 1;
  size_t yaziTipi = 0;
  bool operator==(const ArkaPlanAnahtari &b) const {
    auto ayniTutamak = [](const std::optional<Tutamak> &x, const std::optional<Tutamak> &y) {
      if (!x || !y) return !x && !y;
      return x->tip == y->tip && x->id == y->id && x->uc == y->uc && x->p == y->p && x->gen == y->gen &&
             x->yuk == y->yuk;
    };
    return zemin == b.zemin && w == b.w && h == b.h && s == b.s && panX == b.panX && panY == b.panY &&
           izgara == b.izgara && secim == b.secim && basili == b.basili && kayma == b.kayma &&
           ayniTutamak(tutamak, b.tutamak) && boyut == b.boyut && yer == b.yer && oran == b.oran &&
           yaziTipi == b.yaziTipi;  // the records are compared apart
  }
};

// The last layers under the tables (two: the panel's page and the
// register's tab may be shown in turn).
std::vector<std::pair<ArkaPlanAnahtari, QImage>> &arkaPlanlar() {
  static std::vector<std::pair<ArkaPlanAnahtari, QImage>> a;
  return a;
}

// The floor, the grid, the objects and the drawings lie under every table
// and change far less often than the pulse repaints: they are kept as one
// picture of the view. Only on a painter that is merely moved by whole
// pixels, so that the picture is copied as drawn. Gives the key of the view's
// layer, or nothing where no layer is kept.
std::optional<ArkaPlanAnahtari> arkaPlanAnahtari(const PlanGirdisi &g, const QPainter &p, QSize boyut) {
  const QTransform t = p.transform();
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  if (t.type() > QTransform::TxTranslate || boyut.isEmpty()) return std::nullopt;
  if (std::abs(t.dx() * oran - std::round(t.dx() * oran)) > 1e-6 ||
      std::abs(t.dy() * oran - std::round(t.dy() * oran)) > 1e-6)
    return std::nullopt;
  ArkaPlanAnahtari a;
  a.zemin = g.zemin;
  a.w = g.w;
  a.h = g.h;
  a.s = g.s;
  a.panX = g.panX;
  a.panY = g.panY;
  a.izgara = g.izgara;
  a.secim = g.secim;
  a.basili = g.basili;
  a.kayma = g.kayma;
  a.tutamak = g.tutamak;
  a.boyut = boyut;
  a.yer = QPointF(t.dx(), t.dy());
  a.oran = oran;
  a.yaziTipi = qHash(p.font());
  return a;
}

std::vector<std::pair<ArkaPlanAnahtari, QImage>>::iterator kayitliArkaPlan(const PlanGirdisi &g,
                                                                           const ArkaPlanAnahtari &a) {
  auto &l = arkaPlanlar();
  auto ayni = [](const std::vector<QString> &imzalar, const auto &kayitlar) {
    if (imzalar.size() != kayitlar.size()) return false;
    for (size_t k = 0; k < imzalar.size(); ++k)
      if (imzalar[k] != kayitlar[k].imza) return false;
    return true;
  };
  return std::find_if(l.begin(), l.end(), [&](const auto &x) {
    return x.first == a && ayni(x.first.nesneler, g.nesneler) && ayni(x.first.cizimler, g.cizimler);
  });
}

// What one picture of the whole plan without its pulse depends on: the
// layer under the tables and every table's kept picture with its place on
// the device (the blinking tables apart).
struct BirlesikAnahtar {
  ArkaPlanAnahtari arka;
  std::vector<std::pair<QString, QPointF>> masalar;
  bool operator==(const BirlesikAnahtar &b) const {
    return arka == b.arka && arka.nesneler == b.arka.nesneler && arka.cizimler == b.arka.cizimler &&
           masalar == b.masalar;
  }
};

// The last pictures of the whole plan (two, as the layers), and the keys of
// the last frames drawn without one: a view drawn twice the same gets its
// picture, so a drag that changes every frame pays nothing for it.
std::vector<std::pair<BirlesikAnahtar, QImage>> &birlesikler() {
  static std::vector<std::pair<BirlesikAnahtar, QImage>> b;
  return b;
}

std::vector<BirlesikAnahtar> &sonCizilenler() {
  static std::vector<BirlesikAnahtar> s;
  return s;
}

// Draws `resim` at the painter's origin in bands of 64 lines: the raster
// engine hands a blend of more lines to its threads and waits for them,
// which on a loaded machine means waiting for a core at every frame (and,
// for a first frame, at every one of its tables).
void bantlarlaCiz(QPainter &p, const QImage &resim) {
  const qreal oran = resim.devicePixelRatio();
  constexpr int bant = 64;
  for (int y = 0; y < resim.height(); y += bant) {
    const int boy = std::min(bant, resim.height() - y);
    p.drawImage(QRectF(0, y / oran, resim.width() / oran, boy / oran), resim,
                QRectF(0, y, resim.width(), boy));
  }
}

}  // namespace

std::function<void()> PlanBoyaci::arkaPlanIsi(const QPainter &p, QSize boyut, double e) {
  auto a = arkaPlanAnahtari(g_, p, boyut);
  if (!a || kayitliArkaPlan(g_, *a) != arkaPlanlar().end()) return {};
  const QFont yaziTipi = p.font();
  return [this, a = std::move(*a), yaziTipi, e]() mutable {
    for (const PlanNesnesi &o : g_.nesneler) a.nesneler.push_back(o.imza);
    for (const PlanCizimi &c : g_.cizimler) a.cizimler.push_back(c.imza);
    QImage resim(QSize(int(std::ceil(a.boyut.width() * a.oran)), int(std::ceil(a.boyut.height() * a.oran))),
                 QImage::Format_ARGB32_Premultiplied);
    resim.setDevicePixelRatio(a.oran);
    resim.fill(0);
    {
      QPainter q(&resim);
      q.setRenderHint(QPainter::Antialiasing);
      q.setFont(yaziTipi);
      q.translate(g_.panX, g_.panY);
      const double s = g_.s > 0 ? g_.s : 1;
      q.scale(s, s);
      altKatman(q, e);
    }
    auto &l = arkaPlanlar();
    if (l.size() >= 2) l.erase(l.begin());
    l.emplace_back(std::move(a), std::move(resim));
  };
}

bool PlanBoyaci::arkaPlaniCiz(QPainter &p, QSize boyut, double e) {
  auto a = arkaPlanAnahtari(g_, p, boyut);
  if (!a) return false;
  if (kayitliArkaPlan(g_, *a) == arkaPlanlar().end()) arkaPlanIsi(p, boyut, e)();
  p.drawImage(QPointF(0, 0), kayitliArkaPlan(g_, *a)->second);
  return true;
}

bool PlanBoyaci::birlesikCiz(QPainter &p, QSize boyut, double e) {
  auto a = arkaPlanAnahtari(g_, p, boyut);
  if (!a) return false;
  BirlesikAnahtar b;
  for (const PlanNesnesi &o : g_.nesneler) a->nesneler.push_back(o.imza);
  for (const PlanCizimi &c : g_.cizimler) a->cizimler.push_back(c.imza);
  b.arka = *a;
  std::vector<QImage> resimler;
  for (const MasaYeri &y : yerler_) {
    if (y.m.bosta && y.m.gecikti) continue;  // blinking: drawn over it on every frame
    auto [resim, yer, aranan] = masaResmi(p, y, e);
    b.masalar.emplace_back(std::move(aranan), yer);
    resimler.push_back(std::move(resim));
  }
  auto &l = birlesikler();
  auto it = std::find_if(l.begin(), l.end(), [&](const auto &x) { return x.first == b; });
  if (it == l.end()) {
    auto &son = sonCizilenler();
    const auto once = std::find(son.begin(), son.end(), b);
    if (once == son.end()) {
      if (son.size() >= 2) son.erase(son.begin());
      son.push_back(std::move(b));
      return false;
    }
    son.erase(once);
    if (kayitliArkaPlan(g_, *a) == arkaPlanlar().end()) arkaPlanIsi(p, boyut, e)();
    QImage resim = kayitliArkaPlan(g_, *a)->second.copy();
    {
      QPainter q(&resim);
      for (size_t k = 0; k < resimler.size(); ++k) q.drawImage(b.masalar[k].second - a->yer, resimler[k]);
    }
    if (l.size() >= 2) l.erase(l.begin());
    l.emplace_back(std::move(b), std::move(resim));
    it = std::prev(l.end());
  }
  bantlarlaCiz(p, it->second);
  // Over it what the pulse changes, in the tables' order: the blinking
  // tables and the delay badges.
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  for (const MasaYeri &y : yerler_) {
    const MasaHali &m = y.m;
    if (!m.gecikti || m.secili) continue;
    rozetler_ << y.t.mapRect(QRectF(-46, -std::max(m.w, m.h) / 2 - 47 - 15 - 8, 92, 30 + 16)).toAlignedRect();
    p.save();
    p.setTransform(y.t);
    if (m.bosta) {
      const QPointF yer = std::get<1>(masaResmi(p, y, e));
      yanipSonenMasa(p, m, y.t, oran, y.anahtar, yer);
    } else {
      gecikmeRozeti(p, m);
    }
    p.restore();
  }
  return true;
}

void PlanBoyaci::ciz(QPainter &p, QSize boyut) {
  masaResimleriniSinirla();
  koyu_ = g_.zemin == QLatin1String("koyu");
  const double s = g_.s > 0 ? g_.s : 1;
  const double e = 1 / s;
  p.save();
  p.setClipRect(QRect(QPoint(0, 0), boyut));
  p.setRenderHint(QPainter::Antialiasing);
  // A first frame, or one after the view changed, makes the layer under the
  // tables and the missing pictures of the tables together on the pool's
  // threads; the frame itself then only copies them.
  {
    std::function<void()> arkaIsi = arkaPlanIsi(p, boyut, e);
    p.save();
    p.translate(g_.panX, g_.panY);
    p.scale(s, s);
    resimleriYap(p, e, std::move(arkaIsi));
    p.restore();
  }
  // A view drawn as the frame before it is one kept picture with the pulse
  // over it; else the layer and the tables one by one.
  const bool birlesik = birlesikCiz(p, boyut, e);
  if (!birlesik && !arkaPlaniCiz(p, boyut, e)) {
    p.translate(g_.panX, g_.panY);
    p.scale(s, s);
    altKatman(p, e);
  } else {
    p.translate(g_.panX, g_.panY);
    p.scale(s, s);
  }
  const double W = g_.w, H = g_.h;
  if (!birlesik)
    for (const MasaYeri &y : yerler_) masa(p, y, e);
  if (g_.duzen && g_.arac == QLatin1String("sec")) {
    if (g_.secim && g_.secim->tur == QLatin1String("cizim")) {
      for (const PlanCizimi &c : g_.cizimler) {
        const auto id = c.no;
        if (!id || *id != g_.secim->id) continue;
        if (c.tur != QLatin1String("yazi") && c.geoVar) {
          for (int uc = 1; uc <= 2; ++uc) {
            QPointF nokta(cm(uc == 1 ? c.x1 : c.x2), cmY(uc == 1 ? c.y1 : c.y2));
            if (g_.tutamak && g_.tutamak->tip == QLatin1String("uc") && g_.tutamak->id == *id &&
                g_.tutamak->uc == uc)
              nokta = g_.tutamak->p;
            p.setBrush(tema::masa_plani::renk(R::tutamakDolgu));
            p.setPen(kalem(tema::masa_plani::renk(R::secim), 2 * e));
            p.drawEllipse(nokta, 9 * e, 9 * e);
          }
        }
        break;
      }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(tema::masa_plani::renk(R::secim));
    p.drawRoundedRect(QRectF(W - 12 * e, H - 12 * e, 24 * e, 24 * e), 4 * e, 4 * e);
  }
  if (g_.baslangic && g_.imlec) {
    p.setBrush(Qt::NoBrush);
    p.setPen(kesikli(R::secim, 1.5 * e, 8 * e, 6 * e));
    const QPointF a = *g_.baslangic, b = *g_.imlec;
    if (g_.arac == QLatin1String("cizgi"))
      p.drawLine(a, b);
    else if (g_.arac == QLatin1String("dikdortgen"))
      p.drawRect(QRectF(a, b).normalized());
    else {
      const double r = std::hypot(b.x() - a.x(), b.y() - a.y());
      p.drawEllipse(a, r, r);
    }
  }
  p.restore();
}

void PlanBoyaci::nesneCiz(QPainter &p, const PlanNesnesi &o, double e) {
  const auto id = o.no;
  if (!id) return;  // a record without a readable id is left out
  const QPointF k = kayma(QStringLiteral("nesne"), *id);
  const double w = o.gen / 100 * g_.w, h = o.yuk / 100 * g_.w;
  p.save();
  p.translate(cm(o.x) + k.x(), cmY(o.y) + k.y());
  p.rotate(o.aci);
  const QRectF r(-w / 2, -h / 2, w, h);
  p.setPen(Qt::NoPen);
  p.setBrush(tema::masa_plani::renk(koyu_ ? R::nesneDolguKoyu : R::nesneDolgu));
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(Qt::NoBrush);
  if (seciliMi(QStringLiteral("nesne"), *id))
    p.setPen(kalem(tema::masa_plani::renk(R::secim), 2 * e));
  else
    p.setPen(kalem(opak(koyu_ ? R::yaziKoyu : R::yazi, 0.6), e));
  p.drawRoundedRect(r, 6, 6);
  const QString &etiket = o.etiket;
  if (!etiket.isEmpty())
    yazi(p, etiket, QPointF(0, 0), tema::masa_plani::renk(koyu_ ? R::yaziKoyu : R::yazi),
         std::min(h / 2, 30.0), 400, false, true);
  p.restore();
}

void PlanBoyaci::cizimCiz(QPainter &p, const PlanCizimi &c, double e) {
  const auto id = c.no;
  if (!id || !c.geoVar) return;  // an unreadable id or a drawing without its points is left out
  const QPointF k = kayma(QStringLiteral("cizim"), *id);
  QPointF p1(cm(c.x1), cmY(c.y1));
  QPointF p2(cm(c.x2), cmY(c.y2));
  p1 += k;
  p2 += k;
  if (g_.tutamak && g_.tutamak->tip == QLatin1String("uc") && g_.tutamak->id == *id) {
    if (g_.tutamak->uc == 1)
      p1 = g_.tutamak->p;
    else if (g_.tutamak->uc == 2)
      p2 = g_.tutamak->p;
  }
  const bool secili = seciliMi(QStringLiteral("cizim"), *id);
  const QColor secimRengi = tema::masa_plani::renk(R::secim);
  const QString &tur = c.tur;
  const QString &metin = c.metin;
  if (tur == QLatin1String("cizgi")) {
    p.setPen(kalem(secili ? secimRengi : tema::masa_plani::renk(koyu_ ? R::duvarKoyu : R::duvar), 14,
                   Qt::SquareCap));
    p.drawLine(p1, p2);
  } else if (tur == QLatin1String("dikdortgen")) {
    const QRectF r = QRectF(p1, p2).normalized();
    p.setPen(Qt::NoPen);
    p.setBrush(tema::masa_plani::renk(koyu_ ? R::bolgeDolguKoyu : R::bolgeDolgu));
    p.drawRoundedRect(r, 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(secili ? kalem(secimRengi, 2 * e) : kalem(opak(koyu_ ? R::yaziKoyu : R::yazi, 0.55), 1.2 * e));
    p.drawRoundedRect(r, 8, 8);
    if (c.metinVar)
      yazi(p, metin, r.center(), tema::masa_plani::renk(koyu_ ? R::yaziKoyu : R::yazi),
           std::min(0.4 * std::abs(p2.y() - p1.y()), 34.0), 600);
  } else if (tur == QLatin1String("daire")) {
    const double r = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    p.setBrush(tema::masa_plani::renk(koyu_ ? R::daireDolguKoyu : R::daireDolgu));
    p.setPen(secili ? kalem(secimRengi, 2 * e) : kalem(tema::masa_plani::renk(R::daireCizgi), e));
    p.drawEllipse(p1, r, r);
  } else {
    yazi(p, metin, p1, secili ? secimRengi : tema::masa_plani::renk(koyu_ ? R::yaziKoyu : R::yazi), 32, 400,
         true);
  }
}

void PlanBoyaci::golge(QPainter &p, const QPainterPath &yol, double e) {
  // Kept per outline and scale; blurred in device pixels.
  const double s = 1 / e;
  const QRectF b = yol.boundingRect();
  const QString anahtar = QString::number(b.width()) + QLatin1Char('x') + QString::number(b.height()) +
                          QLatin1Char('-') + QString::number(yol.elementCount()) + QLatin1Char('-') +
                          QString::number(s, 'g', 6);
  std::pair<QImage, QRectF> golgeResmi;
  {
    const QMutexLocker kilit(&golgeKilidi());
    auto &g = golgeler();
    if (auto it = g.find(anahtar); it != g.end()) golgeResmi = *it;
  }
  if (golgeResmi.first.isNull()) {
    const double kenar = 18;  // three sigmas of 6
    const QRectF dunya = b.adjusted(-kenar, -kenar, kenar, kenar);
    const QSize px(std::max(1, int(std::ceil(dunya.width() * s))),
                   std::max(1, int(std::ceil(dunya.height() * s))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    {
      QPainter q(&img);
      q.setRenderHint(QPainter::Antialiasing);
      q.scale(s, s);
      q.translate(-dunya.topLeft());
      q.fillPath(yol, tema::masa_plani::renk(0xFF000000u));
    }
    bulaniklastir(img, 6 * s);
    golgeResmi = {img, dunya};
    const QMutexLocker kilit(&golgeKilidi());
    auto &g = golgeler();
    if (g.size() > 400) g.clear();
    g.insert(anahtar, golgeResmi);
  }
  p.drawImage(golgeResmi.second.translated(4, 6), golgeResmi.first);
}

namespace {

QMutex &kalipKilidi() {
  static QMutex k;
  return k;
}

QHash<QString, std::pair<QImage, QPoint>> &kaliplar() {
  static QHash<QString, std::pair<QImage, QPoint>> k;
  return k;
}

}  // namespace

void PlanBoyaci::kaliptanCiz(QPainter &p, const QString &tur, const QRectF &kutu, double e,
                             const std::function<void(QPainter &)> &ciz) {
  const QTransform t = p.deviceTransform();
  const QTransform dogrusal(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
  const QString anahtar = tur + QLatin1Char('|') + QString::number(t.m11(), 'g', 8) + QLatin1Char(',') +
                          QString::number(t.m12(), 'g', 8) + QLatin1Char(',') +
                          QString::number(t.m21(), 'g', 8) + QLatin1Char(',') +
                          QString::number(t.m22(), 'g', 8) + QLatin1Char('|') + QString::number(e, 'g', 8);
  std::pair<QImage, QPoint> kalip;
  {
    const QMutexLocker kilit(&kalipKilidi());
    if (auto it = kaliplar().find(anahtar); it != kaliplar().end()) kalip = *it;
  }
  if (kalip.first.isNull()) {
    // The part's origin at a whole pixel of the picture, its box around it.
    const QRectF cihaz = dogrusal.mapRect(kutu);
    const QPoint merkez(1 - int(std::floor(cihaz.left())), 1 - int(std::floor(cihaz.top())));
    QImage resim(QSize(int(std::ceil(cihaz.right())) + merkez.x() + 1,
                       int(std::ceil(cihaz.bottom())) + merkez.y() + 1),
                 QImage::Format_ARGB32_Premultiplied);
    resim.fill(0);
    {
      QPainter q(&resim);
      q.setRenderHint(QPainter::Antialiasing);
      q.setTransform(dogrusal * QTransform::fromTranslate(merkez.x(), merkez.y()));
      ciz(q);
    }
    kalip = {resim, merkez};
    const QMutexLocker kilit(&kalipKilidi());
    auto &k = kaliplar();
    if (k.size() > 2000) k.clear();
    k.insert(anahtar, kalip);
  }
  const QPointF yer = t.map(QPointF(0, 0));
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  QImage resim = kalip.first;
  resim.setDevicePixelRatio(oran);
  p.save();
  p.resetTransform();
  p.drawImage(QPointF(std::round(yer.x()) - kalip.second.x(), std::round(yer.y()) - kalip.second.y()) / oran,
              resim);
  p.restore();
}

PlanBoyaci::PlanBoyaci(const PlanGirdisi &g) : g_(g) {}
PlanBoyaci::~PlanBoyaci() = default;

PlanBoyaci::MasaHali PlanBoyaci::masaHali(const PlanMasasi &kayit, qint64 id) const {
  MasaHali m(kayit);
  QSizeF olcu = boyut(kayit);
  if (g_.tutamak && g_.tutamak->tip == QLatin1String("masa") && g_.tutamak->id == id)
    olcu = QSizeF(g_.tutamak->w, g_.tutamak->h);
  m.w = olcu.width();
  m.h = olcu.height();
  m.r = yakinRezervasyon(kayit, g_.simdi);
  m.gorunum = kayit.gorunum;
  if (m.gorunum.isEmpty()) m.gorunum = QStringLiteral("ahsap");
  if (kayit.renk) m.c = renk(*kayit.renk);  // a text that is not a colour takes the look's own
  if (!m.c && m.gorunum == QLatin1String("plastik")) m.c = tema::masa_plani::renk(R::plastikVarsayilan);
  if (!m.c && m.gorunum == QLatin1String("duz")) m.c = tema::masa_plani::renk(R::duzVarsayilan);
  m.secili = seciliMi(QStringLiteral("masa"), id);
  const auto gec = g_.gecikenler.find(id);
  m.gecikti = gec != g_.gecikenler.end();
  m.hesapVar = kayit.hesapVar;
  m.yuvarlak = kayit.sekil == QLatin1String("yuvarlak");
  m.aci = kayit.aci;
  m.bosta = !g_.raf && !g_.duzen && !m.hesapVar && !m.r && !m.secili;

  m.ad = kayit.ad;
  m.rozetYazisi = m.hesapVar ? para::tlKisa(kayit.hesapToplam)
                  : m.r      ? saat(json::msMi(m.r->zaman).value_or(0))
                             : QString();
  m.gecikmeYazisi =
      m.gecikti ? QStringLiteral("⏱ +") + QString::number(gec->second) + QStringLiteral(" dk") : QString();
  return m;
}

void PlanBoyaci::resimleriYap(QPainter &p, double e, std::function<void()> arkaIsi) {
  struct Is {
    QString anahtar;
    bool soluk = false;
    QTransform t;
    std::optional<MasaHali> m;
    bool yanip = false;
    MasaResmi resim;
  };
  std::vector<Is> isler;
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  auto &o = masaResimleri();
  QSet<QString> sirada;
  int sira = 0;
  yerler_.clear();
  for (const PlanMasasi &kayit : g_.masalar) {
    const int bu = sira++;
    const auto id = kayit.no;
    if (!id) continue;
    p.save();
    const QPointF konumY = konum(kayit, bu);
    p.translate(konumY.x() / 100 * g_.w, konumY.y() / 100 * g_.h);
    p.translate(kayma(QStringLiteral("masa"), *id));
    const QTransform t = p.transform();
    p.restore();
    MasaHali m = masaHali(kayit, *id);
    const bool yanip = m.bosta && m.gecikti;
    const bool soluk = m.bosta && !yanip;
    const QString anahtar = masaAnahtari(p, m, t, oran, e);
    const QString aranan = soluk ? QStringLiteral("gri|") + anahtar : anahtar;
    yerler_.push_back(MasaYeri{m, t, anahtar});
    if (o.contains(aranan) || sirada.contains(aranan)) continue;
    sirada.insert(aranan);
    Is is;
    is.anahtar = aranan;
    is.soluk = soluk;
    is.t = t;
    is.m.emplace(yerler_.back().m);
    is.yanip = yanip;
    isler.push_back(std::move(is));
  }
  if (isler.size() < 2 && !arkaIsi) return;  // one picture is made where it is drawn
  const QFont yaziTipi = p.font();
  const int ek = arkaIsi ? 1 : 0;
  paralel(int(isler.size()) + ek, [&](int k) {
    if (k < ek) {
      arkaIsi();
      return;
    }
    Is &is = isler[size_t(k - ek)];
    const MasaHali &m = *is.m;
    is.resim = masaResmiYap(yaziTipi, is.t, oran, masaDunyasi(yaziTipi, m, is.t, e, is.yanip),
                            [&](QPainter &q) { masaUstu(q, m, e); });
    if (is.soluk) soldur(is.resim.resim);
  });
  for (Is &is : isler) o.insert(is.anahtar, std::move(is.resim));
}

std::tuple<QImage, QPointF, QString> PlanBoyaci::masaResmi(const QPainter &p, const MasaYeri &y, double e) {
  const MasaHali &m = y.m;
  auto govde = [&](QPainter &q) { masaUstu(q, m, e); };
  // The table's look without the delay badge is kept as a picture per what
  // it shows and per scale; an idle table outside the editor is grey and
  // faint, through that picture. Only the badge is drawn afresh.
  const QTransform &t = y.t;
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const bool yanip = m.bosta && m.gecikti;  // idle, with the blinking badge
  // an idle table that does not blink keeps only its grey picture
  const bool soluk = m.bosta && !yanip;
  const QString aranan = soluk ? QStringLiteral("gri|") + y.anahtar : y.anahtar;
  auto &o = masaResimleri();
  auto it = o.find(aranan);
  if (it == o.end()) {
    MasaResmi r = masaResmiYap(p.font(), t, oran, masaDunyasi(p.font(), m, t, e, yanip), govde);
    if (soluk) soldur(r.resim);
    it = o.insert(aranan, std::move(r));
  }
  const QPointF yer = QPointF(t.dx(), t.dy()) - it->yerel;
  return {it->resim, QPointF(std::round(yer.x() * oran) / oran, std::round(yer.y() * oran) / oran), aranan};
}

void PlanBoyaci::masa(QPainter &p, const MasaYeri &y, double e) {
  const MasaHali &m = y.m;
  p.save();
  p.setTransform(y.t);
  const QTransform &t = y.t;
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QString &anahtar = y.anahtar;
  const bool yanip = m.bosta && m.gecikti;  // idle, with the blinking badge
  const auto [resim, hizali, aranan] = masaResmi(p, y, e);
  if (m.gecikti && !m.secili)
    rozetler_ << t.mapRect(QRectF(-46, -std::max(m.w, m.h) / 2 - 47 - 15 - 8, 92, 30 + 16)).toAlignedRect();
  if (yanip) {
    yanipSonenMasa(p, m, t, oran, anahtar, hizali);
    p.restore();
    return;
  }
  p.resetTransform();
  p.translate(hizali);
  bantlarlaCiz(p, resim);
  p.setTransform(t);
  gecikmeRozeti(p, m);
  p.restore();
}

// The body turned by the table's angle, then upright: the name disc, the name
// and the badges.
void PlanBoyaci::masaUstu(QPainter &q, const MasaHali &m, double e) {
  q.save();
  q.rotate(m.aci);
  masaGovdesi(q, m, e);
  q.restore();
  // upright: the name disc, the name and the badges
  q.setPen(kalem(tema::masa_plani::renk(R::adDiskKenar), 0));
  QColor disk = tema::masa_plani::renk(m.hesapVar ? R::dolu : m.r ? R::rezervasyon : R::adDisk);
  disk.setAlphaF(0.95);
  q.setBrush(disk);
  q.drawEllipse(QPointF(0, 0), 22, 22);
  yazi(q, m.ad, QPointF(0, 0), tema::masa_plani::renk(!m.hesapVar && !m.r ? R::adMetin : R::rozetYazi),
       m.ad.size() <= 3 ? 22 : 14, 700);
  if (m.hesapVar || m.r) {
    const QRectF pil(-48, -(m.yuvarlak ? m.w / 2 : m.h / 2) - 70 - 15, 96, 30);
    q.setPen(Qt::NoPen);
    q.setBrush(tema::masa_plani::renk(m.hesapVar ? R::doluRozet : R::rezervasyonRozet));
    q.drawRoundedRect(pil, 15, 15);
    yazi(q, m.rozetYazisi, pil.center(), tema::masa_plani::renk(R::rozetYazi), 17, 600);
  }
}

// The delay badge, whose opacity follows the pulse: drawn on every frame
// over the table's kept picture.
void PlanBoyaci::gecikmeRozeti(QPainter &q, const MasaHali &m) const {
  if (!m.gecikti || m.secili) return;
  const double a = 0.45 + 0.55 * g_.nabiz;
  const QRectF pil(-46, -std::max(m.w, m.h) / 2 - 47 - 15, 92, 30);
  q.setPen(Qt::NoPen);
  q.setBrush(opak(R::gecikme, a));
  q.drawRoundedRect(pil, 15, 15);
  yazi(q, m.gecikmeYazisi, pil.center(), opak(R::rozetYazi, a), 17, 700);
}

// The key of a table's kept picture: its record, size, transform, line width,
// pixel ratio and font, what the editor shows of it and its badges' texts.
QString PlanBoyaci::masaAnahtari(const QPainter &p, const MasaHali &m, const QTransform &t, qreal oran,
                                 double e) const {
  QString anahtar = m.kayit.imza;
  anahtar += QLatin1Char('|') + QString::number(m.w, 'g', 10) + QLatin1Char('x') +
             QString::number(m.h, 'g', 10) + QLatin1Char('|') + QString::number(t.m11(), 'g', 10) +
             QLatin1Char(',') + QString::number(t.m12(), 'g', 10) + QLatin1Char(',') +
             QString::number(t.m21(), 'g', 10) + QLatin1Char(',') + QString::number(t.m22(), 'g', 10) +
             QLatin1Char('|') + QString::number(e, 'g', 10) + QLatin1Char('|') + QString::number(oran) +
             QLatin1Char('|') + QString::number(qHash(p.font()));
  anahtar += QLatin1Char('|');
  anahtar += QLatin1Char(m.secili ? 's' : '-');
  anahtar += QLatin1Char(m.gecikti ? 'g' : '-');
  anahtar += QLatin1Char(g_.duzen ? 'd' : '-');
  anahtar += QLatin1Char(g_.raf ? 'r' : '-');
  anahtar += QLatin1Char(g_.arac == QLatin1String("sec") ? 'a' : '-');
  anahtar += QLatin1Char('|');
  if (m.r) anahtar += m.r->durum + QLatin1Char(',') + QString::number(m.r->zaman, 'g', 17);
  anahtar += QLatin1Char('|') + m.gecikmeYazisi;
  return anahtar;
}

// The world box the table draws in: its body with ring, shadow and handles,
// its chairs with their shadows, its disc and name, and the badges above with
// their texts.
QRectF PlanBoyaci::masaDunyasi(const QFont &yaziTipi, const MasaHali &m, const QTransform &t, double e,
                               bool yanip) const {
  const double w = m.w, h = m.h;
  // ring 12.5, shadow 18 and its offset 7.2 around the body; a chair's
  // outline with its shadow within 62 of its centre
  double yari = std::hypot(w, h) / 2 + 30 + 12 * e;
  if (!g_.raf)
    for (const Sandalye &s : sandalyeler(m.kayit, w, h)) yari = std::max(yari, std::hypot(s.x, s.y) + 62);
  const double olcek = std::max(1e-9, std::hypot(t.m11(), t.m12()));
  auto genislik = [&](const QString &metin, double boyut, int kalinlik) {
    QFont f = yaziTipi;
    f.setPixelSize(std::max(1, int(std::lround(boyut * olcek))));
    f.setWeight(QFont::Weight(kalinlik));
    return QFontMetricsF(f).horizontalAdvance(metin) / olcek;
  };
  double yan = std::max(yari, 50.0);
  yan = std::max(yan, genislik(m.ad, m.ad.size() <= 3 ? 22 : 14, 700) / 2 + 4);
  if (m.hesapVar || m.r) yan = std::max(yan, genislik(m.rozetYazisi, 17, 600) / 2 + 4);
  if (yanip) yan = std::max(yan, genislik(m.gecikmeYazisi, 17, 700) / 2 + 4);
  double ust = yari;
  if (m.hesapVar || m.r) ust = std::max(ust, (m.yuvarlak ? w / 2 : h / 2) + 95);
  if (yanip) ust = std::max(ust, std::max(w, h) / 2 + 72);  // the delay badge joins the picture
  return QRectF(-yan, -ust, 2 * yan, ust + yari);
}

// A blinking idle table: the badge joins the coloured picture before it turns
// grey, as one layer. Only the rows the badge touches are made anew; the rest
// is the table's kept grey picture.
void PlanBoyaci::yanipSonenMasa(QPainter &p, const MasaHali &m, const QTransform &t, qreal oran,
                                const QString &anahtar, QPointF hizali) {
  auto &o = masaResimleri();
  auto it = o.find(anahtar);
  const QString griAnahtar = QStringLiteral("gri|") + anahtar;
  auto solukResim = o.find(griAnahtar);
  if (solukResim == o.end()) {
    MasaResmi solgun{it->resim.copy(), it->yerel};
    soldur(solgun.resim);
    solukResim = o.insert(griAnahtar, std::move(solgun));
    it = o.find(anahtar);
  }
  const QImage &renkli = it->resim;
  const QRectF pil =
      resimDonusumu(t, it->yerel).mapRect(QRectF(-46, -std::max(m.w, m.h) / 2 - 47 - 15 - 8, 92, 30 + 16));
  const int y0 = std::clamp(int(std::floor(pil.top() * oran)) - 2, 0, renkli.height());
  const int y1 = std::clamp(int(std::ceil(pil.bottom() * oran)) + 2, y0, renkli.height());
  QImage katman = solukResim->resim.copy();
  if (y1 > y0) {
    QImage parca = renkli.copy(QRect(0, y0, renkli.width(), y1 - y0));
    {
      QPainter q(&parca);
      q.setRenderHint(QPainter::Antialiasing);
      q.setFont(p.font());
      q.setTransform(resimDonusumu(t, it->yerel - QPointF(0, y0 / oran)));
      gecikmeRozeti(q, m);
    }
    soldur(parca);
    for (int y = y0; y < y1; ++y)
      std::memcpy(katman.scanLine(y), parca.constScanLine(y - y0), size_t(katman.bytesPerLine()));
  }
  p.resetTransform();
  p.translate(hizali);
  bantlarlaCiz(p, katman);
}

PlanBoyaci::MasaResmi PlanBoyaci::masaResmiYap(const QFont &yaziTipi, const QTransform &t, qreal oran,
                                               const QRectF &dunya,
                                               const std::function<void(QPainter &)> &govde) {
  const QRectF cihaz = t.mapRect(dunya);
  const QPointF sol(std::floor(cihaz.left()), std::floor(cihaz.top()));
  MasaResmi m;
  m.yerel = QPointF(t.dx(), t.dy()) - sol;
  const QSize px(int(std::ceil((cihaz.width() + 2) * oran)), int(std::ceil((cihaz.height() + 2) * oran)));
  m.resim = QImage(px, QImage::Format_ARGB32_Premultiplied);
  m.resim.setDevicePixelRatio(oran);
  m.resim.fill(0);
  QPainter q(&m.resim);
  q.setRenderHint(QPainter::Antialiasing);
  q.setFont(yaziTipi);
  q.setTransform(resimDonusumu(t, m.yerel));
  govde(q);
  return m;
}

QTransform PlanBoyaci::resimDonusumu(const QTransform &t, QPointF yerel) {
  QTransform qt;
  qt.setMatrix(t.m11(), t.m12(), 0, t.m21(), t.m22(), 0, yerel.x(), yerel.y(), 1);
  return qt;
}

void PlanBoyaci::masaGovdesi(QPainter &p, const MasaHali &m, double e) {
  const double w = m.w, h = m.h;
  const bool yuvarlak = m.yuvarlak, secili = m.secili;
  const QString &gorunum = m.gorunum;
  const std::optional<QColor> &c = m.c;
  const bool plastik = gorunum == QLatin1String("plastik");
  const QList<Sandalye> sandalyeListesi = g_.raf ? QList<Sandalye>{} : sandalyeler(m.kayit, w, h);
  const bool hesapVar = m.hesapVar;
  const bool rez = m.r.has_value();
  const bool gecikti = m.gecikti;
  // chairs
  // A chair with its shadow: the same for every chair of its kind and turn.
  const auto sandalye = [this, plastik, &c, e](QPainter &q) {
    QPainterPath oturak;
    oturak.addRoundedRect(QRectF(-21, -14, 42, 34), plastik ? 12 : 9, plastik ? 12 : 9);
    golge(q, oturak, e);
    if (plastik)
      q.setBrush(*c);
    else {
      QLinearGradient gr(0, -14, 0, 20);
      gr.setColorAt(0, tema::masa_plani::renk(R::sandalyeUst));
      gr.setColorAt(1, tema::masa_plani::renk(R::sandalyeAlt));
      q.setBrush(gr);
    }
    q.setPen(kalem(tema::masa_plani::renk(plastik ? R::sandalyeKenarPlastik : R::sandalyeKenar), 1.2));
    q.drawPath(oturak);
    QPainterPath sirt(QPointF(-23, -12));
    sirt.quadTo(0, -26, 23, -12);
    sirt.lineTo(23, -6);
    sirt.quadTo(0, -19, -23, -6);
    sirt.closeSubpath();
    q.fillPath(sirt, plastik ? *c : tema::masa_plani::renk(R::sirt));
  };
  // the seat's shadow reaches 18 around it, moved by (4, 6); the back to -26
  const QRectF sandalyeKutusu(-40, -30, 88, 80);
  const QString sandalyeTuru =
      plastik ? QStringLiteral("sandalye-p") + c->name(QColor::HexArgb) : QStringLiteral("sandalye");
  for (const Sandalye &s : sandalyeListesi) {
    p.save();
    p.translate(s.x, s.y);
    p.rotate(s.d);
    kaliptanCiz(p, sandalyeTuru, sandalyeKutusu, e, sandalye);
    p.restore();
  }
  // ring
  std::optional<QRgb> halka;
  if (secili)
    halka = R::secim;
  else if (gecikti)
    halka = R::gecikme;
  else if (hesapVar)
    halka = R::dolu;
  else if (rez)
    halka = R::rezervasyon;
  if (halka) {
    p.setBrush(Qt::NoBrush);
    p.setPen(kalem(opak(*halka, 0.85), 7));
    if (yuvarlak)
      p.drawEllipse(QPointF(0, 0), w / 2 + 9, w / 2 + 9);
    else
      p.drawRoundedRect(QRectF(-(w + 18) / 2, -(h + 18) / 2, w + 18, h + 18), 14, 14);
  }
  QPainterPath ust;
  if (yuvarlak)
    ust.addEllipse(QPointF(0, 0), w / 2, w / 2);
  else
    ust.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), plastik ? 12 : 6, plastik ? 12 : 6);
  golge(p, ust, e);
  const QRectF b = ust.boundingRect();
  if (gorunum == QLatin1String("ahsap")) {
    QRadialGradient gr(b.center() + QPointF(-0.1 * b.width(), -0.15 * b.height()),
                       0.75 * std::min(b.width(), b.height()));
    gr.setColorAt(0, tema::masa_plani::renk(R::ahsapUst1));
    gr.setColorAt(0.6, tema::masa_plani::renk(R::ahsapUst2));
    gr.setColorAt(1, tema::masa_plani::renk(R::ahsapUst3));
    p.fillPath(ust, gr);
    p.save();
    p.setClipPath(ust, Qt::IntersectClip);
    p.setPen(kalem(tema::masa_plani::renk(R::ahsapDamar), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath damar;
    for (double y0 = b.top() - 20; y0 < b.bottom() + 20; y0 += 14) {
      damar.moveTo(b.left() - 10, y0);
      for (double x0 = b.left() - 10; x0 < b.right() + 10; x0 += 30)
        damar.quadTo(x0 + 15, y0 - 3 + 0.14 * (x0 - b.left()), x0 + 30, y0 + 0.14 * (x0 + 30 - b.left()));
    }
    p.drawPath(damar);
    p.restore();
  } else if (gorunum == QLatin1String("cam")) {
    p.fillPath(ust, tema::masa_plani::renk(R::cam));
  } else {
    p.fillPath(ust, c ? *c : tema::masa_plani::renk(R::duzVarsayilan));
  }
  if (plastik) {
    p.setPen(Qt::NoPen);
    if (yuvarlak) {
      p.setBrush(tema::masa_plani::renk(R::plastikParlakYuvarlak));
      p.drawEllipse(QPointF(-0.12 * w, -0.16 * w), 0.28 * w, 0.14 * w);
    } else {
      p.setBrush(tema::masa_plani::renk(R::plastikParlak));
      p.drawRoundedRect(QRectF(-w / 2 + 6, -h / 2 + 5, w - 12, 0.3 * h), 8, 8);
    }
  }
  if (gorunum == QLatin1String("cam")) {
    p.setPen(kalem(tema::masa_plani::renk(R::camParlak), 4, Qt::RoundCap));
    if (yuvarlak)
      p.drawLine(QPointF(-0.3 * w, -0.1 * w), QPointF(-0.1 * w, -0.3 * w));
    else
      p.drawLine(QPointF(-w / 2 + 12, -h / 2 + 30), QPointF(-w / 2 + 30, -h / 2 + 12));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(kalem(tema::masa_plani::renk(gorunum == QLatin1String("ahsap") ? R::kenarAhsap
                                        : gorunum == QLatin1String("cam") ? R::kenarCam
                                                                          : R::kenar),
                 gorunum == QLatin1String("cam") ? 3 : 1.5));
  p.drawPath(ust);
  if (g_.raf && !yuvarlak) {
    p.setPen(kalem(tema::masa_plani::renk(R::rafTahtasi), 2));
    for (int k = 1; k <= 3; ++k) {
      const double y = k * h / 4 - h / 2;
      p.drawLine(QPointF(-w / 2 + 4, y), QPointF(w / 2 - 4, y));
    }
  }
  // place settings
  for (const Sandalye &s : sandalyeListesi) {
    QPointF yer;
    if (yuvarlak) {
      const double uz = std::hypot(s.x, s.y);
      yer = QPointF(s.x, s.y) * ((w / 2 - 20) / (uz > 0 ? uz : 1));
    } else {
      auto isaret = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
      const bool yan = s.d == 90 || s.d == 270;
      const bool ustAlt = s.d == 0 || s.d == 180;
      yer = QPointF(yan ? isaret(s.x) * (w / 2 - 20) : s.x, ustAlt ? isaret(s.y) * (h / 2 - 20) : s.y);
    }
    p.save();
    p.translate(yer);
    p.rotate(s.d);
    kaliptanCiz(p, QStringLiteral("tabak"), QRectF(-22, -15, 44, 30), e, [](QPainter &q) {
      q.setBrush(tema::masa_plani::renk(R::tabak));
      q.setPen(kalem(tema::masa_plani::renk(R::tabakKenar), 0));
      q.drawEllipse(QPointF(0, 0), 13, 13);
      q.setBrush(Qt::NoBrush);
      q.setPen(kalem(tema::masa_plani::renk(R::tabakIc), 0));
      q.drawEllipse(QPointF(0, 0), 8.5, 8.5);
      q.setPen(Qt::NoPen);
      q.setBrush(tema::masa_plani::renk(R::catal));
      q.drawRoundedRect(QRectF(-20, -10, 2.4, 20), 1.2, 1.2);
      q.drawRoundedRect(QRectF(17.6, -10, 2.4, 20), 1.2, 1.2);
    });
    p.restore();
  }
  if (g_.duzen && secili && g_.arac == QLatin1String("sec")) {
    p.setBrush(tema::masa_plani::renk(R::tutamakDolgu));
    p.setPen(kalem(tema::masa_plani::renk(R::secim), 2 * e));
    for (const QPointF &t : {QPointF(w / 2, 0), QPointF(0, h / 2), QPointF(w / 2, h / 2)})
      p.drawRoundedRect(QRectF(t.x() - 9 * e, t.y() - 9 * e, 18 * e, 18 * e), 3 * e, 3 * e);
  }
}

}  // namespace masalar
