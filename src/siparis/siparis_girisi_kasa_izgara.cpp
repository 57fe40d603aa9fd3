// The register's picture tiles of the product grid and the pictures they
// show.
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "tema/tema.h"
#include "veri/urunler.h"

using renk::Rol;

namespace siparis_girisi::detail {

UrunResimleri::UrunResimleri() {
  connect(&UrunGorselleri::ortak(), &UrunGorselleri::geldi, this, [this](const QString &yol, bool tamam) {
    const QByteArray *veri = UrunGorselleri::ortak().veri(yol);
    tamam = tamam && veri && kur(yol, *veri);
    Q_EMIT geldi(yol, tamam);
  });
}

UrunResimleri &UrunResimleri::ortak() {
  static auto *r = new UrunResimleri;
  return *r;
}

const QPixmap *UrunResimleri::resim(const QString &yol) const {
  const auto it = resimler_.constFind(yol);
  return it == resimler_.cend() ? nullptr : &*it;
}

bool UrunResimleri::kur(const QString &yol, const QByteArray &veri) {
  QPixmap p;
  if (!p.loadFromData(veri) || p.isNull()) return false;
  // Kept at the size of the tile's strip: the grid draws many on each frame.
  resimler_.insert(yol, p.scaled(272, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

void UrunResimleri::iste(const QString &yol) {
  if (yol.isEmpty() || resimler_.contains(yol)) return;
  auto &gorseller = UrunGorselleri::ortak();
  if (const QByteArray *veri = gorseller.veri(yol)) {
    Q_EMIT geldi(yol, kur(yol, *veri));
    return;
  }
  gorseller.iste(yol);
}

// The card, its shadow and the grey strip, and a picture cut to the card's
// top corners, are drawn once per size and kept: a rounded clip on every
// tile of every frame is the dearest part of drawing the grid.
const QPixmap &UrunIzgarasi::karoZemini(const QSize &boy, bool resimli, bool uzerinde) {
  const qreal oran = devicePixelRatioF();
  const QString anahtar = QStringLiteral("%1x%2|%3|%4|%5|%6")
                              .arg(boy.width())
                              .arg(boy.height())
                              .arg(resimli)
                              .arg(uzerinde)
                              .arg(oran)
                              .arg(renk::rol(Rol::yuzey).rgba());
  auto it = zeminler_.find(anahtar);
  if (it != zeminler_.end()) return *it;
  QPixmap pm(boy * oran);
  pm.setDevicePixelRatio(oran);
  pm.fill(tema::renk(tema::Rol::saydam));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF kart = QRectF(QPointF(0, 0), QSizeF(boy)).adjusted(0.5, 0.5, -0.5, -1.5);
  QPainterPath golge;
  golge.addRoundedRect(kart.translated(0, 1.5), 12, 12);
  QColor g = renk::rol(Rol::metin);
  g.setAlphaF(0.08);
  p.fillPath(golge, g);
  QPainterPath yol;
  yol.addRoundedRect(kart, 12, 12);
  p.fillPath(yol, renk::rol(Rol::yuzey));
  if (!resimli) {
    p.setClipPath(yol);
    p.fillRect(QRect(0, 0, boy.width(), 80), renk::rol(Rol::zemin));
    p.setClipping(false);
  }
  if (uzerinde) {
    p.setPen(QPen(renk::rol(Rol::markaKenar), 1));
    p.drawPath(yol);
  }
  p.end();
  return *zeminler_.insert(anahtar, pm);
}

const QPixmap &UrunIzgarasi::kirpikResim(const QString &yol, const QPixmap &resim, const QSize &serit) {
  const QString anahtar = QStringLiteral("%1|%2x%3").arg(yol).arg(serit.width()).arg(serit.height());
  auto it = kirpikResimler_.find(anahtar);
  if (it != kirpikResimler_.end()) return *it;
  const qreal oran = devicePixelRatioF();
  QPixmap pm(serit * oran);
  pm.setDevicePixelRatio(oran);
  pm.fill(tema::renk(tema::Rol::saydam));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath ust;
  ust.addRoundedRect(QRectF(0.5, 0.5, serit.width() - 1.0, serit.height() + 24.0), 12, 12);
  p.setClipPath(ust);
  // The picture fills the strip; what stands out is cut.
  const QSize boy = resim.size().scaled(serit, Qt::KeepAspectRatioByExpanding);
  p.drawPixmap(QRect(QPoint((serit.width() - boy.width()) / 2, (serit.height() - boy.height()) / 2), boy),
               resim);
  p.end();
  return *kirpikResimler_.insert(anahtar, pm);
}

// A white card with rounded corners and a light shadow: the picture strip
// (80 high; the emoji on light grey without a picture or when it cannot be
// loaded), the name in two lines, the price and "seçenekli".
void UrunIzgarasi::kasaKarosu(QPainter &p, const QRect &r, const UrunHucresi &h, bool uzerinde) {
  p.save();
  const QRect serit(r.left(), r.top(), r.width(), 80);
  const QPixmap *resim = nullptr;
  if (!h.gorsel.isEmpty() && !bozuk_.contains(h.gorsel)) {
    resim = UrunResimleri::ortak().resim(h.gorsel);
    if (!resim) UrunResimleri::ortak().iste(h.gorsel);
  }
  p.drawPixmap(r.topLeft(), karoZemini(r.size(), resim != nullptr, uzerinde));
  if (resim) {
    p.drawPixmap(serit.topLeft(), kirpikResim(h.gorsel, *resim, serit.size()));
  } else {
    QFont sf = font();
    sf.setPixelSize(36);
    p.setFont(sf);
    p.setPen(renk::rol(Rol::metin));
    // Finding the emoji runs the icon rules: only for tiles drawn, once each.
    QString simge = h.simge;
    if (simge.isEmpty()) {
      auto it = simgeler_.find(h.urun);
      if (it == simgeler_.end()) it = simgeler_.insert(h.urun, urunSimgesi(h.ad, h.grup));
      simge = *it;
    }
    urun_simgesi::ciz(&p, serit, simge);
  }
  QFont af = font();
  af.setPixelSize(14);
  af.setWeight(QFont::DemiBold);
  p.setFont(af);
  p.setPen(renk::rol(Rol::metin));
  urun_simgesi::kesikYaz(&p, QRect(r.left() + 8, serit.bottom() + 6, r.width() - 16, 40), h.ad, 2,
                         Qt::AlignLeft);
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
