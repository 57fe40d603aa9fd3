// The disk archive's records and calls: the archive state of the business
// ("arsiv_durumu"), setting it up or joining it from a folder, the pass's lock,
// the business profiles it writes, the pages of records not yet on disk
// ("arsiv_parcasi", decoded and grouped into month files), their confirmation
// and the report of a failed pass. The archive (src/ortak/isletme_panel/
// isletme_panel_disk_arsivi) does the file work and never reads an answer.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

// A device as the archive state names it.
struct ArsivCihazi {
  std::optional<QString> ad;
  std::optional<QString> tur;  // "windows", "web", "android"
  bool bu = false;             // this device
  static ArsivCihazi oku(const Json &j);
};

// The archive state of the current business as "arsiv_durumu" reports it.
struct ArsivDurumu {
  bool kurulu = false;
  std::optional<QString> klasor;
  std::optional<qint64> sonYazim;
  std::optional<QString> sonYazan;
  std::optional<QString> sonHata;  // an empty text counts as none
  std::optional<qint64> sonHataZamani;
  bool buYazar = false;
  bool buAna = false;
  std::optional<ArsivCihazi> ana;
  QList<ArsivCihazi> yazarlar;
  qint64 bekleyen = 0;
  std::optional<qint64> enEskiBekleyen;
  int sunucuGun = 90;

  static ArsivDurumu oku(const Json &j);
  // Late: set up, records waiting, and never written or last written more
  // than 24 h before `simdiMs` (exactly 24 h is not late).
  bool gecikti(qint64 simdiMs) const;
  bool gecikti() const;
};

namespace arsiv_kayitlari {

// The current time of ArsivDurumu::gecikti() (nothing: the system clock).
void saatAyarla(std::function<qint64()> simdi);
qint64 simdiMs();

// A safe folder or file name: runs of \ / : * ? " < > | and control
// characters become one space, trimmed, at most 80 characters; empty, "."
// or ".." give `yedek`.
QString dosyaAdi(const QString &metin, const QString &yedek = QStringLiteral("isletme"));
// The month file's key of a record: the first seven characters of its time
// field as text, "tarihsiz" when missing, null or empty; cleaned as dosyaAdi.
QString ayAnahtari(const Json &kayit, const char *zamanAlani);

// One month file's new lines.
struct AyDosyasi {
  QString ad;
  QByteArray satirlar;
};
// One page as a pass writes it: the position to confirm, the number of
// records and the lines of each month file.
struct Sayfa {
  Json son;
  qint64 adet = 0;
  QList<AyDosyasi> aylar;
};
// Decodes a page's body and makes its month files' compact JSON lines:
// months in the order they first occur, rows in order within each. No
// position or no map rows: an empty page. Pure; runs in a worker.
Sayfa sayfaHazirla(const QByteArray &govde, const char *zamanAlani);

// A business profile the pass writes.
struct Profil {
  QString kod;
  QString ad;
  QString on;  // its business number, else its code: the start of its folder's name
};

// Every call throws on failure (as the backend said it).
// "arsiv_durumu" {"cihaz"}: an answer that is neither null nor a map throws
// "Arşiv durumu okunamadı.".
QCoro::Task<ArsivDurumu> durum(QString cihaz);
// "arsiv_kur" {"cihaz", "klasor", "ad", "tur" "windows"}: the new archive's
// identity as text. An answer without one throws "Arşiv kurulamadı: sunucu
// arşiv kimliği göndermedi. Yeniden deneyin." (an identity file holding none
// could not be joined, and the folder would be set up again).
QCoro::Task<QString> kur(QString cihaz, QString klasor, QString ad);
// "arsiv_katil" {"cihaz", "kimlik", "ad", "tur" "windows"}.
QCoro::Task<> katil(QString cihaz, QString kimlik, QString ad);
// "arsiv_kilit_al" {"cihaz"}: whether the lock is this device's (a true answer).
QCoro::Task<bool> kilitAl(QString cihaz);
// The account's business profiles, their map items only.
QCoro::Task<QList<Profil>> profiller();
// "arsiv_parcasi" {"cihaz", "f", "tablo", "adet"}: the page's body as it came,
// for sayfaHazirla.
QCoro::Task<QByteArray> sayfa(QString cihaz, QString kod, QString tablo, int adet);
// "arsiv_yazildi" {"cihaz", "f", "tablo", "zaman", "anahtar", "adet"} of the
// page's position.
QCoro::Task<> yazildi(QString cihaz, QString kod, QString tablo, Json son, qint64 adet);
// "arsiv_hatasi" {"cihaz", "hata"}.
QCoro::Task<> hataBildir(QString cihaz, QString hata);

}  // namespace arsiv_kayitlari
