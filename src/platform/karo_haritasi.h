// A slippy map of our own: raster tiles of a "/{z}/{x}/{y}.png" server in Web
// Mercator (EPSG:3857), at fractional zoom, kept in memory and on disk, with
// layers drawn over them (circles whose radius is in metres on the ground,
// solid and dashed lines, polygons, markers that keep their screen size and
// never turn), the gestures a caller allows, taps, and a controller through
// which the owner moves the camera.
#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// A point on the ground, in degrees.
struct KonumNoktasi {
  double lat = 0;
  double lng = 0;
  bool operator==(const KonumNoktasi &o) const { return lat == o.lat && lng == o.lng; }
};

namespace karo_haritasi {
// Base address of the tile server: VELNORA_KARO_ADRESI of the environment,
// else the build's setting.
QString sunucuAdresi();
// The user agent of every tile request; it names the application's package.
QByteArray kullaniciAjani();
inline constexpr int karoBoyutu = 256;
inline constexpr double dunyaYaricapi = 6378137.0;
// Web Mercator: the point's place in pixels of the world at `zoom`.
QPointF dunyaPikseli(const KonumNoktasi &n, double zoom);
KonumNoktasi dunyaNoktasi(const QPointF &piksel, double zoom);
// The great-circle distance in kilometres (haversine, Earth's mean radius).
double kusUcusuKm(const KonumNoktasi &a, const KonumNoktasi &b);
// Metres on the ground that one screen unit covers at this latitude and zoom.
double metreBasinaBirim(double lat, double zoom);
// The zoom and centre that show every point inside `boyut` with `kenar` on
// each side, at most `enFazla`, at least `enAz`; false when it cannot be done
// (no points, or no room).
bool sigdir(const std::vector<KonumNoktasi> &noktalar, QSizeF boyut, double kenar, double enAz,
            double enFazla, KonumNoktasi *merkez, double *zoom);
}  // namespace karo_haritasi

// Tiles of one server: in memory (the most recent few hundred), on disk under
// the program's data folder, and fetched with the program's user agent.
// Reading and decoding happen off the user-interface thread. One per program.
class KaroDeposu : public QObject {
  Q_OBJECT
 public:
  static KaroDeposu &ortak();
  // The tile, or a null pixmap while it is on its way (karoGeldi follows).
  QPixmap karo(int z, int x, int y);
  // Only what is already in memory; nothing is asked for.
  QPixmap bellektenKaro(int z, int x, int y) const;
  // Empties the memory (tests: the next opening reads the disk).
  void bellegiBosalt();
  QString diskDizini() const;
  int bekleyenSayisi() const { return int(bekleyen_.size()); }

 Q_SIGNALS:
  void karoGeldi(int z, int x, int y);

 private:
  KaroDeposu();
  struct Anahtar;
  void getir(int z, int x, int y, const QString &adres);
  void bellegeKoy(quint64 anahtar, const QPixmap &p);
  QHash<quint64, std::list<std::pair<quint64, QPixmap>>::iterator> bellek_;
  std::list<std::pair<quint64, QPixmap>> sira_;  // newest first
  QSet<quint64> bekleyen_;
  QSet<quint64> basarisiz_;  // failed in this run: asked again only after a while
  QHash<quint64, qint64> basarisizZamani_;
  QString sunucu_;
};

// The camera's state seen by layers: where a point falls on screen.
class HaritaGorunumu {
 public:
  HaritaGorunumu() = default;
  HaritaGorunumu(KonumNoktasi merkez, double zoom, QSizeF boyut);
  QPointF ekranNoktasi(const KonumNoktasi &n) const;
  KonumNoktasi haritaNoktasi(const QPointF &ekran) const;
  double metreBasinaBirim(double lat) const;
  double zoom() const { return zoom_; }
  KonumNoktasi merkez() const { return merkez_; }
  QSizeF boyut() const { return boyut_; }

 private:
  KonumNoktasi merkez_;
  double zoom_ = 12;
  QSizeF boyut_;
  QPointF merkezPikseli_;
};

