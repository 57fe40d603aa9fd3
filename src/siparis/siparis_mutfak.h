// The kitchen display: the open tickets of a business with countdown colours,
// the panel read every 5 s and on the "siparis" change feed, marks for new
// and changed tickets, the kitchen sounds and tickets, stations and the
// per-device features. The pure rules come first; the screen after them.
//
// `MutfakEkrani` keeps the last kitchen panel (read every 5 s and on the
// "siparis" feed; every kitchen action answers the same panel; its calls and
// records are those of siparis_arka, and a panel that cannot be read keeps
// the last one and says so in the error strip) and
// tracks tickets between panels in `PanelTakibi` (snapshot id → status and line
// signature, "yeni" and "degisti" marks), which decides the sounds and the
// kitchen tickets (`fis::fisYazdir`, only with "mutfakFis" and the feature
// "fis"). Every call carries a sequence number: a reply to a call sent before
// the one whose panel was processed last is dropped, and a station change drops
// the replies of calls sent before it, so crossing replies never make an order
// new twice. The pure rules (time texts, colours, grid order, ticket map,
// missing-items reasons) are free functions in
// `siparis_mutfak::detail`; the kitchen's fixed colours are the theme roles
// `tema::Rol::mutfak…`, the same in every theme.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/imzali_ogeler.h"
#include "ortak/ogeler/sayfa_kisayollari.h"
#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_mutfak_karti.h"
#include "veri/gozlenen.h"
#include "zemvar/canli.h"

class QLabel;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;
class QDialog;
class TstMutfak;
class MutfakOlcumu;

namespace siparis_mutfak {

using siparis_arka::MutfakPaneli;
using siparis_arka::MutfakSiparisi;

// Signature of an order's lines: name, quantity, choice and extras of each
// line in order. Marking lines done or starting the order leaves it alone.
QString imza(const MutfakSiparisi &siparis);

// One row of the page-shortcut catalogue, which the kitchen screen and the
// pool page both offer.
using Kisayol = sayfa_kisayollari::Kisayol;

namespace detail {

// Minutes left to the target, rounded half away from zero; none without one.
std::optional<qint64> kalanDk(const MutfakSiparisi &siparis, qint64 saat);
// Elapsed whole minutes since the order's time, 0 to 99999.
qint64 gecenDk(const MutfakSiparisi &siparis, qint64 saat);
// The time text of a card: "İPTAL", "Hazır ✓", "7 dk", "2 dk geç".
QString sure(const MutfakSiparisi &siparis, qint64 saat);

struct Renkler {
  QColor zemin;
  QColor yazi;
  bool operator==(const Renkler &) const = default;
};
// Header colours of a card; `geriSayim` is the device feature.
Renkler renkler(const MutfakSiparisi &siparis, qint64 saat, bool geriSayim);

// "Masa 4", "🥡 Gel-Al 12", "Paket 1043".
QString baslik(const MutfakSiparisi &siparis);
// Number of open (unresolved) warnings.
int gorulmemis(const MutfakSiparisi &siparis);
// The source label of the full card (its own table, not the board's).
QString kaynakEtiketi(const QString &kaynak);

// Group of an order in the grid: 0 open, 1 ready, 2 cancelled.
int sira(const MutfakSiparisi &siparis);
// The orders of a panel that the screen shows, in their grid order.
QList<MutfakSiparisi> gosterilenler(const MutfakPaneli &panel,
                                    const std::function<bool(const QString &)> &acikMi);

// The kitchen ticket of an order, keys in print order.
Json fisHaritasi(const MutfakSiparisi &siparis);

// The reasons of a missing-items report, in their order.
QStringList eksikNedenleri(const Json &siparis, const QList<qint64> &sunulan,
                           const QList<qint64> &eksikKalemler, const QStringList &eksikIcerik,
                           const QStringList &genelNedenler, const QString &not_);

inline constexpr int notSiniri = 54;
const QStringList &genelNedenler();

using siparis_mutfak::Kisayol;

// Tracking of the tickets from panel to panel: the snapshot of the last
// panel (id → status and signature) and the marks of new and changed orders.
class PanelTakibi {
 public:
  struct Isaret {
    qint64 bitis = 0;
    QString tur;  // "yeni" or "degisti"
  };
  struct Sonuc {
    QList<MutfakSiparisi> yazdirilacak;  // new orders, in panel order
    bool degisti = false;                // a new or changed order
    bool iptal = false;                  // an order newly cancelled
    bool ilk = false;                    // no snapshot before this panel
  };
  Sonuc isle(const MutfakPaneli &panel, qint64 simdi);
  void goruntuTemizle() { goruntu_.reset(); }
  bool goruntuVar() const { return goruntu_.has_value(); }
  // The active mark of an order at `saat`, or nothing.
  std::optional<QString> isaret(qint64 id, qint64 saat) const;

 private:
  std::optional<QHash<qint64, QPair<QString, QString>>> goruntu_;
  QHash<qint64, Isaret> isaretler_;
};

}  // namespace detail
}  // namespace siparis_mutfak

// The kitchen display of one business. `ozellikler`: the device features
// (nothing: every feature has its default); `tamEkran`: shown full screen.
class MutfakEkrani : public QWidget {
  Q_OBJECT
 public:
  MutfakEkrani(QString firmaKod, std::optional<Json> ozellikler, bool tamEkran, QWidget *ust = nullptr);
  ~MutfakEkrani() override;

