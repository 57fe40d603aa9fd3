// The register's building blocks: the large key every register screen and
// dialog builds its buttons from, the white register card, and the
// whole-lira money text.
#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "ortak/ogeler/kart.h"
#include "tema/tema.h"

namespace kasa_ortak {}  // namespace kasa_ortak

// A rounded tile with a centred, semi-bold label of at most two lines cut
// with an ellipsis. Without an action it is drawn faded and ignores taps.
class KasaTusu : public QAbstractButton {
  Q_OBJECT
 public:
  KasaTusu(const QString &etiket, std::function<void()> eylem, tema::Rol zemin, tema::Rol yazi,
           int yukseklik = 56, int yaziBoyu = 18, const QString &ipucu = {}, QWidget *ust = nullptr);
  // The same with colours of its own (the purchase and return forms' keys).
  KasaTusu(const QString &etiket, std::function<void()> eylem, const QColor &zemin, const QColor &yazi,
           int yukseklik = 56, int yaziBoyu = 18, const QString &ipucu = {}, QWidget *ust = nullptr);
  void eylemAyarla(std::function<void()> eylem);
  void renkAyarla(tema::Rol zemin, tema::Rol yazi);
  bool etkin() const { return bool(eylem_); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  std::function<void()> eylem_;
  tema::Rol zemin_, yazi_;
  std::optional<QColor> zeminRengi_, yaziRengi_;
  int yukseklik_, yaziBoyu_;
};

// The white rounded card of the register around its content: the settings
// card's surface and soft shadow in its own edge (2 at the sides, 1 above, 3
// below), a 1 px border of `kenar` on the surface's edge when given; the
// content stands `icBosluk` + 1 from the surface's edge. A caller that gives
// the card a sheet of its own (a row of the sale screen's cart) gets the
// sheet's look instead, the content `icBosluk` from its edge.
class KasaKart : public GolgeliKart {
  Q_OBJECT
 public:
  explicit KasaKart(QWidget *icerik, int icBosluk = 12, std::optional<tema::Rol> kenar = std::nullopt,
                    std::function<void()> dokun = {}, QWidget *ust = nullptr);
  // An empty card whose content is added to its column.
  explicit KasaKart(int icBosluk, QWidget *ust);
  QVBoxLayout *yerlesim() const { return yerlesim_; }

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;
  void changeEvent(QEvent *olay) override;

 private:
  bool kartCizilir() const;
  std::function<void()> dokun_;
  int icBosluk_ = 12;
  QVBoxLayout *yerlesim_ = nullptr;
};