// A layer drawn over the tiles. A layer that marks points on the map may also
// answer taps and hover on them.
class HaritaKatmani {
 public:
  virtual ~HaritaKatmani() = default;
  virtual void ciz(QPainter &p, const HaritaGorunumu &g) = 0;
  // The tap at `ekran` was this layer's (it ran its action).
  virtual bool dokun(const QPointF &ekran, const HaritaGorunumu &g) {
    (void)ekran;
    (void)g;
    return false;
  }
  // The hover text at `ekran`, or a null text when the layer has none there.
  virtual QString ipucu(const QPointF &ekran, const HaritaGorunumu &g) {
    (void)ekran;
    (void)g;
    return {};
  }
};
using HaritaKatmaniPtr = std::shared_ptr<HaritaKatmani>;

// Circles whose radius is in metres on the ground.
class DaireKatmani : public HaritaKatmani {
 public:
  struct Daire {
    KonumNoktasi merkez;
    double yaricapMetre = 50;
    QColor dolgu;
    QColor kenar;
    double kenarKalinlik = 0;
  };
  explicit DaireKatmani(std::vector<Daire> daireler) : daireler_(std::move(daireler)) {}
  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  const std::vector<Daire> &daireler() const { return daireler_; }

 private:
  std::vector<Daire> daireler_;
};

// Lines through points, solid or dashed.
class CizgiKatmani : public HaritaKatmani {
 public:
  struct Cizgi {
    std::vector<KonumNoktasi> noktalar;
    QColor renk;
    double kalinlik = 4;
    bool kesikli = false;
    QColor kenar{};  // an outline under the line when valid
    double kenarKalinlik = 0;
  };
  explicit CizgiKatmani(std::vector<Cizgi> cizgiler) : cizgiler_(std::move(cizgiler)) {}
  void ciz(QPainter &p, const HaritaGorunumu &g) override;

 private:
  std::vector<Cizgi> cizgiler_;
};

// Closed areas (the zone maps).
class CokgenKatmani : public HaritaKatmani {
 public:
  struct Cokgen {
    std::vector<KonumNoktasi> noktalar;
    QColor dolgu;
    QColor kenar;
    double kenarKalinlik = 2;
  };
  explicit CokgenKatmani(std::vector<Cokgen> cokgenler) : cokgenler_(std::move(cokgenler)) {}
  void ciz(QPainter &p, const HaritaGorunumu &g) override;

 private:
  std::vector<Cokgen> cokgenler_;
};

// A marker: a box of screen size at a point, placed by its alignment (-1..1
// on each axis, Flutter's sense: (0, 0) centres the box on the point,
// (0, -1) puts the box's centre half its height above it). It never turns.
struct HaritaIsareti {
  KonumNoktasi nokta;
  QSizeF boyut;
  QPointF hiza;
  std::function<void(QPainter &, const QRectF &)> ciz;
  QString ipucu;
  std::function<void()> tikla;
  // Names what `ciz` draws: when set, the marker is drawn once into a
  // picture that its layer keeps and places on every frame (a marker whose
  // look changes comes in a new layer).
  QString onbellek;
  QRectF kutu(const HaritaGorunumu &g) const;
};

class IsaretKatmani : public HaritaKatmani {
 public:
  explicit IsaretKatmani(std::vector<HaritaIsareti> isaretler) : isaretler_(std::move(isaretler)) {}
  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  bool dokun(const QPointF &ekran, const HaritaGorunumu &g) override;
  QString ipucu(const QPointF &ekran, const HaritaGorunumu &g) override;
  const std::vector<HaritaIsareti> &isaretler() const { return isaretler_; }

 private:
  static QPixmap resim(const HaritaIsareti &i, qreal oran);
  std::vector<HaritaIsareti> isaretler_;
  // the pictures of markers with `onbellek`, by that name, size and pixel
  // ratio: markers of one name in a layer look alike, so a hundred of them
  // cost one drawing
  QHash<QString, QPixmap> resimler_;
};

// Which gestures act.
struct HaritaEtkilesimi {
  bool surukle = true;
  bool firlat = true;
  bool kiskacTasi = true;
  bool kiskacYakinlastir = true;
  bool ciftDokunYakinlastir = true;
  bool ciftDokunSurukleYakinlastir = true;
  bool tekerlekYakinlastir = true;
  bool dondur = true;
  static HaritaEtkilesimi hepsi() { return {}; }
};

