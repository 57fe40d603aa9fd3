// Package operations and the live streams of the pool: the moves the backend
// performs through "yonetici_paket_islemi", the few changes the client writes
// into the tree itself (reserving, the exit time of a reserved package,
// adding a package), the streams of the pool, the packages on the road, the
// reserved packages and each courier's load, the assignment rules, and a
// one-time cleaning of pool records that outlived their delivery.
//
// Paths: see veri/havuz.h. The pool is addressed with havuz::havuzKodu of the
// business, everything else with the business's own code.
//
// Streams have one listener, start when listened to and are cancelled when
// destroyed (a page keeps them as members) or by iptal().
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/havuz.h"

class AgacAkisi;

// A courier as the package operations name him.
struct KuryeReferansi {
  QString adSoyad;  // display name, may be empty
  QString tel;      // phone key
  QString tur;      // "ana" own courier, "yan" working here for another employer
};

struct KuryeYuku {
  QStringList adresler;  // delivery addresses of his open packages
  int bekleyen = 0;      // not yet on the road
  int yolda = 0;         // on the road
};

struct AtamaKurallari {
  int maxPaket = 3;
  bool yoldakiBekleyenGizli = false;
};

// A single-listener stream of values of T.
template <typename T>
class PaketAkisi {
 public:
  using VeriIsleyici = std::function<void(const T &deger)>;
  using HataIsleyici = std::function<void(std::exception_ptr hata)>;
  virtual ~PaketAkisi() = default;
  // Starts the stream; only the first call counts.
  virtual void dinle(VeriIsleyici veri, HataIsleyici hata = {}) = 0;
  // Nothing is delivered afterwards; the tree subscriptions are gone.
  virtual void iptal() = 0;
};

using KuryeYukleri = QList<QPair<QString, KuryeYuku>>;  // in the order of each courier's first open package

class Paketler {
 public:
  Paketler() = delete;

  // ---- Moves performed by the backend ("yonetici_paket_islemi") ----
  static QCoro::Task<> ata(QString firmaKodu, QString havuzId, KuryeReferansi kurye,
                           bool bekleyenGizli = false);
  static QCoro::Task<> geriAl(QString firmaKodu, QString havuzId, KuryeReferansi kurye);
  static QCoro::Task<> dagitimaCikar(QString firmaKodu, QString havuzId, KuryeReferansi kurye);
  static QCoro::Task<> teslimEt(QString firmaKodu, QString havuzId, KuryeReferansi kurye);
  static QCoro::Task<> havuzaAl(QString firmaKodu, HavuzPaketi paket, QString kuryeTuru);
  static QCoro::Task<> hazirYap(QString firmaKodu, HavuzPaketi paket, QString kuryeTuru);
  static QCoro::Task<> sil(QString firmaKodu, QString havuzId);
  // The common sender; `ek` entries are added last and may overwrite.
  static QCoro::Task<> _sunucu(QString tur, QString firmaKodu, QString havuzId,
                               std::optional<KuryeReferansi> kurye = std::nullopt, Json ek = Json::object());
  // The "islem" map that _sunucu sends (tests, logs).
  static Json _islem(const QString &tur, const QString &firmaKodu, const QString &havuzId,
                     const std::optional<KuryeReferansi> &kurye, const Json &ek);

  // ---- Changes written into the tree ----
  // Fails with "Paket bir kuryeye atanmış; önce atamayı kaldırın." when the
  // package has a live delivery record.
  static QCoro::Task<> rezerveEt(QString firmaKodu, QString havuzId);
  static QCoro::Task<> rezerveyiHazirYap(QString firmaKodu, QString havuzId);
  static QCoro::Task<> rezerveyiHavuzaAl(QString firmaKodu, QString havuzId);
  // Fails with "Geçmiş bir zaman seçemezsiniz." unless the time is later than now.
  static QCoro::Task<> rezerveZamani(QString firmaKodu, QString havuzId, qint64 cikisMs);
  // Adds a pool record under a new push key and gives that key.
  static QCoro::Task<QString> ekle(QString firmaKodu, Json alanlar, bool hazir);
  // The record `ekle` writes (tests).
  static Json _yeniKayit(const QString &firmaKodu, const Json &alanlar, bool hazir, qint64 simdiMs);

  // ---- Reads and streams ----
  static QCoro::Task<AtamaKurallari> atamaKurallari(QString firmaKodu);
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<HavuzPaketi>>> havuz(QString firmaKodu);
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> dagitim(QString firmaKodu);
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<RezervePaketi>>> rezerveler(QString firmaKodu);
  [[nodiscard]] static std::unique_ptr<PaketAkisi<KuryeYukleri>> kuryeYukleri(QString firmaKodu);

  // The list the pool stream emits for one pool map and deliveries map.
  static QList<HavuzPaketi> _havuzListesi(const QString &firmaKodu, const Json &havuz,
                                          const Json &teslimatlar);
  static QList<DagitimPaketi> _dagitimListesi(const Json &teslimatlar);
  static QList<RezervePaketi> _rezerveListesi(const QString &firmaKodu, const Json &havuz);
  static KuryeYukleri _kuryeYukleri(const Json &teslimatlar);

  // Removes pool records whose package already left or was delivered; one
  // entry after the other, failures of one entry skipped.
  static QCoro::Task<> _hayaletHavuzTemizle(QString firmaKodu, Json havuz, Json teslimatlar);

  // The clock of the tree writes (epoch ms); nothing: the system clock.
  static void saatAyarla(std::function<qint64()> saat);
  static qint64 simdiMs();
};

// Elapsed-time labels of a screen: a 30 s tick that refreshes `simdi` and
// redraws while the screen lives. The timer belongs to the screen, so it
// stops when the screen is destroyed.
class SaatYenileme {
 public:
  SaatYenileme();
  ~SaatYenileme();
  SaatYenileme(const SaatYenileme &) = delete;
  SaatYenileme &operator=(const SaatYenileme &) = delete;

  // Starts the tick once; `ciz` redraws the screen.
  void saatiBaslat(QObject *ekran, std::function<void()> ciz,
                   std::chrono::milliseconds aralik = std::chrono::seconds(30));

  qint64 simdi = 0;  // epoch ms, set at creation and at every tick

 private:
  QPointer<QTimer> saat_;
};
