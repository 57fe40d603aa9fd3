// The rules a typed field is checked by: an amount, a count, a quantity, a
// phone, a date, a required text. Each rule reads the text as the person typed
// it and gives the Turkish message to show beside the field, or nothing when
// the value is good; the number rules also give the value read. The forms
// apply them through the kit of ortak/ogeler/alan_denetimi.h, on every edit
// and once more before a save.
#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace alan_denetimi {

// What a person expects of a field whose record gives no bound of its own.
inline constexpr double kEnFazlaTutar = 10'000'000;
inline constexpr double kEnFazlaAdet = 100'000;

// A rule: the message for a typed text, empty when the text is good.
using Kural = std::function<QString(const QString &)>;

// A number field's result: the value read and the message (empty when good;
// no value when the field is empty and may be, or when it cannot be read).
struct Sonuc {
  std::optional<double> deger;
  QString hata;
  bool gecerli() const { return hata.isEmpty(); }
};

// A typed number as the program's fields read it: blanks around it dropped,
// "," or "." as the decimal point, at most one of them, an optional sign
// ("12,5", " 12.5 ", "-3", "1250"). Nothing for letters, groups of
// thousands, a second separator, exponents, units or an empty text.
std::optional<double> sayiOku(const QString &metin);

// An amount in TL: at least `enAz` and at most `enFazla`, two decimals at most.
Sonuc tutar(const QString &metin, bool gerekli = true, double enFazla = kEnFazlaTutar, double enAz = 0);
// A whole count between `enAz` and `enFazla`.
Sonuc adet(const QString &metin, bool gerekli = true, double enFazla = kEnFazlaAdet, double enAz = 0);
// A quantity that may have decimals (kilograms, litres), between the bounds,
// three decimals at most.
Sonuc miktar(const QString &metin, bool gerekli = true, double enFazla = kEnFazlaAdet, double enAz = 0);

// A Turkish phone: ten digits after an optional "0", "90" or "+90" (blanks,
// "-", "." and brackets between them allowed), the first of them 2 to 5; with
// `cep` a mobile one, 5xx. Empty is good unless `gerekli`.
QString telefon(const QString &metin, bool gerekli = true, bool cep = false);
// The phone's ten digits with a leading "0" ("05321110001"); empty when the
// text is no phone by telefon's rule.
QString telefonHali(const QString &metin);

// A Turkish tax number: a firm's VKN of 10 digits, or a sole trader's TC
// identity number of 11 digits whose last two digits check the others
// (and whose first is not 0). Blanks and other non-digits are dropped, as
// the forms send only the digits. Empty is good unless `gerekli`.
QString vergiNo(const QString &metin, bool gerekli = true);

// A text that may not be left empty (blanks alone count as empty).
QString gerekli(const QString &metin);

// A day typed as "gg.aa.yyyy" (or "yyyy-aa-gg"), a real calendar day between
// the bounds when they are given.
QString tarih(const QString &metin, bool gerekli = true, QDate enErken = {}, QDate enGec = {});
// The day of such a text; an invalid date when it is none.
QDate tarihOku(const QString &metin);

// The rules in the shape a form's field takes them.
Kural tutarKurali(bool gerekli = true, double enFazla = kEnFazlaTutar, double enAz = 0);
Kural adetKurali(bool gerekli = true, double enFazla = kEnFazlaAdet, double enAz = 0);
Kural miktarKurali(bool gerekli = true, double enFazla = kEnFazlaAdet, double enAz = 0);
Kural telefonKurali(bool gerekli = true, bool cep = false);
Kural vergiNoKurali(bool gerekli = true);
Kural gerekliKurali();
Kural tarihKurali(bool gerekli = true);

// A bound as the messages write it: "10.000.000", "2,5".
QString sinirMetni(double sayi);

}  // namespace alan_denetimi
