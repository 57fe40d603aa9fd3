// The kitchen display: the open tickets of a business with countdown colours,
// the panel read every 5 s and on the "siparis" change feed, marks for new
// and changed tickets, the kitchen sounds and tickets, stations and the
// per-device features. The pure rules come first; the screen after them.
//
// `MutfakEkrani` keeps the last kitchen panel ("mutfak_paneli", read every 5 s
// and on the "siparis" feed; every kitchen action answers the same panel) and
// tracks tickets between panels in `PanelTakibi` (snapshot id → status and line
// signature, "yeni" and "degisti" marks), which decides the sounds and the
// kitchen tickets (`fis::fisYazdir`, only with "mutfakFis" and the feature
// "fis"). Every call carries a sequence number: a reply to a call sent before
// the one whose panel was processed last is dropped, and a station change drops
// the replies of calls sent before it, so crossing replies never make an order
// new twice. The pure rules (time texts, colours, feature rule, grid order,
// ticket map, missing-items reasons) are free functions in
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

// Signature of an order's lines: name, quantity, choice and extras of each
// line in order. Marking lines done or starting the order leaves it alone.
QString imza(const Json &siparis);

// One row of the page-shortcut catalogue, which the kitchen screen and the
// pool page both offer.
using Kisayol = sayfa_kisayollari::Kisayol;

namespace detail {

// Local clock time "HH:MM" of epoch milliseconds (none counts as 0).
QString saat(const Json &ms);
// Minutes left to the target, rounded half away from zero; none without one.
std::optional<qint64> kalanDk(const Json &siparis, qint64 saat);
// Elapsed whole minutes since "zaman", 0 to 99999.
qint64 gecenDk(const Json &siparis, qint64 saat);
// The time text of a card: "İPTAL", "Hazır ✓", "7 dk", "2 dk geç".
QString sure(const Json &siparis, qint64 saat);

struct Renkler {
  QColor zemin;
  QColor yazi;
  bool operator==(const Renkler &) const = default;
};
// Header colours of a card; `geriSayim` is the device feature.
Renkler renkler(const Json &siparis, qint64 saat, bool geriSayim);

// "Masa 4", "🥡 Gel-Al 12", "Paket 1043".
QString baslik(const Json &siparis);
// The map elements of "uyarilar" and "cevaplar".
QList<Json> uyarilar(const Json &siparis);
QList<Json> cevaplar(const Json &siparis);
// Number of open (unresolved) warnings.
int gorulmemis(const Json &siparis);
// The source label of the full card (its own table, not the board's).
QString kaynakEtiketi(const Json &kaynak);

bool iptalMi(const Json &siparis);
bool hazirMi(const Json &siparis);
bool basladiMi(const Json &siparis);

// Feature rule: a default-off key is on only for an explicit true, any other
// key is on unless explicitly false. No map: every feature has its default.
bool acik(const std::optional<Json> &ozellikler, const QString &k);
// The device's fixed station: "istasyon" when it is a text.
std::optional<QString> sabitIstasyon(const std::optional<Json> &ozellikler);

// Group of an order in the grid: 0 open, 1 ready, 2 cancelled.
int sira(const Json &siparis);
// The orders of a panel that the screen shows, in their grid order.
QList<Json> gosterilenler(const Json &panel, const std::function<bool(const QString &)> &acikMi);

// The kitchen ticket of an order, keys in print order.
Json fisHaritasi(const Json &siparis);

// The reasons of a missing-items report, in their order.
QStringList eksikNedenleri(const Json &siparis, const QList<qint64> &sunulan,
                           const QList<qint64> &eksikKalemler, const QStringList &eksikIcerik,
                           const QStringList &genelNedenler, const QString &not_);
// The contents list of a report: {"i", "ad"} per chosen ingredient, in line
// and ingredient order.
Json eksikIcerikListesi(const Json &siparis, const QList<qint64> &sunulan, const QStringList &eksikIcerik);
// The lines shown in the dialog: offered lines in the order of "kalemler".
QList<Json> sunulanKalemler(const Json &siparis, const QList<qint64> &sunulan);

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
    QList<Json> yazdirilacak;  // new orders, in panel order
    bool degisti = false;      // a new or changed order
    bool iptal = false;        // an order newly cancelled
    bool ilk = false;          // no snapshot before this panel
  };
  Sonuc isle(const Json &panel, qint64 simdi);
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
  bool acik(const QString &k) const { return siparis_mutfak::detail::acik(ozellikler_, k); }
  std::optional<QString> sabitIstasyon() const { return siparis_mutfak::detail::sabitIstasyon(ozellikler_); }
  std::optional<QString> istasyon() const;
  std::optional<QString> isaret(const Json &siparis) const;

  void ac();
  QCoro::Task<> oku();
  QCoro::Task<> cagir(QString ad, Json arg);
  QCoro::Task<> panelIste(QString ad, Json arg);
  void isle(const Json &panel);
  QCoro::Task<> hazir(Json siparis, bool deger);
  std::optional<Json> siparis(qint64 id) const;
  void istasyonSec(std::optional<QString> ist);
  void sesDegistir();
  void fisDegistir();
  void tamEkranAc();

  void ciz();
  // The clock's tick: the time in the header and the cards, nothing else.
  void saatCiz();
  QString ustImzasi() const;
  QString kartImzasi(const Json &siparis) const;
  void govdeGuncelle();
  QWidget *hataSeridiYap();
  QWidget *ustCubuk(QWidget *ust);
  QWidget *govde(QWidget *ust);
  QWidget *kartDugmesi(const Json &siparis, QWidget *ust);
  // What the compact card of `siparis` shows.
  siparis_mutfak::detail::KucukKart::Icerik kartIcerigi(const Json &siparis) const;
  QWidget *mutfakKarti(const Json &siparis, std::function<void()> kapat, QWidget *ust);
  // The parts of the full card: the header strip, the notices under it, one
  // line row with its tickable part, the button row (none when empty).
  QWidget *kartSeridi(const Json &siparis, const siparis_mutfak::detail::Renkler &r, QWidget *kart);
  void kartBildirimleri(const Json &siparis, const QList<Json> &uyariListesi, QWidget *kart, QVBoxLayout *y);
  QWidget *kalemSatiri(const Json &siparis, const Json &kalem, const QList<Json> &acikUyarilar,
                       QWidget *kart);
  QWidget *kalemBolumu(const Json &siparis, const Json &kalem, QWidget *satir);
  QHBoxLayout *kartDugmeleri(const Json &siparis, std::function<void()> kapat, QWidget *kart);
  // Removes the order from the panel, then runs `kapat` (when given).
  std::function<void()> kaldirici(Json id, std::function<void()> kapat);
  // A font size of the full card: `buyukte` with the big-text feature.
  int yaziBoyu(int buyukte, int normalde) const;
  void kartAc(const Json &siparis);
  void uyariAc(const Json &siparis);
  void eksikAc(const Json &siparis, qint64 i);

  QString kod_;
  std::optional<Json> ozellikler_;
  bool tamEkran_ = false;
  std::optional<Json> panel_;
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
