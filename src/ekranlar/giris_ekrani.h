// The sign-in screen: the whole window while nobody is signed in. A
// successful sign-in needs nothing of the screen: the root follows the
// sign-in state and puts the gate in its place.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class GirisEkrani : public QWidget {
  Q_OBJECT
 public:
  explicit GirisEkrani(std::optional<QString> ilkHata = std::nullopt, QWidget *ust = nullptr);
  const std::optional<QString> &ilkHata() const { return ilkHata_; }

  bool mesgul() const { return mesgul_; }
  bool merkezBilgisayari() const { return merkezBilgisayari_; }
  QString secilenYer() const { return secilenYer_; }

 private:
  QCoro::Task<> _giris();
  QCoro::Task<> _sifremiUnuttum();
  QCoro::Task<> _merkezDenetle();
  void guncelle();
  void stilUygula();
  // The parts of the screen: the top bar, the middle column with the login
  // card (its place choice and password field) and the links card, the footer.
  QWidget *ustCubukKur();
  QWidget *ortaAlan();
  QWidget *girisKarti(QWidget *sutun);
  QWidget *yerSecimiKur(QWidget *kart);
  QLineEdit *sifreAlaniKur(QWidget *kart);
  QWidget *baglantiKarti(QWidget *sutun);
  QWidget *altCubukKur();

  std::optional<QString> ilkHata_;
  bool mesgul_ = false;
  bool sifreGorunur_ = false;
  bool merkezBilgisayari_ = false;
  QString secilenYer_ = QStringLiteral("merkez");
  QString hataMetni_;
  QString bilgiMetni_;

  QLineEdit *kimlik_ = nullptr;
  QLineEdit *sifre_ = nullptr;
  QPushButton *goster_ = nullptr;
  QLabel *hata_ = nullptr;
  QLabel *bilgi_ = nullptr;
  QPushButton *giris_ = nullptr;
  QWidget *yerSecimi_ = nullptr;
  QPushButton *merkezYeri_ = nullptr;
  QPushButton *isletmeYeri_ = nullptr;
  QLabel *rozet_ = nullptr;
  QPushButton *kayitOl_ = nullptr;
};
