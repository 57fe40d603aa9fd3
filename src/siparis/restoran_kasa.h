// The restaurant's register: one order entry form in the register layout that
// lives all day, and over it, as tabs, the day's orders ("Kasa"), the table
// plan, the reservations and the kitchen. Above the tabs: a short notice after
// each save, the invoice strip of an order without a table, the cash-shift bar
// and the offline-queue chip. Waiting orders are re-read every 20 s and the
// kitchen alerts every 10 s, both also on every change of the "siparis" feed.
//
// `RestoranKasa` keeps one `SiparisGirisi` in the register layout (`KasaAyari`:
// selected table, table and cart callbacks, the "📅 Rezerve" action) and builds
// the current tab's view over it by key: the board "acik<n>-<request>", the
// table plan "masalar<n>"; a save bumps `n`, so the form, board and plan start
// afresh once products and tables are read again. The plan tab is the embedded
// tables page, handed in by `ozet_sayfasi::restoranKasasi` through
// `RestoranKasaParcalari::masalar` (the register cannot include a page); its
// table-open callback is `RestoranKasa::masayiAc`. The board tab is the
// embedded `SiparislerSayfasi`, the top row carries the wide `SiparisUstCubugu`
// and the reservation dialog is `siparisler::siparisPenceresi`: all three live
// beside it in `siparis`, so the register builds them itself.
//
// Its 20 s, 10 s and 6 s waits and the customer list's 250 ms search run on a
// `CanliSaati` (`restoran_kasa_saati::qt()` by default); tests put in a
// hand-moved clock (`RestoranKasa::saatAyarla`, `MusteriListesi::saatAyarla`).
// Badges also re-read on the "siparis" feed.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "zemvar/canli.h"

class GununSiparisleri;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class SiparisGirisi;
class TstRestoranKasa;

// The pages the register shows in its tabs but cannot build itself, handed in
// by the layer above (the summary page): the table plan, embedded, with the
// register's table-open callback, and the reserved-packages page. An empty
// builder leaves the tab's place empty.
struct RestoranKasaParcalari {
  std::function<QWidget *(const QString &kod, std::function<void(qint64)> masayiAc, QWidget *ust)> masalar;
  std::function<QWidget *(const QString &kod, QWidget *ust)> rezerve;
};

class RestoranKasa : public QWidget {
  Q_OBJECT
 public:
  RestoranKasa(QString kod, QString ad, std::function<void()> ozet, QWidget *ust = nullptr);
  RestoranKasa(QString kod, QString ad, std::function<void()> ozet, RestoranKasaParcalari parcalar,
               QWidget *ust = nullptr);
  ~RestoranKasa() override;

  // The clock of the registers made from now on (nullptr: Qt timers). It must
  // outlive them.
  static void saatAyarla(CanliSaati *saat);
  static constexpr int bekleyenAraligi = 20000;
  static constexpr int mutfakAraligi = 10000;
  static constexpr int notSuresi = 6000;

  const QString &sekme() const { return sekme_; }
  int bekleyenSayisi() const { return bekleyen_; }
  int mutfakUyariSayisi() const { return mutfak_; }
  // The entry form of the register (none before the first read).
  SiparisGirisi *form() const;

  // Opens the "Kasa" tab for a table (the table plan's callback).
  void masayiAc(qint64 masa);

  // The notice after a save of `siparis` (none: a table reservation).
  static QString kayitNotu(const std::optional<Json> &siparis);

 Q_SIGNALS:
  // The products and tables have been read and the form stands (tests).
  void okundu();
  // A count changed or was read again (tests).
  void sayimlarOkundu();

 private:
  friend class ::TstRestoranKasa;
  void oku();
  void bekleyenOku();
  void bekleyenSay();
  void mutfakOku();
  void sekmeIstegi();
  void sekmeSec(const QString &sekme);
  void menuAc();
  QCoro::Task<> girildi(std::optional<Json> siparis);
  void yenidenKur();
  void goster(const QString &metin);
  QCoro::Task<> eskiEkranAc();
  // The body of the reservation dialog: a full-window form with the cart, the
  // selected table and reservation mode; its save lands in `sonuc`.
  std::function<QWidget *(std::function<void()>)> pencereKurucu(
      std::shared_ptr<std::optional<std::optional<Json>>> sonuc);
  void tekrarla(int ms, std::function<void()> is, std::function<void()> *iptal);
  void formuKur();
  void gorunumKur();
  void ciz();
  bool sekmeMi(const QString &s) const;

  QString kod_, ad_;
  std::function<void()> ozet_;
  RestoranKasaParcalari parcalar_;
  CanliSaati *saat_ = nullptr;

  QString sekme_ = QStringLiteral("yeni");
  QList<siparis_girisi::GirisUrunu> urunler_;
  QList<Json> masalar_;
  int kurulus_ = 0;
  int bekleyen_ = 0;
  int mutfak_ = 0;
  std::optional<std::pair<qint64, int>> masaIstegi_;
  int istekNo_ = 0;
  QString not_;
  struct Fatura {
    QString etiket;
    qint64 id = 0;
    QString tur;
  };
  std::optional<Fatura> fatura_;
  std::optional<qint64> seciliMasa_;
  QList<siparis_girisi::FormKalemi> sepet_;

  std::function<void()> bekleyenIptal_, mutfakIptal_, notIptal_;
  CanliAbonelik abonelik_;
  std::shared_ptr<GununSiparisleri> siparisler_;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);

  // widgets
  QWidget *icerik_ = nullptr;
  QLabel *notEtiketi_ = nullptr;
  QWidget *faturaSeridi_ = nullptr;
  QHBoxLayout *faturaDuzeni_ = nullptr;
  QList<QPushButton *> sekmeler_;
  QList<QLabel *> rozetler_;
  QPushButton *masalarDugmesi_ = nullptr;
  QWidget *alan_ = nullptr;
  QVBoxLayout *alanDuzeni_ = nullptr;
  QPointer<SiparisGirisi> form_;
  QString formAnahtari_;
  QPointer<QWidget> gorunum_;
  QString gorunumAnahtari_;
  QPointer<QMenu> menu_;
};
