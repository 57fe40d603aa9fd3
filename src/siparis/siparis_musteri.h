// The business's customers in order entry: the search, the name box with live
// suggestions and the two rules on customer records.
#pragma once
#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"

class CanliSaati;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TstMusteriListesi;

namespace siparis_musteri {

// Customers matching a query ("musteri_ara"), at most `n`, in the backend's
// order; a failure or an empty answer gives an empty list.
QCoro::Task<QList<Json>> musteriAra(QString kod, QString q, int n = 5);

// The comparable digits of a phone: the digits, without a leading "90" or
// "0" before ten digits that begin with 5.
QString rakam(const QString &telefon);

// Whether the typed phone or address differs from the customer record.
bool kayittanFarkli(const Json &kayit, const QString &telefon, const QString &adres);

// The list of the business's stored customers as a dialog over `baglam`:
// search, add, edit and delete. Completes when the dialog is closed.
QCoro::Task<> musteriListesiAc(QWidget *baglam, QString kod);

namespace detail {

// The customer list dialog. A search runs 250 ms after typing stops; the wait
// is kept by a clock (`saatAyarla`, tests put in their own).
class MusteriListesi : public QDialog {
  Q_OBJECT
 public:
  explicit MusteriListesi(QString kod, QWidget *ust = nullptr);
  ~MusteriListesi() override;

  // The clock of the lists made from now on; nullptr: Qt timers again. It must
  // outlive those lists.
  static void saatAyarla(CanliSaati *saat);
  static constexpr int aramaBeklemesi = 250;

  // The save error text without everything up to "MUSTERI:" and the blanks
  // after it.
  static QString hataKirp(const QString &metin);
  // The first line of a customer row.
  static QString ilkSatir(const Json &kayit);

 Q_SIGNALS:
  // The list on screen changed (an answer was applied).
  void listeGeldi();

 private:
  friend class ::TstMusteriListesi;
  void oku();
  void yazildi();
  void ac(const std::optional<Json> &kayit);
  void duzenKapat();
  void kaydet();
  void sil();
  // After a save or a delete answered: without an error the form closes and
  // the list is read again; the error (or none) is shown.
  void yazimBitti(const QString &hata);
  void ciz();

  QString kod_;
  CanliSaati *saat_ = nullptr;
  std::function<void()> aramaIptal_;
  std::optional<QList<Json>> liste_;
  bool duzenAcik_ = false;
  std::optional<QString> eskiTel_;
  QString hata_;
  bool mesgul_ = false;
  QLineEdit *arama_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QWidget *kutu_ = nullptr;
  QLineEdit *ad_ = nullptr, *telefon_ = nullptr, *adres_ = nullptr;
  QPlainTextEdit *not_ = nullptr;
  QPushButton *kaydet_ = nullptr, *vazgec_ = nullptr, *sil_ = nullptr, *yeni_ = nullptr;
  QWidget *listeKutusu_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
  // The list's reads (only the newest search's answer is shown) and its
  // saves and deletes.
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);
  bilesenler::Arkada *yazici_ = new bilesenler::Arkada(this);
};

}  // namespace detail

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
  void goster(const QList<Json> &kayitlar);

  QString kod_;
  std::function<void(const Json &)> secildi_;
  std::function<void(const QString &)> degisti_;
  QLineEdit *alan_ = nullptr;
  QListWidget *liste_ = nullptr;
  QTimer *zamanlayici_ = nullptr;
  QList<Json> kayitlar_;
  // The searches: a newer text drops the answer of an older one.
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);
};