  // Tests: the clock and the poll interval of screens made from now on.
  static void saatAyarla(std::function<qint64()> saat);
  static void okumaAraligiAyarla(int ms);

  const std::optional<Json> &panel() const { return panel_; }
  QString hata() const { return hata_; }
  GozlenenSayac &tik() { return tik_; }

 private:
  friend class ::TstMutfak;
  friend class ::MutfakOlcumu;
  qint64 simdi() const;
  bool acik(const QString &k) const { return siparis_arka::mutfakOzelligiAcik(ozellikler_, k); }
  std::optional<QString> sabitIstasyon() const { return siparis_arka::mutfakIstasyonu(ozellikler_); }
  std::optional<QString> istasyon() const;
  std::optional<QString> isaret(const siparis_mutfak::MutfakSiparisi &siparis) const;

  void ac();
  QCoro::Task<> oku();
  QCoro::Task<> cagir(siparis_arka::MutfakIslemi islem);
  // A panel as it came (tests, benches): processed when it can be read.
  void isle(const Json &panel);
  void isle(const siparis_mutfak::MutfakPaneli &panel);
  QCoro::Task<> hazir(siparis_mutfak::MutfakSiparisi siparis, bool deger);
  std::optional<siparis_mutfak::MutfakSiparisi> siparis(qint64 id) const;
  void istasyonSec(std::optional<QString> ist);
  void sesDegistir();
  void fisDegistir();
  void tamEkranAc();

  void ciz();
  // The clock's tick: the time in the header and the cards, nothing else.
  void saatCiz();
  QString ustImzasi() const;
  QString kartImzasi(const siparis_mutfak::MutfakSiparisi &siparis) const;
  void govdeGuncelle();
  QWidget *hataSeridiYap();
  QWidget *ustCubuk(QWidget *ust);
  QWidget *govde(QWidget *ust);
  QWidget *kartDugmesi(const siparis_mutfak::MutfakSiparisi &siparis, QWidget *ust);
  // What the compact card of `siparis` shows.
  siparis_mutfak::detail::KucukKart::Icerik kartIcerigi(const siparis_mutfak::MutfakSiparisi &siparis) const;
  QWidget *mutfakKarti(const siparis_mutfak::MutfakSiparisi &siparis, std::function<void()> kapat,
                       QWidget *ust);
  // The parts of the full card: the header strip, the notices under it, one
  // line row with its tickable part, the button row (none when empty).
  QWidget *kartSeridi(const siparis_mutfak::MutfakSiparisi &siparis, const siparis_mutfak::detail::Renkler &r,
                      QWidget *kart);
  void kartBildirimleri(const siparis_mutfak::MutfakSiparisi &siparis, QWidget *kart, QVBoxLayout *y);
  QWidget *kalemSatiri(const siparis_mutfak::MutfakSiparisi &siparis, const siparis_arka::MutfakKalemi &kalem,
                       const QList<siparis_arka::MutfakUyarisi> &acikUyarilar, QWidget *kart);
  QWidget *kalemBolumu(const siparis_mutfak::MutfakSiparisi &siparis, const siparis_arka::MutfakKalemi &kalem,
                       QWidget *satir);
  QHBoxLayout *kartDugmeleri(const siparis_mutfak::MutfakSiparisi &siparis, std::function<void()> kapat,
                             QWidget *kart);
  // Removes the order from the panel, then runs `kapat` (when given).
  std::function<void()> kaldirici(Json id, std::function<void()> kapat);
  // A font size of the full card: `buyukte` with the big-text feature.
  int yaziBoyu(int buyukte, int normalde) const;
  void kartAc(const siparis_mutfak::MutfakSiparisi &siparis);
  void uyariAc(const siparis_mutfak::MutfakSiparisi &siparis);
  void eksikAc(const siparis_mutfak::MutfakSiparisi &siparis, qint64 i);

  QString kod_;
  std::optional<Json> ozellikler_;
  bool tamEkran_ = false;
  std::optional<Json> panel_;
  std::optional<siparis_mutfak::MutfakPaneli> kayit_;  // the same panel read
  QString hata_;
  std::optional<QString> secilen_;
  bool sesAcik_ = false;
  bool fisAcik_ = false;
  qint64 saat_ = 0;
  siparis_mutfak::detail::PanelTakibi takip_;
  GozlenenSayac tik_;
  quint64 gonderilen_ = 0;  // calls sent
  quint64 islenen_ = 0;     // the call of the panel processed last
  int yanitlar_ = 0;        // replies that came back (tests)
  int sutun_ = 3;
  QTimer *okumaZamani_ = nullptr;
  QTimer *saatZamani_ = nullptr;
  CanliAbonelik canli_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
  QPointer<QWidget> govde_;
  QPointer<QWidget> izgara_;
  QPointer<QWidget> ustCubuk_;
  QPointer<QWidget> hataSeridi_;           // the cards' grid of the body, when it has cards
  ogeler::ImzaliOgeler<QString> kartlar_;  // the cards in the grid, by order id
  QString ustImzasi_;
  QString govdeImzasi_;
  QPointer<QLabel> saatEtiketi_;
  QPointer<QWidget> tamEkranSayfasi_;
  QList<QPointer<QDialog>> diyaloglar_;
};
