// The quick sale by amount of the restaurant register's board ("Num"): a
// keypad, an optional description and a payment kind; the sale is saved as a
// delivered take-away order without lines, and its receipt is printed.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class TstKasaNum;

namespace siparisler::detail {

// The typed text after a key of the keypad ("0".."9", ",", "⌫").
QString tusBas(const QString &metin, const QString &tus);
// The typed text as an amount, rounded to two decimals.
double kasaNumTutari(const QString &metin);
// The "siparis_gir" arguments of a quick sale, in their order.
Json kasaNumIstegi(const QString &firma, double tutar, const QString &aciklama, const QString &sekil);

class KasaNumPenceresi : public QDialog {
  Q_OBJECT
 public:
  KasaNumPenceresi(QString firma, QString isletmeAdi, std::function<QStringList()> sekiller,
                   std::function<void()> yenidenOku, QWidget *ust = nullptr);
  void ciz();
  // Its width is fixed: the height its rows need at that width, not at the
  // narrower one of its layout's hint (where the payment chips wrap into
  // more lines).
  QSize sizeHint() const override;

 private:
  friend class ::TstKasaNum;
  QCoro::Task<> ode();

  QString firma_, isletmeAdi_;
  std::function<QStringList()> sekiller_;
  std::function<void()> yenidenOku_;
  QString metin_;
  std::optional<QString> sekil_;
  QString mesaj_;
  bool mesgul_ = false;
  // The sale is saved: this dialog never sends it again.
  bool kaydedildi_ = false;
  QLabel *gosterge_ = nullptr, *mesajEtiketi_ = nullptr;
  QLineEdit *aciklama_ = nullptr;
  QWidget *cipler_ = nullptr;
  QVBoxLayout *cipYeri_ = nullptr;
  QPushButton *odeDugmesi_ = nullptr;
  QWidget *odeSarmal_ = nullptr;
};

// The orange "Num" button.
class KasaNum : public QPushButton {
  Q_OBJECT
 public:
  KasaNum(QString firma, QString isletmeAdi, std::function<void()> yenidenOku, QWidget *ust = nullptr);
  const QStringList &sekiller() const { return sekiller_; }
  // Opens the dialog; completes when it closes.
  QCoro::Task<> ac();

 private:
  QString firma_, isletmeAdi_;
  std::function<void()> yenidenOku_;
  QStringList sekiller_{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
};

}  // namespace siparisler::detail

namespace siparisler {
// The "Num" button for the board inside the restaurant register.
QWidget *kasaNumDugmesi(const QString &firma, const QString &isletmeAdi, std::function<void()> yenidenOku,
                        QWidget *ust = nullptr);
}  // namespace siparisler
