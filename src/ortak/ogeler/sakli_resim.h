#pragma once
// Kept pictures of the parts of a painted widget that are the same wherever
// they stand at one size and look: a rounded card's frame, a photo box, a
// button's face. Antialiased rounded paths cost more than the rest of a cell
// together, so each part is painted once per size, look and device pixel
// ratio and then only blended. Everything here runs on the user-interface
// thread.
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <algorithm>
#include <functional>

#include "tema/tema.h"

namespace ogeler {

class SakliResimler {
 public:
  // At most `sinir` pictures; past it the whole store is emptied (the looks
  // in use come back at their next paint).
  explicit SakliResimler(int sinir = 256) : sinir_(sinir) {}

  // The picture of the part `gorunum` (a key of its look: colours, fonts,
  // texts) at `boyut` and `oran`; `ciz` paints it the first time, antialiased,
  // on a clear ground into the rectangle (0, 0, boyut).
  const QPixmap &resim(const QString &gorunum, QSize boyut, qreal oran,
                       const std::function<void(QPainter &, QRect)> &ciz) {
    const Anahtar a{gorunum, boyut, oran};
    if (const auto it = resimler_.constFind(a); it != resimler_.cend()) return *it;
    if (resimler_.size() >= sinir_) resimler_.clear();
    QPixmap pm((QSizeF(boyut) * oran).toSize());
    pm.setDevicePixelRatio(oran);
    pm.fill(tema::renk(tema::Rol::saydam));
    QPainter r(&pm);
    r.setRenderHint(QPainter::Antialiasing);
    ciz(r, QRect(QPoint(0, 0), boyut));
    r.end();
    return *resimler_.insert(a, pm);
  }

  // The same for the painter's own device's pixel ratio.
  const QPixmap &resim(const QString &gorunum, QSize boyut, const QPainter &p,
                       const std::function<void(QPainter &, QRect)> &ciz) {
    return resim(gorunum, boyut, p.device() ? p.device()->devicePixelRatioF() : 1.0, ciz);
  }

  void bosalt() { resimler_.clear(); }
  qsizetype boyut() const { return resimler_.size(); }

  // The store shared by painters that have no owner of their own (delegates).
  static SakliResimler &ortak() {
    static SakliResimler s(512);
    return s;
  }

 private:
  struct Anahtar {
    QString gorunum;
    QSize boyut;
    qreal oran;
    bool operator==(const Anahtar &o) const {
      return boyut == o.boyut && oran == o.oran && gorunum == o.gorunum;
    }
  };
  friend size_t qHash(const Anahtar &a, size_t tohum = 0) {
    return qHashMulti(tohum, a.gorunum, a.boyut.width(), a.boyut.height(), a.oran);
  }
  int sinir_;
  QHash<Anahtar, QPixmap> resimler_;
};

// Draws the kept picture `pm` at `r` in bands of `bant` lines: the raster
// engine hands a blend of many lines to its threads, and waking them costs
// more than blending one cell on the painting thread.
inline void bantlarlaCiz(QPainter *p, const QRect &r, const QPixmap &pm, int bant = 40) {
  const qreal oran = pm.devicePixelRatio();
  for (int y = 0; y < r.height(); y += bant) {
    const int boy = std::min(bant, r.height() - y);
    p->drawPixmap(QRectF(r.left(), r.top() + y, r.width(), boy), pm,
                  QRectF(0, y * oran, r.width() * oran, boy * oran));
  }
}

}  // namespace ogeler
