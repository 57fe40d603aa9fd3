// The ready control of an order with its preparation countdown, the row of a
// table reservation due within the hour, and the take-away chip.
#pragma once
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/json.h"
#include "tema/tema.h"
#include "tema/tema_stili.h"

class QLabel;

// Drawn afresh from the order and the time the host passes on every redraw.
// A tap on the countdown marks the order ready and may ask the weekly
// question about the preparation base.
class HazirDugmesi : public QWidget {
  Q_OBJECT
 public:
  enum class Tur { silindi, bos, geriSayim, hazir };
  struct Gorunum {
    Tur tur = Tur::bos;
    QString metin;
    tema::OgeRolu rol = tema::OgeRolu::sayimUzak;  // the countdown's look
    QString ipucu;
    bool operator==(const Gorunum &) const = default;
  };
  static Gorunum gorunum(const Json &siparis, qint64 simdiMs);

  HazirDugmesi(QString kod, Json siparis, qint64 simdiMs, std::function<void()> yenile,
               QWidget *ust = nullptr);
  void zamanAyarla(qint64 simdiMs);
  const Gorunum &simdiki() const { return gorunum_; }
  QPushButton *dugme() const { return dugme_; }

 private:
  void basildi();
  QString kod_;
  Json siparis_;
  std::function<void()> yenile_;
  Gorunum gorunum_;
  bool ilk_ = true;
  QPushButton *dugme_ = nullptr;
  QLabel *etiket_ = nullptr;
};

namespace siparisler::detail {

// One reservation of the board's list: time, table chip, guest and pre-order,
// how long until (or since) its time, and the reservation buttons.
class RezervasyonSatiri : public QWidget {
  Q_OBJECT
 public:
  RezervasyonSatiri(QString kod, Json rezervasyon, qint64 simdiMs, std::function<void()> yenile,
                    QWidget *ust = nullptr);
  // "   12 dk sonra" or "   ⚠ saati geçti (2 dk)".
  static QString zamanlama(const Json &rezervasyon, qint64 simdiMs);
  static bool geldi(const Json &rezervasyon, qint64 simdiMs);
};

}  // namespace siparisler::detail

// "🥡 Gel-Al" as a chip that keeps no state: a tap reports the opposite flag.
class GelalSecimi : public QPushButton {
  Q_OBJECT
 public:
  GelalSecimi(bool secili, std::function<void(bool)> degisti, QWidget *ust = nullptr);
};
