// Turkish case rules. Qt's own toLower/toUpper follow the language-neutral
// Unicode rules, under which "İ" lowers to "i" plus a combining dot and "i"
// uppers to a plain "I"; Turkish pairs the dotted and the dotless letters
// (İ↔i, I↔ı). Use these wherever a rule asks for Turkish case, and Qt's
// functions where it asks for the general rules.
#pragma once
#include <QString>

namespace metin {

QString kucukTr(const QString &s);
QString buyukTr(const QString &s);

// Lower case by the general Unicode rules, character by character with the
// simple mapping and without regard to a language: "İ" becomes a plain "i"
// (Qt's toLower makes it "i" and a combining dot, so "ist" would not be found
// in "İstanbul"), "I" becomes "i". For searches that match typed text.
QString kucukGenel(const QString &s);

// The decimal digits padded on the left with "0" to two characters (7 gives
// "07", 123 stays "123", -5 stays "-5"): the day, month, hour and minute
// fields of dates and times.
QString ikiHane(qint64 sayi);

// The ablative suffix after a text that ends in a time "HH:MM" or a whole
// number, as the number is read aloud: "06:05'ten" (beş), "06:00'dan"
// (altı), "14:30'dan" (otuz), "09:40'tan" (kırk), "3'ten"; the minute is read
// unless it is "00". A text without a number at its end gets "'den".
QString ayrilmaEki(const QString &metin);

// A text cell of a CSV file for spreadsheets: one that begins with "=", "+",
// "-", "@", a tab or a carriage return would be read as a formula, so it gets
// a leading "'" and shows as the text it is. A number ("-12,50", "3.5") is
// left as it is.
QString csvMetinHucresi(const QString &s);

// The name a person gives the operating system the program runs on, from
// Qt's kernel and product names (QSysInfo::kernelType, productType): "Linux",
// "Windows", "macOS", "FreeBSD"; another kernel by its own name with a
// capital first letter, "" when it is not known. For texts that tell a
// person where the program runs, never for values sent to the backend.
QString sistemAdi(const QString &cekirdek, const QString &urun);
// The same for this computer.
QString sistemAdi();

// The browser engine the page views need on the system named `sistem` (a
// name sistemAdi gives): "Microsoft Edge WebView2" on Windows, elsewhere the
// "Qt WebEngine" this program is built with.
QString tarayiciAdi(const QString &sistem);
QString tarayiciAdi();
// The same as the sentence after "Bilgisayarda": "Microsoft Edge WebView2
// gerekli (Windows 10 / 11'de genelde yüklü)", "Qt WebEngine gerekli".
QString tarayiciGereksinimi(const QString &sistem);
// The same for this computer.
QString tarayiciGereksinimi();

// A place in the settings of the system named `sistem` (a name sistemAdi
// gives), as a person follows it there: "Windows Ayarlar › Yazıcılar",
// "macOS Sistem Ayarları › Yazıcılar ve Tarayıcılar", "Linux sistem
// ayarları › Yazıcılar", "sistem ayarları › …" for a system not known.
enum class SistemAyari { yazicilar, mikrofon };
QString sistemAyarYolu(SistemAyari ayar, const QString &sistem);
// The same on this computer.
QString sistemAyarYolu(SistemAyari ayar);

}  // namespace metin
