// The phrases the assistant learned from approved orders ("2 adana" → a
// product), shown as chips that can be deleted.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include "siparis/siparis_arka.h"

class QVBoxLayout;

namespace siparisler::detail {

class Ogrenilenler : public QWidget {
  Q_OBJECT
 public:
  explicit Ogrenilenler(QString firmaKod, QWidget *ust = nullptr);
  const QList<siparis_arka::OgrenilenIfade> &baglar() const { return baglar_; }
  QCoro::Task<> oku();
  QCoro::Task<> sil(QString ifade);

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  QList<siparis_arka::OgrenilenIfade> baglar_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
};

}  // namespace siparisler::detail
