// The courier fees between the business and its linked firms
// ("firma_kurye_alacaklari"): per firm whether it is owed or owes, the amount,
// what was paid and what remains, with the remaining totals of both
// directions. A failed read shows its failure with "Yeniden dene".
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"

class QVBoxLayout;

namespace kurye_alacak {
// The sum of "kalan" over the entries of that "yon".
double toplam(const QList<muhasebe_arka::KuryeAlacagi> &satirlar, const QString &yon);
}  // namespace kurye_alacak

class KuryeAlacaklari : public QWidget {
  Q_OBJECT
 public:
  KuryeAlacaklari(QString kod, std::function<void()> firmalaraGit, QWidget *ust = nullptr);
  QCoro::Task<> oku();

  // Tests.
  const std::optional<QList<muhasebe_arka::KuryeAlacagi>> &satirlar() const { return satirlar_; }

 private:
  void ciz();
  QString kod_;
  std::function<void()> firmalaraGit_;
  std::optional<QList<muhasebe_arka::KuryeAlacagi>> satirlar_;
  QString hata_;  // the failed read, before any rows
  QVBoxLayout *duzen_ = nullptr;
};
