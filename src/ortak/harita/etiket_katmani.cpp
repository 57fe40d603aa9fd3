/*
 * Places labels and name markers so that their boxes do not cover each other, paints them and
 * answers taps and hover texts. etiketleriAyir is the placement rule, and YerlesimHafizasi keeps
 * its answer while the boxes move only together. AyrikIsaretKatmani works out its boxes anew for
 * drawing, taps and hover, through the same memory. EtiketKatmani instead records in ciz what it
 * placed, and dokun tests that record, so a tap needs an earlier drawing. It also keeps slides by
 * label key and pictures by content, which etiketlerAyarla trims to the labels still present.
 */
#include "ortak/harita/etiket_katmani.h"

#include <QDateTime>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "tema/harita_renkleri.h"

namespace harita::detail {

namespace {

// Tried in this order: the own place, then the nearer steps before the farther ones, up before
// down since y grows downwards on screen.
constexpr int adimlar[EtiketKatmani::adimSayisi] = {0, -1, 1, -2, 2, -3, 3, -4, 4};
constexpr double bosluk = 4;     // between the dot and the box
constexpr double golgePayi = 6;  // room for a dot's shadow around it

struct Dikdortgen {
  double sol, ust, sag, alt;
};

}  // namespace

}  // namespace harita::detail

