// The WhatsApp orders page: how orders arrive, the orders waiting for
// approval as approval cards, the paste form, and the last day's processed
// orders with what the assistant learned.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi.h"
#include "veri/isletme.h"

class GununSiparisleri;
class QTimer;
class QVBoxLayout;
class SiparisKarti;
class TstWhatsapp;

// The orders of one source: waiting ones as cards, the processed ones folded.
class SiparisListesi : public QWidget {
  Q_OBJECT
 public:
  SiparisListesi(QString firmaKod, QString kaynak, QWidget *ust = nullptr);
  static void yenilemeAraligiAyarla(int ms);  // tests
  const std::optional<QList<Json>> &siparisler() const { return siparisler_; }

 private:
  friend class ::TstWhatsapp;
  // Reads the shared store of the day's orders again.
  QCoro::Task<> oku();
  QCoro::Task<> urunleriOku();
  void siparislerGeldi();
  void ciz();
  // The parts of the list: the top row (count, paste button), the new-order
  // form, the waiting cards, the box of the processed ones and one of its rows.
  void ustSatiriCiz(qsizetype bekleyenSayisi);
  void formCiz();
  void kartlariCiz(const QList<Json> &bekleyen);
  void islenenleriCiz(const QList<Json> &islenen);
  QWidget *islenenSatiri(const Json &s, QWidget *kutu);

  QString kod_;
  QString kaynak_;
  std::optional<QList<Json>> siparisler_;
  QList<siparis_girisi::GirisUrunu> urunler_;
  bool formAcik_ = false;
  bool islenenAcik_ = false;
  QString mesaj_;
  QTimer *zaman_ = nullptr;
  // The day's orders, followed on the change feed by the store.
  std::shared_ptr<GununSiparisleri> depo_;
  QVBoxLayout *duzen_ = nullptr;
  // The header and the processed group are drawn anew; the form and the
  // cards stay where they are, so that typing keeps its place and focus.
  QWidget *ust_ = nullptr;
  QWidget *mesaj_w_ = nullptr;
  QWidget *formYeri_ = nullptr;
  QWidget *kartYeri_ = nullptr;
  QWidget *islenen_ = nullptr;
  QPointer<QWidget> form_;
  QHash<QString, QPointer<SiparisKarti>> kartlar_;
};

class WhatsappGovdesi : public QWidget {
  Q_OBJECT
 public:
  explicit WhatsappGovdesi(QString firmaKod, QWidget *ust = nullptr);
};

class WhatsappSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit WhatsappSayfasi(Isletme isletme, QWidget *ust = nullptr);
};
