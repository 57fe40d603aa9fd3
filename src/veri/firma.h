// A business's delivery settings and choice lists, kept in the tree under
// "firmalar/" + business code: the package order mode, free shift opening,
// packages on the way, the target delivery time, the payment kinds and
// delivery platforms of the order forms, their outside spellings, the courier
// queue and the business's centre on the map.
//
// Reads pass backend failures to the caller (a settings screen must not show
// defaults in place of settings it could not read and then save them).
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "zemvar/agac.h"  // Konum

struct FirmaAyarlari {
  QString paketDuzeni = QStringLiteral("kurye");  // "kurye", "yonetici", "otomatik"
  bool serbestMesaiAcabilir = true;
  bool yolUstuPaketAlma = false;
  int hedefTeslimSuresiDk = 30;

  FirmaAyarlari kopya() const { return *this; }
  bool operator==(const FirmaAyarlari &) const = default;

  // The settings from the four stored node values (tolerant: anything
  // unusable gives the default).
  static FirmaAyarlari degerlerden(const Json &paketDuzeni, const Json &serbestMesai, const Json &yolUstu,
                                   const Json &hedefDk);
};

struct SecimListeleri {
  QStringList odeme;
  QStringList platform;
};

class AgacAkisi;

// The live courier queue of a business: the phones in the order they joined.
// One listener; cancelled when destroyed (a screen keeps it as a member).
class SiraAkisi {
 public:
  explicit SiraAkisi(std::unique_ptr<AgacAkisi> akis);
  ~SiraAkisi();
  SiraAkisi(const SiraAkisi &) = delete;
  SiraAkisi &operator=(const SiraAkisi &) = delete;

  void dinle(std::function<void(const QStringList &telefonlar)> veri,
             std::function<void(std::exception_ptr hata)> hata = {});
  void iptal();

 private:
  std::unique_ptr<AgacAkisi> akis_;
};

class Firma {
 public:
  Firma() = delete;

  static const QStringList &varsayilanOdemeler();
  static const QStringList &varsayilanPlatformlar();

  // The value of one node under the business's prefix.
  static QCoro::Task<Json> _oku(QString kod, QString dugum);
  // One tree write step setting every named node under the business's prefix.
  static QCoro::Task<> yaz(QString kod, Json dugumler);

  static QCoro::Task<FirmaAyarlari> ayarlar(QString kod);
  static QCoro::Task<> ayarlariKaydet(QString kod, FirmaAyarlari a);

  static QCoro::Task<SecimListeleri> secimListeleri(QString kod);
  // Fails with "Liste boş olamaz." before writing anything for an empty list.
  static QCoro::Task<> secimListesiKaydet(QString kod, QString tur, QStringList liste);

  static QCoro::Task<QMap<QString, QStringList>> yazimlar(QString kod, QString tur);
  static QCoro::Task<> yazimlariKaydet(QString kod, QMap<QString, QStringList> platformYazimlari);

  // Listens to the node "sira"; fails at once for an unusable code.
  static std::unique_ptr<SiraAkisi> sira(const QString &kod);

  static QCoro::Task<std::optional<Konum>> merkez(QString kod);

  // ---- The pure rules, shared by the operations above ----
  // The stored form of the four settings nodes.
  static Json ayarlarDugumleri(const FirmaAyarlari &a);
  // A stored choice map as a list (its keys in stored order), or the default.
  static QStringList secimListesi(const Json &deger, const QStringList &varsayilan);
  // The stored form of a choice list: every item a key with true.
  static Json secimHaritasi(const QStringList &liste);
  static QMap<QString, QStringList> yazimHaritasi(const Json &deger);
  static Json yazimDugumu(const QMap<QString, QStringList> &yazimlar);
  // The courier queue from the stored "sira" map: phones by join time.
  static QStringList siraListesi(const Json &deger);
  static std::optional<Konum> konum(const Json &deger);

  // "firmalar/" + code + "/" + node; fails for a code or node that would
  // leave the business's own subtree (empty, or containing "/").
  static QString yol(const QString &kod, const QString &dugum);
};
