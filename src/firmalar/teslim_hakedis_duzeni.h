// The courier earnings rule on the screen: how courier work is paid (by the
// hour plus per package, per package only, or a monthly cycle plus per
// package), its validity test and one-line summary, its editor card and the
// money text of the firm screens. The rule is read and written as a record of
// `veri/hakedis_duzeni`. The backend computes the earnings; this side only
// shows and sends the rule.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace teslim_hakedis_duzeni {

// True for a map whose `tur` is "saatlikPaketKm", "sadecePaketBasi" or
// "aylikPaketBasi"; nothing else is checked.
bool duzenGecerli(const Json &duzen);

// "saatlik 150 TL + paket başı 25,5 TL · iptal dahil"; "—" for an invalid
// rule; missing amounts count as 0.
QString duzenYazi(const Json &duzen);

// The money text of any value: a number as it is, anything else parsed from
// its text with a decimal point (a comma is no number), else 0; at most two
// decimals, trailing zeros dropped, "." between thousands, "," before the
// decimals, " TL" behind: 1234.5 gives "1.234,5 TL".
QString tlYaz(const Json &deger);

}  // namespace teslim_hakedis_duzeni

// The editor card of an earnings rule: a coloured header with the title (and
// the badge "Ayarlardaki" while the rule shown is the settings' one), the
// three kinds as radio rows with the chosen kind's fields under it (each kind
// its own per-package field), the check box for cancelled packages and the
// main button. The card reads `mevcut` once; a caller that shows another rule
// builds a new card.
class HakedisDuzeniKarti : public QWidget {
  Q_OBJECT
 public:
  struct Secenekler {
    QString baslik;
    std::optional<ogeler::Rol> bant;  // the header's filled role; the brand colour when none
    Json mevcut;                      // the rule shown at first (may be none)
    bool ayarlardaki = false;
    // Saves the rule; true when it was saved (a failure is shown by the caller).
    std::function<QCoro::Task<bool>(Json)> kaydet;
    // Drops the own rule for the settings' one; offered only when given and
    // the rule is not already the settings' one.
    std::function<QCoro::Task<bool>()> ayarlardakineDon;
    QString dugmeYazisi = QStringLiteral("Kaydet");
    QWidget *ust = nullptr;  // above the kinds (a "Kime" chooser)
  };
  explicit HakedisDuzeniKarti(Secenekler secenekler, QWidget *ust = nullptr);

  // The field keys: saatlikUcret, paketBasiSaatlik, paketBasiSadece,
  // paketBasiAylik, kmBasinaPaket, sifirlamaGunu, maas.
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }
  const std::optional<QString> &tur() const { return tur_; }
  void turSec(const QString &tur);
  QCheckBox *iptalKutusu() const { return iptal_; }
  QPushButton *anaDugme() const { return ana_; }
  QPushButton *donDugmesi() const { return don_; }
  QString mesaj() const;
  bool mesgul() const { return mesgul_; }

  // The record the fields make for the chosen kind, or the message that
  // refuses them.
  std::variant<Json, QString> kayit() const;
  QCoro::Task<> gonder();
  QCoro::Task<> ayarlardakineDon();

 private:
  void ciz();
  Secenekler s_;
  std::optional<QString> tur_;
  QHash<QString, QLineEdit *> alanlar_;
  QHash<QString, QWidget *> turAlanlari_;
  QHash<QString, QRadioButton *> turDugmeleri_;
  QCheckBox *iptal_ = nullptr;
  QPushButton *ana_ = nullptr;
  QPushButton *don_ = nullptr;
  QLabel *mesaj_ = nullptr;
  bool mesgul_ = false;
};
