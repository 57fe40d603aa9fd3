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

constexpr int adimlar[EtiketKatmani::adimSayisi] = {0, -1, 1, -2, 2, -3, 3, -4, 4};
constexpr double bosluk = 4;     // between the dot and the box
constexpr double golgePayi = 6;  // room for a dot's shadow around it

struct Dikdortgen {
  double sol, ust, sag, alt;
};

}  // namespace

EtiketKatmani::EtiketKatmani() : saat_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void EtiketKatmani::etiketlerAyarla(std::vector<Etiket> etiketler) {
  etiketler_ = std::move(etiketler);
  hazir_.assign(etiketler_.size(), Resimler{});
  cizilenler_.clear();
  // Keep only what the labels still show: the pictures and the slides of
  // labels that went are dropped.
  QSet<QString> imzalar, anahtarlar;
  for (const auto &e : etiketler_) {
    imzalar.insert(e.imza);
    anahtarlar.insert(e.anahtar);
  }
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
  std::vector<std::size_t> sira(etiketler.size());
  std::iota(sira.begin(), sira.end(), std::size_t(0));
  std::stable_sort(sira.begin(), sira.end(),
                   [&](std::size_t a, std::size_t b) { return etiketler[a].oncelik > etiketler[b].oncelik; });
  std::vector<Dikdortgen> alinan;
  alinan.reserve(etiketler.size());
  std::vector<double> kayma(etiketler.size(), 0.0);
  for (const std::size_t i : sira) {
    const Etiket &e = etiketler[i];
    const QPointF p = noktalar[i];
    const double sol = p.x() - e.noktaBoyutu / 2;
    const double ust = p.y() - e.yukseklik / 2;
    const double sag = sol + e.genislik;
    double secilen = 0;
    for (const int k : adimlar) {
      const double kay = k * (e.yukseklik + 2);
      const double u = ust + kay, a = ust + kay + e.yukseklik;
      // rectangles that only touch do not collide
      const bool carpar = std::any_of(alinan.begin(), alinan.end(), [&](const Dikdortgen &r) {
        return sol < r.sag && sag > r.sol && u < r.alt && a > r.ust;
      });
      if (!carpar) {
        secilen = kay;
        break;
      }
    }
    alinan.push_back({sol, ust + secilen, sag, ust + secilen + e.yukseklik});
    kayma[i] = secilen;
  }
  return kayma;
}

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
    sekil.addRoundedRect(kutu.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(sekil, harita_renkleri::isaretKenari());
    p.setPen(QPen(harita_renkleri::acikKenar(), 1));
    p.drawPath(sekil);
    double sol = 6;
    if (e.vurgu) {
      p.save();
      p.setClipPath(sekil);
      p.fillRect(QRectF(0, 0, 3, boyut.height()), *e.vurgu);
      p.restore();
      sol = 9;
    }
    if (e.icerik) {
      p.save();
      e.icerik(p, kutu.adjusted(sol, 1, -4, -1));
      p.restore();
    }
  }
  return *resimler_.insert(anahtar, r);
}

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
  const std::vector<double> kayma = yerlestir(etiketler_, noktalar);
  std::vector<std::size_t> sira(etiketler_.size());
  std::iota(sira.begin(), sira.end(), std::size_t(0));
  // lower priorities first, so that higher ones are drawn over them
  std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) {
    return etiketler_[a].oncelik < etiketler_[b].oncelik;
  });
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
      it = kaymalar_.insert(e.anahtar, Kayma{kayma[i], kayma[i], an});
    } else if (it->hedef != kayma[i]) {
      const double simdi = it->simdi(an);
      *it = Kayma{simdi, kayma[i], an};
    }
    const double gosterilen = it->simdi(an);
    if (gosterilen != it->hedef) kayiyor = true;

    const QPointF n = noktalar[i];
    const double sol = n.x() - e.noktaBoyutu / 2;
    const QSizeF nb = e.nokta.boyut;
    const QRectF noktaKutusu(n.x() - nb.width() / 2, n.y() - nb.height() / 2, nb.width(), nb.height());
    const double kutuEni = std::max(0.0, e.genislik - e.noktaBoyutu - bosluk);
    const QRectF kutu(sol + e.noktaBoyutu + bosluk, n.y() - e.yukseklik / 2 + gosterilen, kutuEni,
                      e.yukseklik);
    cizilenler_.push_back({noktaKutusu, kutu, i});
    if (!ekran.intersects(noktaKutusu.united(kutu).adjusted(-golgePayi, -golgePayi, golgePayi, golgePayi)))
      continue;
    Resimler &r = hazir_[i];
    if (r.oran != oran) {
      r.oran = oran;
      r.kutu = kutuEni > 0 ? kutuResmi(e, kutu.size(), oran) : QPixmap();
      r.nokta = e.nokta.ciz ? noktaResmi(e, oran) : QPixmap();
    }
    if (!r.kutu.isNull()) p.drawPixmap(QPointF(std::round(kutu.x()), std::round(kutu.y())), r.kutu);
    if (!r.nokta.isNull())
      p.drawPixmap(QPointF(std::round(noktaKutusu.x()) - golgePayi, std::round(noktaKutusu.y()) - golgePayi),
                   r.nokta);
  }
  if (kayiyor && yenidenCiz_) yenidenCiz_();
}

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
    const bool icinde =
        it->nokta.contains(ekran) || it->kutu.contains(ekran) ||
        (satir.contains(ekran) && ekran.x() <= it->kutu.left() && ekran.x() >= it->nokta.right() &&
         std::abs(ekran.y() - it->nokta.center().y()) <= it->nokta.height() / 2);
    if (!icinde || !e.tikla) continue;
    auto f = e.tikla;
    f();
    return true;
  }
  return false;
}

}  // namespace harita::detail
