// The purchase form: goods fetched from a customer by a courier, goods
// ordered from a firm, the change or cancellation of a delivered package,
// and for shelf shops the return at the counter and deposits.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"

class KasaTusu;
class QLineEdit;
class QTextEdit;
class TstKasaAlim;

namespace kasa_alim {

// Shows the purchase form for the business; completes when it closes.
QCoro::Task<> alimFormuAc(QWidget *baglam, QString firmaKodu, QString firmaAdi);

namespace detail {

// A purchase fetched by a courier: a ready pool package "Alım · <kind>".
class KuryeAlimi : public YenidenCizilen {
  Q_OBJECT
 public:
  KuryeAlimi(QString firmaKodu, QList<AlimTuru> turler, std::optional<QString> sabitTur,
             std::optional<QString> isletmeTuru, QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaAlim;
  QCoro::Task<> kaydet();
  // The main key's label and action from the fields, in place.
  void tusuAyarla();
  QString firmaKodu_;
  QList<AlimTuru> turler_;
  std::optional<QString> sabitTur_, isletmeTuru_;
  QString secilen_;
  QLineEdit *ad_ = nullptr, *telefon_ = nullptr, *adres_ = nullptr, *urun_ = nullptr;
  AdKutusu *adKutusu_ = nullptr;
  QPointer<KasaTusu> tus_;
  bool mesgul_ = false, tamam_ = false;
  QString hata_;
};

// A purchase from a firm: "firmadan_alim", and a ready pool package when our
// own courier fetches the goods.
class FirmadanAlim : public YenidenCizilen {
  Q_OBJECT
 public:
  explicit FirmadanAlim(QString firmaKodu, QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaAlim;
  struct Sonuc {
    QString mesaj;
    std::optional<QString> telefon, whatsapp;
  };
  QCoro::Task<> kaydet();
  // The main key's label and action from the fields, in place.
  void tusuAyarla();
  QString firmaKodu_;
  std::optional<kasa_kayitlari::AlimOnerisi> firma_;
  QLineEdit *ad_ = nullptr, *telefon_ = nullptr, *adres_ = nullptr;
  QTextEdit *liste_ = nullptr;
  AdKutusu *adKutusu_ = nullptr;
  QPointer<KasaTusu> tus_;
  QString getiren_ = QStringLiteral("biz");
  QString hata_;
  bool mesgul_ = false;
  std::optional<Sonuc> sonuc_;
  // The answer of a recorded purchase whose pool package still failed: a
  // retry then writes only the package, so the firm never gets the order twice.
  std::optional<kasa_kayitlari::FirmadanAlimSonucu> kayitliCevap_;
};

// The form itself: the profile decides the kinds and the shelf variant.
class AlimFormu : public YenidenCizilen {
  Q_OBJECT
 public:
  AlimFormu(QString firmaKodu, QString firmaAdi, QWidget *ust = nullptr);

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaAlim;
  QCoro::Task<> profilOku();
  void icerikKur();
  bool raf() const;
  QString firmaKodu_, firmaAdi_;
  std::optional<Json> profil_;
  bool yuklendi_ = false;
  QString tur_ = QStringLiteral("alim");
  QString altTur_ = QStringLiteral("iade");
  QPointer<QWidget> icerik_;
  QString icerikAnahtari_;
};

}  // namespace detail
}  // namespace kasa_alim
