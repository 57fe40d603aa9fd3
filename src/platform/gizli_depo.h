// Secrets of this computer (the stored sign-in, device secrets): the system
// credential store through QtKeychain, or, where none runs, a file in the data
// folder readable only by the user (0600, replaced atomically). Never the
// plain preferences file, never a log.
#pragma once
#include "platform/json.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class GizliDepo {
 public:
  virtual ~GizliDepo() = default;

  virtual QCoro::Task<std::optional<QString>> oku(QString anahtar) = 0;
  // True when stored.
  virtual QCoro::Task<bool> yaz(QString anahtar, QString deger) = 0;
  virtual QCoro::Task<bool> sil(QString anahtar) = 0;

  // Synchronous read for start-up, before the first window exists: may wait in
  // a local event loop for at most `beklemeMs`.
  virtual std::optional<QString> okuBekle(const QString &anahtar, int beklemeMs) = 0;

  virtual QString tur() const = 0;  // "dosya", "anahtarlik" (tests, diagnostics)

  // The program's store: the credential store with the file as fallback.
  // `ortakAyarla` replaces it (tests); the depot set stays owned by the caller.
  static GizliDepo *ortak();
  static void ortakAyarla(GizliDepo *depo);
};

// A JSON map in one file, mode 0600, written whole to a temporary file and
// renamed over the old one.
class DosyaGizliDepo : public GizliDepo {
 public:
  explicit DosyaGizliDepo(QString dosyaYolu);
  QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
  QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
  QCoro::Task<bool> sil(QString anahtar) override;
  std::optional<QString> okuBekle(const QString &anahtar, int beklemeMs) override;
  QString tur() const override { return QStringLiteral("dosya"); }
  QString dosyaYolu() const { return yol_; }

  // The default file: <data folder>/gizli.json.
  static QString varsayilanYol();

 private:
  Json yukle() const;
  bool kaydet(const Json &veri) const;
  QString yol_;
};

// The system credential store. When it fails with anything but "not found"
// (no secret service, no D-Bus), it falls back to the file depot for the rest
// of the run. Without QtKeychain in the build it is the file depot only.
class AnahtarlikGizliDepo : public GizliDepo {
 public:
  explicit AnahtarlikGizliDepo(QString hizmetAdi = QStringLiteral("velnora-isletme"),
                               std::unique_ptr<GizliDepo> yedek = nullptr);
  ~AnahtarlikGizliDepo() override;
  QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
  QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
  QCoro::Task<bool> sil(QString anahtar) override;
  std::optional<QString> okuBekle(const QString &anahtar, int beklemeMs) override;
  QString tur() const override;

  // False once the credential store failed and the file took over.
  bool anahtarlikKullaniliyor() const { return anahtarlik_; }

 private:
  QString hizmet_;
  std::unique_ptr<GizliDepo> yedek_;
  bool anahtarlik_ = true;
};
