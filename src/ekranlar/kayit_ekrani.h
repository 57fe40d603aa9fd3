// The registration screen: opens an account for a workplace ("firma") or an
// agency ("araci"), signing in only long enough to create the record.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "veri/gozlenen.h"

class AlanDenetimi;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace kayit_ekrani {

// True while a registration is being submitted; the sign-in gate then shows
// only a progress indicator and checks nothing.
GozlenenMantik &kayitSuruyor();

// The phone as typed, formatted as "05xx xxx xx xx" as far as the digits reach.
QString telefonBicimi(const QString &girdi);

struct Form {
  QString tur = QStringLiteral("firma");
  QString adSoyad, telefon, eposta, sifre, firmaAdi, vergiNo;
};
// The first rule the form breaks, as its message; empty when it passes.
QString denetle(const Form &f);

}  // namespace kayit_ekrani

class KayitEkrani : public QWidget {
  Q_OBJECT
 public:
  explicit KayitEkrani(QWidget *ust = nullptr);

  QString tur() const { return tur_; }
  bool mesgul() const { return mesgul_; }
  QString hataMetni() const { return hata_; }
  QString sonucMetni() const { return sonuc_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  QCoro::Task<> _gonder();
  void _geri();
  void guncelle();
  void yerlesimKur();
  // The parts of the screen: the introduction, the form page with its
  // account-type cards, the input fields and the terms row, the result page.
  QWidget *tanitimAlani(QWidget *kart);
  QWidget *formSayfasi();
  QPushButton *araciKartiKur(QWidget *formW);
  QPushButton *isyeriKartiKur(QWidget *formW);
  void alanGirisleriKur();
  QHBoxLayout *kosulSatiriKur(QWidget *formW);
  QWidget *sonucSayfasi();
  kayit_ekrani::Form form() const;

  QString tur_ = QStringLiteral("firma");
  bool sifreGorunur_ = false;
  bool mesgul_ = false;
  QString hata_, sonuc_;
  bool genis_ = false;

  QStackedWidget *yigin_ = nullptr;
  QWidget *tanitim_ = nullptr;
  QLabel *tanitimBaslik_ = nullptr;
  QLabel *tanitimSatirlar_ = nullptr;
  QLabel *kuryeNotu_ = nullptr;
  QWidget *araciKarti_ = nullptr;
  QPushButton *isyeriKarti_ = nullptr;
  QLabel *araciBilgi_ = nullptr;
  QLabel *kurumBaslik_ = nullptr;
  QLabel *kurumAdiEtiketi_ = nullptr;
  QGridLayout *kisiselIzgara_ = nullptr;
  QGridLayout *kurumIzgara_ = nullptr;
  QWidget *alanlar_[6] = {};
  QLineEdit *adSoyad_ = nullptr, *telefon_ = nullptr, *eposta_ = nullptr, *sifre_ = nullptr,
            *firmaAdi_ = nullptr, *vergiNo_ = nullptr;
  QPushButton *goster_ = nullptr;
  QCheckBox *kosullar_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *not_ = nullptr;
  QLabel *sonucEtiketi_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
};
