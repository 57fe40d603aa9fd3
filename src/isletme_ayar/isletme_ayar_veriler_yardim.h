// The files of the data download: the CSV text of a list of records, the
// seven entries of the archive and the ZIP writer (stored entries, UTF-8
// names, no data descriptors, no ZIP64) with its CRC-32.
//
// `hucre`/`csvYap` (numbers through `deger::sayiMetni(…, Ustel::Evet)`: reals
// keep ".0", exponents from 1e21 and below 1e-6, then the first "." becomes
// ","; the accounting export has rules of its own), `zipYap` (our own writer:
// stored entries, version 20, flag 0x0800, one MS-DOS time for all; libzip
// 1.7.3 writes other header values), `crc32` (table built once),
// `indirmeGirdileri`.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

#include "platform/json.h"

namespace isletme_ayar_veriler_yardim {

// One cell: empty for null, compact JSON for a map or a list, a number in
// its own text (reals keep ".0"; exponents from 1e21 and below 1e-6) with its
// first "." turned into ",", any other value as its text; quoted when it
// holds ";", a double quote, LF or CR.
QString hucre(const Json &deger);
// U+FEFF, the header (the keys in the order first met, joined by ";"), then
// one line per record; CR LF between lines, none after the last.
QString csvYap(const Json &kayitlar);
QByteArray kodla(const QString &metin);

struct ZipGirdisi {
  QString ad;
  QByteArray veri;
};

// CRC-32 of ZIP (reflected 0xEDB88320, start 0xFFFFFFFF, complemented).
std::uint32_t crc32(const QByteArray &veri);
// MS-DOS time and date of a local moment.
std::uint16_t dosSaati(const QTime &t);
std::uint16_t dosTarihi(const QDate &d);
// The archive of the entries, all stamped with `an` (the local time). Throws
// past 65,535 entries or 4 GiB.
QByteArray zipYap(const QList<ZipGirdisi> &girdiler, const QDateTime &an = QDateTime::currentDateTime());

// The export sections in order: key, label, whether it has its own CSV.
struct Bolum {
  const char *anahtar;
  const char *etiket;
  bool csv;
};
const QList<Bolum> &bolumler();

// The seven entries of the download: five CSV files, "tum-veriler.json" and
// "BENIOKU.txt". `satirlar` holds each section's rows in the order of
// `bolumler()`; a section missing or no list has none.
QList<ZipGirdisi> indirmeGirdileri(const QString &firma, const QString &tarih, bool musteri,
                                   const QList<Json> &satirlar);

}  // namespace isletme_ayar_veriler_yardim
