// Labels beside points of a map: a dot on the point and a text box beside it.
// Couriers stand together at the centre and a trip's packages lie close to
// each other, so a label whose place is taken moves its box up or down in
// steps of its own height, trying nine places around the point; higher
// priorities choose first and are drawn on top. A label that finds no free
// place keeps its dot, and the label holding its place counts it ("+1"). Placement is done again on
// every drawing (every camera move), and a box whose place changed slides
// there in 150 ms.
#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ortak/harita/harita.h"
#include "platform/karo_haritasi.h"

namespace harita {

// One label's place among others: the vertical shift of its box, or, when
// no place near its point is free, the drawn label it is counted in
// (`grup`; -1 while it is drawn itself); `sayi` is how many labels a drawn
// one stands for besides itself.
struct EtiketYeri {
  double kayma = 0;
  int grup = -1;
  int sayi = 0;
};

// Labels that would lie over each other, placed apart: in priority order
// (higher first, then the earlier) each box takes the first free of nine
// places, its own and up and down from it in steps of its height; a box
// that finds none is counted in the drawn label holding its own place. No
// two drawn boxes overlap (boxes that only touch do not).
std::vector<EtiketYeri> etiketleriAyir(const std::vector<QRectF> &kutular,
                                       const std::vector<int> &oncelikler);

// The text of a label that stands for others besides itself: "+2".
QString grupSayisi(int sayi);

// The places `etiketleriAyir` gave the boxes of the last drawing, kept while
// the boxes only moved together (a pan, a resize): the rule's answer does not
// change with a shift common to all boxes, so it is worked out again only
// when their sizes, their distances or the priorities change (new labels, a
// zoom).
class YerlesimHafizasi {
 public:
  const std::vector<EtiketYeri> &yerler(const std::vector<QRectF> &kutular,
                                        const std::vector<int> &oncelikler);
  void unut() {
    kutular_.clear();
    yerler_.clear();
    var_ = false;
  }

 private:
  bool ayniDizilis(const std::vector<QRectF> &kutular, const std::vector<int> &oncelikler) const;
  std::vector<QRectF> kutular_;
  std::vector<int> oncelikler_;
  std::vector<EtiketYeri> yerler_;
  bool var_ = false;
};

// Name markers (a courier's name, a firm's) that never lie over each other:
// their boxes are placed apart by the rule above (again when they moved
// apart or together), a marker that
// finds no place is counted on the one holding it ("+2" at its corner), and
// taps and hover texts follow the places drawn. The higher of `oncelikler`
// (one per marker, 0 when missing) keeps its own place first; markers are
// drawn in their order.
class AyrikIsaretKatmani : public HaritaKatmani {
 public:
  explicit AyrikIsaretKatmani(std::vector<HaritaIsareti> isaretler, std::vector<int> oncelikler = {});
  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  bool dokun(const QPointF &ekran, const HaritaGorunumu &g) override;
  QString ipucu(const QPointF &ekran, const HaritaGorunumu &g) override;

  const std::vector<HaritaIsareti> &isaretler() const { return isaretler_; }
  // Every marker's box in this view (empty when it is counted in another)
  // and its place.
  std::vector<QRectF> kutular(const HaritaGorunumu &g, std::vector<EtiketYeri> *yerler = nullptr) const;

 private:
  std::vector<HaritaIsareti> isaretler_;
  std::vector<int> oncelikler_;
  mutable YerlesimHafizasi yerlesim_;
};

}  // namespace harita

namespace harita::detail {

struct Etiket {
  // Identifies the label between drawings (the slide follows it).
  QString anahtar;
  KonumNoktasi konum;
  int oncelik = 0;
  double noktaBoyutu = 14;
  Parca nokta;
  // The text column inside the box. `imza` names what the dot and the box
  // show, so that both are painted once and reused while it stays the same.
  std::function<void(QPainter &, const QRectF &)> icerik;
  QString imza;
  double yukseklik = 20;
  double genislik = 170;
  std::optional<QColor> vurgu;
  std::function<void()> tikla;
};

class EtiketKatmani : public HaritaKatmani {
 public:
  static constexpr int adimSayisi = 9;
  static constexpr qint64 kaymaSuresiMs = 150;

  EtiketKatmani();
  void etiketlerAyarla(std::vector<Etiket> etiketler);
  const std::vector<Etiket> &etiketler() const { return etiketler_; }
  // While off, taps pass through to the map (choosing the centre).
  void tiklanabilirAyarla(bool b) { tiklanabilir_ = b; }
  // Asked for while a box slides: the owner draws the map again soon.
  void yenidenCizAyarla(std::function<void()> f) { yenidenCiz_ = std::move(f); }
  void saatAyarla(std::function<qint64()> f) { saat_ = std::move(f); }

  void ciz(QPainter &p, const HaritaGorunumu &g) override;
  bool dokun(const QPointF &ekran, const HaritaGorunumu &g) override;

  // The vertical shift of every label (in the given order) in this view, or
  // with the labels' points given on screen.
  static std::vector<double> yerlestir(const std::vector<Etiket> &etiketler, const HaritaGorunumu &g);
  static std::vector<double> yerlestir(const std::vector<Etiket> &etiketler,
                                       const std::vector<QPointF> &noktalar);
  // The place of every label: its shift, or the label it is counted in.
  static std::vector<EtiketYeri> yerlesim(const std::vector<Etiket> &etiketler,
                                          const std::vector<QPointF> &noktalar);
  // The shift a label shows now (its slide included); 0 before it was drawn.
  double gosterilenKayma(const QString &anahtar) const;

 private:
  struct Kayma {
    double baslangic = 0;
    double hedef = 0;
    qint64 zaman = 0;
    double simdi(qint64 an) const;
  };
  struct Cizilen {
    QRectF nokta;
    QRectF kutu;
    std::size_t sira;
  };
  // The boxes the rule places: each label's dot and text column.
  static void kutulariYap(const std::vector<Etiket> &etiketler, const std::vector<QPointF> &noktalar,
                          std::vector<QRectF> &kutular, std::vector<int> &oncelikler);
  const QPixmap &kutuResmi(const Etiket &e, QSizeF boyut, qreal oran);
  const QPixmap &noktaResmi(const Etiket &e, qreal oran);
  struct Resimler {
    qreal oran = 0;  // 0: not yet taken from the store
    QPixmap kutu, nokta;
  };
  std::vector<Etiket> etiketler_;
  std::vector<Resimler> hazir_;  // per label, so that a frame looks nothing up by name
  QHash<QString, Kayma> kaymalar_;
  QHash<QString, QPixmap> resimler_;
  std::vector<Cizilen> cizilenler_;
  YerlesimHafizasi yerlesim_;
  bool tiklanabilir_ = true;
  std::function<void()> yenidenCiz_;
  std::function<qint64()> saat_;
};

}  // namespace harita::detail
