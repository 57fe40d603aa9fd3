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

#include "tema/tema.h"

namespace kasa_ortak {
// Rounded to a whole number (halves away from zero), Turkish digit groups,
// " ₺": 12345.5 → "12.346 ₺", -0.4 → "0 ₺".
QString tl0(double tutar);
}  // namespace kasa_ortak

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

// The white rounded card of the register around its content.
class KasaKart : public QFrame {
  Q_OBJECT
 public:
  explicit KasaKart(QWidget *icerik, int icBosluk = 12, std::optional<tema::Rol> kenar = std::nullopt,
                    std::function<void()> dokun = {}, QWidget *ust = nullptr);
  // An empty card whose content is added to its column.
  explicit KasaKart(int icBosluk, QWidget *ust);
  QVBoxLayout *yerlesim() const { return yerlesim_; }

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override;

 private:
  std::function<void()> dokun_;
  QVBoxLayout *yerlesim_ = nullptr;
};
