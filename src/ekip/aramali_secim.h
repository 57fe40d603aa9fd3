// The searchable choice of the ad form: a field-like button that opens a list
// dialog with a search field for one value (a tap closes it) or several (ticks
// collect them, "Temizle" empties, "Tamam (n)" hands them over); and the
// labelled check box of the form, which keeps no value of its own.
//
// The searchable choice and its dialog; matching lowers by the general Unicode
// rules (`metin::kucukGenel`: Qt's `toLower` turns "İ" into two characters, so
// "ist" would not find İstanbul).
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class AramaliSecim : public QWidget {
  Q_OBJECT
 public:
  AramaliSecim(QString etiket, QStringList secenekler, QStringList secili,
               std::function<void(QStringList)> secildi, bool coklu, bool kapali, QWidget *ust = nullptr);
  QPushButton *dugme() const { return dugme_; }
  // Opens the list dialog; a list it returns goes to the chosen action.
  QCoro::Task<> ac();

 private:
  QString etiket_;
  QStringList secenekler_;
  QStringList secili_;
  std::function<void(QStringList)> secildi_;
  bool coklu_ = false;
  QPushButton *dugme_ = nullptr;
};

namespace ilan {

// The list dialog ("aramaliListe"): the search field "ara", the list "liste",
// "vazgec", and for several values "temizle" and "tamam".
class AramaliListe : public QDialog {
  Q_OBJECT
 public:
  AramaliListe(const QString &etiket, QStringList secenekler, QStringList secili, bool coklu,
               QWidget *ust = nullptr);
  const QStringList &secili() const { return secili_; }
  const std::optional<QStringList> &sonuc() const { return sonuc_; }
  // The options the search shows now.
  QStringList gorunenler() const;

 private:
  void doldur();
  void tamamYaz();
  QStringList secenekler_;
  QStringList secili_;
  bool coklu_ = false;
  bool dolduruluyor_ = false;
  std::optional<QStringList> sonuc_;
  QLineEdit *ara_ = nullptr;
  QListWidget *liste_ = nullptr;
  QPushButton *tamam_ = nullptr;
};

// Opens the dialog; the chosen values, or nothing when it was closed without
// them ("Vazgeç", Escape, a click outside).
QCoro::Task<std::optional<QStringList>> aramaliSor(QWidget *ust, QString etiket, QStringList secenekler,
                                                   QStringList secili, bool coklu);

// Whether an option matches a search: both lowered by the general rules.
bool aramaUyar(const QString &secenek, const QString &arama);

// The labelled check box: a tap on the box or the label hands the new value
// (an absent value counts as false).
QCheckBox *kutu(const QString &etiket, std::optional<bool> deger, std::function<void(bool)> degisti,
                QWidget *ust = nullptr);

}  // namespace ilan
