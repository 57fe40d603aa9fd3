// The order board: the business's orders of the day, kept current by a
// periodic read and the change feed, with the waiting orders on top, the
// reservations due within the hour, the open orders and, folded away, the
// finished ones. A computer set to print automatically prints each new order
// once. The helpers that turn an order record into texts, and the finished
// order rule, are shared with the order window and other screens.
//
// `SiparislerSayfasi` ("siparisler" + business code) reads "siparislerim" every
// 15 s and on the change feed's "siparis" and "masa", "rezerve_listesi" every
// 60 s and "masalarim" at start and on every re-read (`yenidenOku`), and
// redraws every second. Reads overlap freely; each carries a sequence number
// and an answer older than one already applied is dropped. Until the first
// answer the list's read state says "Yükleniyor…", or why the newest read
// failed (with "Yeniden dene"); once orders are shown, a failed read keeps them
// silently. Automatic printing goes through `fis::fisYazdirBekle` in the
// answer's order, never on the first read nor for "elle"; an order counts as
// printed from the moment its print starts (`basilan_`), so crossing reads, a
// failed print or a save from the board never print it twice within one
// opening. Rows are kept per order id and drawn again only when their record
// changes; the 1 s tick moves only the ready countdowns and the reservation
// rows. The board's readers of an order (`siparisler::kaynak`, `ozet`, `ayir`,
// ..., and the row's record `siparis_arka::PanoSiparisi`) live in
// siparis_arka.h, the clock texts and the finished-order rule here; the board's controls have a file each
// (top bar, printer button, phone line, platform/auto-pool/preparation controls, ready button with the
// reservation row and the take-away chip). `siparisler::restoranKasasinaDevret()` is the one switch that
// hands a restaurant on the panel over to the restaurant register (on by default). The board's colours that
// carry a meaning are in the theme roles `tema::Rol::siparis…` (`tema::platformRengi` for the food
// platforms).
//
// The board keeps one `SiparisKarti` per waiting order under
// `SiparisKarti::kimlik`; a re-read under the same key hands the card the new
// record (`guncelle`, only when the record or the product list changed), so
// edits survive.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "veri/gozlenen.h"
#include "zemvar/canli.h"

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;
class GununSiparisleri;
class Kart;
class OkumaDurumu;
class SiparisKarti;

namespace siparisler {

// The one rule of a finished order for the whole program.
using siparis_metinleri::bitti;

// Epoch milliseconds (0 when missing) as the computer's local "HH:mm".
QString saat(const Json &ms);
QString saat(qint64 ms);
// The name of a `kaynak` in the source table, or the key itself.
using siparis_metinleri::icerik;
using siparis_metinleri::kaynakAdi;
// "onay bekliyor", "kuryede, yolda", ... for the row's grey line.
using siparis_metinleri::durumEtiketi;

// The wide order dialog around a body; the builder receives the dialog's
// close callback. Completes when the dialog has closed.
QCoro::Task<> siparisPenceresi(QWidget *baglam, QString baslik,
                               std::function<QWidget *(std::function<void()> kapat)> kurucu);

// On by default: the board of a restaurant on the panel hands over to the
// restaurant register. Tests turn it off to see the board itself.
bool &restoranKasasinaDevret();

namespace detail {
class SiparisSatiri;
}

}  // namespace siparisler

class SiparislerSayfasi : public QScrollArea {
  Q_OBJECT
 public:
  struct Secenekler {
    QString kod;
    QString ad;
    bool gomulu = false;
    std::optional<qint64> seciliMasa;
    std::function<void()> alim;
    std::function<void()> musteriler;
    // The current time in epoch ms (tests move it by hand).
    std::function<qint64()> saat;
    std::chrono::milliseconds okumaAraligi = std::chrono::seconds(15);
    std::chrono::milliseconds rezervasyonAraligi = std::chrono::seconds(60);
    std::chrono::milliseconds cizimAraligi = std::chrono::seconds(1);
    std::chrono::milliseconds notSuresi = std::chrono::seconds(5);
  };
  explicit SiparislerSayfasi(Secenekler s, QWidget *ust = nullptr);
  ~SiparislerSayfasi() override;

  GozlenenJson *siparisler() const { return siparisler_; }
  void yenidenOku();

 private:
  friend class TstSiparisler;
  friend class SiparislerOlcumu;

