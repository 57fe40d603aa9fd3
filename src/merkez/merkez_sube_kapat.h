// Closing a branch for good (MerkezSubeKapat), the last card of the
// headquarters settings: the account's businesses, the closing box of the
// chosen one with the data download, the tick that the records were saved
// and the proof of identity (the account password, checked on a second,
// short-lived backend client that never touches the main sign-in, or the
// business's exact name for an account without a password), and the way back
// to a single business.
//
// Closing a branch checks the password on a second `ArkaUcIstemcisi` made for
// the check (the main client's address and key, no store, no refresh, no device
// header) and signs it out locally; only a refusal of the credentials
// (`Oturum::_gecersiz`) reads as "Şifre yanlış.", other failures show their own
// text. The main sign-in is never touched.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class QFrame;
class QLineEdit;

namespace merkez_ayarlar {

// Whether the password opens the account: true when a separate in-memory
// client signs in with it (then signs out locally), false when the backend
// refuses the credentials; any other failure (an unreachable backend) reaches
// the caller. The client is released on every path; the password is kept
// nowhere.
QCoro::Task<bool> _sifreDogrula(QString eposta, QString sifre);
// Reads the headquarters state again (forced).
void _merkezYenile();

}  // namespace merkez_ayarlar

class MerkezSubeKapat : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezSubeKapat(QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  void _sec(std::optional<merkez_arka::Profil> isletme);
  QCoro::Task<> _subeyiKapat();
  // Whether the signed-in account has a password ("email" among its ways in).
  bool _sifreli() const;
  bool kapatilabilir() const;

  // Tests.
  const std::optional<QList<merkez_arka::Profil>> &liste() const { return liste_; }
  const std::optional<merkez_arka::Profil> &secili() const { return secili_; }
  const QString &hata() const { return hata_; }
  const QString &onay() const { return onay_; }
  bool kapaniyor() const { return kapaniyor_; }
  QLineEdit *sifreAlani() const { return sifre_; }
  QLineEdit *adAlani() const { return ad_; }
  void isaretle(bool v);

 private:
  void ciz();
  // Ends a closing that did not go through, with its reason in the card.
  void kapatmaDurdu(const QString &neden);
  // The parts of the card: the list and a business's line, the closing box
  // of the chosen one with its buttons, the way back to a single business.
  QFrame *listeCiz(QFrame *k);
  QWidget *isletmeSatiri(const merkez_arka::Profil &is, QWidget *liste);
  QFrame *kapatmaKutusu(const merkez_arka::Profil &is, QFrame *k);
  QWidget *kapatmaDugmeleri(QWidget *kutu);
  QWidget *tekSubeSatiri(QFrame *k);
  std::optional<QList<merkez_arka::Profil>> liste_;
  std::optional<merkez_arka::Profil> secili_;
  QLineEdit *sifre_ = nullptr;
  QLineEdit *ad_ = nullptr;
  bool isaret_ = false;
  bool kapaniyor_ = false;
  QString hata_, onay_;
  QWidget *govde_ = nullptr;
};
