// The referral number of the business on the settings page: the recorded
// referral with its bonus period, or the entry of a courier firm's number
// while one may still be entered.
//
// `ReferansKutusu` ("referans"): "kod" goes out as typed.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class QLineEdit;
class QVBoxLayout;

class ReferansKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit ReferansKutusu(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return kayit_.has_value(); }
  QString hata() const { return hata_; }
  QLineEdit *alan() const { return alan_; }
  // The one line of the recorded referral, the note, as plain text (tests).
  QString metin() const;

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _kaydet();
  void _ciz();

  QString kod_;
  std::optional<isletme_ayar_arka::ReferansDurumu> kayit_;
  QString hata_;
  QLineEdit *alan_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
};
