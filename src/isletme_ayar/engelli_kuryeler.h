// The couriers a business blocked or penalised: the settings card that lists
// them and lifts a block or a penalty.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class EngellenenlerKarti : public QFrame {
  Q_OBJECT
 public:
  explicit EngellenenlerKarti(QString sahip, QWidget *ust = nullptr);
  // The courier rows read last, or nothing before the first read.
  const std::optional<QList<isletme_ayar_arka::KuryeEngeli>> &satirlar() const { return satirlar_; }
  QString hata() const { return hata_; }

  QCoro::Task<> _oku();
  QCoro::Task<> _kaldir(isletme_ayar_arka::KuryeEngeli satir);

 Q_SIGNALS:
  void yenilendi();

 private:
  void _ciz();
  void _grup(class QVBoxLayout *duzen, QWidget *ust, const QString &baslik, bool ceza,
             const QString &bosMetin);
  QString sahip_;
  std::optional<QList<isletme_ayar_arka::KuryeEngeli>> satirlar_;
  QString hata_;
  QWidget *govde_ = nullptr;
};
