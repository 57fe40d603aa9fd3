/*
 * Turns a list of points into tappable name labels on a base map and steers the camera. Each call
 * of ayarla() replaces the stored points and builds one new label layer from them in cizimSirasi()
 * order, then passes the points on for fitting and, after the first call, may move to the
 * requested point. Taps come back through the callback given at construction.
 */
#include "ortak/teslim/araci_haritasi.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/harita.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"

using kurye_renkleri::R;

AraciHaritasi::AraciHaritasi(double yukseklik, std::function<void(const AraciNoktasi &)> dokun, QWidget *ust)
    : QWidget(ust), dokun_(std::move(dokun)) {
  setObjectName(QStringLiteral("AraciHaritasi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  harita_ = new TemelHarita(yukseklik, this);
  denetleyici_ = new HaritaDenetleyicisi(this);
  harita_->denetleyiciAyarla(denetleyici_);
  harita_->kenarRengiAyarla(kurye_renkleri::renk(R::cipKenar));
  harita_->enFazlaYakinlikAyarla(16);
  dz->addWidget(harita_);
}

void AraciHaritasi::yukseklikAyarla(double y) { harita_->yukseklikAyarla(y); }

// Splits the points in two and joins them again, keeping the given order otherwise: A, B, C with B
// selected becomes A, C, B.
QList<AraciNoktasi> AraciHaritasi::cizimSirasi() const {
  QList<AraciNoktasi> l, son;
  for (const AraciNoktasi &n : noktalar_) (secili_ && n.anahtar() == *secili_ ? son : l) << n;
  return l + son;
}

void AraciHaritasi::ayarla(QList<AraciNoktasi> noktalar, std::optional<QString> secili,
                           std::optional<KonumNoktasi> odak) {
  noktalar_ = std::move(noktalar);
  secili_ = std::move(secili);
  std::vector<KonumNoktasi> sigdir;
  for (const AraciNoktasi &n : noktalar_) sigdir.push_back({n.lat, n.lng});
  // Names close together are placed apart, the selected one keeps its place.
  std::vector<HaritaIsareti> isaretler;
  std::vector<int> oncelikler;
  for (const AraciNoktasi &n : cizimSirasi()) {
    // A firm has one colour whatever its active flag says; the flag matters for the others.
    const bool firma = n.tur == u"firma";
    const QColor zemin =
        kurye_renkleri::renk(firma ? R::firmaEtiketi : (n.aktif ? R::aktifEtiket : R::pasifEtiket));
    const bool secim = secili_ && n.anahtar() == *secili_;
    HaritaIsareti i;
    i.nokta = {n.lat, n.lng};
    i.boyut = QSizeF(160, 26);
    i.hiza = QPointF(0.5, 0.5);
    i.ipucu = n.ad;
    const QString ad = n.ad;
    // Drawing happens after this loop has ended, so the painter captures copies and not the loop's
    // point.
    i.ciz = [zemin, firma, secim, ad](QPainter &p, const QRectF &k) {
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      // At 160 by 26 the box becomes 156 by 22, which gives a radius of 11 and round ends. The 2
      // px margin leaves room for the outer half of the 3 px selection line.
      const QRectF kutu = k.adjusted(2, 2, -2, -2);
      const double yaricap = firma ? 4 : kutu.height() / 2;
      QPainterPath yol;
      yol.addRoundedRect(kutu, yaricap, yaricap);
      p.fillPath(yol.translated(0, 1), tema::renk(tema::Rol::golge, 60));
      p.fillPath(yol, zemin);
      if (secim) p.strokePath(yol, QPen(kurye_renkleri::renk(R::seciliKenar), 3));
      QFont f = p.font();
      f.setPixelSize(12);
      f.setWeight(QFont::DemiBold);
      p.setFont(f);
      p.setPen(kurye_renkleri::renk(R::harfYazi));
      const QRectF yazi = kutu.adjusted(8, 0, -8, 0);
      p.drawText(yazi, Qt::AlignCenter, QFontMetrics(f).elidedText(ad, Qt::ElideRight, int(yazi.width())));
      p.restore();
    };
    const AraciNoktasi kopya = n;
    i.tikla = [this, kopya] {
      if (dokun_) dokun_(kopya);
    };
    isaretler.push_back(std::move(i));
    // Priorities are matched to labels by position, so both lists grow together.
    oncelikler.push_back(secim ? 1 : 0);
  }
  harita_->katmanlarAyarla(
      {std::make_shared<harita::AyrikIsaretKatmani>(std::move(isaretler), std::move(oncelikler))});
  harita_->odakAyarla(std::move(sigdir), QString());
  // The first call's target is neither used nor remembered, so the same target in the second call
  // does move the map.
  const bool ilk = !kuruldu_;
  kuruldu_ = true;
  if (odak && !ilk) {
    // Seventeen significant digits tell any two different doubles apart, so even a tiny change
    // counts as a new target.
    const QString anahtar =
        QString::number(odak->lat, 'g', 17) + QLatin1Char(',') + QString::number(odak->lng, 'g', 17);
    if (anahtar != sonOdak_) {
      sonOdak_ = anahtar;
      const KonumNoktasi hedef = *odak;
      // The move waits for the next event loop turn, after the new layer is set, and is dropped if
      // the widget is gone by then.
      QTimer::singleShot(0, this, [this, hedef] { denetleyici_->tasi(hedef, 15); });
    }
  }
}
