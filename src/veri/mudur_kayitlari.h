// What the managers' cards read of the backend, as records: one manager's
// profile with his weekly plan and the candidates for the role (the settings'
// managers card), the managers on shift at a business now, the codeless access requests that shop devices
// sent, the managers on shift at this shop device and the daily codes of a
// manager and of the owner. The cards (src/ortak/ekip) show these and never
// read an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace mudur_kayitlari {

// ---------------------------------------------------------------- profile

// One day of a manager's weekly plan: its start and end as "HH:MM" texts.
struct PlanGunu {
  QString bas = QString(QLatin1String("09:00"));
  QString bit = QString(QLatin1String("17:00"));
};
// The weekly plan: day key to its times, in the order given (unknown keys
// included, so that they go back as they came).
using Plan = std::vector<std::pair<QString, PlanGunu>>;
// The plan of a profile's "vardiya": every day whose value is a map, a text
// time as it is, another value's text, "09:00" and "17:00" where missing;
// anything but a map is no day.
Plan planOku(const Json &vardiya);
// The plan as sent: {day: {"bas", "bit"}} in its order.
Json planJson(const Plan &plan);

// A shift of the manager's recent ones.
struct SonVardiya {
  qint64 baslangic = 0;          // epoch ms, 0 when no whole number
  std::optional<qint64> bitis;   // none while it runs
  std::optional<QString> cihaz;  // the device, when not blank
};
// "mudur_profili": one manager of the business.
struct MudurProfili {
  Json id;                         // sent back as received
  QString ad;                      // the account's "adSoyad", else the profile's "ad" (first not blank)
  QString eposta;                  // the account's, else the profile's
  QString telefon;                 // the account's, blank when none
  QString durum;                   // "davet", "aktif", "kapali" or another text
  std::optional<qint64> kabul;     // when he accepted, epoch ms
  bool kodZorunlu = false;         // an exact true only
  std::optional<QString> gunKodu;  // today's code, when given
  Plan vardiya;
  QList<SonVardiya> sonVardiyalar;
};
// A profile answer; nothing when it is no map.
std::optional<MudurProfili> profilOku(const Json &p);

// "mudur_profili" {"f", "id"}: nothing when the answer is no map. A failure
// throws.
QCoro::Task<std::optional<MudurProfili>> mudurProfili(QString kod, qint64 id);
// "mudur_ayarla" {"f", "id", "kod_zorunlu", "vardiya"}, each of the last two
// null when not changed: the profile of the answer, nothing when it is no
// map. A refusal throws.
QCoro::Task<std::optional<MudurProfili>> mudurAyarla(QString kod, Json id, std::optional<bool> kodZorunlu,
                                                     std::optional<Plan> vardiya);

// A registered employee who may become a manager ("mudur_adaylari").
struct Aday {
  QString ad;
  std::optional<QString> tur;  // his kind, when given
  QString mudur;               // "aktif", "davet" or blank: his manager state
  bool hesap = false;          // he has signed in to the app (an exact true)
  QString tel;
};
// "mudur_adaylari" {"f"}: the map items of the list in order; an answer that
// is no list is an empty one. A failure throws.
QCoro::Task<QList<Aday>> adaylar(QString kod);

// One manager on shift ("acik_mudur_vardiyalari"). Texts are given only when
// not blank.
struct AcikVardiya {
  std::optional<qint64> id;
  std::optional<QString> ad, rol, tur, cihazAdi;
  bool buCihaz = false;             // an exact true only
  std::optional<qint64> baslangic;  // epoch ms, when a whole number
};

// "acik_mudur_vardiyalari" {"f": business code}: the map items of the list in
// order; an answer that is no list is an empty one. A failure throws.
QCoro::Task<std::vector<AcikVardiya>> acikVardiyalar(QString kod);

// One codeless access request ("kodsuz_erisim_talepleri_liste").
struct KodsuzTalep {
  qint64 id = 0;  // 0 when not a whole number
  std::optional<QString> kim, firmaAdi, cihaz, neden;
  std::optional<qint64> zaman;  // epoch ms
};

// "kodsuz_erisim_talepleri_liste" {}: the requests, read as above.
QCoro::Task<std::vector<KodsuzTalep>> kodsuzTalepler();
// "kodsuz_erisim_karar" {"id", "ac"}: the requests left, read as above.
QCoro::Task<std::vector<KodsuzTalep>> kodsuzKarar(qint64 id, bool ac);

// ---------------------------------------------------------------- this device

// A manager on shift at this device; `id` goes back as received to end it.
struct CihazdakiMudur {
  Json id;
  QString ad;
  qint64 baslangic = 0, bitis = 0;  // epoch ms, 0 when no whole number
};
// Another manager of the business.
struct DigerMudur {
  QString ad;
  bool kapali = false;               // "durum" "kapali"
  bool baskaCihazda = false;         // on shift at another device
  std::optional<qint64> sonVardiya;  // none before his first shift (0 when no number)
};
// The answer of the device's manager calls.
struct CihazMudurleri {
  bool cihazTanindi = false;
  bool hataVar = false;         // the answer names a refusal
  QString hata;                 // its text, when a text
  bool vardiyadaListe = false;  // "vardiyada" is a list, though maybe of nothing
  QList<CihazdakiMudur> vardiyada;
  QList<DigerMudur> digerleri;
};

// "vardiya_mudurleri" {"f"}; "vardiya_muduru_gir" {"f", "kod"};
// "vardiya_muduru_bitir" {"f", "id"}: the device's managers after the call,
// nothing when the answer is no map. A failure throws.
QCoro::Task<std::optional<CihazMudurleri>> cihazMudurleri(QString kod);
QCoro::Task<std::optional<CihazMudurleri>> vardiyayaGir(QString kod, QString gunKodu);
QCoro::Task<std::optional<CihazMudurleri>> vardiyaBitir(QString kod, Json id);

// ---------------------------------------------------------------- daily codes

// The signed-in person's daily code at one business.
struct GunKodu {
  std::optional<QString> firmaAdi;  // when not blank
  QString kod;
  qint64 bitis = 0;  // epoch ms the code holds until, 0 when no whole number
};
// "mudur_gun_kodum" {"f"} and "patron_gun_kodum" {"f"}: nothing when the
// answer is no map; a refusal (not a manager, not the owner) throws.
QCoro::Task<std::optional<GunKodu>> mudurGunKodu(QString kod);
QCoro::Task<std::optional<GunKodu>> patronGunKodu(QString kod);

// One business's owner code.
struct IsletmeKodu {
  QString ad;  // "firmaAdi" when not blank, else the business code's text
  QString kod;
};
// "patron_gun_kodum" {}: the owner's codes of every business ("liste"; its
// map items in order, nothing else). A failure throws.
QCoro::Task<QList<IsletmeKodu>> patronKodlari();

}  // namespace mudur_kayitlari
