// The receipt printer section of this computer: whether the chosen printer is
// ready, the choice of printer, print path and paper width, automatic
// receipts, the cash drawer, and a test receipt. Every change is saved at once
// in this computer's receipt settings; the section then reads everything
// again, so it always shows what is stored, also when another screen changed it.
#pragma once
#include <QWidget>
#include <chrono>
#include <optional>

#include "servis/fis.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

class FisYaziciAyari : public QWidget {
  Q_OBJECT
 public:
  // `yenileme`: how often the printer list and its ready state are read
  // again while the section is shown.
  explicit FisYaziciAyari(QWidget *ust = nullptr,
                          std::chrono::milliseconds yenileme = std::chrono::seconds(30));

  // The receipt printed by the test button.
  static Json denemeFisi();

 private:
  QCoro::Task<> _oku();
  void _sonuc();
  void _ciz();
  void _denemeYazdir();

  // State, as read from the receipt module.
  std::optional<fis::YaziciDurumu> durum_;
  bool yuklendi_ = false;
  std::optional<fis::FisAyari> ayar_;
  QString yol_ = QStringLiteral("otomatik");
  std::optional<QString> sonHata_;
  bool yazdiriliyor_ = false;
  quint64 okumaNo_ = 0;   // a newer read wins over an older one still running
  bool doluyor_ = false;  // filling the controls: their change signals save nothing

  QTimer *zamanlayici_ = nullptr;
  QFrame *kutu_ = nullptr;
  QLabel *durumYazisi_ = nullptr;
  QComboBox *yazicilar_ = nullptr;
  QLabel *ipucu_ = nullptr;
  QLabel *hataYazisi_ = nullptr;
  QComboBox *yollar_ = nullptr;
  QWidget *ayarlar_ = nullptr;
  QRadioButton *dar_ = nullptr;
  QRadioButton *genis_ = nullptr;
  QButtonGroup *genislik_ = nullptr;
  QCheckBox *otomatik_ = nullptr;
  QCheckBox *cekmece_ = nullptr;
  QPushButton *deneme_ = nullptr;
};
