// The card of the tables' QR codes, shown while the tables page's QR switch
// is on: every table's code of its public address (the platform's web
// address, "/m/" and the table's token), opening an address, renewing a
// table's code (the old one stops working) and printing all codes on one
// sheet through the default browser. The sheet goes into a folder of this
// run that only this user can open.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "masalar/masalar_arka.h"

namespace masalar {

class MasaQrKodlari : public QWidget {
  Q_OBJECT
 public:
  explicit MasaQrKodlari(QString kod, QWidget *ust = nullptr);

  const std::vector<masalar_arka::QrGirisi> &liste() const { return liste_; }
  // The public address of a table's token.
  static QString adres(const QString &qr);
  // The print sheet of the entries (pure).
  static QString sayfa(const std::vector<masalar_arka::QrGirisi> &liste);
  // Where the last sheet was written (empty before the first print).
  static QString sayfaYolu();

 Q_SIGNALS:
  void okundu();
  void yazdirildi(const QString &yol);

 private:
  void ciz();
  QCoro::Task<> yenile(masalar_arka::QrGirisi giris);
  void yazdir();

  QString kod_;
  std::vector<masalar_arka::QrGirisi> liste_;
  QPointer<QWidget> kart_;
};

}  // namespace masalar
