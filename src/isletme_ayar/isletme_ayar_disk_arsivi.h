// The disk archive box of the settings page ("disk-arsivi"): the archive
// state as the backend reports it, setting the archive up or moving it on
// the main device, joining it from another computer, and granting the
// folder and writing at once on a writer device.
//
// Settings boxes of the group "veriler": `DiskArsiviKutusu`
// (`isletme_ayar_disk_arsivi`; a pass answering "izin" shows the folder text
// and sets the permission to "yok" instead of a count), `VerilerimiIndirKutusu`
// (`isletme_ayar_verilerimi_indir`: pages of "firma_disa_aktar", entries and
// ZIP built in a worker, the file written through `QSaveFile` with `fsync`
// before the rename, so a failed write leaves neither a cut archive nor a lost
// earlier file), `VeriYeriKutusu` with `MakineVeriYeriNotu`, `HesapSilmeKarti`.
// Their card, collapsible section and buttons are `isletme_ayar_veriler::Kart`,
// `Acilir` and `dugme` (`isletme_ayar_veriler.h`); the card without a border
// paints the settings card's surface and shadow (`GolgeliKart::ciz`).
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"

class QLabel;
class QPushButton;

namespace isletme_ayar_veriler {
class Kart;
}

class DiskArsiviKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit DiskArsiviKutusu(std::function<void()> cihazlarimiAc, QWidget *ust = nullptr);

  const std::optional<ArsivDurumu> &durum() const { return durum_; }
  const QString &izin() const { return izin_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  // "kurulmadı", "çalışıyor", "yazılmıyor" or "hata"; empty without a state.
  QString cip() const;
  QPushButton *secDugmesi() const { return sec_; }
  QPushButton *yazDugmesi() const { return yazDugme_; }
  QString notMetni() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  QCoro::Task<> sec();
  QCoro::Task<> yaz();
  void ciz();
  void ustBolum(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a);
  QWidget *durumSatirlari(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a);
  void dugmeSatiri(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a);

  std::function<void()> cihazlarimiAc_;
  std::optional<ArsivDurumu> durum_;
  QString izin_, mesaj_, hata_;
  bool mesgul_ = false;
  QWidget *govde_ = nullptr;
  QPushButton *sec_ = nullptr;
  QPushButton *yazDugme_ = nullptr;
  QLabel *not_ = nullptr;
};
