// The zone maps' layers over TemelHarita: filled areas with a solid, dashed
// or dotted border, a label at their centroid and a click value each (the
// shapes under the pointer are found by their values), and handles: markers
// that take drags and double clicks and keep their identity by a key.
//
// `TemelHarita` also carries the zone maps' layers (`harita/bolge_katmani`):
// `SekilKatmani` (filled areas with solid, dashed or dotted borders, centroid
// labels, click values; the cursor is a hand over one that takes clicks) and
// `TutamacKatmani` (handles kept by key: the frame's event filter gives them
// presses, drags and double clicks before the map pans or zooms);
// `TemelHarita::ekranNoktasi` / `haritaNoktasi` go through the camera. Colours
// in `tema/bolge_renkleri`.
#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <any>
#include <functional>
#include <vector>

#include "platform/karo_haritasi.h"

namespace harita {

enum class KenarTuru { duz, kesikli, noktali };

struct Sekil {
  std::vector<KonumNoktasi> noktalar;
  QColor dolgu;  // its alpha is the fill opacity; invalid: no fill
  QColor kenar;
  double kenarKalinlik = 2;
  KenarTuru tur = KenarTuru::duz;
  double kesikDolu = 6, kesikBos = 4;  // a dashed border, in screen units
  QString etiket;                      // drawn at the centroid, unrotated, 12 px with a shadow
  QColor etiketRengi;
  std::any deger;  // the click value; empty: the shape takes no clicks
};

// Whether the point lies inside the ring (crossing number on degrees).
bool halkadaMi(const KonumNoktasi &n, const std::vector<KonumNoktasi> &halka);
// The area centroid of the ring in degrees; the mean of its corners when its
// area is nought.
KonumNoktasi agirlikMerkezi(const std::vector<KonumNoktasi> &halka);

}  // namespace harita

// Shapes of three corners or more, drawn in order (later ones on top).
class SekilKatmani : public HaritaKatmani {
 public:
  // `tiklaninca`: called with the first click value under a tap; without
  // it the layer lets taps through to the map.
  explicit SekilKatmani(std::vector<harita::Sekil> sekiller,
                        std::function<void(const std::any &)> tiklaninca = {});
  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  bool dokun(const QPointF &ekran, const HaritaGorunumu &g) override;
  // The click values of the shapes under the point, topmost first.
  std::vector<std::any> altindakiler(const QPointF &ekran, const HaritaGorunumu &g) const;
  bool tiklanir() const { return bool(tiklaninca_); }
  const std::vector<harita::Sekil> &sekiller() const { return sekiller_; }
  // Drawn once per view (centre, zoom, size) into a picture that later
  // frames of the same view place whole: for shapes that stay while
  // something over them moves.
  void resimliCiz(bool acik) { resimli_ = acik; }

 private:
  void dogrudanCiz(QPainter &p, const HaritaGorunumu &g);
  std::vector<harita::Sekil> sekiller_;
  bool resimli_ = false;
  QPixmap resim_;
  KonumNoktasi resimMerkezi_;
  double resimZoom_ = -1;
  QSizeF resimBoyutu_;
  qreal resimOrani_ = 0;
  std::vector<KonumNoktasi> merkezler_;
  std::function<void(const std::any &)> tiklaninca_;
};

namespace harita {
// A marker that can be dragged and double-clicked. Its whole square takes
// the pointer. The picture is drawn once per `resimAnahtari` and kept for
// the run, so that hundreds of equal handles cost one drawing.
struct Tutamac {
  QString anahtar;  // identity across redraws
  KonumNoktasi nokta;
  QSizeF boyut;
  QString resimAnahtari;
  std::function<void(QPainter &, const QRectF &)> ciz;
  std::function<void()> suruklemeBasladi;
  std::function<void(QPointF)> suruklendi;  // the pointer's move since the last step, in screen units
  std::function<void()> suruklemeBitti;
  std::function<void()> ciftTiklandi;
  // A press let go without dragging the handle is a tap on the map there
  // (TemelHarita's tap callback), as if the handle were not drawn: a corner
  // under a finger still takes the next corner in that place.
  bool dokunusGecer = false;
  QRectF kutu(const HaritaGorunumu &g) const;
};
}  // namespace harita

class TutamacKatmani : public HaritaKatmani {
 public:
  explicit TutamacKatmani(std::vector<harita::Tutamac> tutamaclar) : tutamaclar_(std::move(tutamaclar)) {}
  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  // A tap on a handle is the handle's: it never reaches the map.
  bool dokun(const QPointF &ekran, const HaritaGorunumu &g) override;
  // The topmost handle under the point (the last drawn), or none.
  const harita::Tutamac *altinda(const QPointF &ekran, const HaritaGorunumu &g) const;
  const harita::Tutamac *bul(const QString &anahtar) const;
  const std::vector<harita::Tutamac> &tutamaclar() const { return tutamaclar_; }

 private:
  std::vector<harita::Tutamac> tutamaclar_;
};
