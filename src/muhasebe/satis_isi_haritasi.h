// The sales heat map of the last four weeks: seven weekday rows, one column
// per hour, each cell shaded by its share of the busiest cell, by the number
// of sales or by the turnover. An owner of several businesses (outside the
// headquarters mode) can ask for all branches. Only the newest read's
// answer is applied; a failed or malformed answer changes nothing.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/bilesenler.h"

class QVBoxLayout;

namespace satis_isi {

// "Pzt" … "Paz" of 1 … 7.
QString gunAdi(int gun);
// The hour columns of the cells: min(8, first) to max(23, last).
QList<int> saatler(const QList<muhasebe_arka::IsiHucresi> &hucreler);
// The value of the metric in the first cell of that weekday and hour; 0.
double deger(const QList<muhasebe_arka::IsiHucresi> &hucreler, int gun, int saat, const QString &olcu);
// The opacity of a cell of value v when the busiest is `enCok`: 0 for an
// empty cell (drawn faint), else (12 + 88 × ratio) / 100.
double opaklik(double v, double enCok);
// The hover hint of a cell.
QString ipucu(int gun, int saat, double v, const QString &olcu);

}  // namespace satis_isi

class SatisIsiHaritasi : public QWidget {
  Q_OBJECT
 public:
  explicit SatisIsiHaritasi(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> oku();
  void olcuSec(const QString &olcu);
  void subeSec(bool butun);

  // Tests.
  const std::optional<muhasebe_arka::SatisIsi> &veri() const { return veri_; }
  QString olcu() const { return olcu_; }
  int subeSayisi() const { return subeSayisi_; }
  // Per drawn cell of a weekday (1..7) and hour: its text, whether it is
  // light, its opacity (0 when empty); nothing outside the columns.
  struct Hucre {
    QString metin;
    bool acikYazi = false;
    double opaklik = 0;
    QString ipucu;
  };
  std::optional<Hucre> hucre(int gun, int saat) const;
  QList<int> sutunlar() const { return sutunlar_; }

 private:
  void ciz();
  QString kod_;
  QString olcu_ = QStringLiteral("adet");
  bool butun_ = false;
  int subeSayisi_ = 1;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  std::optional<muhasebe_arka::SatisIsi> veri_;
  QList<int> sutunlar_;
  QVBoxLayout *duzen_ = nullptr;
};
