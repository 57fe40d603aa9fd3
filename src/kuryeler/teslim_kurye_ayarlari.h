// The body of the couriers page's settings pane "⚙ Kurye ve paket ayarları":
// the package layout and courier permissions, then the customer tracking and
// delivery proof (records and writes of `kuryeler_arka::takip_ve_kanit`).
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "platform/json.h"
#include "veri/firma.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace teslim_kurye {
// The typed maximum: a whole number held within 1 and 20 (unreadable: 1).
int enFazlaPaket(const QString &yazilan);
// The stored maximum: its whole part when it is a number above 0, else 3.
int kayitliEnFazla(const Json &deger);
}  // namespace teslim_kurye

// Package layout and courier permissions.
class AlanDenetimi;

class PaketDuzeniAyari : public QFrame {
  Q_OBJECT
 public:
  explicit PaketDuzeniAyari(QString kod, QWidget *ust = nullptr);

  const std::optional<FirmaAyarlari> &ayarlar() const { return ayarlar_; }
  int enFazla() const { return enFazla_; }
  bool gizle() const { return gizle_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  QString ipucu() const;
  QLineEdit *enFazlaAlani() const { return alan_; }

  void duzenSec(const QString &deger);
  void kutucuk(int satir, bool deger);
  QCoro::Task<> kaydet();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> yukle();
  QCoro::Task<> duzenKaydet(FirmaAyarlari a, QString baslik);
  void ciz();

  QString kod_;
  std::optional<FirmaAyarlari> ayarlar_;
  QString okumaHatasi_;  // the failed first read, shown until a read succeeds
  int enFazla_ = 3;
  bool gizle_ = false;
  QString mesaj_;
  bool mesgul_ = false;
  QLineEdit *alan_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QWidget *icerik_ = nullptr;
  QLabel *ipucuEtiketi_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

// Customer tracking and delivery proof: every change is sent at once and the
// controls show the reply.
class TakipVeKanitAyari : public QWidget {
  Q_OBJECT
 public:
  explicit TakipVeKanitAyari(QString kod, QWidget *ust = nullptr);

  const std::optional<kuryeler_arka::takip_ve_kanit::Ayarlar> &ayarlar() const { return ayarlar_; }
  QString mesaj() const { return mesaj_; }
  QString aciklama() const;
  QString kanitTuru() const;
  bool kapidaOdemede() const;
  bool takip() const;

  void takipDegistir(bool acik);
  void kanitSec(const QString &tur);
  void kapidaDegistir(bool acik);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> yukle();
  // Waits for a write; the settings answered become the shown ones.
  QCoro::Task<> yaz(QCoro::Task<std::optional<kuryeler_arka::takip_ve_kanit::Ayarlar>> cagri);
  // A failure's text becomes the message, drawn at once.
  void hataGoster(std::exception_ptr hata);
  void ciz();

  QString kod_;
  std::optional<kuryeler_arka::takip_ve_kanit::Ayarlar> ayarlar_;
  QString mesaj_;
  QVBoxLayout *govde_ = nullptr;
  QWidget *icerik_ = nullptr;
};

class TeslimKuryePaketAyarlari : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimKuryePaketAyarlari(QString kod, QWidget *ust = nullptr);
  PaketDuzeniAyari *paketDuzeni() const { return paket_; }
  TakipVeKanitAyari *takipVeKanit() const { return takip_; }

 private:
  PaketDuzeniAyari *paket_ = nullptr;
  TakipVeKanitAyari *takip_ = nullptr;
};
