// The profile section of the signed-in person and of the open business: a
// header card (photo, name, numbers) that opens the personal card (name,
// phone, e-mail, password), the firm card (name, numbers, address, IBAN,
// documents) and the colour-theme picker. Under a headquarters, or while the
// headquarters mode is open, it shows the plain view: the business instead
// of the person, and no personal data.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class BelgelerKarti;
class OkumaDurumu;
class TelefonSatiri;

namespace profil_bolumu {

// An IBAN without blanks, in groups of four separated by single blanks (the
// last group may be shorter).
QString ibanGruplu(const QString &iban);
// An IBAN as it is stored: every blank removed.
QString ibanDuz(const QString &iban);
// The first user-perceived character of a text (an accented letter or an
// emoji stays whole), or "?" for an empty text.
QString ilkHarf(const QString &metin);

}  // namespace profil_bolumu

// An editable field: the label and the value (or "Eklenmedi") with
// "Düzenle"; while editing, an input with "Kaydet" and "Vazgeç". The input
// exists only while editing. The field always shows the value it was given.
class Duzenlenir : public QWidget {
  Q_OBJECT
 public:
  Duzenlenir(QString etiket, bool cokSatirli, std::function<void(QString)> kaydet, QWidget *ust = nullptr);
  void ayarla(const QString &etiket, const QString &deger, bool mesgul);
  bool duzenleniyor() const { return duzenleniyor_; }
  QString deger() const { return deger_; }
  QLabel *etiket() const { return etiket_; }
  QLabel *degerEtiketi() const { return degerEtiketi_; }
  QPushButton *duzenleDugmesi() const { return duzenle_; }
  // While editing: the input's text and setting it (tests type through it).
  QWidget *girdi() const;
  QString girdiMetni() const;
  void girdiyeYaz(const QString &metin);
  QPushButton *kaydetDugmesi() const { return kaydetD_; }
  QPushButton *vazgecDugmesi() const { return vazgecD_; }

  void duzenlemeyeBasla();
  void duzenlemeyiBitir(bool kaydet);

 private:
  void _ciz();
  QString deger_;
  bool cokSatirli_;
  bool duzenleniyor_ = false;
  bool mesgul_ = false;
  std::function<void(QString)> kaydet_;
  QLabel *etiket_ = nullptr;
  QLabel *degerEtiketi_ = nullptr;
  QPushButton *duzenle_ = nullptr;
  QWidget *duzenleme_ = nullptr;
  QLineEdit *tekSatir_ = nullptr;
  QPlainTextEdit *cokSatir_ = nullptr;
  QPushButton *kaydetD_ = nullptr;
  QPushButton *vazgecD_ = nullptr;
};

class ProfilBolumu : public QWidget {
  Q_OBJECT
 public:
  explicit ProfilBolumu(Isletme isletme, QWidget *ust = nullptr);

  // An action of the runner: true when done, false when the person cancelled
  // (no note then). Failures are exceptions.
  using Eylem = std::function<QCoro::Task<bool>()>;

  bool acik() const { return acik_; }
  void acikAyarla(bool acik);
  const std::optional<Json> &kisisel() const { return kisisel_; }
  const std::optional<Json> &firma() const { return firma_; }
  const std::optional<Json> &telefonDurumu() const { return telefonDurumu_; }
  const QString &hataMetni() const { return hata_; }
  const QString &notMetni() const { return not_; }
  const QByteArray &foto() const { return foto_; }
  bool kisitli() const { return kisitli_; }
  bool sadeGorunum() const;
  bool mesgul() const { return mesgul_ > 0; }
  // The loading has ended (successfully or not).
  bool yuklemeBitti() const { return yuklemeBitti_; }

