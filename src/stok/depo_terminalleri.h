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

#include "stok/stok_arka.h"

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

  // The terminals read again; a failed read shows in the list's read state.
  QCoro::Task<> oku();
  QCoro::Task<> ekle();
  QCoro::Task<> sil(stok_arka::DepoTerminali terminal);
  void qrGoster(const stok_arka::DepoTerminali &terminal);

  // Tests.
  const std::optional<QList<stok_arka::DepoTerminali>> &terminaller() const { return liste_; }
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
  std::optional<QList<stok_arka::DepoTerminali>> liste_;
  std::optional<QPair<QString, QString>> kart_;
  QString hata_;
  QLineEdit *ad_ = nullptr;
  QPushButton *ekle_ = nullptr, *kopyala_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *kartAd_ = nullptr, *qr_ = nullptr, *adresEtiketi_ = nullptr;
  QWidget *kartKutusu_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
};
