// Reading the tables that users bring from other programs: file bytes to
// text, CSV text to rows of cells with the separator guessed, a column title
// in its plain form for matching, and the open-file dialog of the imports.
//
// Reading (`isletme_ayar_veriler_csv`, namespace
// `isletme_ayar_veriler_yardim`): `dosyaMetni` decodes strict UTF-8 and, when
// the bytes are not valid UTF-8, Windows-1254 (Latin-1 but for 0x80–0x9F and Ğ
// İ Ş ğ ı ş; the bytes the code page leaves undefined keep their number), what
// a spreadsheet program saves on a Turkish computer: read as Latin-1 every
// Turkish letter but ç ö ü came out as another letter. `csvCoz` guesses the
// separator from the first line, walks the text once (quotes anywhere, CR, LF,
// CR LF) and drops rows whose cells are all blank; `sadeBaslik` folds a header
// for the patterns. The open-file dialog is `dosyaSor` (object name "dosyaAc",
// the tests' seam); `dosyaOku` throws the user's text for a file that cannot be
// read, and every box then shows it and changes nothing else.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace isletme_ayar_veriler_yardim {

// Strict UTF-8; bytes that are not valid UTF-8 as the Turkish Windows code
// page 1254 (what a spreadsheet program saves on a Turkish computer). A
// leading byte-order mark stays (csvCoz drops it).
QString dosyaMetni(const QByteArray &bytes);

// Rows of cells. The separator is whichever of ";", TAB and "," cuts the
// first line into the most pieces (ties to the earlier); a double quote
// outside quotes starts a quoted part wherever it stands, two inside give
// one; LF, CR and CR LF end a row; a row whose cells are all blank is
// dropped. Cells are not trimmed.
QList<QStringList> csvCoz(const QString &metin);

// "I" → "ı", "İ" → "i", lower case, ç ğ ı ö ş ü → c g i o s u.
QString harfSade(const QString &metin);
// harfSade, then runs of "_", "-" and "." → one blank, trimmed.
QString sadeBaslik(const QString &baslik);

// The open-file dialog (object name "dosyaAc") with one type group; the
// chosen path, nothing on cancel.
QCoro::Task<std::optional<QString>> dosyaSor(QWidget *baglam, QString grup, QStringList uzantilar);

// The whole file; throws with the user's text when it cannot be read.
QByteArray dosyaOku(const QString &yol);

}  // namespace isletme_ayar_veriler_yardim
