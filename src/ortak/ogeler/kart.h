// Elements that many panel pages share: the header of a page that belongs to a
// switchable business section, the white card that holds a page's rows, and the
// card with a soft shadow of the settings boxes and other panels.
//
// The one settings card is `GolgeliKart` (beside `Kart` and `BolumUstu`), used
// by the business, payment and money boxes, the guide, the data boxes'
// `isletme_ayar_veriler::Kart`, the sales `BeyazKart` and the stock `SKart`
// (the last three paint through its `GolgeliKart::ciz`): the surface with
// corners of `kose` and two shadow steps of the shadow role (0x0D, 0x1A) in its
// own edge (2 at the sides, 1 above, 3 below), children `ic` from the card's
// edge. A paint draws only the exposed rectangle: the corners from a small
// picture of the card kept per look (corner, device pixel ratio, colours), the
// edges as that picture's straight rows and columns drawn long (tall ones in
// bands of 64 rows), the middle as one fill; other transforms and cards smaller
// than the picture draw the rounded shapes clipped. A border of a theme role
// (`kenarAyarla`; `kenarCiz` for a widget painting through `ciz`) lies on the
// surface's edge: 2 px for the firm kit's boxes and the stock cards, 1 px for
// the register's cards and, as the card role's outline, for the courier figure
// boxes and the history cards. No graphics effect: one renders and blurs the
// whole card on every repaint inside it.
//
// Older cards stand on the kit: `ayar_ortak::kart` is a `Kart` with its own
// wrapping title label (callers keep their layout), and the account page's
// personal and firm cards are `GolgeliKart`s.
//
// `Kart`'s hairlines (1 around, 2 below) lie inside its padding, so its
// children start the padding from the card's edge.
#pragma once
#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <optional>

#include "tema/tema.h"

class QLabel;
class QPaintEvent;
class QPainter;
class QVBoxLayout;

// The display name of a business section in 20-point bold; nothing (and no
// space) while the section list is not loaded or does not hold the key.
// Follows every reload of the list.
class BolumUstu : public QWidget {
  Q_OBJECT
 public:
  explicit BolumUstu(QString bolum, QWidget *ust = nullptr);
  QString metin() const;

 private:
  void ciz();
  QString bolum_;
  QLabel *etiket_ = nullptr;
};

// A white card with rounded corners and a light shadow: an optional title row
// (16-point bold, with a trailing element at its right end), then the
// children in a column.
class Kart : public QFrame {
  Q_OBJECT
 public:
  struct Ayar {
    QString baslik;
    QWidget *sag = nullptr;  // only with a title
    QMargins dis;
    int ic = 16;
    int aralik = 0;
  };
  explicit Kart(Ayar ayar, QWidget *ust = nullptr);
  // The column the children go into.
  QVBoxLayout *duzen() const { return duzen_; }
  void ekle(QWidget *cocuk);
  QLabel *baslikEtiketi() const { return baslik_; }

 private:
  QVBoxLayout *duzen_ = nullptr;
  QLabel *baslik_ = nullptr;
};

// A card of the theme's surface colour with corners of `kose` and a soft
// two-step shadow of the shadow role (alpha 0x0D outside, 0x1A inside),
// both painted by the card itself in its own edge: 2 at the sides, 1 above,
// 3 below. The children stand in a column `aralik` apart, `ic` from the
// card's edge on all four sides. A paint draws only what lies in the exposed
// rectangle: the four corners come from a small picture of the card kept per
// look, the edges and the middle are its straight rows and columns drawn
// long. A shadow effect would render the whole card into an image and blur
// it on every repaint of anything in it (a caret's blink included).
// Follows theme switches. Object name "ayarKarti" unless given another.
class GolgeliKart : public QFrame {
  Q_OBJECT
 public:
  explicit GolgeliKart(const QList<QWidget *> &cocuklar = {}, int aralik = 12, int ic = 20, int kose = 12,
                       QWidget *ust = nullptr);
  QVBoxLayout *duzen() const { return duzen_; }
  int kose() const { return kose_; }

  // Paints the card's surface and shadow for a card filling `alan`, only
  // inside `acik`, in the selected theme's colours. On a whole-pixel
  // translation at a whole device pixel ratio it draws from the kept
  // picture; otherwise (and for a card smaller than the picture) it draws
  // the rounded shapes themselves, clipped to `acik`.
  static void ciz(QPainter *p, const QRect &alan, const QRect &acik, int kose);
  // The same over the whole of `kart` for its paint event: what a card of
  // its own class paints when it is this card.
  static void ciz(QWidget *kart, const QPaintEvent *olay, int kose);
  // A border of `kalinlik` px in `renk` on the surface's edge (inside it),
  // over what ciz painted for a card filling `alan`.
  static void kenarCiz(QPainter *p, const QRect &alan, int kose, const QColor &renk, int kalinlik);

  // This card's border in a theme role (none by default); the content's
  // margins are the caller's.
  void kenarAyarla(std::optional<tema::Rol> kenar, int kalinlik = 1);

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  QVBoxLayout *duzen_ = nullptr;
  int kose_ = 12;
  std::optional<tema::Rol> kenar_;
  int kenarKalinligi_ = 1;
};
