// The reads of a courier firm's task screens that several screens make: the
// firm's status record and the pool and firm choices in it, its couriers'
// programmes at other firms, one courier's shift status, the business's
// couriers' employment kinds, the rules text of the platform's files, and
// the courier's last answer to a task request.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace kurye_gorev_okuma {

// "kurye_firmasi_durumu" {"f"}: the answer as received; failures reach the caller.
QCoro::Task<Json> firmaDurumu(QString kod);
// A pool and a firm of the status record ("havuzlarim", "firmalarim").
struct HavuzSecimi {
  QString ad;  // empty when missing
  QString kod;
  bool operator==(const HavuzSecimi &) const = default;
};
struct FirmaSecimi {
  std::optional<QString> ad;  // nothing when missing or no text
  QString kod;
  bool operator==(const FirmaSecimi &) const = default;
};
// The map items of the status's lists, in order; anything else is skipped.
QList<HavuzSecimi> havuzlarim(const Json &durum);
QList<FirmaSecimi> firmalarim(const Json &durum);

// The status record as the firm's couriers panel shows it. Texts are as
// received (a number as its digits), empty when missing; counts are whole
// numbers, also from a text that writes one, 0 when missing.
struct DurumGorevi {
  QString tur;
  QString ad;
  std::optional<QString> doluAd;  // the name trimmed; nothing when empty
};
struct DurumKuryesi {
  QString tel, ad, kuryeNo;
  std::optional<QString> doluAd;  // the name trimmed; nothing when empty
  QStringList firmalar;           // the names of the firms it works for
  std::optional<double> lat, lng;
  bool mesaide = false, molada = false, izinli = false;
  std::optional<DurumGorevi> gorev;  // nothing when it has no task
  int paket = 0;                     // packages on it
  int bugun = 0;                     // delivered today
  std::optional<qint64> zaman;       // of its last position
};
struct DurumEksigi {
  std::optional<QString> firmaAd;  // trimmed; nothing when empty
  int eksik = 0;
};
struct FirmaDurumu {
  QList<DurumKuryesi> kuryeler;
  QList<DurumEksigi> eksikler;  // the client firms short of couriers
  int istekler = 0;             // sharing requests waiting
  int mesaiIstekleri = 0;
  int bostaKurye = 0;
  QList<HavuzSecimi> havuzlar;
  QList<FirmaSecimi> firmalar;
};
// The record of a status map (anything else reads as an empty one).
FirmaDurumu firmaDurumuKaydi(const Json &durum);
// "kurye_firmasi_durumu" as a record; nothing when the answer is no map.
// Failures reach the caller.
QCoro::Task<std::optional<FirmaDurumu>> firmaDurumuOku(QString kod);

// "firma_kurye_istihdamlari" {"f"}: courier phone to employment kind, keys
// and values as text; an answer that is no map gives an empty map. Failures
// reach the caller.
QCoro::Task<QMap<QString, QString>> istihdamlar(QString kod);
QMap<QString, QString> istihdamHaritasi(const Json &cevap);

// "kurye_dis_programlari" {"f"}.
QCoro::Task<Json> disProgramlar(QString kod);
// "kurye_mesai_durumu" {"f", "t"}.
QCoro::Task<Json> mesaiDurumu(QString kod, QString tel);

// A file of the bucket "uygulamalar" as strict UTF-8 text; nothing for any
// failure and for bytes that are no UTF-8.
QCoro::Task<std::optional<QString>> metinIndir(QString yol);
// The task and shift rules text: the one kept, else the manager's file, else
// the couriers' file; a text that arrives is kept for the run. Nothing when
// neither can be read.
QCoro::Task<std::optional<QString>> kurallar();
// Tests: forget the kept text.
void kurallariUnut();

// Whether the courier's last answer ("sonYanit") turned the request down, or
// approved it.
bool reddetti(const Json &sonYanit);
bool onayladi(const Json &sonYanit);

}  // namespace kurye_gorev_okuma
