// The business's payment methods on the settings page: the stored list with
// a "POS" badge on the card kinds, adding and removing a method.
//
// `OdemeYontemleriKutusu` ("odeme-yontemleri") over `Firma::secimListeleri` /
// `secimListesiKaydet`; the "POS" badge is `satis_ortak::kartliOdeme`. After a
// failed first read it shows "Nakit" and "Kredi Kartı" but never writes that
// fallback: a change first reads the stored list again and applies the one
// addition or removal to what arrives; when that read fails too, nothing is
// written and the failure shows.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class OdemeYontemleriKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit OdemeYontemleriKutusu(QString kod, QWidget *ust = nullptr);

  // The methods shown; empty until the first read has answered.
  QStringList liste() const { return liste_.value_or(QStringList{}); }
  bool yuklendi() const { return liste_.has_value(); }
  QString hata() const { return hata_; }
  // False while the box shows the fallback of a failed read.
  bool okundu() const { return okundu_; }
  QLineEdit *alan() const { return alan_; }

 private:
  QCoro::Task<> _oku();
  void _ekle();
  void _sil(const QString &ad);
  // Saves the list with `ad` added (or removed). After a failed first read
  // the stored list is read again and the one change applied to it: the
  // fallback the box shows never overwrites what is stored.
  QCoro::Task<> _degistir(QString ad, bool ekle);
  void _ciz();

  QString kod_;
  std::optional<QStringList> liste_;
  bool okundu_ = false;
  QString hata_;
  QWidget *govde_ = nullptr;
  QVBoxLayout *listeDuzeni_ = nullptr;
  QWidget *listeCercevesi_ = nullptr;
  QLineEdit *alan_ = nullptr;
  QPushButton *ekle_ = nullptr;
  QLabel *hataYazisi_ = nullptr;
};
