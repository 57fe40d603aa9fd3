// Elements that many panel pages share: the header of a page that belongs to
// a switchable business section, the white card that holds a page's rows,
// and the card with a soft shadow of the settings boxes and other panels.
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
