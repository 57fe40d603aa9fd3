// The block of table reservations at the top of the reserved-packages page:
// the reservations the backend lists for the business ("rezerve_listesi"),
// read again every minute and after every change made from a row. It takes
// no room at all when there is nothing to list; a failed read keeps the list
// it shows.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/json.h"

class QTimer;
class QVBoxLayout;

class MasaRezervasyonlari : public QWidget {
  Q_OBJECT
 public:
  explicit MasaRezervasyonlari(QString kod, QWidget *ust = nullptr);

  // The read interval of the blocks made from now on (60 s; tests).
  static void aralikAyarla(int ms);
  static constexpr int aralik = 60000;

  const Json &liste() const { return liste_; }
  // "Cum 14 Haz 19:30–21:00": the start as day and time, the end's time.
  static QString zamanAraligi(qint64 zaman, double sureDk);

  void oku();

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();

  QString kod_;
  Json liste_ = Json::array();
  QTimer *zamanlayici_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};
