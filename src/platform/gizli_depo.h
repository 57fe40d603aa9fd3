// Secrets of this computer (the stored sign-in, device secrets): the system
// credential store through QtKeychain, or, where none runs, a file in the data
// folder readable only by the user (0600, replaced atomically). Never the
// plain preferences file, never a log.
//
// Every operation is a coroutine: nothing waits in a local event loop. The
// credential store may take as long as the desktop's own dialogs (a new
// keyring, an unlock); meanwhile the program runs on.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"

class QThreadPool;

class GizliDepo {
 public:
  virtual ~GizliDepo() = default;

  virtual QCoro::Task<std::optional<QString>> oku(QString anahtar) = 0;
  // True when stored.
  virtual QCoro::Task<bool> yaz(QString anahtar, QString deger) = 0;
  virtual QCoro::Task<bool> sil(QString anahtar) = 0;

  virtual QString tur() const = 0;  // "dosya", "anahtarlik" (tests, diagnostics)

  // The program's store: the credential store with the file as fallback.
  // `ortakAyarla` replaces it (tests); the depot set stays owned by the caller.
  static GizliDepo *ortak();
  static void ortakAyarla(GizliDepo *depo);
};

// A JSON map in one file, mode 0600, written whole to a temporary file and
// renamed over the old one. The file is read and written on a worker thread
// of the depot's own (the write syncs the disk, which can take long); the
// operations run there one after another in the order they were asked for,
// so a read asked after a write sees it. The depot waits for its worker when
// it is destroyed.
class DosyaGizliDepo : public GizliDepo {
 public:
  explicit DosyaGizliDepo(QString dosyaYolu);
  ~DosyaGizliDepo() override;
  QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
  QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
  QCoro::Task<bool> sil(QString anahtar) override;
  QString tur() const override { return QStringLiteral("dosya"); }
  QString dosyaYolu() const { return yol_; }

  // The default file: <data folder>/gizli.json.
  static QString varsayilanYol();

 private:
  QString yol_;
  // One thread: the file's operations keep their order.
  std::unique_ptr<QThreadPool> isci_;
};

namespace detail {
class GizliDepoSirasi;
}

// The system credential store. When it fails with anything but "not found"
// or a refusal (no secret service, no D-Bus, no answer in time), it falls back
// to the file depot for the rest of the run. Without QtKeychain in the build
// it is the file depot only.
//
// Operations run one after another in the order they were asked for, so a
// later write of a key (a refreshed token, a sign-out) always wins over an
// earlier one. A job of the credential store lives until the store answers,
// even when nobody waits for it any more; when such a late job did write and
// a newer change of the key was asked for meanwhile (gone to the file), the
// newer change is written to the store again, so the next start never reads
// the older value.
class AnahtarlikGizliDepo : public GizliDepo {
 public:
  explicit AnahtarlikGizliDepo(QString hizmetAdi = QStringLiteral("velnora-isletme"),
                               std::unique_ptr<GizliDepo> yedek = nullptr);
  ~AnahtarlikGizliDepo() override;
  QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
  QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
  QCoro::Task<bool> sil(QString anahtar) override;
  QString tur() const override;

  // False once the credential store failed and the file took over.
  bool anahtarlikKullaniliyor() const { return anahtarlik_; }

  // Test seam. Every answer of the credential store passes through `kanca`
  // before it is read: the hook may hold it (a late answer) and says what it
  // becomes. `bekleme` is how long an operation waits for the answer (15 s).
  // An empty hook restores the plain store.
  enum class Aksaklik {
    Yok,    // the store's own answer
    Bos,    // the store has no such entry
    Iptal,  // the user cancelled the store's question
    Hata,   // the store failed
    Tamam,  // the store did what it was asked
  };
  using AksaklikKancasi = std::function<QCoro::Task<Aksaklik>(QString islem, QString anahtar)>;
  static void aksaklikAyarla(AksaklikKancasi kanca,
                             std::chrono::milliseconds bekleme = std::chrono::milliseconds(15000));

 private:
  enum class Tur { Oku, Yaz, Sil };
  struct Sonuc;
  QCoro::Task<Sonuc> anahtarliktan(Tur tur, QString anahtar, QString deger, quint64 no);
  void yedegeGec(bool bildir);

  QString hizmet_;
  std::unique_ptr<GizliDepo> yedek_;
  std::shared_ptr<detail::GizliDepoSirasi> sira_;
  bool anahtarlik_ = true;
};
