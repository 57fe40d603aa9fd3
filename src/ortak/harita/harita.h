// The one map frame of every map screen, TemelHarita, and the marker pieces
// all maps share (a dot, a text badge, a labelled point, the business centre),
// so that points look the same everywhere.
#pragma once
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

class QPainter;
class TemelHaritaTesti;

namespace harita {

// The first centre of every map without one of its own.
inline constexpr KonumNoktasi varsayilanMerkez{41.0082, 28.9784};
inline constexpr double ilkYakinlik = 12;
inline constexpr double tekNoktaYakinligi = 15;
inline constexpr double sigdirmaKenari = 50;

// A painted piece of a marker: its size and how it draws itself in a box.
struct Parca {
  QSizeF boyut;
  std::function<void(QPainter &, const QRectF &)> ciz;
};

Parca haritaNoktasi(const QColor &renk, double boyut, std::optional<Parca> ic = std::nullopt,
                    std::optional<QColor> kenar = std::nullopt, double kenarKalinlik = 2);
Parca haritaRozeti(const QString &metin, const QColor &renk,
                   std::optional<QFont::Weight> kalinlik = std::nullopt, bool yuvarlak = false);
HaritaIsareti yaziliNokta(const KonumNoktasi &n, const QString &metin, const QColor &renk, double en = 90,
                          const QString &ipucu = {}, std::function<void()> tikla = {});
HaritaIsareti merkezIsareti(const KonumNoktasi &n, bool yazili = false);
// A marker holding one piece, centred on the point.
HaritaIsareti parcaIsareti(const KonumNoktasi &n, const Parca &p, const QString &ipucu = {},
                           std::function<void()> tikla = {});

}  // namespace harita

// The map frame: a box `yukseklik` tall with rounded corners and a border in
// the given colour (the theme's brand colour when none), the tiles, the
// owner's layers in order and the attribution. The camera is fitted to the
// focus points whenever the fit key differs from the key of the last fit.
class TemelHarita : public QWidget {
  Q_OBJECT
 public:
  explicit TemelHarita(double yukseklik, QWidget *ust = nullptr);

  void katmanlarAyarla(std::vector<HaritaKatmaniPtr> katmanlar);
  // The points to fit and the key that decides whether to fit again.
  void odakAyarla(std::vector<KonumNoktasi> noktalar, const QString &anahtar);
  void enFazlaYakinlikAyarla(double z);
  // Before the map is first drawn only.
  void baslangicMerkeziAyarla(const KonumNoktasi &n);
  void dokununcaAyarla(std::function<void(KonumNoktasi)> f);
  void kenarRengiAyarla(std::optional<QColor> renk);
  // Before the map is first drawn only; later the chosen one is kept.
  void denetleyiciAyarla(HaritaDenetleyicisi *d);
  void etkilesimAyarla(const HaritaEtkilesimi &e);
  void yukseklikAyarla(double y);

  KaroHaritasi *karoHaritasi() const { return harita_; }
  HaritaDenetleyicisi *denetleyici() const { return k_ ? k_.data() : harita_->denetleyici(); }
  bool hazir() const { return hazir_; }
  std::optional<QString> sonSigdirilanAnahtar() const { return sonAnahtar_; }

  // Screen units of the map and ground points, through the current camera
  // (its projection and zoom).
  QPointF ekranNoktasi(const KonumNoktasi &n) const;
  KonumNoktasi haritaNoktasi(const QPointF &ekran) const;
  // The key of the handle being dragged (TutamacKatmani), or a null text.
  QString suruklenenTutamac() const { return surukleme_.anahtar; }

 Q_SIGNALS:
  // A fit moved the camera (tests wait for it).
  void sigdirildi();

 protected:
  void showEvent(QShowEvent *) override;
  // Handles take presses, drags and double clicks before the map pans or
  // zooms; over a shape that takes clicks the cursor is a hand.
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  friend class TemelHaritaTesti;
  void denetleyiciSec();
  void sigdirGerekirse();
  void sigdirmaPlanla();
  void kenariYenile();
  bool fareOlayi(QEvent *olay);
  void imleciSec(const QPointF &yer);
  KaroHaritasi *harita_;
  // A press on a handle: its key and callbacks as they were then (a redraw
  // may bring the same key with new ones), where the pointer was last, and
  // whether it moved far enough to be a drag.
  struct Surukleme {
    QString anahtar;
    bool basili = false;
    bool basladi = false;
    QPointF basilan, son;
    std::function<void()> basla;
    std::function<void(QPointF)> adim;
    std::function<void()> bitir;
    bool dokunusGecer = false;
  } surukleme_;
  std::function<void(KonumNoktasi)> dokununca_;
  QPointer<HaritaDenetleyicisi> k_;
  QPointer<HaritaDenetleyicisi> istenenDenetleyici_;
  bool secildi_ = false;
  bool hazir_ = false;
  bool planli_ = false;
  std::optional<QString> sonAnahtar_;
  std::vector<KonumNoktasi> odak_;
  QString anahtar_;
  double enFazla_ = 16;
  KonumNoktasi baslangic_ = harita::varsayilanMerkez;
  std::optional<QColor> kenarRengi_;
};
