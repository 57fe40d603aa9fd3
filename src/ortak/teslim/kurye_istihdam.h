// How a courier works for its owner (a business, or "K:" and an agency
// code): insured ("sigortali") or self-employed ("esnaf"), the contract of a
// self-employed courier with the owner's template (`KuryeIstihdam` and its
// contract panel), and where the courier worked before (`CalismaGecmisi`).
//
// `KuryeIstihdam` (the self-employed badge in the theme's violet box,
// `morKutusu` over the roles `morZemin`, `morKenar`, `morMetin`) with its
// contract panel (`detail::SozlesmePaneli`), the one-shot marker
// `kurye_istihdam::acilacakIstihdam` and `CalismaGecmisi`
// (`kurye_istihdam_gecmisi.cpp`). Downloaded contracts and print pages are
// written into a folder made for the run and readable only by the user
// (`ozelDizin`), a contract under the last part of its name and only with an
// extension the picker accepts (pdf, jpg, jpeg, png, webp); any other is not
// written nor opened.
#pragma once
#include <QCoro/QCoroTask>
#include <QDir>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/gozlenen.h"
#include "veri/kurye_istihdami.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kurye_istihdam {

// The one-shot marker: the phone of a courier just hired as "esnaf" from a
// join request, whose employment panel then opens with its contract part.
GozlenenDeger<std::optional<QString>> &acilacakIstihdam();

// A number other than 0 as the local date "dd.MM.yyyy"; else empty.
QString tarih(const Json &deger);
QString tarih(qint64 ms);
// "2021-03" → "03.2021", "2021-03-05" → "05.03.2021"; empty for anything but
// a non-empty text.
QString ay(const Json &deger);
QString ay(const QString &metin);
// The template with its placeholders filled, every occurrence, in this
// order: {FIRMA}, {KURYE}, {TELEFON}, {TARIH} (dd.MM.yyyy), {VERGI_NO} (28
// dots without a tax number).
QString dolu(QString metin, const QString &firma, const QString &kurye, const QString &telefon,
             const std::optional<QString> &vergiNo, const QDate &bugun);
// The media type of a file name by its extension: "application/pdf",
// "image/jpeg" for "jpg", else "image/" and the extension (lower case).
QString medyaTuru(const QString &dosyaAdi);
// Whether the contract picker accepts the file name's extension (pdf, jpg,
// jpeg, png, webp; any case).
bool kabulEdilir(const QString &dosyaAdi);
// The largest signed file that can be attached.
inline constexpr qint64 enBuyukDosya = 3145728;
// The print page of a filled template.
QString yazdirmaSayfasi(const QString &doluMetin, const QString &kuryeAdi);
// The error text of an employment write: the user text without its part up
// to "KURYE:" and the blanks after it.
QString yazmaHatasi(std::exception_ptr hata);

// The folder that downloaded contracts and print pages are written to: made
// for this run, readable only by this user.
QString ozelDizin();
// Opens a written file with the system's default program.
void dosyaAc(const QString &yol);

}  // namespace kurye_istihdam

namespace kurye_istihdam::detail {

// The owner's contract template, printing it filled and attaching the
// signed copy.
class SozlesmePaneli : public QWidget {
  Q_OBJECT
 public:
  SozlesmePaneli(QString sahip, QString tel, QString kuryeAdi, QString sahipAdi,
                 std::optional<QString> vergiNo, std::function<void(kurye_istihdami::Istihdam)> kaydedildi,
                 QWidget *ust = nullptr);
  ~SozlesmePaneli() override;

  struct SecilenDosya {
    QString ad, medya, veri;
  };
  const std::optional<QString> &kayitliSablon() const { return kayitli_; }
  const std::optional<SecilenDosya> &secilen() const { return secilen_; }
  QString mesaj() const { return mesaj_; }
  QPlainTextEdit *alan() const { return alan_; }
  void sahipAdiAyarla(const QString &ad) { sahipAdi_ = ad; }

  // The file chosen in the dialog (as `sec` takes it).
  void dosyaAl(const QString &yol);
  QCoro::Task<> sec();
  QCoro::Task<> kaydet();
  void yazdir();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> sablonuOku();
  void ciz();

  QString sahip_, tel_, kuryeAdi_, sahipAdi_;
  std::optional<QString> vergiNo_;
  std::function<void(kurye_istihdami::Istihdam)> kaydedildi_;
  std::optional<QString> kayitli_;
  std::optional<SecilenDosya> secilen_;
  QString mesaj_;
  bool kaydediliyor_ = false;

  QLabel *yukleniyor_ = nullptr;
  QWidget *kutu_ = nullptr;
  QPlainTextEdit *alan_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QPushButton *hazir_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
};

}  // namespace kurye_istihdam::detail

class KuryeIstihdam : public QWidget {
  Q_OBJECT
 public:
  KuryeIstihdam(QString sahip, QString tel, QString kuryeAdi, QString sahipAdi, QWidget *ust = nullptr);

  const std::optional<kurye_istihdami::Istihdam> &kayit() const { return kayit_; }
  QString hata() const { return hata_; }
  bool panelAcik() const { return acik_; }
  QString sahipAdi() const { return sahipAdi_; }
  kurye_istihdam::detail::SozlesmePaneli *panel() const { return panel_; }

  QCoro::Task<> ayarla(QString tur);
  QCoro::Task<> indir();
  void paneliAc(bool acik);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> kayitOku();
  QCoro::Task<> sahipAdiOku();
  void ciz();

  QString sahip_, tel_, kuryeAdi_, sahipAdi_;
  std::optional<kurye_istihdami::Istihdam> kayit_;
  QString hata_;
  bool acik_ = false;
  bool ayarlaniyor_ = false;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
  kurye_istihdam::detail::SozlesmePaneli *panel_ = nullptr;
};

class CalismaGecmisi : public QWidget {
  Q_OBJECT
 public:
  CalismaGecmisi(QString sahip, QString tel, QWidget *ust = nullptr);

  const std::optional<kurye_istihdami::CalismaGecmisi> &gecmis() const { return gecmis_; }
  const std::optional<kurye_istihdami::Profil> &profil() const { return profil_; }
  QString hata() const { return hata_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> gecmisOku();
  QCoro::Task<> profilOku();
  void ciz();

  QString sahip_, tel_;
  std::optional<kurye_istihdami::CalismaGecmisi> gecmis_;
  std::optional<kurye_istihdami::Profil> profil_;
  QString hata_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
};
