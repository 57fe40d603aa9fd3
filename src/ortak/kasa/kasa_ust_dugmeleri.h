// The two keys at the top of the register's right pane: "WhatsApp", which
// opens the WhatsApp web client, and the receipt-printer key, which shows at
// a glance whether this computer's receipt printer is usable (red: none
// ready or the last print failed; green for 1600 ms after a print) and
// opens this device's receipt settings.
#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "ortak/ogeler/bilesenler.h"
#include "servis/fis.h"

class KasaTusu;
class QDialog;

class KasaUstDugmeleri : public QWidget {
  Q_OBJECT
 public:
  explicit KasaUstDugmeleri(QWidget *ust = nullptr);
  ~KasaUstDugmeleri() override;

  // The preference that holds the WhatsApp web client's address.
  static QString whatsappAdresi();
  // Tests: the status poll (30 s) and the flash (1600 ms).
  static void sureleriAyarla(int yoklamaMs, int parlamaMs);

 private:
  friend class TstKasaUstDugmeleri;
  friend class TstKasaEkrani;
  void oku();
  void ayar();
  void fisYazildi();
  void ciz();
  bool alarm() const;

  std::optional<fis::YaziciDurumu> durum_;
  bool durumOkundu_ = false;
  bool parlama_ = false;
  QString hata_;
  QTimer yoklama_;
  QTimer parlamaZamani_;
  KasaTusu *whatsapp_ = nullptr;
  KasaTusu *yazici_ = nullptr;
  QPointer<QDialog> pencere_;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
};
