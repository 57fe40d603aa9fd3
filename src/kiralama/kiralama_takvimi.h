// The rental calendar: 14 local days from a start day, one painted row per
// rentable car, each day's cell showing the first rental that touches it.
// Beside it the pure rules of the window, the cells and the time text the
// rental procedures take.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

#include "kiralama/kiralama_arka.h"

namespace stok_kiralama {

inline constexpr int pencereGunu = 14;
inline constexpr qint64 gunMs = 86400000;

// The 14 dates of the window (day numbers roll over month and year ends).
QList<QDate> pencere(const QDate &bas);
// Local 00:00 of the date in epoch milliseconds.
qint64 gunBasi(const QDate &gun);
// "dd.MM.yyyy – dd.MM.yyyy" of the window's first and last day.
QString aralikMetni(const QDate &bas);
// The short day name, Monday first ("Pzt" … "Paz").
QString kisaGunAdi(const QDate &gun);
// The place in `kiralamalar` of the first rental touching the day that
// starts at `gunBas` (its "bas" before the day's end and its "bit" after the
// day's start); -1 when none does.
int hucreKiralamasi(const QList<kiralama_arka::TakvimKiralamasi> &kiralamalar, qint64 gunBas);
// The time text of the rental procedures: the instant in UTC, ISO 8601 with
// milliseconds and "Z".
QString iso(const QDateTime &zaman);

// One day's cell of one car.
struct Hucre {
  int kiralama = -1;  // place in the car's "kiralamalar", -1 when free
  QString durum;
  QString musteri;
  bool adGoster = false;  // the rental starts on this day
  double bas = 0;         // the rental's "bas" and "bit" (ms)
  double bit = 0;
  // The tooltip of a cell with a rental: the renter and the local times
  // ("Ayşe Kaya · 05.03 09:00 – 07.03 09:00"); made when it is shown.
  QString ipucu() const;
};

// The painted grid. The first column is 112 px; the 14 day columns share the
// rest of the width, which is at least 760 px.
class KiralamaTakvimi : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ilkSutun = 112;
  static constexpr int enAzGenislik = 760;
  static constexpr int basSatiri = 28;
  static constexpr int satirBoyu = 40;

  explicit KiralamaTakvimi(QWidget *ust = nullptr);
  // The cars and the window; the cells are worked out here once (their
  // tooltips only when one is shown).
  void ayarla(const QList<kiralama_arka::TakvimAraci> &araclar, const QDate &bas);

  int aracSayisi() const { return int(satirlar_.size()); }
  const Hucre &hucre(int arac, int gun) const { return satirlar_[arac].hucreler[gun]; }
  QString plaka(int arac) const { return satirlar_[arac].plaka; }
  QString fiyatMetni(int arac) const { return satirlar_[arac].fiyat; }
  // The middle of a cell in this widget's coordinates.
  QPoint hucreMerkezi(int arac, int gun) const;
  double gunGenisligi() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 Q_SIGNALS:
  // A free day: the car's id and the date.
  void bosGun(qint64 arac, QDate gun);
  // A day with a rental.
  void doluGun();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void leaveEvent(QEvent *) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  bool event(QEvent *e) override;

 private:
  struct Satir {
    qint64 id = 0;
    QString plaka;
    QString fiyat;
    QVector<Hucre> hucreler;
  };
  // The cell under a point: (car, day), or (-1, -1).
  QPair<int, int> hucreAt(const QPoint &p) const;

  QDate bas_;
  QList<QDate> gunler_;
  QVector<Satir> satirlar_;
  QPair<int, int> uzerinde_{-1, -1};
};

}  // namespace stok_kiralama
