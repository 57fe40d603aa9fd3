// The shift planner's backend: the one file of src/mesai_plani that names the
// backend's procedures, tree paths and wire fields of the planner. Its
// widgets call these functions with plain values and read typed records.
//
// The home's files:
//   mesai_plani_arka    this file: every read, listener and write of the home
//   mesai_plani_hesap   the pure figures over a `PlanDurumu` snapshot: shown
//                       days, 30-minute slices, programs in force, who is at
//                       work when, the need of a slice and the missing counts
//   mesai_plani_oneri   the suggestions worked out of a snapshot, and the box
//                       `OneriKutusu` that shows them
//   ekip_vardiya        the pure rules of rotating shifts (definitions, week
//                       patterns, overrides, the editor's reading)
//   mesai_plani_sayfasi the planner page of one kind of staff
//   mesai_plani_gruplu  the panel's "mesaiPlani" page: one planner per kind
//                       behind a pill switcher
//   mesai_plani_tablo, mesai_plani_ozet, mesai_plani_ogeleri
//                       the painted grid, the summary with the weekly hour
//                       inputs, and the small parts of the page
//   donusumlu_vardiya   the rotating-shift editor under the planner
// What the page does:
// - One planner per kind of staff (couriers; kitchen and floor when the
//   section "calisanlar" is on, the couriers only when the profile does not
//   switch them off), all kept alive in a stack.
// - Couriers, each courier's program, rotation and, for agency couriers, the
//   planned extra work and the cut-outs follow the tree live (listeners per
//   person, added and cancelled as people come and go); the package load, the
//   staff load, the employees (shared by every planner page for 60 s), the
//   section names and the opening hours are read once. Worked shifts are read
//   per shown range through the page's runner: only the newest answer lands.
// - Drafts are `ProgramTaslagi` (src/ortak/mesai), shared with the courier's
//   program editor. Publishing goes through the drafts one after another:
//   own couriers by their program (or the time-limited work), agency couriers
//   by a request to their agency, staff by their whole record; a draft that
//   went through is removed, a refusal keeps it and names the person.
// - The draw runs once per turn of the event loop (`simdiCiz` draws at once).
//   The grid `PlanTablosu` is one painted widget: its cells are worked out
//   once per redraw and hit-tested on press, its texts kept laid out
//   (`QStaticText`); the summary rebuilds its rows only when the people, the
//   picks or the page change, so a picked person's `HaftalikSaatGirisi` keeps
//   what is being typed. A redraw reads thousands of day keys: `planTarihi`
//   reads ASCII "yyyy-MM-dd" by hand, a day's weekday, horizon and week are
//   worked out once per day, the need once per weekday and hour
//   (`GerekenTablosu`).
// - Suggestions: `onerileriHesapla` works the four lists out of a snapshot on
//   every redraw; `OneriKutusu` rebuilds only what changed (its head, and each
//   row while its signature is asked for again) and keeps a number box's typed
//   text. Its ways out are the page's: a draft that widens a person's days
//   (never shortens them), a job-ad draft handed to the panel, and a request
//   to a linked agency; an answer's "MESAI_CAKISMASI:" is kept for the user.
// - The rotating-shift editor is built when "Dönüşümlü vardiya" opens it and
//   dropped when it closes; the field being typed in keeps its focus and
//   caret across rebuilds. "Kaydet" refuses blank names, no days and any time
//   that is not a clock time, writes the definitions only when their text
//   changed, then each changed rotation one after another; stored rotations
//   change only when the planner's listening brings back what was written.
// - The planner uses the team kit's `EkipSaatKutusu`, `ekipHap`, `ekipDugme`
//   and `ekip_ortak::saatDakika`; its fixed data colours (load scale,
//   shortage, picked person, the buttons' meanings) are tema/mesai_renkleri,
//   its interface colours theme roles.
// The shared readers stay where the other homes use them: the worked shifts,
// the section names and the other businesses' programs in src/veri/mesai_plani,
// the programs in src/veri/mesai_islem, the staff load in src/ortak/ekip.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "mesai_plani/ekip_vardiya.h"
#include "mesai_plani/mesai_plani_hesap.h"
#include "ortak/ekip/ekip_yuk.h"
#include "platform/json.h"
#include "veri/mesai_plani.h"
#include "veri/mesai_program_taslagi.h"
#include "zemvar/mesai.h"

template <typename T>
class PaketAkisi;