  // Applies an ended read of the store (none: it brought nothing): new orders
  // print first, then the list is shown unless a newer one already is.
  static QCoro::Task<> uygulaGorevi(QPointer<SiparislerSayfasi> ben, quint64 sira, std::optional<Json> yeni,
                                    QString hata);
  void oku();
  void okundu(quint64 depoSirasi, bool uygulandi);
  void rezOku();
  void masalariOku();
  void baslat();
  Json masalar() const;
  // The day's orders as last read (an empty list before the first read).
  const Json &gunun() const;
  void ciz();
  // The parts of the page: the new-order row (standalone page only), the row
  // of controls and filter chips, the list card with its sections.
  QHBoxLayout *yeniSiparisSatiri(QWidget *ic);
  QWidget *kontrolSatiri(QWidget *ic);
  QWidget *listeKarti(QWidget *ic);
  void saniye();
  void kontrolleriCiz();
  void satirlariCiz(qint64 simdi);
  // The reservation rows, made anew; with `zorla` false only when the clock
  // changed what one of them shows.
  void rezervasyonlariCiz(qint64 simdi, bool zorla = true);
  void onaylariCiz();
  void siparisAc(qint64 id);
  QCoro::Task<> yeniAc(std::optional<Json> duzenle, std::optional<qint64> masa,
                       std::optional<SiparisGirisiGirdisi::IlkSecim> ilk);
  void kaydedildi(const std::optional<Json> &siparis, bool duzenleme);
  void soylendi(QString metin);
  void notGoster(const QString &metin);

  Secenekler s_;
  GozlenenJson *siparisler_ = nullptr;
  QList<siparis_girisi::GirisUrunu> urunler_;
  // Counts the product lists read, so that the cards follow a new one.
  int urunSurumu_ = 0;
  Json masalar_ = Json::array();
  Json rezervasyonlar_ = Json::array();
  std::optional<QSet<qint64>> bilinen_;
  // Orders whose automatic print has started in this opening of the page.
  QSet<qint64> basilan_;
  int yenileme_ = 0;
  std::optional<qint64> masaSuzgec_;
  QString turSuzgec_;
  bool girisAcik_ = false;
  bool bitenAcik_ = false;
  bool raf_ = false;
  QString not_;
  CanliAbonelik abonelik_;
  // The day's orders, shared with the register and the WhatsApp page; the
  // store's reads this board asked for, with the board's number for each.
  std::shared_ptr<GununSiparisleri> depo_;
  QHash<quint64, quint64> bekleyenOkumalar_;
  QTimer *okumaZamanlayici_ = nullptr;
  QTimer *rezZamanlayici_ = nullptr;
  QTimer *cizimZamanlayici_ = nullptr;
  QString rezAnahtari_;  // what the reservation rows show of the clock
  quint64 okumaSirasi_ = 0;
  quint64 uygulanan_ = 0;
  quint64 bitenOkuma_ = 0;
  // Why the first read of the orders failed, until one succeeds.
  QString okumaHatasi_;

  // What is on screen.
  QWidget *kontroller_ = nullptr;
  QHBoxLayout *masaKutusu_ = nullptr;
  QLabel *notSeridi_ = nullptr;
  QVBoxLayout *onaylar_ = nullptr;
  struct OnayKaydi {
    SiparisKarti *kart = nullptr;
    std::string dokum;
    int urunSurumu = 0;
  };
  QHash<QString, OnayKaydi> onayKartlari_;
  Kart *liste_ = nullptr;
  QLabel *baslik_ = nullptr;
  QLabel *not60_ = nullptr;
  QHBoxLayout *hazirlikKutusu_ = nullptr;
  int hazirlikAnahtari_ = -1;
  QVBoxLayout *rezKutusu_ = nullptr;
  OkumaDurumu *okumaDurumu_ = nullptr;
  QVBoxLayout *acikKutusu_ = nullptr;
  QPushButton *katla_ = nullptr;
  QWidget *bitenler_ = nullptr;
  QVBoxLayout *bitenKutusu_ = nullptr;
  QLabel *masaBos_ = nullptr;
  struct SatirKaydi {
    // The record the row was drawn from.
    Json kayit;
    siparisler::detail::SiparisSatiri *satir = nullptr;
  };
  QHash<qint64, SatirKaydi> satirlar_;
  QList<siparisler::detail::SiparisSatiri *> acikSira_;
  QList<siparisler::detail::SiparisSatiri *> bitenSira_;
  QString masaKutusuAnahtari_;
};
