// Courier records of a business and the live list of them: the business's
// own couriers ("firmalar/<kod>/kuryeler", kind "ana") and those working here
// for another employer ("firmalar/<kod>/yanKuryeler", kind "yan").
//
// Records are read tolerantly: the tree is written by couriers' apps of many
// ages, so every getter falls back to a neutral value.
#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/havuz.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"

// A courier's temporary programme ("mesaiProgrami" → "gecici"): its first
// and last day keys ("" when missing) and whether it has run out ("bitti").
struct GeciciProgram {
  QString bas;
  QString bit;
  bool bitti = false;
};
// The temporary programme of a "gecici" map; nothing when it is no map.
std::optional<GeciciProgram> geciciProgram(const Json &gecici);

class Kurye {
 public:
  Kurye(QString tel, QString tur, HamKayit veri, bool mesaide)
      : tel(std::move(tel)), tur(std::move(tur)), veri(std::move(veri)), mesaide(mesaide) {}

  QString tel;    // phone key, digits only
  QString tur;    // "ana" or "yan"
  HamKayit veri;  // the raw courier map (with the merged live "konum")
  bool mesaide = false;

  const Json &ham() const { return *veri; }
  QString adSoyad() const;
  QString telefon() const { return havuz::str(ham(), "telefon"); }
  QString kuryeNo() const { return havuz::str(ham(), "kuryeNo"); }
  QString durum() const { return havuz::str(ham(), "durum"); }
  QString kaynakKurumKodu() const { return havuz::str(ham(), "kaynakKurumKodu"); }
  bool molada() const { return havuz::mantik(ham(), "molada"); }
  std::optional<qint64> durumZamani() const;
  std::optional<Json> puan() const;
  std::optional<Konum> konum() const;
  // The raw "gecici" map, and the same as a record.
  std::optional<Json> gecici() const;
  std::optional<GeciciProgram> geciciProgrami() const;
  std::optional<qint64> tahminDonus() const;
  QMap<QString, qint64> tahminTeslim() const;
  QList<QPair<double, double>> tahminYol() const;  // (latitude, longitude)
};

// One courier's day: packages picked up today and what became of them, and
// today's shift times.
struct KuryeGunOzeti {
  int paket = 0;                // picked up today
  int teslim = 0;               // of them delivered
  int gecKalan = 0;             // delivered late
  int iptal = 0;                // cancelled, dropped by the courier or taken back
  std::optional<qint64> giris;  // first shift start counted today
  std::optional<qint64> cikis;  // shift end (the planned end while open)
  bool acik = false;            // a shift is open now
  bool operator==(const KuryeGunOzeti &) const = default;
};

// Phone key to day summary, in order of first appearance.
using KuryeGunOzetleri = QList<QPair<QString, KuryeGunOzeti>>;

class Kuryeler {
 public:
  Kuryeler() = delete;

  // Own and side couriers together, sorted by name (lower-cased, code units);
  // one list per tree value of either path.
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<Kurye>>> dinle(QString firmaKodu);

  // The couriers of one courier path's raw value; the clock (Paketler::simdiMs)
  // decides whether a side courier's last location is recent.
  static QList<Kurye> _oku(const Json &deger, const QString &tur);
  static QList<Kurye> _oku(const Json &deger, const QString &tur, qint64 simdiMs);

  // Today's package counts and shift times per courier; today starts at the
  // local midnight of the day the stream is made (clock: Paketler::simdiMs)
  // and is not moved later. Recomputed 60 ms after the last change.
  [[nodiscard]] static std::unique_ptr<PaketAkisi<KuryeGunOzetleri>> gunOzeti(QString firmaKodu);

  // The pieces of the day summary, for one tree value each.
  struct VardiyaOzeti {
    bool acik = false;
    std::optional<qint64> cikis;
    qint64 giris = 0;
  };
  static KuryeGunOzetleri _gunSayilari(const Json &gecmis);
  static QList<QPair<QString, VardiyaOzeti>> _vardiyalar(const Json &kuryeler, qint64 gunBasi);
  static KuryeGunOzetleri _gunOzeti(const KuryeGunOzetleri &sayilar,
                                    const QList<QPair<QString, VardiyaOzeti>> &ana,
                                    const QList<QPair<QString, VardiyaOzeti>> &yan);
  static qint64 _gunBasi(qint64 simdiMs);

  // The order of the live list.
  static void _sirala(QList<Kurye> &liste);
};
