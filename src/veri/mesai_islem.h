// The data side of couriers' shifts: acting operations (procedures the
// backend decides on), the weekly program in the tree store, and the reads of
// work history and earnings (gecmis.cpp). The backend decides and records;
// the client only passes the arguments on and shows what comes back.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/paketler_islem.h"
#include "zemvar/mesai.h"

struct MesaiMolasi {
  qint64 baslangic = 0;
  std::optional<qint64> bitis;
  bool operator==(const MesaiMolasi &) const = default;
};

// One shift of a courier at a business.
struct MesaiOturumu {
  qint64 baslangic = 0;
  std::optional<qint64> bitis;  // nothing while running
  bool mesaiDisi = false;
  std::optional<qint64> planliBitis;
  QList<MesaiMolasi> molalar;
};

struct GecmisPaketi {
  QString durum;
  QString kuryeTuru;  // "ana", "yan" or empty
  Json tutar = 0;
  qint64 zaman = 0;
};

struct KuryeGecmisi {
  QList<MesaiOturumu> mesailer;  // newest first
  QList<GecmisPaketi> paketler;  // in the backend's order
};

class Mesai {
 public:
  Mesai() = delete;

  // ---- Procedures ----
  static QCoro::Task<> baslat(QString firmaKodu, QString tel);
  static QCoro::Task<> bitir(QString firmaKodu, QString tel);
  static QCoro::Task<> ac(QString firmaKodu, QString tel, qint64 basMs, qint64 bitMs);
  static QCoro::Task<> artir(QString firmaKodu, QString tel, int dakika);
  static QCoro::Task<> geciciUzat(QString firmaKodu, QString tel);
  // `gunler`: day name to (start, end), sent in the given day order.
  static QCoro::Task<> sureliYaz(QString firmaKodu, QString tel, QString basGun, QString bitGun,
                                 QList<QPair<QString, mesai::GunSaati>> gunler, std::optional<Json> hakedis);
  static QCoro::Task<> araciProgramYaz(QString kurumKodu, QString tel,
                                       QList<QPair<QString, mesai::GunSaati>> program,
                                       std::optional<QString> basGun, std::optional<QString> bitGun);
  static QCoro::Task<> firmaIstegiGonder(QString firmaKodu, QString tel, QString tur, Json veri);
  static QCoro::Task<QList<Json>> firmaIstekleri(QString firmaKodu, QString tel);

  // ---- Tree ----
  static QCoro::Task<> komut(QString firmaKodu, QString tel, QString tur);
  static QString programYolu(const QString &firmaKodu, const QString &tel, const QString &tur);
  // Saves under the path of the courier's kind, the one programDinle listens to.
  static QCoro::Task<> programiKaydet(QString firmaKodu, QString tel, mesai::HaftalikProgram program,
                                      QString tur = QStringLiteral("ana"));
  static QCoro::Task<std::optional<mesai::HaftalikProgram>> programiGetir(
      QString firmaKodu, QString tel, QString tur = QStringLiteral("ana"));
  static QCoro::Task<mesai::CozulmusProgram> programHam(QString firmaKodu, QString tel,
                                                        QString tur = QStringLiteral("ana"));
  [[nodiscard]] static std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> programDinle(
      QString firmaKodu, QString tel, QString tur = QStringLiteral("ana"));
  // The stored object that programiKaydet writes, and the reverse.
  static Json _programJson(const mesai::HaftalikProgram &program);
  static mesai::HaftalikProgram _programdan(const Json &deger);

  // ---- Reads: history and earnings ----
  using SayfaOkuyucu = std::function<QCoro::Task<Json>(int ilk, int son)>;
  static QCoro::Task<Json> hepsi(SayfaOkuyucu okuyucu);
  static QCoro::Task<KuryeGecmisi> kuryeGecmisi(QString firmaKodu, QString tel, QString tur);
  static QCoro::Task<Json> hakedisOzeti(QString firmaKodu, QString tel, QString tur);
  static QCoro::Task<Json> hakedisAraligi(QString firmaKodu, QString tel, QString tur, qint64 basMs,
                                          qint64 bitMs);
  static QCoro::Task<std::optional<Json>> hakedisDuzeni(QString firmaKodu, bool esnaf = false);
  static QCoro::Task<QList<Json>> kuryePerformanslari(QString firmaKodu);
  static QCoro::Task<QList<Json>> eskiKuryeler(QString firmaKodu);
  static QCoro::Task<std::optional<QString>> kuryeGorseli(QString tel, QString ad);
  static QCoro::Task<std::optional<Json>> kuryeProfiliOzetli(QString tel);
  static QCoro::Task<std::optional<Json>> kuryeProfiliOnbellek(QString tel);

  // The rows of the two tables turned into the history ("now" in ms).
  static QList<GecmisPaketi> _paketler(const Json &satirlar);
  static QList<MesaiOturumu> _mesailer(const Json &satirlar, qint64 simdiMs);
  // The objects of a list answer.
  static QList<Json> _nesneler(const Json &cevap);
};
