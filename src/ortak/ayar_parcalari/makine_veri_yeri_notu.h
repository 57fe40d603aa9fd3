// The note of the equipment register under the data location box: machine
// records that the web panel keeps only in one browser do not show here,
// and the web panel's Ayarlar › Veri yeri can move them to the server.
#pragma once
#include <QFrame>

class QPushButton;

class MakineVeriYeriNotu : public QFrame {
  Q_OBJECT
 public:
  explicit MakineVeriYeriNotu(QWidget *ust = nullptr);
  QPushButton *webdeAcDugmesi() const { return webdeAc_; }

 private:
  QPushButton *webdeAc_ = nullptr;
};
