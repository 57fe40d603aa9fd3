// The permissions tab of the headquarters: who enters which business, the
// owner's managers card, and per business the panel sections the
// headquarters closes for it (kept on the business's schema node, which is
// created first when the business has none) and the business's accounts.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class BolumSecimi;
class Yoneticiler;

class Izinler : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit Izinler(QWidget *ust = nullptr);
  // Opens the row of `kod`, or closes it when it is the open one.
  void ac(const QString &kod);
  // Saves the closed sections of a business, creating its node first.
  QCoro::Task<> _kisitla(QString kod, QStringList bolumler);

  const std::optional<QString> &acik() const { return acik_; }
  const QString &hata() const { return hata_; }

 private:
  void ciz();
  Json durum_;
  std::optional<QString> acik_;
  QString hata_;
  QPointer<BolumSecimi> secim_;
  QPointer<Yoneticiler> yoneticiler_;
  QWidget *govde_ = nullptr;
};
