// The panel page "Siteniz": the web shop's cards behind the gate of the
// business's "site" section, kept in step by one change counter.
//
// `SiteSayfasi` ("Siteniz", built by `sayfa_govdesi` as "site" + code) reads
// the profile through `satis_ortak::isProfili` (one shared read per business
// over `isletme_profili::bilinen`; a failure is no profile and is asked again),
// then places the gate `SatisBolumSayfasi` for the section "site": the header
// `SiteAcKapat` always, the cards only while the section is on (both built by
// factories, so a closed section starts no card's reads). A failed "bolumlerim"
// shows its failure with "Yeniden dene" in the closed card, never "Bu bölüm
// kapalı". Switching on runs the settings home's own routines `kanaliAc` and
// `bolumAyarla` (through `site_arka::bolumuAc`).
//
// The page owns one `GozlenenDeger<int>` change counter; the setup card, the
// switch, the storefront panel and the editor listen (direct connections, so a
// listener runs inside the increment); the editor sets its own-change flag
// before it increments and skips exactly that re-read. The limit and radius
// cards read once. `SiteSayfasi::git` scrolls the gate's area to a card at
// alignment 0.05 in 300 ms; "#platformlar" is the food-platform card, absent
// when the profile's "platformFiyat" is false.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "site/site_arka.h"
#include "veri/gozlenen.h"

class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class FirmaSitesiPaneli;

// A section's gate: the cards while the section is on; otherwise a card
// that switches it on, together with its sales channel when that is off.
// The header elements stand above either.
class SatisBolumSayfasi : public QFrame {
  Q_OBJECT
 public:
  using Yapici = std::function<QList<QWidget *>(QWidget *ust)>;
  SatisBolumSayfasi(QString kod, QString bolum, Yapici kartlar, Yapici ustler, QWidget *ust = nullptr);

  bool yuklendi() const { return yuklendi_; }
  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  const std::optional<site_arka::Bolum> &kayit() const { return kayit_; }
  QScrollArea *kaydirma() const { return kaydirma_; }

  QCoro::Task<> oku();
  QCoro::Task<> ac();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  QString bolum_;
  Yapici kartYap_;
  Yapici ustYap_;
  std::optional<site_arka::Bolum> kayit_;
  bool yuklendi_ = false;
  bool mesgul_ = false;
  QString hata_;
  // The last read failed: the section's state is unknown.
  bool okunamadi_ = false;
  QScrollArea *kaydirma_ = nullptr;
  QVBoxLayout *sutun_ = nullptr;
  QList<QWidget *> ustler_;
  QList<QWidget *> kartlar_;
  QWidget *kapali_ = nullptr;
  QWidget *baslik_ = nullptr;
  bool ustlerYapildi_ = false;
  bool kartlarYapildi_ = false;
};

class SiteSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit SiteSayfasi(QString kod, QWidget *ust = nullptr);

  GozlenenDeger<int> &sayac() { return sayac_; }
  bool profilYuklendi() const { return profilYuklendi_; }
  SatisBolumSayfasi *kapi() const { return kapi_; }
  // Scrolls to the card of an anchor: "#kendi-site" the own e-shop card,
  // "#platformlar" the food-platform card, any other the storefront panel;
  // nothing when that card is not on the page.
  void git(const QString &capa);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> basla();
  void ciz();
  QString kod_;
  GozlenenDeger<int> sayac_{0};
  std::optional<Json> profil_;
  bool profilYuklendi_ = false;
  SatisBolumSayfasi *kapi_ = nullptr;
  QPointer<QWidget> kendiSiteCapasi_;
  QPointer<QWidget> platformCapasi_;
  QPointer<FirmaSitesiPaneli> panel_;
  QPropertyAnimation *kayma_ = nullptr;
};
