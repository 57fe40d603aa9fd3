// The rental prices tab: one card per car with its eight tariff fields and
// "Kaydet". A field is made once, from the prices as loaded then, and keeps
// what is typed for the life of the tab.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "kiralama/kiralama_arka.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace stok_kiralama {

class Fiyatlar : public QWidget {
  Q_OBJECT
 public:
  // The tariff keys in order, with their labels.
  static const QList<QPair<QString, QString>> &anahtarlar();

  Fiyatlar(QString kod, std::function<QCoro::Task<>()> yenile, QWidget *ust = nullptr);
  // The cars and prices as the page loaded them; draws the cards.
  void ayarla(QList<kiralama_arka::FiyatAraci> araclar, kiralama_arka::Tarifeler fiyatlar);
  QCoro::Task<> kaydet(qint64 arac);

  QString mesaj() const { return mesaj_; }
  QLabel *mesajKutusu() const { return mesajEtiketi_; }
  // The field of a car and tariff key (made when missing).
  QLineEdit *alan(qint64 arac, const QString &anahtar);

 private:
  void ciz();
  QString kod_;
  std::function<QCoro::Task<>()> yenile_;
  QList<kiralama_arka::FiyatAraci> araclar_;
  kiralama_arka::Tarifeler fiyatlar_;
  QHash<QString, QLineEdit *> alanlar_;
  QString mesaj_;
  QLabel *mesajEtiketi_ = nullptr;
  QVBoxLayout *kartlar_ = nullptr;
};

}  // namespace stok_kiralama
