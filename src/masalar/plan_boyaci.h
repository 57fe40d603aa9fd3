// The painter of the floor plan: the floor (one recorded picture per floor
// and area size, kept for the run), the metre grid, the objects, the free
// drawings, the tables with their chairs and states, and the editor's live
// marks. It only draws, from a snapshot of the page's state; the page's plan
// view hands it the state of the moment on every frame.
//
// `PlanBoyaci` paints one frame from a snapshot (`PlanGirdisi`): the floor as
// one recorded picture per floor and area size for the run, the grid, objects,
// drawings, tables and the editor's marks. A record whose id cannot be read and
// a drawing without `geo` are left out. Its fixed colours are
// `tema/masa_plani_renkleri.h`.
#pragma once
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "masalar/masalar_model.h"

namespace masalar {

// A resize in progress: a table's side or corner ("masa"), a drawing's end
// ("uc") or the area's corner ("alan").
struct Tutamak {
  QString tip;
  qint64 id = 0;
  QString kenar;  // "x", "y", "xy"
  QPointF bas;
  double w0 = 0, h0 = 0, aci = 0, w = 0, h = 0;
  int uc = 0;
  QPointF p;
  double gen = 0, yuk = 0;  // metres
};

struct Secim {
  qint64 id = 0;
  QString tur;  // "masa", "nesne", "cizim"
  bool operator==(const Secim &) const = default;
};

struct PlanGirdisi {
  double nabiz = 0;  // 0 to 1 and back
  double panX = 0, panY = 0;
  double s = 0.5;             // pixels per centimetre
  double w = 2000, h = 1250;  // the area in centimetres
  QString zemin = QStringLiteral("beyaz");
  QString arac = QStringLiteral("sec");
  bool izgara = false;
  bool duzen = false;
  bool raf = false;
  // the active area's records (masalar_arka::planKatmanlari)
  std::vector<PlanMasasi> masalar;
  std::vector<PlanNesnesi> nesneler;
  std::vector<PlanCizimi> cizimler;
  QHash<qint64, std::pair<int, int>> gecikenler;  // id → (count, minutes)
  std::optional<Secim> secim;
  std::optional<Secim> basili;
  QPointF kayma;
  std::optional<Tutamak> tutamak;
  std::optional<QPointF> baslangic, imlec;
  qint64 simdi = 0;  // for the reservations soon
};

class PlanBoyaci {
 public:
  explicit PlanBoyaci(const PlanGirdisi &g);
  ~PlanBoyaci();
  void ciz(QPainter &p, QSize boyut);

  // The recorded floor pictures of the run (tests).
  static int zeminKayitSayisi();
  // Where the delay badges lie on the device after ciz: the only parts the
  // pulse changes.
  const QList<QRect> &rozetAlanlari() const { return rozetler_; }

  // A table's kept picture and where the table's centre lies in it.
  struct MasaResmi {
    QImage resim;
    QPointF yerel;
  };

 private:
  // The floor, the grid, the area's new size, the objects and the drawings.
  void altKatman(QPainter &p, double e);
  bool arkaPlaniCiz(QPainter &p, QSize boyut, double e);
  // The making of the view's layer when it is not kept yet (else empty).
  std::function<void()> arkaPlanIsi(const QPainter &p, QSize boyut, double e);
  MasaResmi masaResmiYap(const QFont &yaziTipi, const QTransform &t, qreal oran, const QRectF &dunya,
                         const std::function<void(QPainter &)> &govde);
  static QTransform resimDonusumu(const QTransform &t, QPointF yerel);
  // One table: its kept picture, then its delay badge.
  struct MasaHali;
  MasaHali masaHali(const PlanMasasi &kayit, qint64 id) const;
  // The tables' pictures not kept yet, and `arkaIsi`, made together on the
  // pool's threads and this one.
  void resimleriYap(QPainter &p, double e, std::function<void()> arkaIsi);
  struct MasaYeri;
  void masa(QPainter &p, const MasaYeri &y, double e);
  // The table's kept picture (made when missing), where its top left lies on
  // the device and its key.
  std::tuple<QImage, QPointF, QString> masaResmi(const QPainter &p, const MasaYeri &y, double e);
  // The whole plan as one kept picture with what the pulse changes over it,
  // once the same view has been drawn before; false when it is not drawn so.
  bool birlesikCiz(QPainter &p, QSize boyut, double e);
  void masaUstu(QPainter &q, const MasaHali &m, double e);
  void gecikmeRozeti(QPainter &q, const MasaHali &m) const;
  QString masaAnahtari(const QPainter &p, const MasaHali &m, const QTransform &t, qreal oran, double e) const;
  QRectF masaDunyasi(const QFont &yaziTipi, const MasaHali &m, const QTransform &t, double e,
                     bool yanip) const;
  void yanipSonenMasa(QPainter &p, const MasaHali &m, const QTransform &t, qreal oran, const QString &anahtar,
                      QPointF hizali);
  void masaGovdesi(QPainter &p, const MasaHali &m, double e);
  void nesneCiz(QPainter &p, const PlanNesnesi &n, double e);
  void cizimCiz(QPainter &p, const PlanCizimi &c, double e);
  QPointF kayma(const QString &tur, qint64 id) const;
  bool seciliMi(const QString &tur, qint64 id) const;
  double cm(double yuzde) const;
  double cmY(double yuzde) const;
  QPicture zeminResmi();
  void golge(QPainter &p, const QPainterPath &yol, double e);
  // A small part drawn the same at many places (a chair, a place setting):
  // kept as a picture per kind, turn and scale, and put at the nearest whole
  // pixel of its origin. `kutu`: where it draws around its origin.
  void kaliptanCiz(QPainter &p, const QString &tur, const QRectF &kutu, double e,
                   const std::function<void(QPainter &)> &ciz);

  const PlanGirdisi &g_;
  bool koyu_ = false;
  QList<QRect> rozetler_;
  std::vector<MasaYeri> yerler_;
};

// Text drawn upright at a world point: centred on it, or with its left edge
// there (`sol`), in pixels of `boyut` world units.
void yazi(QPainter &p, const QString &metin, QPointF nokta, const QColor &renk, double boyut,
          int kalinlik = 400, bool sol = false, bool donen = false);

}  // namespace masalar
