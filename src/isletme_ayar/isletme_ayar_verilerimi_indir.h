// The data download box ("verilerimi-indir", and the headquarters' box for a
// branch about to close): pages seven export sections out of the backend,
// builds five CSV files, "tum-veriler.json" and "BENIOKU.txt" into one ZIP in
// a worker, and saves it where the user chooses.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

class VerilerimiIndirKutusu : public QWidget {
  Q_OBJECT
 public:
  VerilerimiIndirKutusu(QString kod, QString ad, QWidget *ust = nullptr);

  bool musteri() const { return musteri_; }
  bool mesgul() const { return mesgul_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &hata() const { return hata_; }
  QCheckBox *musteriKutusu() const { return musteriKutusu_; }
  QPushButton *indirDugmesi() const { return indir_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> indir();
  void ciz();

  QString kod_, ad_;
  bool musteri_ = false;
  bool mesgul_ = false;
  QString mesaj_, hata_;
  QCheckBox *musteriKutusu_ = nullptr;
  QPushButton *indir_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
};
