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

#include "platform/json.h"

class QFrame;
class QLineEdit;
class QVBoxLayout;
namespace isletme_ayar_cihazlar {
struct Cagri;
}

class GuvenlikCihazlariKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit GuvenlikCihazlariKutusu(QString kod, QWidget *ust = nullptr);

  // The hint shown under a sensor of a kind; empty for a kind without one.
  static QString turIpucu(const QString &tur);
  // The time limit of the test request (15 s unless a test sets another).
  static void denemeSuresiAyarla(std::chrono::milliseconds sure);

  QCoro::Task<> yukle();
  QCoro::Task<> rpc(QString yordam, Json arguman);
  void formAc(const std::optional<Json> &cihaz);
  QCoro::Task<> kaydet();
  QCoro::Task<> sil(Json cihaz);
  QCoro::Task<> yenile(Json cihaz);
  QCoro::Task<> dene(Json cihaz);
  void kopyala(const QString &adres);

  // Tests.
  const std::optional<Json> &durum() const { return durum_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  bool formAcik() const { return form_.has_value(); }
  QString formTuru() const { return formTur_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *yerAlani() const { return yer_; }
  QLineEdit *kameraAlani() const { return kamera_; }

 private:
  void sonucuAl(const isletme_ayar_cihazlar::Cagri &c);
  void ciz();
  void girisYazilari(QVBoxLayout *y);
  QFrame *rehberKutusu();
  void olaylarBolumu(QVBoxLayout *y);
  QWidget *_cihazKarti(const Json &c, QWidget *ust);
  QWidget *_formKutusu(QWidget *ust);

  QString kod_;
  std::optional<Json> durum_;
  QString hata_, mesaj_;
  bool yardimAcik_ = false, olaylarAcik_ = false;
  // Open form: the sensor's number, or nothing inside for a new one.
  std::optional<std::optional<qint64>> form_;
  QString formTur_ = QStringLiteral("gaz");
  bool formAktif_ = true;
  QWidget *govde_ = nullptr;
  QLineEdit *ad_ = nullptr, *yer_ = nullptr, *kamera_ = nullptr;
};
