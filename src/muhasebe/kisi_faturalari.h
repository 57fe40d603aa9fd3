// One person's invoice box (a staff member or a courier): the pictures and
// PDF files the person or the business uploaded, each to view, download,
// delete or record into the books as an incoming invoice with its amount,
// number and VAT; and a file to add (at most 5 MB, sent as Base64).
// Viewing opens a file with the system's program only for the kinds the box
// accepts (pdf and pictures), written into the program's private folder.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"

class QLineEdit;

namespace stok_muhasebe_ek {

// The largest file that is sent (5 × 1024 × 1024 bytes).
inline constexpr qint64 enBuyukFatura = 5242880;
// The media type by the text after the last "." (lower case): pdf, png,
// webp, else "image/jpeg".
QString mime(const QString &dosyaAdi);
// The name with \ / : * ? " < > | each written as "_".
QString temizAd(const QString &dosyaAdi);
// The name a viewed file is written under: the time in epoch milliseconds,
// "-" and the cleaned name.
QString gorunenAd(qint64 ms, const QString &dosyaAdi);
// A file received as Base64: `kaydet` asks where to save it (the cleaned
// name suggested; "Kaydedildi: " and the path once written); otherwise it is
// written into the private folder and opened with the system's program, but
// only when it is a pdf, jpg, jpeg, png or webp file. Nothing is shown for a
// file that cannot be decoded, written or opened.
QCoro::Task<> dosyaAcKaydet(QWidget *baglam, QString ad, QString veri, bool kaydet);

}  // namespace stok_muhasebe_ek

class KisiFaturalari : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  KisiFaturalari(QString kod, QString kisiTur, QString kisi, bool acik = true,
                 std::function<void()> degisti = {}, QWidget *ust = nullptr);

  QCoro::Task<> yukle();
  // Asks for a file and sends it.
  QCoro::Task<> ekle();
  // Sends the file at `yol` (what the chooser hands over).
  QCoro::Task<> dosyaGonder(QString yol);
  // Views (or with `kaydet` saves) the file of the invoice `id`.
  QCoro::Task<> ac(Json id, bool kaydet);
  QCoro::Task<> kaydet();
  QCoro::Task<> sil(Json id);
  void formAc(const Json &id);
  void formKapat();
  void silmeIste(const std::optional<Json> &id);

  // Tests.
  const std::optional<QList<muhasebe_arka::KisiFaturasi>> &liste() const { return liste_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  bool kaydediliyor() const { return kaydediliyor_; }
  const std::optional<Json> &acikForm() const { return form_; }
  const std::optional<Json> &silinecek() const { return silinecek_; }
  QLineEdit *tutarAlani() const { return tutar_; }
  QLineEdit *noAlani() const { return no_; }
  QLineEdit *kdvAlani() const { return kdv_; }

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  QWidget *faturaBlogu(const muhasebe_arka::KisiFaturasi &k, QWidget *kutu);
  QString kod_, kisiTur_, kisi_;
  std::function<void()> degisti_;
  std::optional<QList<muhasebe_arka::KisiFaturasi>> liste_;
  QString mesaj_;
  QString okumaHatasi_;  // the failed read, before any list
  bool mesgul_ = false;
  bool kaydediliyor_ = false;
  std::optional<Json> form_, silinecek_;
  QLineEdit *tutar_ = nullptr, *no_ = nullptr, *kdv_ = nullptr;
};
