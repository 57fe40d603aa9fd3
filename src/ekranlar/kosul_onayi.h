// Terms acceptance: when the platform's terms changed, a business account
// accepts them in a dialog that cannot be dismissed otherwise.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;

namespace kosul_onayi {
// Completes when nothing had to be accepted, or when the dialog closed after
// an acceptance.
QCoro::Task<> kosulOnayiDenetle(QWidget *baglam);
}  // namespace kosul_onayi

// The dialog: neither Escape nor closing the window dismisses it.
class KosulDiyalogu : public QDialog {
  Q_OBJECT
 public:
  KosulDiyalogu(const QString &baslik, const QStringList &maddeler, const QString &onay, QWidget *ust);
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent *olay) override;

 private:
  QCoro::Task<> _devam();
  void guncelle();
  QCheckBox *kutu_ = nullptr;
  QPushButton *devam_ = nullptr;
  bool gonderiliyor_ = false;
};