namespace harita {

// A greedy pass: a box once placed is never moved again for a later one. The result is in the
// order of the input, not in the order of placement.
std::vector<EtiketYeri> etiketleriAyir(const std::vector<QRectF> &kutular,
                                       const std::vector<int> &oncelikler) {
  // A list shorter than the boxes is allowed; the rest count as priority 0.
  const auto oncelik = [&](std::size_t i) { return i < oncelikler.size() ? oncelikler[i] : 0; };
  std::vector<std::size_t> sira(kutular.size());
  std::iota(sira.begin(), sira.end(), std::size_t(0));
  // The sort must be stable, so that of equal priorities the earlier box chooses first and the
  // answer stays the same from one drawing to the next.
  std::stable_sort(sira.begin(), sira.end(),
                   [&](std::size_t a, std::size_t b) { return oncelik(a) > oncelik(b); });
  std::vector<EtiketYeri> yerler(kutular.size());
  struct Alinan {
    detail::Dikdortgen d;
    std::size_t sahip;
  };
  std::vector<Alinan> alinan;
  alinan.reserve(kutular.size());
  // rectangles that only touch do not collide
  const auto carpan = [&](double sol, double ust, double sag, double alt) -> const Alinan * {
    for (const Alinan &r : alinan)
      if (sol < r.d.sag && sag > r.d.sol && ust < r.d.alt && alt > r.d.ust) return &r;
    return nullptr;
  };
  for (const std::size_t i : sira) {
    const QRectF &k = kutular[i];
    bool yerlesti = false;
    for (const int adim : detail::adimlar) {
      // The 2 leaves a gap between stacked boxes: for a height of 20 the shifts are 0, -22, 22,
      // -44 and so on up to 88.
      const double kay = adim * (k.height() + 2);
      if (carpan(k.left(), k.top() + kay, k.right(), k.bottom() + kay)) continue;
      alinan.push_back({{k.left(), k.top() + kay, k.right(), k.bottom() + kay}, i});
      yerler[i].kayma = kay;
      yerlesti = true;
      break;
    }
    if (yerlesti) continue;
    // no place is free: counted in the label that holds its own
    const Alinan *r = carpan(k.left(), k.top(), k.right(), k.bottom());
    // The first box in the order meets nothing and is placed, so alinan is not empty here. Its
    // entries are placed boxes only, so a label is never counted in one that is itself counted
    // elsewhere.
    const std::size_t sahip = r ? r->sahip : alinan.front().sahip;
    yerler[i].grup = int(sahip);
    ++yerler[sahip].sayi;
  }
  return yerler;
}

QString grupSayisi(int sayi) { return QStringLiteral("+%1").arg(sayi); }

// Tells whether the boxes differ from the remembered ones by one common shift at most. If the
// first box moved by (30, -5), every other must have moved by the same within the tolerance and
// kept its size.
bool YerlesimHafizasi::ayniDizilis(const std::vector<QRectF> &kutular,
                                   const std::vector<int> &oncelikler) const {
  if (!var_ || kutular.size() != kutular_.size() || oncelikler != oncelikler_) return false;
  // With no boxes there is no first one to take the shift from.
  if (kutular.empty()) return true;
  // far below a pixel, above the rounding of a shifted screen point
  constexpr double pay = 1e-4;
  const QPointF kayma = kutular.front().topLeft() - kutular_.front().topLeft();
  for (std::size_t i = 0; i < kutular.size(); ++i) {
    const QRectF &a = kutular[i], &b = kutular_[i];
    if (std::abs(a.left() - b.left() - kayma.x()) > pay || std::abs(a.top() - b.top() - kayma.y()) > pay ||
        std::abs(a.width() - b.width()) > pay || std::abs(a.height() - b.height()) > pay)
      return false;
  }
  return true;
}

// The reference leads into this object and holds until a later call places anew or unut clears it.
const std::vector<EtiketYeri> &YerlesimHafizasi::yerler(const std::vector<QRectF> &kutular,
                                                        const std::vector<int> &oncelikler) {
  if (!ayniDizilis(kutular, oncelikler)) {
    yerler_ = etiketleriAyir(kutular, oncelikler);
    // The boxes are stored only when placed anew. Later frames are compared with these and not
    // with the frame before, so tiny differences cannot add up unnoticed.
    kutular_ = kutular;
    oncelikler_ = oncelikler;
    var_ = true;
  }
  return yerler_;
}

namespace {

constexpr double rozetPayi = 6;  // room for the count's shadow around it

// The count of a label standing for others, at its box's upper right
// corner: drawn once for each count, colour and pixel ratio (its shadow is
// four antialiased strokes) and placed on every frame.
void grupSayisiCiz(QPainter &p, const QRectF &kutu, int sayi) {
  struct Rozet {
    QPixmap resim;
    QSizeF boyut;
  };
  static QHash<QString, Rozet> rozetler;
  const QColor renk = harita_renkleri::kurye();
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QString anahtar =
      QString::number(sayi) + u'|' + renk.name(QColor::HexArgb) + u'@' + QString::number(oran);
  auto it = rozetler.constFind(anahtar);
  if (it == rozetler.cend()) {
    // Cleared before the insertion, so the iterator taken from insert below stays valid for the
    // drawing.
    if (rozetler.size() > 256) rozetler.clear();
    const Parca rozet = haritaRozeti(grupSayisi(sayi), renk, QFont::Bold, true);
    const QSizeF boyut = rozet.boyut + QSizeF(2 * rozetPayi, 2 * rozetPayi);
    QPixmap r((boyut * oran).toSize());
    r.setDevicePixelRatio(oran);
    r.fill(harita_renkleri::bos());
    {
      QPainter rp(&r);
      rozet.ciz(rp, QRectF(QPointF(rozetPayi, rozetPayi), rozet.boyut));
    }
    // The size is kept without the shadow margin, because the position below is reckoned from the
    // badge itself.
    it = rozetler.insert(anahtar, Rozet{r, rozet.boyut});
  }
  // For a box with its right edge at 200 and its top at 100, a badge of 20 by 16 starts at (184,
  // 94); the picture goes 6 further left and up for its margin.
  const QPointF yer(kutu.right() - it->boyut.width() + 4, kutu.top() - it->boyut.height() / 2 + 2);
  p.drawPixmap(QPointF(std::round(yer.x()) - rozetPayi, std::round(yer.y()) - rozetPayi), it->resim);
}

}  // namespace

AyrikIsaretKatmani::AyrikIsaretKatmani(std::vector<HaritaIsareti> isaretler, std::vector<int> oncelikler)
    : isaretler_(std::move(isaretler)), oncelikler_(std::move(oncelikler)) {}

// Gives one box for each marker, at the marker's own index. Drawing, taps and hover all take their
// boxes from here, so they agree for the same view.
std::vector<QRectF> AyrikIsaretKatmani::kutular(const HaritaGorunumu &g,
                                                std::vector<EtiketYeri> *yerler) const {
  std::vector<QRectF> k;
  k.reserve(isaretler_.size());
  for (const HaritaIsareti &i : isaretler_) k.push_back(i.kutu(g));
  const std::vector<EtiketYeri> &y = yerlesim_.yerler(k, oncelikler_);
  // A counted marker gets a null box, which ciz skips as empty and which contains no point in the
  // hit tests.
  for (std::size_t i = 0; i < k.size(); ++i)
    k[i] = y[i].grup >= 0 ? QRectF() : k[i].translated(0, y[i].kayma);
  // Copied out, since y refers to the memory that a later call may overwrite.
  if (yerler) *yerler = y;
  return k;
}

void AyrikIsaretKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  std::vector<EtiketYeri> yerler;
  const std::vector<QRectF> k = kutular(g, &yerler);
  const QRectF ekran(QPointF(0, 0), g.boyut());
  for (std::size_t i = 0; i < isaretler_.size(); ++i) {
    // The wider area keeps a marker whose box is just off screen but whose painting, such as the
    // count over its corner, reaches into view.
    if (k[i].isEmpty() || !isaretler_[i].ciz || !k[i].adjusted(-24, -12, 24, 12).intersects(ekran)) continue;
    p.save();
    isaretler_[i].ciz(p, k[i]);
    p.restore();
    if (yerler[i].sayi > 0) grupSayisiCiz(p, k[i], yerler[i].sayi);
  }
}

