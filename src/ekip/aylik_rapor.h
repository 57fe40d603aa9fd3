// The monthly pay report of the staff page: one month's shifts, time worked,
// late starts, overtime, pay rate and earned pay per employee as the backend
// counts them, with each employee's shifts on request and the total earned.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

#include "ekip/ekip_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"

class QLabel;
class QVBoxLayout;

namespace aylik_rapor {
// "2025-03" for any day of March 2025.
QString ayAnahtari(const QDate &ay);
// "Mart 2025".
QString ayAdi(const QDate &ay);
// A number, or a text that writes one (blanks around it ignored); else 0.
double sayi(const Json &deger);
}  // namespace aylik_rapor

class AylikRapor : public QWidget {
  Q_OBJECT
 public:
  explicit AylikRapor(QString kod, QWidget *ust = nullptr);
  QDate ay() const { return ay_; }
  const std::optional<QList<ekip_arka::RaporSatiri>> &satirlar() const { return satirlar_; }
  void ayDegistir(int fark);

 private:
  friend class TstCalisanlar;
  QCoro::Task<> oku();
  void ciz();
  QWidget *satir(const ekip_arka::RaporSatiri &s, QWidget *ust);
  QWidget *mesailer(const ekip_arka::RaporSatiri &s, QWidget *ust);

  QString kod_;
  QDate ay_;
  std::optional<QList<ekip_arka::RaporSatiri>> satirlar_;       // nothing while reading
  QString hata_;                                                // the failure of the newest read
  Json acik_;                                                   // the `id` of the open row; null when none
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QVBoxLayout *duzen_ = nullptr;
  QLabel *ayEtiketi_ = nullptr;
  QLabel *toplam_ = nullptr;
  QWidget *govde_ = nullptr;
};
