// The data location box ("veri-yeri"): in this program the machine records
// are always kept on the server and synchronised, which adds a small amount
// per record to the monthly server cost; the box shows that price.
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

class VeriYeriKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit VeriYeriKutusu(QWidget *ust = nullptr);
  double bedel() const { return bedel_; }
  // The price as the box writes it: its own decimal text with ",".
  static QString bedelMetni(double bedel);
  QString aciklama() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  double bedel_ = 0.02;
  QLabel *aciklama_ = nullptr;
};
