// The firm map: the live map of one business's couriers, embedded in the
// courier summary and the day summary (it has no page of its own). It shows
// every courier whose position is known, the business centre with the 50 m
// circle in which a courier joins the queue, and, for one focused courier,
// the packages of the trip that courier is on now (delivered and on the
// road), each placed by its address. A package label opens its details; the
// centre can be set by a click on the map.
//
// Opening reads the centre once and listens to the couriers, the packages
// on the road and the queue; a focused courier adds today's event log
// (listened to) and today's package history (read). The labels are placed
// by the label layer (ortak/harita/etiket_katmani.h). A newer drawing run of
// the trip wins over an older one, and a repeated trigger with the same trip
// starts no geocoding.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ortak/harita/etiket_katmani.h"
#include "platform/json.h"
#include "platform/karo_haritasi.h"
#include "veri/harita_kayitlari.h"
#include "veri/isletme.h"
#include "veri/kurye.h"

class AgacAkisi;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class SiraAkisi;
class TemelHarita;
class FirmaHaritasiTesti;

class FirmaHaritasi : public QWidget {
  Q_OBJECT
 public:
  // A package of the focused courier's trip.
  struct TurPaketi {
    QString adisyonNo;
    QString adres;
    QString anahtar;  // "t-" + ticket when delivered, "y-" + ticket or pool id on the road
    harita_kayitlari::PaketBilgisi bilgi;  // its card, from the history or the live record
    QString havuzId;                       // on the road: its pool id
    qint64 teslimZamani = 0;               // delivered: when, epoch ms (0 when unknown)
    std::optional<KonumNoktasi> konum;
    bool teslim = false;
  };

  explicit FirmaHaritasi(Isletme isletme, std::optional<QString> odakTel = std::nullopt,
                         QWidget *ust = nullptr);
  ~FirmaHaritasi() override;

  // The embedder hands a courier to focus; none changes nothing.
  void odakTelAyarla(const std::optional<QString> &tel);

  std::optional<QString> secilenTel() const { return secilenTel_; }
  const QList<TurPaketi> &turPaketleri() const { return turPaketleri_; }
  TemelHarita *haritaOgesi() const { return harita_; }

  // ---- Rules, also used by the tests
  // The tickets of the courier's current trip: every departure since the
  // courier last came back to the centre, in order, repeats and "?" dropped.
  static QStringList turAdisyonlari(const QList<harita_kayitlari::TurOlayi> &olaylar, const QString &adSoyad);
  // "Merkeze 4 dk sonra" or "Merkeze varmak üzere".
  static QString donusSatiri(qint64 tahminDonus, qint64 simdi);
  // " (3 dk geçti, henüz teslim edilmedi)" from a minute past the expected
  // time, else empty.
  static QString gecikmeYazisi(qint64 beklenen, qint64 simdi);
  // The refusal of a pool member's centre farther than 1.5 km from the pool
  // owner's, or nothing.
  static std::optional<QString> merkezUzakligiRet(double km);
  // Today's local midnight, epoch ms.
  static qint64 gunBasi(qint64 simdiMs);
  // The labels of a courier with a position and of a placed trip package
  // (no click action).
  static harita::detail::Etiket kuryeEtiketi(const Kurye &k, bool odak, int yoldaki, qint64 simdi);
  static harita::detail::Etiket paketEtiketi(const TurPaketi &t);

 Q_SIGNALS:
  // The trip packages were published (one by one while geocoded).
  void turCizildi();
  // A centre save ended (saved or refused); the status text tells which.
  void merkezKaydiBitti();

 private:
  friend class ::FirmaHaritasiTesti;
  const QString &f() const { return isletme_.kod; }
  void sec(const std::optional<QString> &tel);
  void odakDegisti();
  QCoro::Task<> gecmisiOku();
  QCoro::Task<> paketleriCiz();
  const Kurye *odakKurye() const;
  std::optional<qint64> cikisZamani(const QString &adisyon) const;
  QCoro::Task<> merkezKaydet();
  void paketAyrintisi(const TurPaketi &p);
  void secmeyiDegistir();

  void yenidenCiz();
  void ciz();
  void haritaKur();
  void ustSatiriCiz();
  void cipleriCiz();
  void altSatiriCiz();
  void haritayiCiz();
  int yoldakiSayisi(const QString &tel) const;
  qint64 simdi() const { return saat_(); }

  Isletme isletme_;
  std::optional<QString> secilenTel_;
  QList<Kurye> kuryeler_;
  std::optional<KonumNoktasi> merkez_;
  std::optional<KonumNoktasi> yeniMerkez_;
  bool seciliyor_ = false;
  bool kaydediliyor_ = false;
  QString durumMetni_;
  QList<DagitimPaketi> yoldakiler_;
  QSet<QString> sira_;
  QList<harita_kayitlari::GecmisPaketi> gecmis_;
  QList<harita_kayitlari::TurOlayi> olaylar_;
  QList<TurPaketi> turPaketleri_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> dagitimAkisi_;
  std::unique_ptr<SiraAkisi> siraAkisi_;
  std::unique_ptr<AgacAkisi> olayAkisi_;
  QTimer *saatZamanlayici_ = nullptr;
  int cizimNesli_ = 0;
  QString sonImza_;
  std::function<qint64()> saat_;

  // drawing
  QVBoxLayout *duzen_ = nullptr;
  QWidget *ust_ = nullptr;
  QWidget *cipler_ = nullptr;
  QWidget *alt_ = nullptr;
  TemelHarita *harita_ = nullptr;
  std::optional<QString> haritaKimligi_;
  std::shared_ptr<harita::detail::EtiketKatmani> etiketler_;
  bool cizimBekliyor_ = false;
};
