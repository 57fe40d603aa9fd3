// Labels beside points of a map: a dot on the point and a text box beside it.
// Couriers stand together at the centre and a trip's packages lie close to
// each other, so a label whose place is taken moves its box up or down in
// steps of its own height, trying nine places around the point; higher
// priorities choose first and are drawn on top. Placement is done again on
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
  bool tiklanabilir_ = true;
  std::function<void()> yenidenCiz_;
  std::function<qint64()> saat_;
};

}  // namespace harita::detail
