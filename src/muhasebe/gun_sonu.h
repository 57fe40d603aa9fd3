// The day-end report of one business day (or of all branches of its owner):
// turnover, sales, expected cash, estimated VAT, takings by payment kind,
// orders by channel, cancellations, returns and discounts, best sellers and
// the couriers' packages; exported as a CSV file. The day moves by one with
// the arrows across month and year ends. Only the newest read's answer is
// applied.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/bilesenler.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

class GunSonu : public QWidget {
  Q_OBJECT
 public:
  GunSonu(QString kod, QString ad, bool butunIsletmeler, QWidget *ust = nullptr);

  QCoro::Task<> oku();
  // Moves the selected day by `gun` days and reads again.
  void kaydir(int gun);
  void bugun();
  void subeSec(bool butun);
  QCoro::Task<> excel();
  // The rows of one of the report's tables that were maps (empty without a
  // report).
  template <class T>
  QList<T> l(QList<T> muhasebe_arka::GunSonuRaporu::*tablo) const;

  // Tests.
  QDate gun() const { return gun_; }
  bool butun() const { return butun_; }
  int subeSayisi() const { return subeSayisi_; }
  const std::optional<muhasebe_arka::GunSonuRaporu> &rapor() const { return rapor_; }
  QString hata() const { return hata_; }
  QPushButton *excelDugmesi() const { return excel_; }
  QWidget *subeSecimi() const { return subeSecimi_; }

 private:
  void ciz();
  // The parts of the drawing, in their order.
  QWidget *aracCubugu();
  QWidget *sayiKartlari(const muhasebe_arka::GunSonuRaporu &r);
  QWidget *subeCipleri();
  QWidget *tablolar(const muhasebe_arka::GunSonuRaporu &r);
  QWidget *kuryePaketleri();
  QString kod_, ad_;
  bool butunIsletmeler_;
  QDate gun_;
  bool butun_;
  int subeSayisi_ = 1;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  std::optional<muhasebe_arka::GunSonuRaporu> rapor_;
  QString hata_;
  QPushButton *excel_ = nullptr;
  QWidget *subeSecimi_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
};
