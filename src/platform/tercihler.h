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
// A change can also be written later, on a worker thread (yazArkada): the
// memory holds it at once, and the file follows with the newest snapshot.
//
// Secrets never go here: see platform/gizli_depo.h.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/json.h"

class Tercihler : public QObject {
  Q_OBJECT
 public:
  // The store of the program. Its folder is VELNORA_VERI_DIZINI when set
  // (tests, several profiles on one computer), else the application data folder.
  static Tercihler &ortak();

  explicit Tercihler(const QString &dosyaYolu, QObject *ust = nullptr);
  // Waits for a write on the worker (see bekle).
  ~Tercihler() override;

  QString dosyaYolu() const { return yol_; }

  bool varMi(const QString &anahtar) const;
  Json deger(const QString &anahtar, const Json &varsayilan = nullptr) const;
  QString metin(const QString &anahtar, const QString &varsayilan = {}) const;
  bool mantik(const QString &anahtar, bool varsayilan = false) const;
  QStringList anahtarlar() const;
  // The value itself, without a copy; null when there is none. Valid until
  // the next change of the store.
  const Json *bul(const QString &anahtar) const;

  // Each change is on disk when the call returns; false when it could not be
  // written, and then the old value stays (in memory as on disk) and
  // degisti() is not sent.
  bool yaz(const QString &anahtar, const Json &deger);
  bool sil(const QString &anahtar);

  // The change is in memory (what the readers above give) and degisti() is
  // sent at once; the file is written on a worker thread from a copy of the
  // whole store taken now. Snapshots are written in the order they were
  // taken, and one taken later is never overwritten by an earlier one (an
  // earlier one still waiting is skipped). `bitti`, called on this object's
  // thread, tells whether the file came to hold this change (or a newer
  // state). A change that could not be written stays in memory and pending:
  // the next write of the store takes it along, and bekle() tries it again.
  // Without an application (no event loop) it is written at once.
  void yazArkada(const QString &anahtar, Json deger, std::function<void(bool)> bitti = {});
  // The key removed the same way; `bitti` is called at once when there was none.
  void silArkada(const QString &anahtar, std::function<void(bool)> bitti = {});
  // Waits for the worker, then writes what is still not on disk (a failed
  // write); true when the file holds what memory holds. Called when the
  // object is destroyed and, for ortak(), when the application quits.
  bool bekle();
  // Whether memory holds changes the file does not (yet).
  bool yaziliyorMu() const { return surum_ != diskte_; }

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
  // A write on the worker failed; what it held stays pending in memory.
  void yazilamadi();

 private:
  struct Yazici;
  bool kaydet();
  void arkadaKaydet(const QString &anahtar, std::function<void(bool)> bitti);
  void arkaBitti(quint64 surum, bool tamam);
  void bildir();
  QString yol_;
  Json veri_ = Json::object();
  // Memory's state counts up with each change; diskte_ is the newest state
  // known to be on disk.
  quint64 surum_ = 0;
  quint64 diskte_ = 0;
  struct Bekleyen {
    quint64 surum;
    std::function<void(bool)> bitti;
  };
  std::vector<Bekleyen> bekleyenler_;
  // Shared with the worker.
  std::shared_ptr<Yazici> yazici_;
};
