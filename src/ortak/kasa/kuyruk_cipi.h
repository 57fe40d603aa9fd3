// The offline queue's chip row over the register: how many sales and
// payments wait for the connection, whether a send runs, and how many the
// backend refused, with the dialog that lists the refused ones.
//
// `KuyrukCipi` only observes `cevrimdisi_kuyruk::kuyrukDurumu` and calls
// `kuyruguGonder` / `hataliKaydiSil`.
#pragma once
#include <QDialog>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

class KuyrukCipi : public QWidget {
  Q_OBJECT
 public:
  explicit KuyrukCipi(QWidget *ust = nullptr);

  // Opens the dialog of refused operations (it follows the queue while open).
  QDialog *hatalilar();

 private:
  void ciz();
  QPushButton *bekleyen_ = nullptr;
  QPushButton *hatali_ = nullptr;
};
