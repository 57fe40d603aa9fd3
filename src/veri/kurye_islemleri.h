// What the courier pages do to a business's couriers: dismissal, break,
// counting at base, call back, message, cash collections, join requests and
// the agency a courier comes from. Every operation sends its changes in one
// request ("web_yaz"; ordered steps where one change must land first).
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/kurye.h"

struct AraciKurum {
  QString ad;
  QString telefon;
};

struct KatilimTalebi {
  QString adSoyad, isTuru, kuryeNo, tel, telefon;
  int hedefHat = 1;  // 1, 2 or 3: which employer line he asks to fill
  std::optional<QString> uid;
};

struct TahsilatKarari {
  QString anahtar;  // history key of the package
  QString durum;    // "alindi" or "alinmadi"
  QString kuryeTel;
};

namespace kurye_islemleri {
// True unless the trimmed payment kind is empty or starts with "online" (any case).
bool tahsilatGerektirirMi(const QString &odemeTuru);
}  // namespace kurye_islemleri

class KuryeIslemleri {
 public:
  KuryeIslemleri() = delete;

  static QCoro::Task<> cikar(QString firmaKodu, Kurye kurye, QString gerekce, std::optional<Json> hakedis);
  static QCoro::Task<> molayaCikar(QString firmaKodu, Kurye kurye);
  // Fails with "Kuryenin üzerinde teslim edilmemiş paket var. Önce paketi
  // teslim yapın." while he has an open package on the road; writes nothing then.
  static QCoro::Task<> merkezdeSay(QString firmaKodu, Kurye kurye);
  static QCoro::Task<> cagir(QString firmaKodu, Kurye kurye);
  static QCoro::Task<> mesajGonder(QString firmaKodu, Kurye kurye, QString metin);
  static QCoro::Task<> tahsilatKaydet(QString firmaKodu, QList<TahsilatKarari> kararlar);

  // Delivered packages of the last 90 days whose cash the business has not
  // recorded as received, newest delivery first; nothing until both the
  // history and the collection records have answered once.
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<Json>>> tahsilatKalemleri(QString firmaKodu);
  static QList<Json> _tahsilatKalemleri(const Json &gecmis, const Json &kayitlar);
  // Per courier phone: open live deliveries whose payment needs collection;
  // the pool fills in a missing payment kind once it has answered.
  [[nodiscard]] static std::unique_ptr<PaketAkisi<QMap<QString, int>>> tahsilatlar(QString firmaKodu);
  static QMap<QString, int> _tahsilatSayilari(const Json &canli, const Json &havuzDegeri);

  [[nodiscard]] static std::unique_ptr<PaketAkisi<QList<KatilimTalebi>>> katilimTalepleri(QString firmaKodu);
  static QList<KatilimTalebi> _katilimListesi(const Json &deger);
  static QCoro::Task<> katilimReddet(QString firmaKodu, QString tel);
  static QCoro::Task<> katilimKabul(QString firmaKodu, QString firmaAdi, KatilimTalebi talep);

  // How the courier works for the owner: "kurye_istihdam_oku" {"sahip", "tel"}
  // and "kurye_istihdam_ayarla" {"sahip", "tel", "tur"}; the answers as
  // received, failures reach the caller.
  static QCoro::Task<Json> istihdamOku(QString sahip, QString tel);
  static QCoro::Task<Json> istihdamAyarla(QString sahip, QString tel, QString tur);

  // Never fails; the answer of a code is remembered until the program ends.
  static QCoro::Task<std::optional<AraciKurum>> kurumBilgisi(QString kurumKodu);

  // The courier's own path C.
  static QString _yol(const QString &firmaKodu, const Kurye &kurye);
  // An event log entry, keys in the order the log readers expect.
  static Json _olay(const QString &tur, const Kurye &kurye, const QString &renk, const QString &detay);
};
