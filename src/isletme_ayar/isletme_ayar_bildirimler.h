// How the managers hear of late or absent staff: every hour, once a day with
// the day-end summary, or never. The mark follows the backend's answers only.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QVBoxLayout;

class DevamBildirimiKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit DevamBildirimiKutusu(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> _oku();
  QCoro::Task<> _sec(QString secim);

  const std::optional<QString> &secim() const { return secim_; }
  QString hata() const { return hata_; }

 private:
  QCoro::Task<> _uygula(QCoro::Task<QString> is);
  void ciz();
  QString kod_;
  std::optional<QString> secim_;
  QString hata_;
  QVBoxLayout *govde_ = nullptr;
};
