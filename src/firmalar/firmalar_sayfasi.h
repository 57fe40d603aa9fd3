// The panel page "Firmalar": the owner's other profiles, the linked firms
// and the link requests as rows of chips; below them the panel of the chosen
// firm, the region's shared courier pools or the regional view (firm search,
// suppliers). A firm is added by its number. Opening reads the firm list, the
// headquarters state and the business profile side by side; until the
// profile has answered only "Yükleniyor…" shows.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class OkumaDurumu;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TeslimFirmaPaneli;

class FirmalarSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit FirmalarSayfasi(const Isletme &isletme, QWidget *ust = nullptr);

  // Reads the firm list again; a failed read empties it without a word.
  QCoro::Task<> yukle();
  // Adds the typed number (also Enter in the field).
  QCoro::Task<> ekle();
  // Removes a firm from the network, clears the choice and reloads.
  QCoro::Task<> cikar(QString firmaKodu);
  // Chooses a firm (an empty code clears the choice).
  void sec(const QString &firmaKodu);
  void gorunumSec(const QString &gorunum);
  void kapsamSec(const QString &kapsam);

  // What the page holds (tests and hosts).
  const Json &liste() const { return liste_; }
  const QString &seciliKod() const { return seciliKod_; }
  const QString &gorunum() const { return gorunum_; }
  QString etkinGorunum() const;
  const QString &kapsam() const { return kapsam_; }
  const QString &sayfaHatasi() const { return sayfaHatasi_; }
  std::optional<bool> kuryeAcik() const { return kuryeAcik_; }
  bool kuryeFirmasi() const { return kuryeFirmasi_; }
  TeslimFirmaPaneli *panel() const;
  QWidget *icerik() const { return icerik_; }

  // The chip of a record: its text and its badge count (0 for none).
  static QString cipYazisi(const Json &kayit);
  static int gelenSayisi(const Json &kayit);
  // The groups' firms by title, in order, each only when not empty.
  static QList<QPair<QString, Json>> gruplar(const Json &liste, bool merkezAcik);

 private:
  QCoro::Task<> profilOku();
  QCoro::Task<> merkezOku();
  const Json *seciliKayit() const;
  void ciz();
  void icerikCiz();
  QWidget *bolgeGorunumu();
  QWidget *ekleKontrolu(QWidget *ust);

  QString kod_;
  QString ad_;
  Json liste_ = Json::array();
  QString seciliKod_;
  QString gorunum_ = QStringLiteral("havuz");
  QString kapsam_ = QStringLiteral("harita");
  bool ekleAcik_ = false;
  QString numara_;
  QString sayfaHatasi_;
  std::optional<bool> kuryeAcik_;
  bool kuryeFirmasi_ = false;

  OkumaDurumu *yukleniyor_ = nullptr;
  QWidget *ic_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QWidget *ust_ = nullptr;          // header, error, chip groups: drawn anew
  QWidget *sabit_ = nullptr;        // reminders and support jobs: made once
  QWidget *icerik_ = nullptr;       // panel or view, kept by its key
  QPointer<QWidget> bolgeIcerigi_;  // the regional search of the current scope
  QPointer<QLineEdit> numaraAlani_;
  QPointer<QPushButton> ekleDugmesi_;
};
