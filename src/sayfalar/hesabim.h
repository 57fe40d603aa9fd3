// The account page: what belongs to the signed-in person rather than to the
// business: the e-mail address and the password change, the daily manager
// code, and sign-out. Also the body of any page value without one of its own.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class HesabimSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit HesabimSayfasi(QString isletmeKodu, QWidget *ust = nullptr);

  QLabel *eposta() const { return eposta_; }
  QWidget *sifre() const { return sifre_; }
  QWidget *gunlukKod() const { return gunlukKod_; }
  QPushButton *cikisDugmesi() const { return cikis_; }

  QCoro::Task<> _cikis();

 private:
  QString kod_;
  QLabel *eposta_ = nullptr;
  QWidget *sifre_ = nullptr;
  QWidget *gunlukKod_ = nullptr;
  QPushButton *cikis_ = nullptr;
};
