// The shared value helpers of the stock pages and of many other pages:
// Turkish numbers, money and dates, short failure texts, photo shrinking,
// the signature picture, signed file addresses, and the business profile
// with the plan kinds and example texts that follow from it. Money is
// rounded by zemvar/para.h only; these texts are built on it.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

#include "platform/json.h"

namespace stok_ortak {

// ---------------------------------------------------------------- numbers

// A number with Turkish separators: rounded to `enCok` decimals half away
// from zero on the exact binary value, trailing zeros dropped down to `enAz`,
// "." between groups of three digits, "," before the decimals, and "-" for
// every number below zero (-0.001 with two decimals gives "-0").
// 1234.5 → "1.234,5"; 999.9996 → "1.000"; 0.125 with two → "0,13".
QString trSayi(double sayi, int enAz = 0, int enCok = 3);
// A loosely typed number: a number as it is; anything else read from its text
// with a decimal point; 0 when that fails.
double sN(const Json &deger);
// A typed number: nothing for an empty text; otherwise every "," read as
// the point; nothing when it is no number ("1.234,5" is none).
std::optional<double> sayiOku(const QString &metin);
// The decimal digits padded with "0" to at least two characters.
QString iki2(qint64 sayi);

// ---------------------------------------------------------------- dates

// The day key "yyyy-MM-dd" of the date-time's own fields (year unpadded).
QString gunMetni(const QDateTime &zaman);
QString gunMetni(const QDate &gun);
// "dd.MM.yyyy" of a day key, read as noon local time of that day; the empty
// text for a key that is no date.
QString trTarih(const QString &gunAnahtari);
// The day of a day key; invalid when it is none.
QDate gunOku(const QString &gunAnahtari);
// Local "dd.MM HH:mm" of epoch milliseconds (cut to whole milliseconds).
QString gunSaat(double ms);
// Local "dd.MM.yyyy HH:mm" of epoch milliseconds.
QString kisaZaman(double ms);
// "dd.MM.yyyy HH:mm" of the date-time's own fields.
QString tarihSaatMetni(const QDateTime &zaman);

// ---------------------------------------------------------------- failures

// The user text of a failure (paketler::hataMetni) without what stands up to
// and including the first area tag of its first line (STOK:, TEDARIK:,
// MUHASEBE:, EBELGE:, ARAC:, KIRALAMA:) and the blanks after it.
QString stokHata(std::exception_ptr hata);
QString stokHataMetni(const QString &metin);

// ---------------------------------------------------------------- images

// The picture shrunk to at most 1400 px on its long side (a square by its
// width) and written as JPEG of quality 80; decoded and encoded off the
// user-interface thread. Fails with "Fotoğraf işlenemedi." for bytes that are
// no picture.
QCoro::Task<QByteArray> resimKucult(QByteArray veri);
// The pure step of resimKucult (tests, callers off the UI thread).
QByteArray resimKucultHemen(const QByteArray &veri);

// The strokes of a signature pad as a PNG of the pad's size: black lines 3 px
// wide with round ends on a transparent ground; nothing when the picture
// gives no data.
using Cizgi = QList<QPointF>;
QCoro::Task<std::optional<QByteArray>> cizimPng(QList<Cizgi> cizgiler, QSizeF boyut);
std::optional<QByteArray> cizimPngHemen(const QList<Cizgi> &cizgiler, const QSizeF &boyut);

// A signed download address of a stored file, valid for 600 s; nothing on any
// failure (also without a signed-in client).
QCoro::Task<std::optional<QString>> imzaliAdres(QString kova, QString yol);

// ---------------------------------------------------------------- profile

// The business profile map ("isletme_profilim"), or nothing when the answer is
// no map or the read failed. Calls for one business share one read and its
// answer; a failed read is not kept (the next call asks again), and every
// kept answer is forgotten when the profile version changes.
QCoro::Task<std::optional<Json>> isletmeProfili(QString kod);
// Forgets every kept profile (tests).
void isletmeProfilleriniUnut();

// The plan kinds: the profile's "planTurleri" list as texts, else "raf" for a
// shelf kind and "masa" otherwise.
QStringList planTurleri(const std::optional<Json> &profil);

// The example text of an input for the kinds "stokKalemi" and "stokGrubu".
QString ornek(const std::optional<QString> &profil, const QString &tur);

}  // namespace stok_ortak
