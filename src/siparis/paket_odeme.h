// The payment kind of a delivery order that the courier collects at the door.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/json.h"

class QLabel;
class QVBoxLayout;

namespace siparisler::detail {

// The kinds offered: the order's own kind first when the list lacks it.
QStringList paketSekilleri(const QStringList &sekiller, const Json &siparis);

class PaketOdemeSekli : public QFrame {
  Q_OBJECT
 public:
  PaketOdemeSekli(QString firma, Json siparis, std::function<void()> yenidenOku, QWidget *ust = nullptr);
  void siparisGuncelle(Json siparis);

 private:
  void ciz();
  QCoro::Task<> sec(QString sekil);

  QString firma_;
  Json siparis_;
  std::function<void()> yenidenOku_;
  QStringList sekiller_{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
  QString hata_;
  bool mesgul_ = false;
  QVBoxLayout *kok_ = nullptr;
  QWidget *govde_ = nullptr;
};

}  // namespace siparisler::detail
