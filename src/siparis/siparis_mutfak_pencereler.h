// The kitchen's two dialogs: the warnings page of an order (stateless, built
// anew from the newest record) and the missing-items report.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/json.h"

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TstMutfak;

namespace siparis_mutfak::detail {

// Blinks `w` (opacity 1.0, then 0.5, half a second each) while `yanip`;
// `taban` scales the opacity (0.7 for ready and cancelled cards). The steps
// follow the wall clock, so a widget built anew keeps blinking in step.
void yanipYap(QWidget *w, bool yanip, double taban = 1.0);
// Hands `adim` the blink's step (1.0 or 0.5) now and at each step while
// `sahip` lives, by the same clock as `yanipYap`.
void yanipAdimlari(QObject *sahip, std::function<void(double)> adim);
// Whether any widget blinks still (tests): the blinking's clock runs.
bool yanipCalisiyor();

// The warnings of one order, newest first, with the register's answers.
class UyariSayfasi : public QWidget {
  Q_OBJECT
 public:
  UyariSayfasi(const Json &siparis, std::function<void(Json)> coz, std::function<void()> kapat,
               QWidget *ust = nullptr);
};

// What is missing for an order: whole lines, ingredients, general causes and
// a short note, handed to `gonder` as (line indexes, reasons, contents).
class EksikPenceresi : public QDialog {
  Q_OBJECT
 public:
  using Gonder = std::function<QCoro::Task<>(Json kalemler, Json nedenler, Json icerik)>;
  EksikPenceresi(Json siparis, QList<qint64> sunulan, Gonder gonder, QWidget *ust = nullptr);

  QStringList nedenler() const;

 private:
  friend class ::TstMutfak;
  void ciz();
  QCoro::Task<> gonder();
  static void degistir(QList<qint64> &kume, qint64 v);
  static void degistir(QStringList &kume, const QString &v);
  QPushButton *tus(const QString &metin, bool secili, std::function<void()> tik, QWidget *ust);

  Json siparis_;
  QList<qint64> sunulan_;
  Gonder gonder_;
  QList<qint64> eksikKalemler_;
  QStringList eksikIcerik_;
  QStringList genel_;
  bool gonderiliyor_ = false;
  QPlainTextEdit *not_ = nullptr;
  QWidget *liste_ = nullptr;
  QVBoxLayout *listeDuzeni_ = nullptr;
  QPushButton *bildir_ = nullptr;
};

}  // namespace siparis_mutfak::detail
