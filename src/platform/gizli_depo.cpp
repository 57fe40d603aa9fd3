#include "platform/gizli_depo.h"

#include "platform/tercihler.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(VELNORA_KEYCHAIN)
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#endif

namespace {
GizliDepo *ortakDepo = nullptr;
}

GizliDepo *GizliDepo::ortak() {
  if (!ortakDepo) {
    static AnahtarlikGizliDepo varsayilan(QStringLiteral("velnora-isletme"),
                                          std::make_unique<DosyaGizliDepo>(DosyaGizliDepo::varsayilanYol()));
    ortakDepo = &varsayilan;
  }
  return ortakDepo;
}

void GizliDepo::ortakAyarla(GizliDepo *depo) { ortakDepo = depo; }

// ---------------------------------------------------------------- DosyaGizliDepo

DosyaGizliDepo::DosyaGizliDepo(QString dosyaYolu) : yol_(std::move(dosyaYolu)) {}

QString DosyaGizliDepo::varsayilanYol() { return Tercihler::veriDizini() + QStringLiteral("/gizli.json"); }

Json DosyaGizliDepo::yukle() const {
  QFile dosya(yol_);
  if (!dosya.open(QIODevice::ReadOnly)) return Json::object();
#ifdef Q_OS_UNIX
  // A file that others could read is closed to them before anything else.
  struct stat st {};
  if (::fstat(dosya.handle(), &st) == 0 && (st.st_mode & 077)) ::fchmod(dosya.handle(), 0600);
#endif
  const QByteArray icerik = dosya.readAll();
  dosya.close();
  if (icerik.trimmed().isEmpty()) return Json::object();
  Json j = json::ayristir(icerik);
  if (j.is_object()) return j;
  qWarning("Gizli depo dosyası okunamadı; kenara alındı.");
  const QString kenar = yol_ + QStringLiteral(".bozuk");
  QFile::remove(kenar);
  QFile::copy(yol_, kenar);
  QFile::setPermissions(kenar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return Json::object();
}

bool DosyaGizliDepo::kaydet(const Json &veri) const {
  QDir().mkpath(QFileInfo(yol_).absolutePath());
  const QByteArray icerik = json::yaz(veri);
#ifdef Q_OS_UNIX
  // Written to a temporary file created 0600 (never readable by others, not
  // even for a moment), synced, then renamed over the old file.
  const QByteArray hedef = QFile::encodeName(yol_);
  const QByteArray gecici = hedef + ".yeni";
  const int fd = ::open(gecici.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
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
  const bool tamam = ::fsync(fd) == 0;
  ::close(fd);
  if (!tamam || ::rename(gecici.constData(), hedef.constData()) != 0) {
    ::unlink(gecici.constData());
    return false;
  }
  return true;
#else
  QSaveFile dosya(yol_);
  if (!dosya.open(QIODevice::WriteOnly)) return false;
  dosya.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (dosya.write(icerik) != icerik.size()) {
    dosya.cancelWriting();
    return false;
  }
  return dosya.commit();
#endif
}

std::optional<QString> DosyaGizliDepo::okuBekle(const QString &anahtar, int) {
  const Json veri = yukle();
  auto it = veri.find(json::ss(anahtar));
  if (it == veri.end() || !it->is_string()) return std::nullopt;
  return json::qs(it->get<std::string>());
}

QCoro::Task<std::optional<QString>> DosyaGizliDepo::oku(QString anahtar) { co_return okuBekle(anahtar, 0); }

QCoro::Task<bool> DosyaGizliDepo::yaz(QString anahtar, QString deger) {
  Json veri = yukle();
  veri[json::ss(anahtar)] = json::ss(deger);
  co_return kaydet(veri);
}

QCoro::Task<bool> DosyaGizliDepo::sil(QString anahtar) {
  Json veri = yukle();
  if (veri.erase(json::ss(anahtar)) == 0) co_return true;
  co_return kaydet(veri);
}

// ---------------------------------------------------------------- AnahtarlikGizliDepo

AnahtarlikGizliDepo::AnahtarlikGizliDepo(QString hizmetAdi, std::unique_ptr<GizliDepo> yedek)
    : hizmet_(std::move(hizmetAdi)), yedek_(std::move(yedek)) {
  if (!yedek_) yedek_ = std::make_unique<DosyaGizliDepo>(DosyaGizliDepo::varsayilanYol());
#if !defined(VELNORA_KEYCHAIN)
  anahtarlik_ = false;
#endif
}

AnahtarlikGizliDepo::~AnahtarlikGizliDepo() = default;

QString AnahtarlikGizliDepo::tur() const { return anahtarlik_ ? QStringLiteral("anahtarlik") : yedek_->tur(); }

#if defined(VELNORA_KEYCHAIN)
namespace {

struct IsSil {
  void operator()(QKeychain::Job *is) const {
    if (is) is->deleteLater();
  }
};

// Failures after which the file takes over: there is no usable credential
// store. A refusal by the user is not one of them.
bool depoYok(QKeychain::Error hata) {
  return hata == QKeychain::NoBackendAvailable || hata == QKeychain::NotImplemented || hata == QKeychain::OtherError;
}

constexpr std::chrono::milliseconds kIsSuresi{15000};

}  // namespace

QCoro::Task<std::optional<QString>> AnahtarlikGizliDepo::oku(QString anahtar) {
  if (!anahtarlik_) co_return co_await yedek_->oku(anahtar);
  std::unique_ptr<QKeychain::ReadPasswordJob, IsSil> is(new QKeychain::ReadPasswordJob(hizmet_));
  is->setAutoDelete(false);
  is->setKey(anahtar);
  is->start();
  const auto bitti = co_await qCoro(is.get(), &QKeychain::Job::finished, kIsSuresi);
  if (!bitti) {
    anahtarlik_ = false;
    co_return co_await yedek_->oku(anahtar);
  }
  if (is->error() == QKeychain::NoError) co_return is->textData();
  if (is->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (depoYok(is->error())) {
    qWarning("Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
    anahtarlik_ = false;
    co_return co_await yedek_->oku(anahtar);
  }
  co_return std::nullopt;
}

QCoro::Task<bool> AnahtarlikGizliDepo::yaz(QString anahtar, QString deger) {
  if (!anahtarlik_) co_return co_await yedek_->yaz(anahtar, deger);
  std::unique_ptr<QKeychain::WritePasswordJob, IsSil> is(new QKeychain::WritePasswordJob(hizmet_));
  is->setAutoDelete(false);
  is->setKey(anahtar);
  is->setTextData(deger);
  is->start();
  const auto bitti = co_await qCoro(is.get(), &QKeychain::Job::finished, kIsSuresi);
  if (bitti && is->error() == QKeychain::NoError) co_return true;
  if (!bitti || depoYok(is->error())) {
    qWarning("Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
    anahtarlik_ = false;
    co_return co_await yedek_->yaz(anahtar, deger);
  }
  co_return false;
}

QCoro::Task<bool> AnahtarlikGizliDepo::sil(QString anahtar) {
  if (!anahtarlik_) co_return co_await yedek_->sil(anahtar);
  std::unique_ptr<QKeychain::DeletePasswordJob, IsSil> is(new QKeychain::DeletePasswordJob(hizmet_));
  is->setAutoDelete(false);
  is->setKey(anahtar);
  is->start();
  const auto bitti = co_await qCoro(is.get(), &QKeychain::Job::finished, kIsSuresi);
  if (bitti && (is->error() == QKeychain::NoError || is->error() == QKeychain::EntryNotFound)) co_return true;
  if (!bitti || depoYok(is->error())) {
    anahtarlik_ = false;
    co_return co_await yedek_->sil(anahtar);
  }
  co_return false;
}

std::optional<QString> AnahtarlikGizliDepo::okuBekle(const QString &anahtar, int beklemeMs) {
  if (!anahtarlik_) return yedek_->okuBekle(anahtar, beklemeMs);
  std::unique_ptr<QKeychain::ReadPasswordJob, IsSil> is(new QKeychain::ReadPasswordJob(hizmet_));
  is->setAutoDelete(false);
  is->setKey(anahtar);
  QEventLoop dongu;
  bool bitti = false;
  QObject::connect(is.get(), &QKeychain::Job::finished, &dongu, [&] {
    bitti = true;
    dongu.quit();
  });
  QTimer::singleShot(beklemeMs > 0 ? beklemeMs : 3000, &dongu, &QEventLoop::quit);
  is->start();
  if (!bitti) dongu.exec(QEventLoop::ExcludeUserInputEvents);
  if (!bitti) {
    // The job may still finish later; its object outlives this call safely.
    QObject::disconnect(is.get(), nullptr, &dongu, nullptr);
    anahtarlik_ = false;
    return yedek_->okuBekle(anahtar, beklemeMs);
  }
  if (is->error() == QKeychain::NoError) return is->textData();
  if (is->error() == QKeychain::EntryNotFound) return std::nullopt;
  if (depoYok(is->error())) {
    qWarning("Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
    anahtarlik_ = false;
    return yedek_->okuBekle(anahtar, beklemeMs);
  }
  return std::nullopt;
}

#else

QCoro::Task<std::optional<QString>> AnahtarlikGizliDepo::oku(QString anahtar) { co_return co_await yedek_->oku(anahtar); }
QCoro::Task<bool> AnahtarlikGizliDepo::yaz(QString anahtar, QString deger) { co_return co_await yedek_->yaz(anahtar, deger); }
QCoro::Task<bool> AnahtarlikGizliDepo::sil(QString anahtar) { co_return co_await yedek_->sil(anahtar); }
std::optional<QString> AnahtarlikGizliDepo::okuBekle(const QString &anahtar, int beklemeMs) {
  return yedek_->okuBekle(anahtar, beklemeMs);
}

#endif
