// The local preferences store of this computer: one JSON file in the
// application data folder, held in memory and replaced atomically on every
// change (written whole to a temporary file, synced to disk, renamed over the
// old one), so that a crash at any moment leaves either the old or the new
// file, never a half-written one. The folder is synced after the rename, so
// that a power cut cannot bring the old file back.
//
// The data folder is readable by its user only (0700) and so is every file
// in it (0600): the queued orders and the device id are nobody else's
// business on a shared computer.
//
// Secrets never go here: see platform/gizli_depo.h.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/json.h"

class Tercihler : public QObject {
  Q_OBJECT
 public:
  // The store of the program. Its folder is VELNORA_VERI_DIZINI when set
  // (tests, several profiles on one computer), else the application data folder.
  static Tercihler &ortak();

  explicit Tercihler(const QString &dosyaYolu, QObject *ust = nullptr);

  QString dosyaYolu() const { return yol_; }

  bool varMi(const QString &anahtar) const;
  Json deger(const QString &anahtar, const Json &varsayilan = nullptr) const;
  QString metin(const QString &anahtar, const QString &varsayilan = {}) const;
  bool mantik(const QString &anahtar, bool varsayilan = false) const;
  QStringList anahtarlar() const;

  // Each change is on disk when the call returns; false when it could not be
  // written, and then the old value stays (in memory as on disk) and
  // degisti() is not sent.
  bool yaz(const QString &anahtar, const Json &deger);
  bool sil(const QString &anahtar);

  // Re-reads the file (tests; another process wrote it).
  void yenidenOku();

  // The folder of the program's own data files, made ready once per run
  // (see klasorHazirla).
  static QString veriDizini();

  // Creates the folder readable by its user only, or closes an existing one
  // to others: the folder becomes 0700, its files 0600 and its subfolders
  // 0700. A folder of another user or a shared one (sticky bit) is left as it
  // is. False when the folder cannot be made.
  static bool klasorHazirla(const QString &dizin);

  // Replaces the file with these bytes: a temporary file made 0600 beside it,
  // synced, renamed over the old one, then the folder synced.
  static bool dosyaYaz(const QString &yol, const QByteArray &icerik);

 Q_SIGNALS:
  void degisti(const QString &anahtar);

 private:
  bool kaydet();
  QString yol_;
  Json veri_ = Json::object();
};
