// The salaries tab of the accounting page: one line per current employee
// with the agreed wage and its unit, saved line by line, and the sum of the
// monthly wages on top. Payments, advances and deductions are made on the
// staff tab.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace muhasebe {

// The sum of the monthly wages (unit exactly "aylik") of the employees.
double aylikMaasToplami(const QList<muhasebe_arka::MaasCalisani> &calisanlar);

class MaasBolumu : public QWidget {
  Q_OBJECT
 public:
  explicit MaasBolumu(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> kaydet(muhasebe_arka::MaasCalisani calisan, double ucret, QString tur);
  // Whether the line of the employee has an unsaved change.
  bool degisti(qint64 id) const;

  // Tests.
  const std::optional<QList<muhasebe_arka::MaasCalisani>> &veri() const { return veri_; }
  QString mesaj() const { return mesaj_; }
  std::optional<qint64> sonKaydedilen() const { return son_; }
  QLineEdit *ucretAlani(qint64 id) const;
  QPushButton *kaydetDugmesi(qint64 id) const;
  void birimSec(qint64 id, const QString &birim);
  QStringList metinler() const;

 Q_SIGNALS:
  void cizildi();

 private:
  struct Giris {
    QPointer<QLineEdit> alan;
    QString birim;
  };
  QCoro::Task<> oku();
  void ciz();
  void satirGuncelle(qint64 id);
  const muhasebe_arka::MaasCalisani *calisan(qint64 id) const;
  QString kod_;
  std::optional<QList<muhasebe_arka::MaasCalisani>> veri_;
  QString mesaj_;
  QHash<qint64, Giris> girisler_;
  std::optional<qint64> son_;
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace muhasebe
