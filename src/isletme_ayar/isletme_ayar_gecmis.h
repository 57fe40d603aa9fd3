// The history records box of the data settings: how much history the
// business already has (days of data, shop information, machines,
// vehicles), the import of past machine and vehicle records from a CSV file
// one record per call, and the question that has the AI research the
// business's reviews.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "platform/json.h"

class QVBoxLayout;

namespace isletme_ayar_gecmis {

// "I" → "ı", "İ" → "i", lower case, ç ğ ı ö ş ü → c g i o s u, runs of
// white space → one blank, trimmed.
QString sade(const QString &metin);
// The kind code of a kind text: one of `kodlar` when it is one, else by the
// first pattern that matches ("ariza", "bakim", ... "diger").
QString turCoz(const QString &metin, const QStringList &kodlar);
// YYYY-MM-DD of a day-month-year or an ISO date at the start; empty for
// anything else and for a day that does not exist.
QString tarihCoz(const QString &metin);
// The amount for the record: with a comma every "." goes and the first ","
// becomes "."; without one the points go only when they group thousands.
QString tutarCoz(const QString &metin);

}  // namespace isletme_ayar_gecmis

class GecmisKayitlarKutusu : public QWidget {
  Q_OBJECT
 public:
  struct Ozet {
    int aracSayisi = 0;
    bool dukkanEksik = false;
    qint64 gunVeri = 0;
    int makineSayisi = 0;
  };
  using Makine = isletme_ayar_arka::GecmisMakinesi;
  using Arac = isletme_ayar_arka::GecmisAraci;
  struct Onizleme {
    QString a5, a6, a7;
    std::optional<qint64> bulunan;
    QString hedef, sorun, tarih, tur, tutar;
  };

  GecmisKayitlarKutusu(QString kod, QString ad, std::function<void()> iceAktarmayiAc, QWidget *ust = nullptr);

  const std::optional<Ozet> &ozet() const { return ozet_; }
  const QString &hata() const { return hata_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &tur() const { return tur_; }
  const QString &dosyaAdi() const { return dosyaAdi_; }
  const QList<QStringList> &satirlar() const { return satirlar_; }
  bool mesgul() const { return mesgul_; }
  QList<Onizleme> onizleme() const;
  QString yorumSorusu() const;

  QCoro::Task<> yukle();
  QCoro::Task<> dosyaSec();
  QCoro::Task<> aktar();
  void turSec(const QString &tur);

 Q_SIGNALS:
  void cizildi();

 private:
  void dosyayiYukle(const QString &yol);
  void ciz();
  void ozetKutusu();
  void aktarKutusu();
  void onizlemeBolumu(QWidget *ik, QVBoxLayout *iy);
  void yorumKutusu();

  QString kod_;
  QString ad_;
  std::function<void()> iceAktarmayiAc_;
  std::optional<Ozet> ozet_;
  QString hata_;
  QString tur_ = QStringLiteral("makine");
  QString dosyaAdi_;
  QString mesaj_;
  QList<QStringList> satirlar_;
  QList<Makine> makineler_;
  QList<Arac> araclar_;
  bool mesgul_ = false;
  QVBoxLayout *duzen_ = nullptr;
};
