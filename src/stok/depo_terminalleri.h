// The warehouse terminals of a business: hand terminals and phones that work
// on the shelf stock by scanning. Each is paired by the address of its page
// on the platform's web site, shown as a QR code and as text.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}

class OkumaDurumu;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class DepoTerminalleri : public QDialog {
  Q_OBJECT
 public:
  explicit DepoTerminalleri(QString kod, QWidget *ust = nullptr);

  // The warehouse terminals of an answer, in order ("depo" only; an entry
  // without a kind is a waiter's terminal).
  static QList<Json> suz(const Json &cevap);
  // The terminal's address: the web address, "/depo/" and its key.
  static QString adres(const Json &terminal);

  // The terminals read again; a failed read shows in the list's read state.
  QCoro::Task<> oku();
  QCoro::Task<> ekle();
  QCoro::Task<> sil(Json terminal);
  void qrGoster(const Json &terminal);

  // Tests.
  const std::optional<QList<Json>> &terminaller() const { return liste_; }
  QString hata() const { return hata_; }
  std::optional<QPair<QString, QString>> kart() const { return kart_; }
  QLineEdit *adAlani() const { return ad_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QLabel *qrResmi() const { return qr_; }
  QLabel *adresEtiketi() const { return adresEtiketi_; }
  QPushButton *kopyalaDugmesi() const { return kopyala_; }
  OkumaDurumu *okumaDurumu() const { return okuma_; }
  QStringList satirMetinleri() const;
  QPushButton *satirDugmesi(int satir, const QString &ad) const;

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QString kod_;
  std::optional<QList<Json>> liste_;
  std::optional<QPair<QString, QString>> kart_;
  QString hata_;
  QLineEdit *ad_ = nullptr;
  QPushButton *ekle_ = nullptr, *kopyala_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *kartAd_ = nullptr, *qr_ = nullptr, *adresEtiketi_ = nullptr;
  QWidget *kartKutusu_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
};
