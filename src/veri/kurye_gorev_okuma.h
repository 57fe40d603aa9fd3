// The reads and calls of a courier firm's task screens that several screens
// make: the firm's status record and the pool and firm choices in it, its
// couriers' programmes at other firms, one courier's shift status, the
// business's couriers' employment kinds, the rules text of the platform's
// files, a courier's tasks with the check and the request that change them
// (the task section `kuryeler/teslim_gorev`), and the places, planned
// periods and day figures of a courier's week of shifts
// (`ortak/teslim/kurye_haftalik_mesai`). The screens read these records and
// never an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "veri/mesai_plani.h"
#include "zemvar/mesai.h"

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

// A courier's tasks at the firm as the task section shows them
// ("kurye_gorevleri" {"f", "t"}).
struct Gorev {
  QString tur, kod;       // as text ("" when missing)
  QString ad;             // the name the backend gives ("Firma: Lezzet")
  bool bekliyor = false;  // awaiting the client firm's approval
  // The task key: "tur:kod".
  QString anahtar() const { return tur + QLatin1Char(':') + kod; }
};
struct GorevIstegi {                     // the request the courier has not answered yet
  std::optional<QList<Gorev>> gorevler;  // nothing when it names none
  std::optional<qint64> zaman;
};
struct GorevYaniti {  // the courier's last answer
  bool reddetti = false, onayladi = false;
  std::optional<qint64> zaman;
};
struct KuryeGorevleri {
  QList<Gorev> gorevler;                // the current tasks (maps of the list)
  std::optional<GorevIstegi> istek;     // when "istek" is a map
  std::optional<GorevYaniti> sonYanit;  // when "sonYanit" is a map
  int digerGorev = 0;                   // tasks at other employers
  int buAy = 0;                         // task choices used this month
};
// The record of a map (anything else reads as an empty one); counts are whole
// numbers, also from a text, 0 when missing.
KuryeGorevleri kuryeGorevleri(const Json &cevap);
// The tasks of courier `tel`. An empty answer reads as no tasks; any other
// that is no map fails with "Görevler okunamadı.". Failures reach the caller.
QCoro::Task<KuryeGorevleri> kuryeGorevleriOku(QString kod, QString tel);

// One counted day of a weekly programme (a day name of mesai::gunAdlari(),
// not on leave, with its start and end).
struct ProgramGunu {
  QString gun, bas, bit;
};
// The counted days of a programme map, in the week's order.
QList<ProgramGunu> programGunleri(const Json &program);
// The programmes of the places of courier `tel`: the firm's couriers'
// programmes at client firms ("firma:<kod>"), then the courier's pools and
// listings ("havuz:<kod>", "ilan:ILAN"); a later one wins and a programme
// without a counted day removes its place. A read that fails gives none of
// its places.
QCoro::Task<QMap<QString, QList<ProgramGunu>>> gorevProgramlari(QString kod, QString tel);

// The backend's check of a change of tasks ("kurye_gorev_on_bilgi"): its
// refusal, or this month's used choices and how many new tasks it adds.
struct GorevOnBilgisi {
  std::optional<QString> hata;  // when the answer names one ("" when no text)
  QString buAy;                 // as received
  std::optional<QString> yeni;  // the new tasks as received, when above 0
};
// The tasks of the keys ("tur:kod"; empty ones skipped), checked. An answer
// that is no map fails with "Görev bilgisi okunamadı."; failures reach the
// caller.
QCoro::Task<GorevOnBilgisi> gorevOnBilgisi(QString kod, QString tel, QStringList anahtarlar);
// Records that the firm used a task choice ("kurye_gorev_hakki_bildir"), and
// sends the tasks to the courier for approval ("kurye_gorev_istegi_gonder").
QCoro::Task<> gorevHakkiBildir(QString kod, QString tel);
QCoro::Task<> gorevIstegiGonder(QString kod, QString tel, QStringList anahtarlar);

// The places of courier `tel` the week screen of his shifts offers: his
// programmes at client firms ("kurye_dis_programlari", the firm of his task
// first when he works for a courier firm) and his pools and listings with
// their programmes ("kurye_mesai_durumu"). A read that fails gives none of
// its places.
struct DisProgrami {
  QString firma;
  QString firmaAd;  // "Firma" when missing
  mesai::CozulmusProgram program;
};
struct MesaiHavuzu {
  QString kod, ad;
  mesai::CozulmusProgram program;
};
struct MesaiYerleri {
  QList<DisProgrami> dislar;
  QList<MesaiHavuzu> havuzlar;
};
QCoro::Task<MesaiYerleri> mesaiYerleri(QString kod, QString tel);
// The planned periods of courier `tel` in pool `havuz` ("havuz:<kod>") between
// the two instants ("mesai_plani_oturumlari"): his pool periods, those of
// another pool skipped. Failures reach the caller.
QCoro::Task<QList<PlanOturumu>> havuzOturumlari(QString kod, QString tel, QString havuz, qint64 basMs,
                                                qint64 bitMs);
// One day's figures of the courier's earnings range ("hakedisAraligi" of
// `Mesai`), each 0 when missing.
struct GunRakami {
  double mesaiMs = 0, molaMs = 0, paket = 0, tutar = 0, kazanc = 0;
};
GunRakami gunRakami(const Json &cevap);
// The figures between the two instants. Failures reach the caller.
QCoro::Task<GunRakami> gunRakamiOku(QString kod, QString tel, qint64 basMs, qint64 bitMs);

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
