// A business's staff list ("calisanlarim") as every screen that shows its
// employees reads it: the staff page, the accounting page's salaries, the
// headquarters' branch detail, the rental home's machine operators and the
// shift planner. This file is the one place that asks for the list and reads
// its items; the readers above take the record, the typed list, the answer as
// received or the planner's kept answer from here. Every staff write made
// through a reader here or in a home forgets the kept answer (`unut`), so a
// screen that reads it next sees the change.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace calisan_listesi {

// One employee of the staff list. Texts are the values' text forms unless
// said otherwise.
struct BugunPlani {
  QString bas;
  QString bit;
};
struct AcikMesai {
  double baslangic = 0;  // epoch ms, 0 when no number
  double dk = 0;         // minutes so far (numbers only, as below)
  double gecDk = 0;      // minutes late
  QString gecDkMetni;    // those as a count, "—" when not one
  double ekDk = 0;       // minutes of overtime
  QString ekDkMetni;
};
// A day of the weekly program as the form edits it.
struct GunSaatleri {
  QString bas;
  QString bit;
};
struct Calisan {
  std::optional<qint64> id;  // none on a new record
  QString no;
  QString adSoyad;  // the text values only, as for the form's fields below
  QString telefon;
  QString telefonMetni;  // the identity line's text form of the phone
  QString tc;
  QString tur;
  QString turMetni;      // the kind as the row shows it
  QString ucretMetni;    // the pay as the form shows it: a number's text, else "0"
  bool saatlik = false;  // "ucretTuru" "saatlik", else by the month
  QString calisma;
  QString sigortaBaslangic;
  QString iseBaslamaYazisi;           // the form's start date
  std::optional<QString> iseBaslama;  // the identity line's, when given
  QString notlar;
  std::optional<QString> ayrilma;   // the day he left; none while he works here
  bool ayrilmaYazili = false;       // that day is a text that is not empty
  std::optional<BugunPlani> bugun;  // none on a day off
  std::optional<AcikMesai> mesai;   // none unless a shift is open
  // The weekly program: every day whose value is a map, its times as texts.
  QMap<QString, GunSaatleri> program;
  Json kayit;  // the whole item as it came: a save sends it back with its changes
};
// The staff list: the kinds known and the employees in order. An item that
// is no map is skipped; an employee without a whole-number "id" is counted
// in `okunamayan` and left out, since nothing can be done with him.
struct CalisanListesi {
  QStringList turler;
  QList<Calisan> calisanlar;
  int okunamayan = 0;
};
// An employee item; also a record the form hands over.
Calisan calisan(const Json &kayit);
// A new employee of the kind `tur` as the form starts him.
Calisan yeniCalisan(const QString &tur);
// The list in a map answer; none when the answer is no map or its
// "calisanlar" is no list.
std::optional<CalisanListesi> calisanListesi(const Json &cevap);
// What the employee form changes in a record.
struct CalisanDuzeni {
  QString adSoyad;
  QString telefon;
  QString tc;
  QString tur;
  bool saatlik = false;
  Json ucret;  // as the record stores it
  QMap<QString, GunSaatleri> program;
  QString notlar;
  QString calisma;           // none is left out
  QString sigortaBaslangic;  // none keeps the stored one
  QString iseBaslama;
};
// The record to save: the item `eski` as it came with the form's changes.
Json calisanKaydi(const Calisan &eski, const CalisanDuzeni &duzen);

// The text of an answer that holds no list.
inline constexpr const char *kOkunamadi = "Çalışan listesi okunamadı.";

// "calisanlarim" {"f"}: the answer as received; failures reach the caller.
QCoro::Task<Json> oku(QString kod);
// The same as the typed list; an answer that holds no list throws
// `kOkunamadi`.
QCoro::Task<CalisanListesi> liste(QString kod);
// The answer shared by the screens that may show it a little late (the shift
// planner's pages): asked at most once per business in 60 s, a pending
// answer shared too; a failure reads as null and is kept as long.
QCoro::Task<Json> onbellekli(QString kod);
// Forgets the business's kept answer: the next `onbellekli` asks anew.
void unut(const QString &kod);
// Tests: every kept answer forgotten.
void _hepsiniUnut();
// "calisan_kaydet" {"f", "c"} with the whole employee record; the answer as
// received (the list anew). The kept answer is forgotten, also on failure
// (the write may have landed).
QCoro::Task<Json> kaydet(QString kod, Json calisan);

}  // namespace calisan_listesi
