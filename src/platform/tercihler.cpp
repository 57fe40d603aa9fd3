#include "platform/tercihler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QString Tercihler::veriDizini() {
  QString dizin = qEnvironmentVariable("VELNORA_VERI_DIZINI");
  if (dizin.isEmpty()) dizin = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dizin.isEmpty()) dizin = QDir::homePath() + QStringLiteral("/.velnora-isletme");
  QDir().mkpath(dizin);
  return dizin;
}

Tercihler &Tercihler::ortak() {
  static Tercihler *tek = new Tercihler(veriDizini() + QStringLiteral("/tercihler.json"));
  return *tek;
}

Tercihler::Tercihler(const QString &dosyaYolu, QObject *ust) : QObject(ust), yol_(dosyaYolu) {
  yenidenOku();
}

void Tercihler::yenidenOku() {
  veri_ = Json::object();
  QFile dosya(yol_);
  if (!dosya.open(QIODevice::ReadOnly)) return;
  const QByteArray icerik = dosya.readAll();
  dosya.close();
  if (icerik.trimmed().isEmpty()) return;
  Json okunan = json::ayristir(icerik);
  if (okunan.is_object()) {
    veri_ = std::move(okunan);
    return;
  }
  // A damaged file is kept aside for inspection and never overwritten silently.
  qWarning("Tercihler: okunamayan dosya kenara alındı: %s", qPrintable(yol_));
  QFile::remove(yol_ + QStringLiteral(".bozuk"));
  QFile::copy(yol_, yol_ + QStringLiteral(".bozuk"));
}

bool Tercihler::varMi(const QString &anahtar) const { return veri_.contains(json::ss(anahtar)); }

Json Tercihler::deger(const QString &anahtar, const Json &varsayilan) const {
  auto it = veri_.find(json::ss(anahtar));
  return it == veri_.end() ? varsayilan : *it;
}

QString Tercihler::metin(const QString &anahtar, const QString &varsayilan) const {
  auto it = veri_.find(json::ss(anahtar));
  if (it == veri_.end() || !it->is_string()) return varsayilan;
  return json::qs(it->get<std::string>());
}

bool Tercihler::mantik(const QString &anahtar, bool varsayilan) const {
  auto it = veri_.find(json::ss(anahtar));
  if (it == veri_.end() || !it->is_boolean()) return varsayilan;
  return it->get<bool>();
}

QStringList Tercihler::anahtarlar() const {
  QStringList liste;
  for (auto it = veri_.begin(); it != veri_.end(); ++it) liste << json::qs(it.key());
  return liste;
}

bool Tercihler::yaz(const QString &anahtar, const Json &deger) {
  veri_[json::ss(anahtar)] = deger;
  const bool tamam = kaydet();
  Q_EMIT degisti(anahtar);
  return tamam;
}

bool Tercihler::sil(const QString &anahtar) {
  if (veri_.erase(json::ss(anahtar)) == 0) return true;
  const bool tamam = kaydet();
  Q_EMIT degisti(anahtar);
  return tamam;
}

bool Tercihler::kaydet() {
  QDir().mkpath(QFileInfo(yol_).absolutePath());
  QSaveFile dosya(yol_);
  if (!dosya.open(QIODevice::WriteOnly)) return false;
  const QByteArray icerik = json::yaz(veri_);
  if (dosya.write(icerik) != icerik.size()) {
    dosya.cancelWriting();
    return false;
  }
  // QSaveFile writes a temporary file beside the target and renames it over
  // the old one; the data is synced to disk before the rename.
  dosya.flush();
#ifdef Q_OS_UNIX
  ::fsync(dosya.handle());
#endif
  return dosya.commit();
}