bool AyrikIsaretKatmani::dokun(const QPointF &ekran, const HaritaGorunumu &g) {
  const std::vector<QRectF> k = kutular(g);
  // the topmost (the last drawn) first
  for (std::size_t i = isaretler_.size(); i-- > 0;)
    if (isaretler_[i].tikla && k[i].contains(ekran)) {
      // The copy keeps the function alive should the call replace the markers or this layer;
      // nothing of the layer is touched afterwards.
      auto f = isaretler_[i].tikla;
      f();
      return true;
    }
  return false;
}

// A marker under the point answers with a non-null string even without a text of its own, while a
// null string means that nothing was hit.
QString AyrikIsaretKatmani::ipucu(const QPointF &ekran, const HaritaGorunumu &g) {
  std::vector<EtiketYeri> yerler;
  const std::vector<QRectF> k = kutular(g, &yerler);
  for (std::size_t i = isaretler_.size(); i-- > 0;) {
    if (!k[i].contains(ekran)) continue;
    QString metin = isaretler_[i].ipucu.isNull() ? QStringLiteral("") : isaretler_[i].ipucu;
    // the names it stands for, under its own
    for (std::size_t j = 0; j < yerler.size(); ++j)
      if (yerler[j].grup == int(i) && !isaretler_[j].ipucu.isEmpty()) metin += u'\n' + isaretler_[j].ipucu;
    return metin;
  }
  return {};
}

}  // namespace harita

