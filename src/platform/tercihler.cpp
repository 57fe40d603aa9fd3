#include "platform/tercihler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtGlobal>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifdef Q_OS_UNIX
// The entries of the folder itself are closed one by one, without following
// links: a link inside could point anywhere.
void icindekileriKapat(int dizinFd) {
  const int kopya = ::dup(dizinFd);
  if (kopya < 0) return;
  DIR *d = ::fdopendir(kopya);
  if (!d) {
    ::close(kopya);
    return;
  }
  while (dirent *e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st {};
    if (::fstatat(dizinFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (st.st_uid != ::geteuid()) continue;
    if (S_ISREG(st.st_mode) && (st.st_mode & 077)) {
      ::fchmodat(dizinFd, e->d_name, st.st_mode & 0700, 0);
    } else if (S_ISDIR(st.st_mode) && (st.st_mode & 077)) {
      ::fchmodat(dizinFd, e->d_name, 0700, 0);
    }
  }
  ::closedir(d);
}

// After a rename the folder holds the new name only in memory until the
// folder itself is synced.
bool klasoruEsitle(const QString &dizin) {
  const int fd = ::open(QFile::encodeName(dizin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool tamam = ::fsync(fd) == 0;
  ::close(fd);
  return tamam;
}
#endif

}  // namespace

bool Tercihler::klasorHazirla(const QString &dizin) {
#ifdef Q_OS_UNIX
  const QString mutlak = QDir::cleanPath(QDir(dizin).absolutePath());
  const QFileInfo bilgi(mutlak);
  // The parents are ordinary folders of the home directory; only the data
  // folder itself is made private, and it is made so from the first moment.
  if (!QDir().mkpath(bilgi.absolutePath())) return false;
  const QByteArray ad = QFile::encodeName(mutlak);
  if (::mkdir(ad.constData(), 0700) != 0 && errno != EEXIST) return false;
  const int fd = ::open(ad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return QFileInfo(mutlak).isDir();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && !(st.st_mode & S_ISVTX)) {
    if (st.st_mode & 077) ::fchmod(fd, 0700);
    icindekileriKapat(fd);
  }
  ::close(fd);
  return true;
#else
  return QDir().mkpath(dizin);
#endif
}

QString Tercihler::veriDizini() {
  QString dizin = qEnvironmentVariable("VELNORA_VERI_DIZINI");
  if (dizin.isEmpty()) dizin = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dizin.isEmpty()) dizin = QDir::homePath() + QStringLiteral("/.velnora-isletme");
  // Once per run and folder: an old folder made open to others is closed at
  // the first start of this version.
  static QString hazir;
  if (hazir != dizin && klasorHazirla(dizin)) hazir = dizin;
  return dizin;
}

bool Tercihler::dosyaYaz(const QString &yol, const QByteArray &icerik) {
  const QString klasor = QFileInfo(yol).absolutePath();
#ifdef Q_OS_UNIX
  if (!QFileInfo(klasor).isDir() && !klasorHazirla(klasor)) return false;
  const QByteArray hedef = QFile::encodeName(yol);
  const QByteArray gecici = hedef + ".yeni";
  // A leftover of a crash goes first, so that the new file is surely ours
  // and made 0600, never readable by others for a moment.
  ::unlink(gecici.constData());
  const int fd = ::open(gecici.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  qsizetype yazilan = 0;
  while (yazilan < icerik.size()) {
    const ssize_t n = ::write(fd, icerik.constData() + yazilan, size_t(icerik.size() - yazilan));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(gecici.constData());
      return false;
    }
    yazilan += n;
  }
  const bool esit = ::fsync(fd) == 0;
  const bool kapandi = ::close(fd) == 0;
  if (!esit || !kapandi || ::rename(gecici.constData(), hedef.constData()) != 0) {
    ::unlink(gecici.constData());
    return false;
  }
  return klasoruEsitle(klasor);
#else
  QDir().mkpath(klasor);
  QSaveFile dosya(yol);
  if (!dosya.open(QIODevice::WriteOnly)) return false;
  dosya.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (dosya.write(icerik) != icerik.size()) {
    dosya.cancelWriting();
    return false;
  }
  return dosya.commit();
#endif
}

// What the worker shares with the store's own thread; everything in it is
// under its locks, and a snapshot handed over is the worker's own copy.
struct Tercihler::Yazici {
  QString yol;
  QMutex kilit;  // siradaki, calisiyor
  QWaitCondition bitti;
  // The newest snapshot not yet taken by the worker: its state and the text.
  std::optional<std::pair<quint64, Json>> siradaki;
  bool calisiyor = false;
  // Held for every write of the file, from either thread, so that the
  // writes follow each other; `diskteki` is the state the file holds.
  QMutex dosya;
  quint64 diskteki = 0;

  // Writes `icerik` as state `surum` unless the file holds a newer state.
  bool yaz(quint64 surum, const QByteArray &icerik) {
    QMutexLocker d(&dosya);
    if (surum <= diskteki) return true;
    if (!dosyaYaz(yol, icerik)) return false;
    diskteki = surum;
    return true;
  }
};

Tercihler &Tercihler::ortak() {
  static Tercihler *tek = [] {
    auto *t = new Tercihler(veriDizini() + QStringLiteral("/tercihler.json"));
    // Never destroyed: what a worker still writes is waited for at the end.
    if (QCoreApplication *uyg = QCoreApplication::instance())
      QObject::connect(uyg, &QCoreApplication::aboutToQuit, t, [t] { t->bekle(); });
    qAddPostRoutine([] { ortak().bekle(); });
    return t;
  }();
  return *tek;
}

Tercihler::Tercihler(const QString &dosyaYolu, QObject *ust)
    : QObject(ust), yol_(dosyaYolu), yazici_(std::make_shared<Yazici>()) {
  yazici_->yol = yol_;
  yenidenOku();
}

Tercihler::~Tercihler() { bekle(); }

void Tercihler::yazArkada(const QString &anahtar, Json deger, std::function<void(bool)> bitti) {
  veri_[json::ss(anahtar)] = std::move(deger);
  arkadaKaydet(anahtar, std::move(bitti));
}

void Tercihler::silArkada(const QString &anahtar, std::function<void(bool)> bitti) {
  if (veri_.erase(json::ss(anahtar)) == 0) {
    if (bitti) bitti(true);
    return;
  }
  arkadaKaydet(anahtar, std::move(bitti));
}

void Tercihler::arkadaKaydet(const QString &anahtar, std::function<void(bool)> bitti) {
  const quint64 surum = ++surum_;
  if (bitti) bekleyenler_.push_back({surum, std::move(bitti)});
  if (!QCoreApplication::instance()) {
    // No event loop to hear the worker: written now.
    bekle();
    Q_EMIT degisti(anahtar);
    return;
  }
  // The snapshot is a copy: the worker never sees memory that changes.
  bool baslat = false;
  {
    QMutexLocker l(&yazici_->kilit);
    yazici_->siradaki.emplace(surum, veri_);
    if (!yazici_->calisiyor) baslat = yazici_->calisiyor = true;
  }
  if (baslat) {
    QThreadPool::globalInstance()->start([y = yazici_, hedef = this] {
      for (;;) {
        std::pair<quint64, Json> is;
        {
          QMutexLocker l(&y->kilit);
          if (!y->siradaki) {
            y->calisiyor = false;
            y->bitti.wakeAll();
            return;
          }
          is = std::move(*y->siradaki);
          y->siradaki.reset();
        }
        const QByteArray icerik = json::yaz(is.second);
        is.second = Json();
        const bool tamam = y->yaz(is.first, icerik);
        // The object waits for this loop before it is destroyed (bekle), so
        // it is there to take the result.
        QMetaObject::invokeMethod(
            hedef, [hedef, surum = is.first, tamam] { hedef->arkaBitti(surum, tamam); },
            Qt::QueuedConnection);
      }
    });
  }
  Q_EMIT degisti(anahtar);
}

void Tercihler::arkaBitti(quint64 surum, bool tamam) {
  if (tamam) {
    diskte_ = std::max(diskte_, surum);
    bildir();
    return;
  }
  // The callers of the states up to this one hear of the failure; the
  // changes stay pending in memory.
  std::vector<Bekleyen> basarisiz;
  for (auto it = bekleyenler_.begin(); it != bekleyenler_.end();) {
    if (it->surum <= surum && it->surum > diskte_) {
      basarisiz.push_back(std::move(*it));
      it = bekleyenler_.erase(it);
    } else {
      ++it;
    }
  }
  for (Bekleyen &b : basarisiz) b.bitti(false);
  Q_EMIT yazilamadi();
}

void Tercihler::bildir() {
  std::vector<Bekleyen> yazilan;
  for (auto it = bekleyenler_.begin(); it != bekleyenler_.end();) {
    if (it->surum <= diskte_) {
      yazilan.push_back(std::move(*it));
      it = bekleyenler_.erase(it);
    } else {
      ++it;
    }
  }
  // Called after the list is settled: a caller may write again.
  for (Bekleyen &b : yazilan) b.bitti(true);
}

bool Tercihler::bekle() {
  {
    QMutexLocker l(&yazici_->kilit);
    while (yazici_->calisiyor) yazici_->bitti.wait(&yazici_->kilit);
  }
  {
    QMutexLocker d(&yazici_->dosya);
    diskte_ = std::max(diskte_, yazici_->diskteki);
  }
  // A write that failed (or a snapshot the worker skipped) is tried again
  // with the present state.
  if (surum_ != diskte_ && kaydet()) diskte_ = surum_;
  const bool tamam = surum_ == diskte_;
  bildir();
  if (!tamam) {
    std::vector<Bekleyen> kalan = std::move(bekleyenler_);
    bekleyenler_.clear();
    for (Bekleyen &b : kalan) b.bitti(false);
  }
  return tamam;
}

void Tercihler::yenidenOku() {
  // What a worker still writes goes first: the file read is then the last word.
  bekle();
  // Memory becomes what the file holds.
  diskte_ = ++surum_;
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
  QFile::setPermissions(yol_ + QStringLiteral(".bozuk"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool Tercihler::varMi(const QString &anahtar) const { return veri_.contains(json::ss(anahtar)); }

Json Tercihler::deger(const QString &anahtar, const Json &varsayilan) const {
  auto it = veri_.find(json::ss(anahtar));
  return it == veri_.end() ? varsayilan : *it;
}

const Json *Tercihler::bul(const QString &anahtar) const {
  auto it = veri_.find(json::ss(anahtar));
  return it == veri_.end() ? nullptr : &*it;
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
  const std::string ad = json::ss(anahtar);
  auto it = veri_.find(ad);
  const bool vardi = it != veri_.end();
  std::optional<Json> onceki;
  if (vardi) onceki = *it;
  veri_[ad] = deger;
  ++surum_;
  if (!kaydet()) {
    // Memory never claims what the disk does not hold.
    if (onceki)
      veri_[ad] = std::move(*onceki);
    else
      veri_.erase(ad);
    --surum_;
    return false;
  }
  diskte_ = surum_;
  bildir();
  Q_EMIT degisti(anahtar);
  return true;
}

bool Tercihler::sil(const QString &anahtar) {
  const std::string ad = json::ss(anahtar);
  auto it = veri_.find(ad);
  if (it == veri_.end()) return true;
  // The key is put back at its old place when the file cannot be written.
  const Json eski = veri_;
  veri_.erase(ad);
  ++surum_;
  if (!kaydet()) {
    veri_ = eski;
    --surum_;
    return false;
  }
  diskte_ = surum_;
  bildir();
  Q_EMIT degisti(anahtar);
  return true;
}

// The present state, written in turn with the worker's writes.
bool Tercihler::kaydet() { return yazici_->yaz(surum_, json::yaz(veri_)); }
