// What every screen that lists table reservations needs to act on one: the
// question asked before a reservation is marked arrived, no-show or
// cancelled, the state change itself, and the row of buttons that offers
// these and sending a pre-order to the kitchen. The table panel uses the
// state change with buttons of its own; the reservations list of the
// reserved-packages page and the order board's reservation rows use the row.
// A reservation is the record of veri/rezervasyonlar, which also makes the
// changes.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "veri/rezervasyonlar.h"

namespace rezervasyon {

// "19:30": hour and minute in the computer's local time.
QString saat(qint64 ms);

// The question before setting `durum` ("geldi", "gelmedi", "iptal") on the
// reservation `r`; `masa`, when given, names the table in place of the
// record's own `masa`. `simdiMs` is now (the early-arrival note).
QString rezervasyonOnayMetni(const rezervasyonlar::Rezervasyon &r, const QString &durum,
                             const std::optional<QString> &masa, qint64 simdiMs);
QString rezervasyonOnayMetni(const rezervasyonlar::Rezervasyon &r, const QString &durum,
                             const std::optional<QString> &masa = {});

// The question before a pre-order goes to the kitchen.
QString mutfagaSorusu(const rezervasyonlar::Rezervasyon &r);

// Asks, then sets the state; true only when the backend took the change. A
// failure shows its text over `baglam` while that is still shown.
QCoro::Task<bool> rezervasyonDurumuYap(QWidget *baglam, QString kod, rezervasyonlar::Rezervasyon r,
                                       QString durum, std::optional<QString> masa = {});

}  // namespace rezervasyon

// The buttons of one reservation: "Mutfağa ver" (a pre-order not yet in the
// kitchen), "Geldi", "Gelmedi", "İptal". After every change the backend took,
// `sonra` runs so that the host can read again.
class RezervasyonDugmeleri : public QWidget {
  Q_OBJECT
 public:
  RezervasyonDugmeleri(QString kod, rezervasyonlar::Rezervasyon rezervasyon, std::function<void()> sonra,
                       QWidget *ust = nullptr);

 private:
  QCoro::Task<> durumYap(QString durum);
  QCoro::Task<> mutfagaVer();

  QString kod_;
  rezervasyonlar::Rezervasyon r_;
  std::function<void()> sonra_;
};