namespace harita::detail {

// The clock can be replaced through saatAyarla, so that slides can run on a given time.
EtiketKatmani::EtiketKatmani() : saat_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

// Replaces the labels together with what is indexed by them. Slides of keys that stay are kept, so
// a label that changes its place with the new set still slides there from where it was shown.
void EtiketKatmani::etiketlerAyarla(std::vector<Etiket> etiketler) {
  etiketler_ = std::move(etiketler);
  hazir_.assign(etiketler_.size(), Resimler{});
  // These entries hold indexes into the old labels. Until the next drawing a tap therefore hits no
  // label.
  cizilenler_.clear();
  yerlesim_.unut();
  // Keep only what the labels still show: the pictures and the slides of
  // labels that went are dropped.
  QSet<QString> imzalar, anahtarlar;
  for (const auto &e : etiketler_) {
    imzalar.insert(e.imza);
    anahtarlar.insert(e.anahtar);
  }
  // The part of a picture's key before the separator is the imza, so pictures of a label stay in
  // every size and pixel ratio. An imza containing the separator would not be recognised here.
  for (auto it = resimler_.begin(); it != resimler_.end();)
    it = imzalar.contains(it.key().section(QChar(0x1F), 0, 0)) ? std::next(it) : resimler_.erase(it);
  for (auto it = kaymalar_.begin(); it != kaymalar_.end();)
    it = anahtarlar.contains(it.key()) ? std::next(it) : kaymalar_.erase(it);
}

std::vector<double> EtiketKatmani::yerlestir(const std::vector<Etiket> &etiketler, const HaritaGorunumu &g) {
  std::vector<QPointF> noktalar;
  noktalar.reserve(etiketler.size());
  for (const auto &e : etiketler) noktalar.push_back(g.ekranNoktasi(e.konum));
  return yerlestir(etiketler, noktalar);
}

std::vector<double> EtiketKatmani::yerlestir(const std::vector<Etiket> &etiketler,
                                             const std::vector<QPointF> &noktalar) {
  std::vector<double> kayma;
  kayma.reserve(etiketler.size());
  for (const EtiketYeri &y : yerlesim(etiketler, noktalar)) kayma.push_back(y.kayma);
  return kayma;
}

// Expects one point for each label. The box starts at the dot's left edge and genislik covers dot,
// gap and text, so the whole row is kept free although only the text box is shifted later.
void EtiketKatmani::kutulariYap(const std::vector<Etiket> &etiketler, const std::vector<QPointF> &noktalar,
                                std::vector<QRectF> &kutular, std::vector<int> &oncelikler) {
  kutular.clear();
  oncelikler.clear();
  kutular.reserve(etiketler.size());
  oncelikler.reserve(etiketler.size());
  for (std::size_t i = 0; i < etiketler.size(); ++i) {
    const Etiket &e = etiketler[i];
    const QPointF p = noktalar[i];
    kutular.emplace_back(p.x() - e.noktaBoyutu / 2, p.y() - e.yukseklik / 2, e.genislik, e.yukseklik);
    oncelikler.push_back(e.oncelik);
  }
}

// Places without any memory, so it can be asked for any labels and points without touching a
// layer.
std::vector<EtiketYeri> EtiketKatmani::yerlesim(const std::vector<Etiket> &etiketler,
                                                const std::vector<QPointF> &noktalar) {
  std::vector<QRectF> kutular;
  std::vector<int> oncelikler;
  kutulariYap(etiketler, noktalar, kutular, oncelikler);
  return etiketleriAyir(kutular, oncelikler);
}

// Moves evenly from start to goal: a slide from 0 to -22 begun at 1000 shows -11 at 1075 and -22
// from 1150 on. A clock that went backwards shows the start.
double EtiketKatmani::Kayma::simdi(qint64 an) const {
  const qint64 gecen = an - zaman;
  if (gecen >= kaymaSuresiMs || baslangic == hedef) return hedef;
  if (gecen <= 0) return baslangic;
  return baslangic + (hedef - baslangic) * double(gecen) / double(kaymaSuresiMs);
}

double EtiketKatmani::gosterilenKayma(const QString &anahtar) const {
  const auto it = kaymalar_.constFind(anahtar);
  return it == kaymalar_.cend() ? 0.0 : it->simdi(saat_());
}

// The key holds all that shapes the picture: content, size, pixel ratio and highlight colour. The
// reference leads into resimler_, where a later insertion may move it, so ciz copies the pixmap at
// once.
const QPixmap &EtiketKatmani::kutuResmi(const Etiket &e, QSizeF boyut, qreal oran) {
  const QString anahtar = e.imza + QChar(0x1F) + QString::number(boyut.width()) + u'x' +
                          QString::number(boyut.height()) + u'@' + QString::number(oran) +
                          (e.vurgu ? e.vurgu->name(QColor::HexArgb) : QString());
  auto it = resimler_.find(anahtar);
  if (it != resimler_.end()) return *it;
  QPixmap r((boyut * oran).toSize());
  r.setDevicePixelRatio(oran);
  r.fill(harita_renkleri::bos());
  {
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF kutu(QPointF(0, 0), boyut);
    QPainterPath sekil;
    // Half a unit inwards centres the outline, 1 wide, within the outermost unit, so it is neither
    // cut off nor blurred along the straight sides.
    sekil.addRoundedRect(kutu.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(sekil, harita_renkleri::isaretKenari());
    p.setPen(QPen(harita_renkleri::acikKenar(), 1));
    p.drawPath(sekil);
    double sol = 6;
    if (e.vurgu) {
      p.save();
      // Clipping makes the stripe follow the rounded corners; the restore lifts the clip before
      // the content is painted.
      p.setClipPath(sekil);
      p.fillRect(QRectF(0, 0, 3, boyut.height()), *e.vurgu);
      p.restore();
      sol = 9;
    }
    if (e.icerik) {
      p.save();
      // With a highlight, a box of 150 by 20 leaves the content the span from 9 to 146 across and
      // from 1 to 19 down.
      e.icerik(p, kutu.adjusted(sol, 1, -4, -1));
      p.restore();
    }
  }
  return *resimler_.insert(anahtar, r);
}

// The dot's size is not in the key, so labels with the same imza must have equal dots. The word in
// the key keeps dots apart from the boxes stored in the same hash.
const QPixmap &EtiketKatmani::noktaResmi(const Etiket &e, qreal oran) {
  const QString anahtar = e.imza + QChar(0x1F) + QStringLiteral("nokta@") + QString::number(oran);
  auto it = resimler_.find(anahtar);
  if (it != resimler_.end()) return *it;
  const QSizeF boyut = e.nokta.boyut + QSizeF(2 * golgePayi, 2 * golgePayi);
  QPixmap r((boyut * oran).toSize());
  r.setDevicePixelRatio(oran);
  r.fill(harita_renkleri::bos());
  {
    QPainter p(&r);
    e.nokta.ciz(p, QRectF(QPointF(golgePayi, golgePayi), e.nokta.boyut));
  }
  return *resimler_.insert(anahtar, r);
}

void EtiketKatmani::ciz(QPainter &p, const HaritaGorunumu &g) {
  std::vector<QPointF> noktalar;
  noktalar.reserve(etiketler_.size());
  for (const auto &e : etiketler_) noktalar.push_back(g.ekranNoktasi(e.konum));
  std::vector<QRectF> kutular;
  std::vector<int> oncelikler;
  kutulariYap(etiketler_, noktalar, kutular, oncelikler);
  // The rule sees the unshifted boxes at their final places; the slide is only added when
  // painting, so a moving box does not disturb the placement.
  const std::vector<EtiketYeri> &yerler = yerlesim_.yerler(kutular, oncelikler);
  std::vector<double> kayma;
  kayma.reserve(yerler.size());
  for (const EtiketYeri &y : yerler) kayma.push_back(y.kayma);
  std::vector<std::size_t> sira(etiketler_.size());
  std::iota(sira.begin(), sira.end(), std::size_t(0));
  // lower priorities first, so that higher ones are drawn over them
  std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) {
    return etiketler_[a].oncelik < etiketler_[b].oncelik;
  });
  // Read once, so that all slides of this frame are reckoned at the same moment.
  const qint64 an = saat_();
  const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QRectF ekran(QPointF(0, 0), g.boyut());
  bool kayiyor = false;
  cizilenler_.clear();
  cizilenler_.reserve(sira.size());
  for (const std::size_t i : sira) {
    const Etiket &e = etiketler_[i];
    auto it = kaymalar_.find(e.anahtar);
    if (it == kaymalar_.end()) {
      // A label drawn for the first time starts at its goal and does not slide in.
      it = kaymalar_.insert(e.anahtar, Kayma{kayma[i], kayma[i], an});
    } else if (it->hedef != kayma[i]) {
      // A new goal during a slide starts from the shift shown at this moment, so the box does not
      // jump: at -11 on the way to -22, a new goal of 22 leads from -11 to 22 in a fresh 150 ms.
      const double simdi = it->simdi(an);
      *it = Kayma{simdi, kayma[i], an};
    }
    const double gosterilen = it->simdi(an);
    if (gosterilen != it->hedef) kayiyor = true;

    const QPointF n = noktalar[i];
    const double sol = n.x() - e.noktaBoyutu / 2;
    const QSizeF nb = e.nokta.boyut;
    const QRectF noktaKutusu(n.x() - nb.width() / 2, n.y() - nb.height() / 2, nb.width(), nb.height());
    // The defaults leave 170 - 14 - 4 = 152 for the box. A label narrower than its dot and gap
    // gets width 0 and no box picture.
    const double kutuEni = std::max(0.0, e.genislik - e.noktaBoyutu - bosluk);
    // counted in another label: the dot alone
    const bool sayilan = yerler[i].grup >= 0;
    const QRectF kutu = sayilan ? QRectF()
                                : QRectF(sol + e.noktaBoyutu + bosluk, n.y() - e.yukseklik / 2 + gosterilen,
                                         kutuEni, e.yukseklik);
    // Recorded before the visibility test and in drawing order, which dokun needs to find the
    // topmost first.
    cizilenler_.push_back({noktaKutusu, kutu, i});
    if (!ekran.intersects(noktaKutusu.united(kutu).adjusted(-golgePayi, -golgePayi, golgePayi, golgePayi)))
      continue;
    Resimler &r = hazir_[i];
    // The pictures are looked up again only when the pixel ratio changes or the labels were set
    // anew, which resets the ratio to 0.
    if (r.oran != oran) {
      r.oran = oran;
      // the box's own size, also while it is counted in another: it is
      // drawn once it finds a place of its own (a zoom, a pan)
      r.kutu = kutuEni > 0 ? kutuResmi(e, QSizeF(kutuEni, e.yukseklik), oran) : QPixmap();
      r.nokta = e.nokta.ciz ? noktaResmi(e, oran) : QPixmap();
    }
    if (!r.kutu.isNull() && !sayilan) {
      // Whole units keep the picture's text from being smeared between pixels while the map or the
      // box moves.
      p.drawPixmap(QPointF(std::round(kutu.x()), std::round(kutu.y())), r.kutu);
      if (yerler[i].sayi > 0) grupSayisiCiz(p, kutu, yerler[i].sayi);
    }
    if (!r.nokta.isNull())
      p.drawPixmap(QPointF(std::round(noktaKutusu.x()) - golgePayi, std::round(noktaKutusu.y()) - golgePayi),
                   r.nokta);
  }
  // Asked once after the loop, however many boxes slide. Each such drawing asks for the next until
  // all have reached their goals; without the callback a slide advances only when the map is drawn
  // for another reason.
  if (kayiyor && yenidenCiz_) yenidenCiz_();
}

