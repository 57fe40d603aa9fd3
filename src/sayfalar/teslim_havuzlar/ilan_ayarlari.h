// The tab "Paket ilanı ayarları" of the pools page: the courier firm's POS
// merchant number and its couriers' POS devices, the lowest listing fee and
// the cash limit, the cash its couriers hold and hand over, and the referral
// bonus. Read once at the start and again after each change.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_firmasi_ilanlari.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ilan_ayarlari {
// What "Aldım" sends for a courier: the typed amount when the field reads as
// a number, the cash in hand when the field is empty; nothing (null) for a
// typed text that does not read, which the screen refuses.
struct Teslim {
  Json tutar;        // null: refused
  bool bos = false;  // the field was empty
};
Teslim teslimTutari(const QString &alan, const Json &eldeNakit);
}  // namespace ilan_ayarlari

class TeslimKuryeFirmasiIlanAyarlari : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimKuryeFirmasiIlanAyarlari(QString kod, QWidget *ust = nullptr);

  const std::optional<kurye_firmasi_ilanlari::IlanAyarlari> &ayarlar() const { return ayar_; }
  const std::optional<kurye_firmasi_ilanlari::Referans> &referans() const { return referans_; }
  const QString &hata() const { return hata_; }
  const QString &basari() const { return basari_; }
  const std::optional<QString> &bonusModu() const { return bonusModu_; }
  QLineEdit *posAlani(const QString &tel) const { return pos_.value(tel); }
  QLineEdit *teslimAlani(const QString &tel) const { return teslim_.value(tel); }
  QLineEdit *uyeIsyeriAlani() const { return posNo_; }
  QLineEdit *ibanAlani() const { return iban_; }

  QCoro::Task<> yukle();
  void posZimmetle(const QString &tel);
  void nakitAl(const QString &tel);
  void bonusSec(const QString &mod);

 Q_SIGNALS:
  void cizildi();

 private:
  // Runs a write, shows `mesaj` and reads both records again; false when it
  // failed (its text shows).
  QCoro::Task<bool> calistir(std::function<QCoro::Task<>()> cagri, QString mesaj);
  QCoro::Task<> nakitTeslim(QString tel, Json tutar);
  void ayarla(std::function<QCoro::Task<>()> cagri, QString mesaj = QStringLiteral("Kaydedildi."));
  QList<kurye_firmasi_ilanlari::IlanKuryesi> kuryeler() const;
  // The cash in hand of courier `tel` as a number, null when unknown.
  Json eldeNakit(const QString &tel) const;
  void ciz();
  QWidget *posBolumu();
  QWidget *nakitBolumu();
  QWidget *referansBolumu();
  void aldimGuncelle(const QString &tel);

  QString kod_;
  std::optional<kurye_firmasi_ilanlari::IlanAyarlari> ayar_;
  std::optional<kurye_firmasi_ilanlari::Referans> referans_;
  QString hata_, basari_;
  QLineEdit *posNo_ = nullptr, *altUcret_ = nullptr, *nakitPayi_ = nullptr, *nakitTavan_ = nullptr,
            *iban_ = nullptr;
  QHash<QString, QLineEdit *> pos_, teslim_;
  QHash<QString, QPushButton *> aldim_;
  QSet<QString> teslimSuruyor_;
  std::optional<QString> bonusModu_;
  bool hareketlerAcik_ = false;
  QVBoxLayout *duzen_ = nullptr;
};
