// The local preferences store of this computer: one JSON file in the
// application data folder, held in memory and replaced atomically on every
// change (written whole to a temporary file, synced to disk, renamed over the
// old one), so that a crash at any moment leaves either the old or the new
// file, never a half-written one.
//
// Secrets never go here: see platform/gizli_depo.h.
#pragma once
#include "platform/json.h"

#include <QObject>
#include <QString>
#include <QStringList>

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
  // written (the value is kept in memory all the same).
  bool yaz(const QString &anahtar, const Json &deger);
  bool sil(const QString &anahtar);

  // Re-reads the file (tests; another process wrote it).
  void yenidenOku();

  // The folder of the program's own data files.
  static QString veriDizini();

 Q_SIGNALS:
  void degisti(const QString &anahtar);

 private:
  bool kaydet();
  QString yol_;
  Json veri_ = Json::object();
};