  // Parts, for the settings page's tests and the section's own tests.
  OkumaDurumu *okumaDurumu() const { return okuma_; }
  QWidget *baslikKarti() const { return baslikKarti_; }
  QLabel *baslikEtiketi() const { return baslik_; }
  QLabel *altSatir() const { return altSatir_; }
  QPushButton *avatar() const { return avatar_; }
  QLabel *ok() const { return ok_; }
  QLabel *hataKutusu() const { return hataKutusu_; }
  QLabel *notKutusu() const { return notKutusu_; }
  QWidget *kisiselKart() const { return kisiselKart_; }
  QLabel *kisiselBaslik() const { return kisiselBaslik_; }
  Duzenlenir *adSoyad() const { return adSoyad_; }
  TelefonSatiri *telefon() const { return telefon_; }
  QLabel *eposta() const { return eposta_; }
  QWidget *sifre() const { return sifre_; }
  QWidget *firmaKart() const { return firmaKart_; }
  QLabel *firmaBaslik() const { return firmaBaslik_; }
  Duzenlenir *firmaAdi() const { return firmaAdi_; }
  QLabel *firmaNo() const { return firmaNo_; }
  QLabel *vergiNo() const { return vergiNo_; }
  Duzenlenir *adres() const { return adres_; }
  Duzenlenir *iban() const { return iban_; }
  BelgelerKarti *belgeler() const { return belgeler_; }

  // The action runner: clears both texts, awaits the action, then shows the
  // note (done), nothing (cancelled) or the failure's text.
  QCoro::Task<> _calistir(Eylem eylem, QString not_);
  QCoro::Task<> _yukle();

  // The actions.
  QCoro::Task<bool> _fotoDegistir();
  QCoro::Task<bool> _adKaydet(QString yeni);
  QCoro::Task<bool> _firmaKaydet(QString anahtar, QString yeni);
  QCoro::Task<bool> _telefonIste(QString yeni, bool kayipCalinti, QString aciklama);
  QCoro::Task<bool> _belgeYukle(QString ad);

 Q_SIGNALS:
  // After every redraw (tests wait for it).
  void cizildi();

 protected:
  void showEvent(QShowEvent *olay) override;

 private:
  // The parts of the section: the header card, the open view with the
  // personal card and the company card.
  QWidget *baslikKartiKur();
  QWidget *acikGovdeKur();
  QWidget *kisiselKartKur();
  QWidget *firmaKartKur();
  void _baslat();
  QCoro::Task<> _merkezOku();
  QCoro::Task<> _kisitOku();
  void _ciz();
  void _calistirBaslat(Eylem eylem, QString not_);

  Isletme isletme_;
  bool basladi_ = false;
  bool acik_ = false;
  std::optional<Json> kisisel_;
  std::optional<Json> firma_;
  std::optional<Json> telefonDurumu_;
  QByteArray foto_;
  QString hata_;
  QString not_;
  bool kisitli_ = false;
  int mesgul_ = 0;
  bool yuklemeBitti_ = false;

  OkumaDurumu *okuma_ = nullptr;
  QFrame *baslikKarti_ = nullptr;
  QPushButton *avatar_ = nullptr;
  QLabel *baslik_ = nullptr;
  QLabel *altSatir_ = nullptr;
  QLabel *ok_ = nullptr;
  QWidget *acikGovde_ = nullptr;
  QLabel *hataKutusu_ = nullptr;
  QLabel *notKutusu_ = nullptr;
  QFrame *kisiselKart_ = nullptr;
  QLabel *kisiselBaslik_ = nullptr;
  Duzenlenir *adSoyad_ = nullptr;
  TelefonSatiri *telefon_ = nullptr;
  QLabel *eposta_ = nullptr;
  QWidget *sifre_ = nullptr;
  QLabel *kimlikNotu_ = nullptr;
  QFrame *firmaKart_ = nullptr;
  QLabel *firmaBaslik_ = nullptr;
  Duzenlenir *firmaAdi_ = nullptr;
  QLabel *firmaNoEtiketi_ = nullptr;
  QLabel *firmaNo_ = nullptr;
  QLabel *vergiNo_ = nullptr;
  Duzenlenir *adres_ = nullptr;
  Duzenlenir *iban_ = nullptr;
  BelgelerKarti *belgeler_ = nullptr;
};
