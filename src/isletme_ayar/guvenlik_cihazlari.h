// Security sensors: alarm panels, cameras, gas, smoke and other detectors
// that call a secret address of the platform when they detect something;
// the platform then raises an emergency alert on the owner's apps. The box
// lists the sensors with their addresses, adds and edits them in a form,
// tests an address directly, copies and renews it, opens a camera's live
// view, deletes sensors and shows the recent events.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class QFrame;
class QLineEdit;
class QVBoxLayout;

class GuvenlikCihazlariKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit GuvenlikCihazlariKutusu(QString kod, QWidget *ust = nullptr);

  // The hint shown under a sensor of a kind; empty for a kind without one.
  static QString turIpucu(const QString &tur);
  // The time limit of the test request (15 s unless a test sets another).
  static void denemeSuresiAyarla(std::chrono::milliseconds sure);

  using Cihaz = isletme_ayar_arka::GuvenlikCihazi;
  using Durum = isletme_ayar_arka::GuvenlikDurumu;

  QCoro::Task<> yukle();
  void formAc(const std::optional<Cihaz> &cihaz);
  QCoro::Task<> kaydet();
  QCoro::Task<> sil(Cihaz cihaz);
  QCoro::Task<> yenile(Cihaz cihaz);
  QCoro::Task<> dene(Cihaz cihaz);
  void kopyala(const QString &adres);

  // Tests.
  const std::optional<Durum> &durum() const { return durum_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  bool formAcik() const { return form_.has_value(); }
  QString formTuru() const { return formTur_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *yerAlani() const { return yer_; }
  QLineEdit *kameraAlani() const { return kamera_; }

 private:
  // Runs one call of the sensors (clearing the error first when `temizle`;
  // `okuma` for the read): the state it answers with, or its failure's text;
  // false on a failure.
  QCoro::Task<bool> calistir(QCoro::Task<std::optional<Durum>> is, bool temizle = true, bool okuma = false);
  void ciz();
  void girisYazilari(QVBoxLayout *y);
  QFrame *rehberKutusu();
  void olaylarBolumu(QVBoxLayout *y);
  QWidget *_cihazKarti(const Cihaz &c, QWidget *ust);
  QWidget *_formKutusu(QWidget *ust);

  QString kod_;
  std::optional<Durum> durum_;
  QString hata_, mesaj_;
  bool yardimAcik_ = false, olaylarAcik_ = false;
  // Open form: the sensor's number, or nothing inside for a new one.
  std::optional<std::optional<qint64>> form_;
  QString formTur_ = QStringLiteral("gaz");
  bool formAktif_ = true;
  QWidget *govde_ = nullptr;
  QLineEdit *ad_ = nullptr, *yer_ = nullptr, *kamera_ = nullptr;
};