namespace mesai_plani_arka {

// ---------------------------------------------------------------- the kinds

// The business's own names of its kitchen and floor; empty where it has none.
// A failed read gives both empty.
struct BolumAdlari {
  QString mutfak;
  QString salon;
};
QCoro::Task<BolumAdlari> bolumAdlari(QString f);
// Whether the business works with couriers (its profile does not switch them
// off; no profile: yes). A failed read reaches the caller.
QCoro::Task<bool> kuryeliMi(QString f);

// ---------------------------------------------------------------- reads

QCoro::Task<std::optional<CalismaSaatleri>> calismaSaatleri(QString f);
QCoro::Task<> calismaSaatleriYaz(QString f, QString acilis, QString kapanis);
// Weekday key ("1".."7") to hour key ("0".."23") to the expected packages.
QCoro::Task<QMap<QString, QMap<QString, double>>> paketYogunlugu(QString f);

// The staff load of the kind `grup` ("kurye", "mutfak", "salon"), with the
// settings the need is worked from; none when the backend gave no answer.
struct PlanYuku {
  std::optional<Json> ayar;  // a map, or nothing
  GrupYuku grup;
};
QCoro::Task<std::optional<PlanYuku>> planYuku(QString f, QString grup);
// What a load setting holds for the suggestions' note.
struct YukAyari {
  double kapasite = 0;
  QString enAz = QStringLiteral("0");
};
YukAyari yukAyari(const Json &ayar);

// The programs this business's couriers work at other businesses, by phone.
// A failed read reaches the caller.
QCoro::Task<QHash<QString, QList<mesai_plani::DisProgram>>> disProgramlar(QString f);
// The worked shifts from `basMs` to `bitMs`.
QCoro::Task<QList<PlanOturumu>> oturumlar(QString f, qint64 basMs, qint64 bitMs);

// ---------------------------------------------------------------- listeners

// The codes of the business's linked agencies, in the order stored.
std::unique_ptr<PaketAkisi<QStringList>> kurumlariDinle(QString f);
// The agencies' names (a failed look-up shows the code).
QCoro::Task<QList<mesai_plani::AraciKurumKaydi>> kurumAdlari(QStringList kodlar);
// A courier's published program.
std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> programDinle(QString f, QString tel, QString tur);
// A courier's rotation (none: no rotation stored).
std::unique_ptr<PaketAkisi<std::optional<Donusum>>> donusumDinle(QString f, QString tel, bool yan);
// An agency courier's planned extra work and cut-outs (epoch ms intervals).
std::unique_ptr<PaketAkisi<mesai_plani::Araliklar>> ekMesaiDinle(QString f, QString tel);
std::unique_ptr<PaketAkisi<mesai_plani::Araliklar>> istisnalariDinle(QString f, QString tel);

// ---------------------------------------------------------------- staff

// One employee of the planner's kitchen or floor page, with the record as
// received (a save writes the whole record back).
struct PlanCalisani {
  QString tel;
  QString adSoyad;
  QMap<QString, mesai::GunSaati> program;  // weekday name to its hours
  Json kayit;
};
struct PlanCalisanlari {
  QList<PlanCalisani> kisiler;  // of the section, not gone, in the order received
  QStringList turlar;           // the kinds of staff the section holds
};
// The employees of the section `grup` (shared by every planner page for
// 60 s); none when the answer is no map.
QCoro::Task<std::optional<PlanCalisanlari>> calisanlar(QString f, QString grup);
// Saves the employee with the working days of `gunler` as the program; the
// record as written. The shared list is read anew the next time.
QCoro::Task<Json> calisanProgramiYaz(QString f, Json kayit, TaslakGunleri gunler);

// ---------------------------------------------------------------- couriers

// An own courier's week, under the path of its kind.
QCoro::Task<> programiKaydet(QString f, QString tel, mesai::HaftalikProgram hafta, QString tur);
// A courier's time-limited work from `sureli` with these days.
QCoro::Task<> sureliYaz(QString f, QString tel, mesai::Sureli sureli,
                        QList<QPair<QString, mesai::GunSaati>> gunler);
// An agency courier's week asked of its agency; a week with no working day
// is refused with its message.
QCoro::Task<> araciProgramiIste(QString f, QString tel, mesai::HaftalikProgram hafta);
// `adet` couriers asked of the agency `kurum` from `basMs` to `bitMs`.
QCoro::Task<> araciKuryeTalebi(QString f, QString kurum, qint64 basMs, qint64 bitMs, int adet);

// ---------------------------------------------------------------- rotations

// A stored shift definition; none for a value that is no map or whose
// "gunler" is there but no list.
std::optional<VardiyaTanimi> vardiyaTanimi(const Json &deger);
// A courier's stored rotation ("mesaiDonusumu"); none for a value that is no
// map, has no text "bas" or no weeks.
std::optional<Donusum> donusumuCoz(const Json &deger);
// An agency's approval of an agency courier's rotation.
struct KurumOnayi {
  QString ad;     // the agency's name, or its code
  QString durum;  // "yok", "bekliyor", "kabul", "red", ...
};
// By courier phone; a failed read lists no agency courier.
QCoro::Task<QHash<QString, KurumOnayi>> kurumOnaylari(QString f);
// The stored definitions; none when the answer is no list or the read failed.
QCoro::Task<std::optional<QList<VardiyaTanimi>>> vardiyalar(QString f);
// Writes the definitions; the stored text when the answer is a list.
QCoro::Task<std::optional<QString>> vardiyalariYaz(QString f, QList<VardiyaTanimi> tanimlar);
// Writes a courier's rotation (null: none); true when it waits for the
// agency's approval.
QCoro::Task<bool> donusumuYaz(QString f, QString tel, Json donusum);

// ---------------------------------------------------------------- the screen record

// What the page keeps of itself in the preferences: a part that does not
// read stays as it was, and so does the rest after it.
struct EkranKaydi {
  std::optional<QSet<QString>> bilgi;
  std::optional<int> sayfa;
  std::optional<QSet<QString>> firma;
  std::optional<QSet<QString>> ilce;
};
EkranKaydi ekranKaydi(const QString &metin);
// The shown layers of the grid; none when the text is no map.
struct GosterKaydi {
  bool mevcut = true;
  bool gereken = false;
  bool yogunluk = true;
};
std::optional<GosterKaydi> gosterKaydi(const QString &metin);

}  // namespace mesai_plani_arka