class KaroHaritasi;

// Moves the camera. Made by the owner (or by the map when it has none) and
// bound to one map at a time.
class HaritaDenetleyicisi : public QObject {
  Q_OBJECT
 public:
  explicit HaritaDenetleyicisi(QObject *ust = nullptr) : QObject(ust) {}
  KonumNoktasi merkez() const { return merkez_; }
  double zoom() const { return zoom_; }
  // Moves at once; false when the map has no size yet.
  bool tasi(const KonumNoktasi &merkez, double zoom);
  // Fits every point with `kenar` units on each side.
  bool sigdir(const std::vector<KonumNoktasi> &noktalar, double kenar, double enAz, double enFazla);
  // The current view, or one of no size before a map is bound and laid out.
  HaritaGorunumu gorunum() const;
  QSizeF boyut() const;
  // Sets the camera without asking whether the map is ready (its first place).
  void ayarla(const KonumNoktasi &merkez, double zoom);

 Q_SIGNALS:
  void degisti();

 private:
  friend class KaroHaritasi;
  QPointer<KaroHaritasi> harita_;
  KonumNoktasi merkez_{41.0082, 28.9784};
  double zoom_ = 12;
};

class KaroHaritasi : public QWidget {
  Q_OBJECT
 public:
  explicit KaroHaritasi(QWidget *ust = nullptr);
  ~KaroHaritasi() override;

  // The controller in use; the map's own until the owner gives one.
  HaritaDenetleyicisi *denetleyici() const { return denetleyici_; }
  void denetleyiciAyarla(HaritaDenetleyicisi *d);
  void katmanlarAyarla(std::vector<HaritaKatmaniPtr> katmanlar);
  const std::vector<HaritaKatmaniPtr> &katmanlar() const { return katmanlar_; }
  void etkilesimAyarla(HaritaEtkilesimi e) { etkilesim_ = e; }
  void dokununcaAyarla(std::function<void(KonumNoktasi)> f) { dokununca_ = std::move(f); }
  // Rounded frame: content clipped to `yaricap`, a border of `kalinlik`.
  void cerceveAyarla(double yaricap, double kalinlik, QColor renk);
  void atifAyarla(const QString &metin);
  // Laid out with a size (a resize reached it).
  bool hazir() const { return hazir_; }
  HaritaGorunumu gorunum() const;
  double enAzZoom() const { return 0; }
  double enFazlaZoom() const { return 19; }

 Q_SIGNALS:
  // The map has been laid out with a size (once).
  void hazirOldu();
  // The camera moved (by a gesture or the controller).
  void kameraDegisti();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void mouseDoubleClickEvent(QMouseEvent *) override;
  void wheelEvent(QWheelEvent *) override;
  bool event(QEvent *) override;

 private:
  void karolariCiz(QPainter &p, const HaritaGorunumu &g);
  void karoGeldi(int z, int x, int y);
  void yakinlastir(double fark, const QPointF &etrafinda);
  void firlatAdimi();
  HaritaDenetleyicisi *denetleyici_ = nullptr;
  HaritaDenetleyicisi *kendiDenetleyicisi_ = nullptr;
  std::vector<HaritaKatmaniPtr> katmanlar_;
  HaritaEtkilesimi etkilesim_;
  std::function<void(KonumNoktasi)> dokununca_;
  double koseYaricapi_ = 0;
  double kenarKalinlik_ = 0;
  QColor kenarRengi_;
  QString atif_;
  QPainterPath koseler_;  // the corners outside the rounded frame, for koseBoyutu_
  QSize koseBoyutu_;
  double koseYaricapiYolu_ = 0;
  bool hazir_ = false;
  // gestures
  bool basili_ = false;
  bool suruklendi_ = false;
  QPointF basilanYer_;
  QPointF sonYer_;
  qint64 sonZaman_ = 0;
  QPointF hiz_;  // units per ms, for the fling
  QTimer *firlatma_ = nullptr;
  double kiskacBaslangici_ = 0;
};
