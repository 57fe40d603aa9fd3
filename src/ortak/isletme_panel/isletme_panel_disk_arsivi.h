// The disk archive: the backend hands out the history records that are not
// yet on disk, and the writer device appends them to monthly ".jsonl" files
// under its archive folder (one folder per business profile, one per table),
// confirming each page. The folder is shared with the platform's browser
// panel; its identity file ties it to the archive record on the backend.
//
// DiskArsivi is static and keeps one busy flag for the whole run: a pass
// started while another runs answers "kilit" at once. The file work of a
// page runs in a worker; the user-interface thread only waits for it.
//
// One run-wide busy flag, set before the first wait of a pass (`ArsivMesgulBekcisi`
// clears it on every way out), so a second pass answers "kilit" at once. A pass
// reads the profiles, then per profile and table at most 40 pages of 500 from
// "arsiv_parcasi", appends each page's months to
// `<folder>/<profile>/<table>/<month>.jsonl` in a worker (`QThreadPool`), one
// `write` + `fsync` per month file, and only then confirms with
// "arsiv_yazildi"; the client keeps no position. Paths are joined with
// `QDir::separator()`. Profile folders and month files are named through
// `dosyaAdi` (runs of `\ / : * ? " < > |` and control characters become a
// space; ".", ".." and empty names take "isletme" / "tarihsiz"), so a name from
// the backend never leaves its folder. The archive folder itself is never
// created by a pass (a removed or unplugged folder is ENOENT, not a new empty
// folder); a failed append cuts the file back to its former length, so the
// browser panel never reads half a line. File errors carry their errno
// (`ArsivDosyaHatasi`): ENOENT/ENOTDIR/ENODEV, EACCES/EPERM and ENOSPC/EDQUOT give
// the three user texts, any other its own text. The folder picker is a child of
// the caller's window (`izinIste(this)`, `klasorSec(durum, this)`): made a
// child of the active window, a second picker became the child of the first,
// closing one, and went with it.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/disk_arsivi_kayitlari.h"
#include "veri/gozlenen.h"

class QWidget;

// The result of one pass: "tamam", "kilit", "izin" or "hata".
struct ArsivSonucu {
  QString durum;
  std::optional<QString> hata;
  qint64 yazilan = 0;
};

class DiskArsivi {
 public:
  using Ilerleme = std::function<void(QString)>;

  // One archive pass; it never fails.
  static QCoro::Task<ArsivSonucu> yaz(Ilerleme ilerleme = {});
  // Folder picker, then set-up or joining; the text to show, nothing on cancel.
  // `baglam`: the widget whose window the picker stands over.
  static QCoro::Task<std::optional<QString>> klasorSec(ArsivDurumu durum, QWidget *baglam = nullptr);
  // This computer's archive folder when it exists now.
  static std::optional<QString> klasor();
  // "granted" when klasor() gives a folder, else "yok".
  static QString izin();
  // Folder picker: true when the folder holds an identity file (then stored).
  static QCoro::Task<bool> izinIste(QWidget *baglam = nullptr);
  static QCoro::Task<ArsivDurumu> durum();
  // Whether a pass runs in this program now.
  static bool mesgul();

  // The identity in a folder's identity file, or nothing.
  static std::optional<QString> kimlikOku(const QString &klasor);
  static constexpr const char *kimlikDosyasi = "korde-lani-arsiv.json";
  static constexpr const char *tercihAnahtari = "diskArsiviKlasoru";
  static constexpr int sayfaBoyu = 500;
  static constexpr int enCokSayfa = 40;

 private:
  static void yolKaydet(const QString &klasor);
};

namespace isletme_panel_disk_arsivi {

// The archived tables in order: key, label, time field.
struct ArsivTablosu {
  const char *anahtar;
  const char *etiket;
  const char *zamanAlani;
};
const QList<ArsivTablosu> &tablolar();

// A failure's user text: paketler::hataMetni without everything up to and
// including the first "ARSIV:" of its first line and the blanks after it.
QString hataMetni(std::exception_ptr hata);
QString arsivKoduSil(const QString &metin);
// A safe folder or file name: runs of \ / : * ? " < > | and control
// characters become one space, trimmed, at most 80 characters; empty, "."
// or ".." give `yedek`.
QString dosyaAdi(const QString &metin, const QString &yedek = QStringLiteral("isletme"));
// The month file's key of a record: the first seven characters of its time
// field as text, "tarihsiz" when missing, null or empty; cleaned as dosyaAdi.
QString ayAnahtari(const Json &kayit, const char *zamanAlani);
// The user text of a file-system error number (ENOENT, EACCES, ENOSPC and
// their kin), or nothing for any other.
std::optional<QString> dosyaHatasiMetni(int hataNo);

// "-" for nothing or 0, else the local date and time ("05.03.2025 09:07").
QString kisaTarihSaat(std::optional<qint64> ms);
// "windows" → "Windows uygulaması", "web" → "tarayıcı", "android" → "Android".
QString arsivTurAdi(const std::optional<QString> &tur);

// Tests: the current time of gecikti() (nothing: the system clock).
void saatAyarla(std::function<qint64()> simdi);

// Counts every folder this computer kept for the archive in this run (set
// up, joined, moved or given again): what the backend says of the archive
// may have changed.
GozlenenSayac &arsivDegisti();

}  // namespace isletme_panel_disk_arsivi
