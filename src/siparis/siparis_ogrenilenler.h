// The phrases the assistant learned from approved orders ("2 adana" → a
// product), shown as chips that can be deleted.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include "platform/json.h"

class QVBoxLayout;

namespace siparisler::detail {

class Ogrenilenler : public QWidget {
  Q_OBJECT
 public:
  explicit Ogrenilenler(QString firmaKod, QWidget *ust = nullptr);
  const QList<Json> &baglar() const { return baglar_; }
  QCoro::Task<> oku();
  QCoro::Task<> sil(QString ifade);

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  QList<Json> baglar_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
};

}  // namespace siparisler::detail