// Works on the boxes as last painted, slide included, so a tap meets what is seen at that moment
// and the view is not needed.
bool EtiketKatmani::dokun(const QPointF &ekran, const HaritaGorunumu &g) {
  (void)g;
  if (!tiklanabilir_) return false;
  // the topmost first: the last drawn
  for (auto it = cizilenler_.rbegin(); it != cizilenler_.rend(); ++it) {
    if (it->sira >= etiketler_.size()) continue;
    const Etiket &e = etiketler_[it->sira];
    // the row: the dot, the gap and the box
    const QRectF satir(
        it->nokta.left(), std::min(it->nokta.top(), it->kutu.top()), it->kutu.right() - it->nokta.left(),
        std::max(it->nokta.bottom(), it->kutu.bottom()) - std::min(it->nokta.top(), it->kutu.top()));
    // The gap counts only at the dot's height: a dot 14 high centred at y 50 takes it from 43 to
    // 57, also when the box has moved up or down.
    const bool icinde =
        it->nokta.contains(ekran) || it->kutu.contains(ekran) ||
        (satir.contains(ekran) && ekran.x() <= it->kutu.left() && ekran.x() >= it->nokta.right() &&
         std::abs(ekran.y() - it->nokta.center().y()) <= it->nokta.height() / 2);
    // A label without an action does not hold the tap back from one drawn beneath it.
    if (!icinde || !e.tikla) continue;
    // Copied because the action may set new labels, which would destroy the function while it
    // runs.
    auto f = e.tikla;
    f();
    return true;
  }
  return false;
}

}  // namespace harita::detail
