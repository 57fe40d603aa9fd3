// Least form until its own screen lands.
// The header of a business section, named by its key.
#pragma once
#include <QString>
#include <QWidget>

class BolumUstu : public QWidget {
  Q_OBJECT
 public:
  explicit BolumUstu(QString anahtar, QWidget *ust = nullptr);
  QString anahtar() const { return anahtar_; }

 private:
  QString anahtar_;
};
