// The tree store: the client's one door to the backend. Paths of the shared
// JSON tree are read through "yoldan_oku_ozetli" (with a digest cache) and
// written through "web_yaz"; beside them plain procedures, table queries,
// edge functions, file storage and record keys.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

#include "platform/arka_uc.h"
#include "platform/json.h"
#include "zemvar/agac_dinle.h"

struct Konum {
  double lat = 0;
  double lng = 0;
};

class Agac {
 public:
  static QCoro::Task<Json> rpc(QString ad, Json parametreler = Json::object(), int zamanAsimiMs = -1);
  static ArkaUcIstemcisi *_db();

  static QCoro::Task<Json> oku(QString yol, Json sorgu = nullptr);
  // The same read without a copy: the value is the one in the digest cache,
  // shared and never changed in place (for large nodes that are only read).
  static QCoro::Task<std::shared_ptr<const Json>> okuPaylasimli(QString yol, Json sorgu = nullptr);
  static QCoro::Task<> yaz(Json adim);
  static QCoro::Task<> yazAdimlar(Json adimlar);
  static QString yeniAnahtar();
  static TabloSorgusu tablo(const QString &ad);
  static QCoro::Task<Json> fonksiyon(QString ad, Json govde = Json::object(),
                                     QList<QPair<QString, QString>> sorgu = {});

  static QCoro::Task<> dosyaYukle(QString kova, QString yol, QByteArray veri, QString icerikTuru);
  static QString dosyaAdresi(const QString &kova, const QString &yol);
  static QCoro::Task<QByteArray> dosyaIndir(QString kova, QString yol);
  static QCoro::Task<> dosyaSil(QString yol);
  static QCoro::Task<std::optional<Konum>> adresKonumu(QString anahtar);

  static void kopyalariSil();

  // Listening to a path (Agac::dinle) lives in agac_dinle.cpp.
  [[nodiscard]] static std::unique_ptr<AgacAkisi> dinle(QString yol, Json sorgu = nullptr);
  static bool canliKonumlar;  // live courier locations in streams; start-up turns it on
  static std::optional<KuryeYolu> _kuryeYolu(const QString &temizYol);
  // The courier record with the location merged in; nothing when unchanged.
  static std::optional<Json> _konumIsle(const Json &kayit, const Json &konum);

  // Helpers, public for the listening code and tests.
  static QString _temiz(const QString &yol);
  static QString _kopyaAnahtari(const QString &temizYol, const Json &sorgu);
  // The cached (value, digest) of a cache key, if any.
  static std::optional<QPair<Json, QString>> _kopya(const QString &anahtar);

 private:
  static QCoro::Task<std::shared_ptr<Json>> okuOrtak(QString yol, Json sorgu);
};
