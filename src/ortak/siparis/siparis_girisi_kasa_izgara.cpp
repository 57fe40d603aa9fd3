// The register's picture tiles of the product grid and the pictures they
// show.
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "ortak/siparis/siparis_girisi_parcalar.h"
#include "platform/arka_uc.h"
#include "zemvar/oturum.h"

using renk::Rol;

namespace siparis_girisi::detail {

UrunResimleri &UrunResimleri::ortak() {
  static auto *r = new UrunResimleri;
  return *r;
}

const QPixmap *UrunResimleri::resim(const QString &yol) const {
  const auto it = resimler_.constFind(yol);
  return it == resimler_.cend() ? nullptr : &*it;
}

void UrunResimleri::iste(const QString &yol) {
  if (yol.isEmpty() || resimler_.contains(yol) || bekleyen_.contains(yol)) return;
  ArkaUcIstemcisi *db = Oturum::istemci();
  if (!db) {
    Q_EMIT geldi(yol, false);
    return;
  }
  bekleyen_.insert(yol);
  [](UrunResimleri *ben, ArkaUcIstemcisi *db, QString yol) -> QCoro::Task<> {
    QByteArray veri;
    bool tamam = true;
    try {
      veri = co_await db->dosyaIndir(QStringLiteral("urun-gorselleri"), yol);
    } catch (...) {
      tamam = false;
    }
    ben->bekleyen_.remove(yol);
    QPixmap p;
    tamam = tamam && p.loadFromData(veri) && !p.isNull();
    // Kept at the size of the tile's strip: the grid draws many on each frame.
    if (tamam) ben->resimler_.insert(yol, p.scaled(272, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Q_EMIT ben->geldi(yol, tamam);
  }(this, db, yol);
}

namespace {

// Up to `satir` lines of `metin` in `alan`, the last cut with an ellipsis.
void satirlarlaYaz(QPainter &p, const QRect &alan, const QString &metin, int satir) {
  const QFontMetrics fm(p.font());
  QTextLayout d(metin, p.font());
  QTextOption s;
  s.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  d.setTextOption(s);
  QStringList satirlar;
  d.beginLayout();
  for (int i = 0; i < satir; ++i) {
    QTextLine l = d.createLine();
    if (!l.isValid()) break;
    l.setLineWidth(alan.width());
    satirlar << (i == satir - 1 ? fm.elidedText(metin.mid(l.textStart()), Qt::ElideRight, alan.width())
                                : metin.mid(l.textStart(), l.textLength()).trimmed());
  }
  d.endLayout();
  int y = alan.top();
  for (const QString &m : satirlar) {
    p.drawText(QRect(alan.left(), y, alan.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, m);
    y += fm.height();
  }
}

}  // namespace

// A white card with rounded corners and a light shadow: the picture strip
// (80 high; the emoji on light grey without a picture or when it cannot be
// loaded), the name in two lines, the price and "seçenekli".
void UrunIzgarasi::kasaKarosu(QPainter &p, const QRect &r, const UrunHucresi &h, bool uzerinde) {
  p.save();
  const QRectF kart = QRectF(r).adjusted(0.5, 0.5, -0.5, -1.5);
  QPainterPath golge;
  golge.addRoundedRect(kart.translated(0, 1.5), 12, 12);
  QColor g = renk::rol(Rol::metin);
  g.setAlphaF(0.08);
  p.fillPath(golge, g);
  QPainterPath yol;
  yol.addRoundedRect(kart, 12, 12);
  p.fillPath(yol, renk::rol(Rol::yuzey));
  p.setClipPath(yol);
  const QRect serit(r.left(), r.top(), r.width(), 80);
  const QPixmap *resim = nullptr;
  if (!h.gorsel.isEmpty() && !bozuk_.contains(h.gorsel)) {
    resim = UrunResimleri::ortak().resim(h.gorsel);
    if (!resim) UrunResimleri::ortak().iste(h.gorsel);
  }
  if (resim) {
    // The picture fills the strip; what stands out is cut.
    const QSize boy = resim->size().scaled(serit.size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QRect(serit.center() - QPoint(boy.width() / 2, boy.height() / 2), boy), *resim);
  } else {
    p.fillRect(serit, renk::rol(Rol::zemin));
    QFont sf = font();
    sf.setPixelSize(36);
    p.setFont(sf);
    p.setPen(renk::rol(Rol::metin));
    urun_simgesi::ciz(&p, serit, h.simge);
  }
  p.setClipping(false);
  if (uzerinde) {
    p.setPen(QPen(renk::rol(Rol::markaKenar), 1));
    p.drawPath(yol);
  }
  QFont af = font();
  af.setPixelSize(14);
  af.setWeight(QFont::DemiBold);
  p.setFont(af);
  p.setPen(renk::rol(Rol::metin));
  satirlarlaYaz(p, QRect(r.left() + 8, serit.bottom() + 6, r.width() - 16, 40), h.ad, 2);
  const QRect alt(r.left() + 8, r.bottom() - 30, r.width() - 16, 26);
  QFont ff = font();
  ff.setPixelSize(15);
  ff.setBold(true);
  p.setFont(ff);
  p.setPen(renk::marka());
  p.drawText(alt, Qt::AlignLeft | Qt::AlignVCenter, h.fiyat);
  if (h.secenekli) {
    QFont kf = font();
    kf.setPixelSize(11);
    p.setFont(kf);
    p.setPen(renk::rol(Rol::metinIkincil));
    p.drawText(alt, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("seçenekli"));
  }
  p.restore();
}

}  // namespace siparis_girisi::detail
