// The phone line of the profile's personal card: the account's phone number,
// a waiting change request, and the form that asks for a new number. The
// request itself runs in the profile section (it owns the status and the
// action runner); this line only collects the inputs.
#pragma once
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

class TelefonSatiri : public QWidget {
  Q_OBJECT
 public:
  explicit TelefonSatiri(QWidget *ust = nullptr);

  // The personal profile ("telefon") and the change status ("durum", "yeni").
  void ayarla(const Json &kisisel, const std::optional<Json> &durum, bool mesgul);
  static bool bekliyor(const std::optional<Json> &durum);

  bool formAcik() const { return form_ != nullptr; }
  void formuAc();
  // Closes the form and drops its inputs.
  void formuKapat();

  QLabel *numara() const { return numara_; }
  QPushButton *degistirBaglantisi() const { return degistir_; }
  QLabel *bekleyenNot() const { return bekleyen_; }
  QLineEdit *yeniNumara() const { return yeni_; }
  QCheckBox *kayipCalinti() const { return kayip_; }
  QLineEdit *aciklama() const { return aciklama_; }
  QPushButton *gonderDugmesi() const { return gonder_; }
  QPushButton *vazgecDugmesi() const { return vazgec_; }

 Q_SIGNALS:
  // "Talep gönder": the inputs as typed.
  void talepGonder(QString yeni, bool kayipCalinti, QString aciklama);

 private:
  void _ciz();
  std::optional<Json> durum_;
  bool mesgul_ = false;
  QLabel *numara_ = nullptr;
  QPushButton *degistir_ = nullptr;
  QLabel *bekleyen_ = nullptr;
  QFrame *form_ = nullptr;
  QLineEdit *yeni_ = nullptr;
  QCheckBox *kayip_ = nullptr;
  QLineEdit *aciklama_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QPushButton *vazgec_ = nullptr;
};
