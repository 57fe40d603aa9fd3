// The page "İzinler": what the managers and the employees' devices may see
// and use. It only places the business's user accounts and its device list
// on one scrolling page; the two components do the work.
#pragma once
#include <QScrollArea>
#include <QString>

class IzinlerSayfasi : public QScrollArea {
  Q_OBJECT
 public:
  explicit IzinlerSayfasi(QString kod, QWidget *ust = nullptr);
  const QString &kod() const { return kod_; }

 private:
  QString kod_;
};
