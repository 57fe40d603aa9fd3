// The disk archive strip of the main panel, on every device: where the
// business stands with its archive (not set up, written by this computer,
// written by the main computer and perhaps late). On the writer device it
// runs an archive pass when the panel opens and every 300 s while the strip
// exists, and offers to pick the folder again when it cannot be reached.
//
// `DiskArsiviOturumu` (`isletme_panel_disk_arsivi_oturumu`, in the panel's
// strip column): reads the state once; on the writer with its folder a pass at
// once and one every 300 s on `isletme_panel_saati` (tests move `ElleSaat`);
// the run-wide closed flag `kapatildi()`; the two looks use the theme's
// `@onay*` and `@uyari*` roles.
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"
#include "ortak/isletme_panel/isletme_panel_ses.h"

class QFrame;
class QLabel;
class QPushButton;

class DiskArsiviOturumu : public QWidget {
  Q_OBJECT
 public:
  static constexpr int yazmaAraligi = 300000;
  explicit DiskArsiviOturumu(QWidget *ust = nullptr);

  const std::optional<ArsivDurumu> &durum() const { return durum_; }
  bool gizli() const { return gizli_; }
  bool izinGerekli() const { return izinGerekli_; }
  bool yaziyor() const { return sayac_.calisiyor(); }
  // "sakin" or "uyari"; empty while nothing is drawn.
  QString gorunum() const { return gorunum_; }
  QString govdeMetni() const;
  QPushButton *izinDugmesi() const { return izinDugmesi_; }
  QPushButton *kapatDugmesi() const { return kapat_; }
  QPushButton *ayarlarBaglantisi() const { return ayarlar_; }

  // The run-wide closed flag (tests put it back).
  static bool &kapatildi();

 private:
  QCoro::Task<> basla();
  QCoro::Task<> izinVer();
  QCoro::Task<> yenidenOku();
  void arkaPlan();
  void kapat();
  void ciz();

  std::optional<ArsivDurumu> durum_;
  bool gizli_ = true;
  bool izinGerekli_ = false;
  QString gorunum_;
  isletme_panel_saati::Tekrar sayac_;
  QFrame *kutu_ = nullptr;
  QLabel *baslik_ = nullptr;
  QLabel *govde_ = nullptr;
  QLabel *hata_ = nullptr;
  QLabel *oneri_ = nullptr;
  QPushButton *izinDugmesi_ = nullptr;
  QPushButton *kapat_ = nullptr;
  QPushButton *ayarlar_ = nullptr;
};
