// The business's customers in order entry: the search, the name box with live
// suggestions and the two rules on customer records.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/json.h"

class QLineEdit;
class QListWidget;
class QTimer;

namespace siparis_musteri {

// Customers matching a query ("musteri_ara"), at most `n`, in the backend's
// order; a failure or an empty answer gives an empty list.
QCoro::Task<QList<Json>> musteriAra(QString kod, QString q, int n = 5);

// The comparable digits of a phone: the digits, without a leading "90" or
// "0" before ten digits that begin with 5.
QString rakam(const QString &telefon);

// Whether the typed phone or address differs from the customer record.
bool kayittanFarkli(const Json &kayit, const QString &telefon, const QString &adres);

}  // namespace siparis_musteri

// A customer name field that suggests stored customers while typing: 200 ms
// after typing pauses it searches for the trimmed text; only the answer for
// the field's latest text is shown. The host owns the field's text (`alan()`)
// and the chosen customer.
class MusteriAdKutusu : public QWidget {
  Q_OBJECT
 public:
  MusteriAdKutusu(QString kod, QString ipucu, std::function<void(const Json &)> secildi,
                  std::function<void(const QString &)> degisti, QWidget *ust = nullptr);
  ~MusteriAdKutusu() override;

  QLineEdit *alan() const { return alan_; }
  // The suggestion panel (tests): its rows and whether it is shown.
  QListWidget *oneriler() const { return liste_; }
  const QList<Json> &oneriKayitlari() const { return kayitlar_; }
  void oneriSec(int sira);
  // The wait before a search (tests may shorten it; 200 ms).
  void beklemeAyarla(int ms);

 Q_SIGNALS:
  void onerilerGeldi();

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  void yazildi(const QString &metin);
  void ara();
  QCoro::Task<> aramaYap(QString sorgu, quint64 sira);
  void goster(const QList<Json> &kayitlar);

  QString kod_;
  std::function<void(const Json &)> secildi_;
  std::function<void(const QString &)> degisti_;
  QLineEdit *alan_ = nullptr;
  QListWidget *liste_ = nullptr;
  QTimer *zamanlayici_ = nullptr;
  QList<Json> kayitlar_;
  quint64 sira_ = 0;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};
