// The panel's couriers page. KuryelerBolumu shows the couriers page, or the
// page of the courier that kuryeler::seciliKurye holds; KuryelerSayfasi
// adapts to the business: an ordinary business sees the courier summary with
// the firm map above its live courier list, a courier firm its own panel (and
// the same list on request); both open the courier and package settings.
//
// `KuryelerBolumu` (the page body of `Sayfa::kuryeler`) shows
// `KuryelerSayfasi`, or the selected courier's page `KuryeDetaySayfasi` (keyed
// "kurye" + kind + phone, so another courier gets a fresh page).
// `KuryelerSayfasi` reads the profile once (`isletme_profili::oku`),
// takes a pending map focus (`odakAl`) and lays out the list, the courier
// firm's panel and the settings pane (beside the list from 1024 px,
// `kuryeler_sayfasi::ayarGenisligi`).
//
// `KuryeListesi` follows six streams, draws at most once per event-loop turn,
// and keeps its 30 cards (`KuryeKarti`, `kurye_karti.cpp`) between redraws: a
// card changes only the texts and sheets that differ. Its action buttons
// (`KuryeSimgesi`) show their outcome for 3 s.
#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/firma.h"
#include "veri/isletme.h"
#include "veri/isletme_profili.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

class Bolum;
class KuryeKarti;
class OkumaDurumu;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kuryeler_sayfasi {

// Pages of 30: the number of pages and the current one held within them.
struct Sayfalama {
  int sayfaSayisi = 0;
  int gecerli = 0;
  int bas = 0;  // first index of the page
  int son = 0;  // one past the last
};
Sayfalama sayfala(int adet, int sayfa);

// On-shift couriers first, each group in the given order.
QList<Kurye> sirala(const QList<Kurye> &kuryeler);

// The settings pane's width beside the list: 0.32 of the width kept within
// 352 and 480 from 1024 on; 0 below 1024 (the pane goes below the list).
int ayarGenisligi(int genislik);

}  // namespace kuryeler_sayfasi

// The live courier list of a business: 30 cards a page.
class KuryeListesi : public QWidget {
  Q_OBJECT
 public:
  KuryeListesi(const Isletme &isletme, std::function<void(const QString &)> odakla, QWidget *ust = nullptr);
  ~KuryeListesi() override;

  const std::optional<QList<Kurye>> &kuryeler() const { return kuryeler_; }
  int sayfa() const { return sayfa_; }
  void sayfaSec(int sayfa);
  QList<KuryeKarti *> kartlar() const;
  const QHash<QString, QString> &kurumAdlari() const { return kurumlar_; }
  const QMap<QString, QString> &istihdamlar() const { return istihdam_; }
  qint64 simdi() const { return saat_.simdi; }
  // Draws now, without waiting for the queued redraw (bench, tests).
  void simdiCiz();

 Q_SIGNALS:
  void cizildi();

 private:
  friend class KuryelerOlcumu;
  void planla();
  void ciz();
  void kurumlariSor(const QList<Kurye> &l);
  QCoro::Task<> kurumOku(QString kod);
  QCoro::Task<> istihdamOku();
  // (Re)starts the courier stream; "Yeniden dene" after a failed first read.
  void kuryeleriDinle();

  Isletme isletme_;
  std::function<void(const QString &)> odakla_;
  std::optional<QList<Kurye>> kuryeler_;
  std::exception_ptr kuryeHatasi_;  // the failure of the first read of the list
  QHash<QString, KuryeYuku> yukler_;
  QStringList sira_;
  QHash<QString, KuryeGunOzeti> ozetler_;
  QMap<QString, int> tahsilat_;
  QHash<QString, int> kalemler_;
  QMap<QString, QString> istihdam_;
  QHash<QString, QString> kurumlar_;
  int sayfa_ = 0;
  SaatYenileme saat_;
  bool planli_ = false;

  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<PaketAkisi<KuryeYukleri>> yukAkisi_;
  std::unique_ptr<SiraAkisi> siraAkisi_;
  std::unique_ptr<PaketAkisi<KuryeGunOzetleri>> ozetAkisi_;
  std::unique_ptr<PaketAkisi<QMap<QString, int>>> tahsilatAkisi_;
  std::unique_ptr<PaketAkisi<QList<Json>>> kalemAkisi_;

  Bolum *bolum_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;  // the list's read state above the cards
  QWidget *cipler_ = nullptr;
  QHBoxLayout *cipDuzeni_ = nullptr;
  int cipSayisi_ = -1;
  int cipSecili_ = -1;
  QVBoxLayout *kartDuzeni_ = nullptr;
  QList<KuryeKarti *> kartlar_;
};

// The couriers page of a business.
class KuryelerSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit KuryelerSayfasi(const Isletme &isletme, QWidget *ust = nullptr);
  ~KuryelerSayfasi() override;

  bool yuklendi() const { return yuklendi_; }
  bool kuryeFirmasi() const;
  bool kuryeAcik() const;
  bool tamListe() const { return tamListe_; }
  bool ayarAcik() const { return ayarAcik_; }
  bool haritaAcik() const { return haritaAcik_; }
  std::optional<QString> odak() const { return odak_; }
  int odakSayaci() const { return odakSayaci_; }
  // The settings pane's width, 0 while it is below the list or closed.
  int ayarPaneliGenisligi() const;

  void ayarAc();
  void ayarKapat();
  void haritaDegistir();
  void tamListeAc(bool acik);

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  void odakAl();
  QCoro::Task<> profilOku();
  void ciz();
  QWidget *anaSutun();
  QWidget *ayarPaneli();
  QPushButton *ayarDugmesi();

  Isletme isletme_;
  std::optional<IsletmeProfili> profil_;
  bool yuklendi_ = false;
  bool tamListe_ = false;
  bool ayarAcik_ = false;
  std::optional<QString> odak_;
  bool haritaAcik_ = false;
  int odakSayaci_ = 0;
  int sonGenislikYeri_ = -1;  // whether the last layout put the pane beside (1) or below (0)
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
  // Kept over redraws (a focus request makes the summary and the firm panel anew).
  QPointer<KuryeListesi> liste_;
  QPointer<QWidget> ozet_;
  QPointer<QWidget> kf_;
  QPointer<QWidget> ayarlar_;
};

// The couriers section: the couriers page, or the selected courier's page.
class KuryelerBolumu : public QWidget {
  Q_OBJECT
 public:
  explicit KuryelerBolumu(const Isletme &isletme, QWidget *ust = nullptr);
  QWidget *icerik() const { return icerik_; }

 private:
  void ciz();
  Isletme isletme_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};
