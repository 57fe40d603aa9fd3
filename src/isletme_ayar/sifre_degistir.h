// The password change form of the signed-in account, placed where the
// account's e-mail is shown.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SifreDegistir : public QWidget {
  Q_OBJECT
 public:
  explicit SifreDegistir(QString eposta, QWidget *ust = nullptr);
  bool acik() const { return acik_; }
  QPushButton *acDugmesi() const { return ac_; }
  QLineEdit *eski() const { return eski_; }
  QLineEdit *yeni() const { return yeni_; }
  QLineEdit *tekrar() const { return tekrar_; }
  QCheckBox *goster() const { return goster_; }
  QPushButton *degistir() const { return degistir_; }
  QPushButton *kapat() const { return kapat_; }
  // The message shown now: nothing, or its text and whether it is an error.
  std::optional<std::pair<bool, QString>> mesaj() const { return mesaj_; }

  QCoro::Task<> _gonder();

 private:
  void _ciz();
  QString eposta_;
  bool acik_ = false;
  bool mesgul_ = false;
  std::optional<std::pair<bool, QString>> mesaj_;
  QPushButton *ac_ = nullptr;
  QWidget *form_ = nullptr;
  QLineEdit *eski_ = nullptr, *yeni_ = nullptr, *tekrar_ = nullptr;
  QCheckBox *goster_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
  QPushButton *degistir_ = nullptr, *kapat_ = nullptr;
};
