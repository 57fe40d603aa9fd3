// Money: rounding to kuruş, the money texts the screens show and the reading
// of a typed amount. Every amount is rounded the same way: to the nearest
// hundredth of its exact stored binary value, a value exactly halfway away
// from zero. So 0.125 (exactly halfway) gives 0.13, while 1.115, 2.675 and
// 1.005, stored a little below the halfway point, give 1.11, 2.67 and 1.00,
// and -0.005, stored a little beyond it, gives -0.01. No other file rounds
// or formats money: a screen picks one of the texts below (`metin` unless
// its own text is another), and tests/yapi/para_metni.cmake fails on a new
// formatter elsewhere.
#pragma once
#include <QString>
#include <optional>

namespace para {

// The amount rounded to `basamak` decimals (0 to 12; 2 is kuruş) by the rule
// above, as the nearest double; 0 for NaN and the infinities. A zero result
// is +0.
double yuvarla(double tutar, int basamak = 2);

// A number with Turkish separators: "." between groups of thousands, ","
// before the decimals; rounded to `enCok` decimals, trailing zeros dropped
// down to `enAz`; a "-" only when a digit other than 0 remains (-0.001 with
// two decimals gives "0"). NaN and the infinities read as 0.
// 1234.5 gives "1.234,5"; with enAz 2 "1.234,50".
QString sayiTr(double sayi, int enAz = 0, int enCok = 3);
// A decimal number as the wire writes it ("6.4", "-12", "1234.05") with
// Turkish separators and its decimals as given ("6,4", "-12", "1.234,05");
// any other text (empty, letters, an exponent) stays as it is.
QString ondalikTr(const QString &sayiMetni);
// A map position as a person reads it: latitude and longitude with exactly
// `basamak` decimals (0 to 12) and a decimal comma, "; " between them since
// the comma is taken: "41,00820; 29,00000". NaN and the infinities read as
// 0. The wire keeps its dot.
QString konumTr(double lat, double lng, int basamak = 5);

// What `tl2` writes for an amount below zero that rounds to zero.
enum class EksiSifir { Yok, Yaz };

// Turkish grouping, exactly two decimals, " ₺": "1.234,50 ₺". With
// EksiSifir::Yaz every amount below zero keeps its "-" (-0.001 gives
// "-0,00 ₺"); by default it reads "0,00 ₺".
QString tl2(double tutar, EksiSifir eksiSifir = EksiSifir::Yok);
// The money text of the screens: tl2 with every amount below zero keeping
// its "-": "1.250,50 ₺", "-1.250,50 ₺", "-0,00 ₺" for -0.001; NaN and the
// infinities read "0,00 ₺".
QString metin(double tutar);
// Turkish grouping, at most two decimals, " TL": "1.250,5 TL", "12 TL".
QString tlYazi(double tutar);
// Turkish grouping, exactly two decimals, " TL": "1.234,50 TL", "-0,00 TL"
// for -0.001 (the "-" stays as in metin).
QString tlIki(double tutar);
// At most two decimals without grouping, " TL": "1234,5 TL", "12,25 TL",
// "12 TL"; the "-" as sayiTr writes it.
QString tlSade(double tutar);
// tlYazi with " ₺" in place of " TL": "1.250,5 ₺", "0 ₺".
QString liraYazi(double tutar);
// Turkish grouping, rounded to a whole lira, " ₺": "12.346 ₺".
QString tl0(double tutar);
// Rounded to a whole lira, no grouping, " TL": "1235 TL", "-3 TL" for -2.5.
QString tlTam(double tutar);
// Rounded to a whole lira, Turkish grouping, " TL": "1.235 TL", "-1.000 TL"
// for -999.5, "0 TL" for -0.4.
QString tlTamGruplu(double tutar);

// A stored amount shown as it was received, unformatted ("7.5", "12"),
// followed by its unit: " ₺" or " TL" ("7.5 TL"). For the texts that show a
// backend value as it is; every amount the program reckons is written by one
// of the texts above.
enum class Birim { Lira, Tl };
QString ham(const QString &sayiMetni, Birim birim);

// `bicim` of the amount, or `yok` when there is none (a missing or
// unreadable value): para::varsa(json::gercekMi(v), para::tlYazi) gives
// "12,5 TL" or "—".
QString varsa(const std::optional<double> &tutar, QString (*bicim)(double),
              const QString &yok = QStringLiteral("—"));

// Exactly two decimals, a decimal comma, no grouping and nothing behind:
// "12,50", "-5,00", "1234,50"; a "-" only when a digit other than 0 remains.
// The amount of a Turkish amount field ("115,00") and of receipt lines.
// NaN and the infinities read as 0.
QString virgullu(double tutar);
// virgullu followed by " ₺": "1234,50 ₺".
QString virgulluLira(double tutar);
// The short money text: a whole amount as its integer digits, any other
// amount with exactly two decimals and a decimal comma, followed by " TL"
// (12 gives "12 TL", 45.5 "45,50 TL", 2.999 "3,00 TL"); unlike virgullu an
// amount below zero keeps its "-" ("-0,00 TL" for -0.001). NaN and the
// infinities read "0 TL".
QString tlKisa(double tutar);
// tlKisa with " ₺" in place of " TL".
QString kisaLira(double tutar);

// A typed amount: blanks around it dropped, every "," read as the decimal
// point, then a plain decimal number with an optional sign and exponent
// ("12,5", " 12.5 ", "-3", "1e3"). Nothing for an empty text, letters, a
// second separator, NaN or the infinities.
std::optional<double> virgulluOku(const QString &metin);

// An amount typed the Turkish way or plainly: blanks, the "₺" sign and a
// trailing "TL" (any letter case) dropped; with a ",", every "." is a group
// separator and the first "," the decimal point ("1.234,50"); without one,
// "." separates groups only when it is grouped exactly so ("1.234.567"),
// else it is the decimal point ("12.5"). Nothing for anything else.
std::optional<double> tutarOku(const QString &metin);

}  // namespace para
