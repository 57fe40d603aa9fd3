#include "platform/gizli_depo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "platform/tercihler.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <QHash>
#include <QPointer>

#if defined(VELNORA_KEYCHAIN)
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

namespace {

// On the worker: the map as the file holds it; a damaged file is kept aside.
Json dosyayiYukle(const QString &yol) {
  QFile dosya(yol);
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
  const QString kenar = yol + QStringLiteral(".bozuk");
  QFile::remove(kenar);
  QFile::copy(yol, kenar);
  QFile::setPermissions(kenar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return Json::object();
}

// On the worker. The data folder's own atomic write: 0600 from the first
// byte, synced, renamed over the old file, the folder synced after the rename.
bool dosyayaYaz(const QString &yol, const Json &veri) { return Tercihler::dosyaYaz(yol, json::yaz(veri)); }

}  // namespace

DosyaGizliDepo::DosyaGizliDepo(QString dosyaYolu)
    : yol_(std::move(dosyaYolu)), isci_(std::make_unique<QThreadPool>()) {
  isci_->setMaxThreadCount(1);
  // The thread stays while operations follow each other closely (a sign-in
  // writes a few keys at once) and goes when the depot has been idle.
  isci_->setExpiryTimeout(5000);
}

DosyaGizliDepo::~DosyaGizliDepo() { isci_->waitForDone(); }

QString DosyaGizliDepo::varsayilanYol() { return Tercihler::veriDizini() + QStringLiteral("/gizli.json"); }

QCoro::Task<std::optional<QString>> DosyaGizliDepo::oku(QString anahtar) {
  // The job is made first and then waited for: a closure living inside the
  // awaited expression is destroyed twice by this compiler's coroutines.
  QFuture<std::optional<QString>> is =
      QtConcurrent::run(isci_.get(), [yol = yol_, anahtar]() -> std::optional<QString> {
        const Json veri = dosyayiYukle(yol);
        auto it = veri.find(json::ss(anahtar));
        if (it == veri.end() || !it->is_string()) return std::nullopt;
        return json::qs(it->get<std::string>());
      });
  co_return co_await is;
}

QCoro::Task<bool> DosyaGizliDepo::yaz(QString anahtar, QString deger) {
  QFuture<bool> is = QtConcurrent::run(isci_.get(), [yol = yol_, anahtar, deger] {
    Json veri = dosyayiYukle(yol);
    veri[json::ss(anahtar)] = json::ss(deger);
    return dosyayaYaz(yol, veri);
  });
  co_return co_await is;
}

QCoro::Task<bool> DosyaGizliDepo::sil(QString anahtar) {
  QFuture<bool> is = QtConcurrent::run(isci_.get(), [yol = yol_, anahtar] {
    Json veri = dosyayiYukle(yol);
    if (veri.erase(json::ss(anahtar)) == 0) return true;
    return dosyayaYaz(yol, veri);
  });
  co_return co_await is;
}

// ---------------------------------------------------------------- AnahtarlikGizliDepo

namespace detail {

// The turns of one depot's operations: numbers handed out in the order of
// the calls; the next number goes on once the previous operation ended.
class GizliDepoSirasi : public QObject {
  Q_OBJECT
 public:
  quint64 verilen = 0;
  quint64 siradaki = 1;

  // The last change asked for each key: its number in the order of the
  // calls and the value (none: removed). A job of the credential store that
  // answers after its operation gave up on it may have written an older
  // value than this one; the store is then brought to this one again.
  struct SonDegisim {
    quint64 no = 0;
    std::optional<QString> deger;
  };
  quint64 degisimNo = 0;
  QHash<QString, SonDegisim> son;

  quint64 degisti(const QString &anahtar, std::optional<QString> deger) {
    son.insert(anahtar, SonDegisim{++degisimNo, std::move(deger)});
    return degisimNo;
  }

  void ilerle() {
    ++siradaki;
    // Queued: the next operation starts from the event loop, not inside the
    // end of the previous one.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT ilerledi(); }, Qt::QueuedConnection);
  }

 Q_SIGNALS:
  void ilerledi();
};

}  // namespace detail

namespace {

using detail::GizliDepoSirasi;

QCoro::Task<> sirayaGir(std::shared_ptr<GizliDepoSirasi> sira) {
  const quint64 no = ++sira->verilen;
  while (sira->siradaki != no) co_await qCoro(sira.get(), &GizliDepoSirasi::ilerledi);
}

// Ends the turn however the operation ends.
struct SiraCikisi {
  std::shared_ptr<GizliDepoSirasi> sira;
  ~SiraCikisi() { sira->ilerle(); }
};

AnahtarlikGizliDepo::AksaklikKancasi aksaklikKancasi;
std::chrono::milliseconds isBeklemesi{15000};

}  // namespace

void AnahtarlikGizliDepo::aksaklikAyarla(AksaklikKancasi kanca, std::chrono::milliseconds bekleme) {
  aksaklikKancasi = std::move(kanca);
  isBeklemesi = bekleme;
}

AnahtarlikGizliDepo::AnahtarlikGizliDepo(QString hizmetAdi, std::unique_ptr<GizliDepo> yedek)
    : hizmet_(std::move(hizmetAdi)), yedek_(std::move(yedek)), sira_(std::make_shared<GizliDepoSirasi>()) {
  if (!yedek_) yedek_ = std::make_unique<DosyaGizliDepo>(DosyaGizliDepo::varsayilanYol());
#if !defined(VELNORA_KEYCHAIN)
  anahtarlik_ = false;
#endif
}

AnahtarlikGizliDepo::~AnahtarlikGizliDepo() = default;

QString AnahtarlikGizliDepo::tur() const {
  return anahtarlik_ ? QStringLiteral("anahtarlik") : yedek_->tur();
}

void AnahtarlikGizliDepo::yedegeGec(bool bildir) {
  if (!anahtarlik_) return;
  anahtarlik_ = false;
  if (bildir)
    qWarning("Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
}

#if defined(VELNORA_KEYCHAIN)

struct AnahtarlikGizliDepo::Sonuc {
  bool geldi = false;  // the store answered in time
  QKeychain::Error hata = QKeychain::NoError;
  QString metin;
};

namespace {

// The answer of one job, shared by the job's finished handler and the
// operation waiting for it; whichever ends last frees it.
class IsCevabi : public QObject {
  Q_OBJECT
 public:
  bool geldi = false;
  QKeychain::Error hata = QKeychain::NoError;
  QString metin;
  // Set once the operation stopped waiting: called with the late answer.
  std::function<void(QKeychain::Error)> gecCevap;

 Q_SIGNALS:
  void hazir();
};

// Failures after which the file takes over: there is no usable credential
// store. A refusal by the user is not one of them.
bool depoYok(QKeychain::Error hata) {
  return hata == QKeychain::NoBackendAvailable || hata == QKeychain::NotImplemented ||
         hata == QKeychain::OtherError;
}

QString islemAdi(int tur) {
  switch (tur) {
    case 0:
      return QStringLiteral("oku");
    case 1:
      return QStringLiteral("yaz");
    default:
      return QStringLiteral("sil");
  }
}

QCoro::Task<> cevapla(std::shared_ptr<IsCevabi> cevap, QString islem, QString anahtar, QKeychain::Error hata,
                      QString metin) {
  if (const auto kanca = aksaklikKancasi) {
    switch (co_await kanca(islem, anahtar)) {
      case AnahtarlikGizliDepo::Aksaklik::Yok:
        break;
      case AnahtarlikGizliDepo::Aksaklik::Bos:
        hata = QKeychain::EntryNotFound;
        metin.clear();
        break;
      case AnahtarlikGizliDepo::Aksaklik::Iptal:
        hata = QKeychain::AccessDeniedByUser;
        metin.clear();
        break;
      case AnahtarlikGizliDepo::Aksaklik::Hata:
        hata = QKeychain::OtherError;
        metin.clear();
        break;
      case AnahtarlikGizliDepo::Aksaklik::Tamam:
        hata = QKeychain::NoError;
        break;
    }
  }
  cevap->hata = hata;
  cevap->metin = std::move(metin);
  cevap->geldi = true;
  Q_EMIT cevap->hazir();
  if (const auto gec = cevap->gecCevap) gec(hata);
}

void duzelt(std::shared_ptr<GizliDepoSirasi> sira, QString hizmet, QString anahtar, quint64 no);

// After a late answer of a change numbered `no`: when the change did land
// and a newer one of the key was asked for meanwhile, the newer one is
// written again, so that an older value never stays after a newer one.
std::function<void(QKeychain::Error)> gecDegisim(std::shared_ptr<GizliDepoSirasi> sira, QString hizmet,
                                                 QString anahtar, quint64 no) {
  return [sira, hizmet, anahtar, no](QKeychain::Error hata) {
    if (hata != QKeychain::NoError && hata != QKeychain::EntryNotFound) return;  // nothing landed
    duzelt(sira, hizmet, anahtar, no);
  };
}

void duzelt(std::shared_ptr<GizliDepoSirasi> sira, QString hizmet, QString anahtar, quint64 no) {
  const auto it = sira->son.constFind(anahtar);
  if (it == sira->son.constEnd() || it->no <= no) return;
  const GizliDepoSirasi::SonDegisim son = *it;
  QKeychain::Job *is = nullptr;
  if (son.deger) {
    auto *yaz = new QKeychain::WritePasswordJob(hizmet);
    yaz->setTextData(*son.deger);
    is = yaz;
  } else {
    is = new QKeychain::DeletePasswordJob(hizmet);
  }
  is->setAutoDelete(true);
  is->setKey(anahtar);
  // Nobody waits for this job: its answer only decides whether a still
  // newer change must follow.
  auto cevap = std::make_shared<IsCevabi>();
  cevap->gecCevap = gecDegisim(sira, hizmet, anahtar, son.no);
  const QString islem = son.deger ? QStringLiteral("yaz") : QStringLiteral("sil");
  QObject::connect(is, &QKeychain::Job::finished, is, [cevap, islem, anahtar](QKeychain::Job *bitti) {
    cevapla(cevap, islem, anahtar, bitti->error(), QString());
  });
  is->start();
}

}  // namespace

QCoro::Task<AnahtarlikGizliDepo::Sonuc> AnahtarlikGizliDepo::anahtarliktan(Tur tur, QString anahtar,
                                                                           QString deger, quint64 no) {
  QKeychain::Job *is = nullptr;
  switch (tur) {
    case Tur::Oku:
      is = new QKeychain::ReadPasswordJob(hizmet_);
      break;
    case Tur::Yaz: {
      auto *yaz = new QKeychain::WritePasswordJob(hizmet_);
      yaz->setTextData(deger);
      is = yaz;
      break;
    }
    case Tur::Sil:
      is = new QKeychain::DeletePasswordJob(hizmet_);
      break;
  }
  // The job is never deleted from here: the store's library answers to the
  // job's own address, however late (a question on the desktop may wait for
  // minutes), so the job removes itself once it has answered.
  is->setAutoDelete(true);
  is->setKey(anahtar);
  auto cevap = std::make_shared<IsCevabi>();
  const QString islem = islemAdi(static_cast<int>(tur));
  QObject::connect(is, &QKeychain::Job::finished, is, [cevap, islem, anahtar, tur](QKeychain::Job *bitti) {
    const QString metin =
        tur == Tur::Oku ? static_cast<QKeychain::ReadPasswordJob *>(bitti)->textData() : QString();
    cevapla(cevap, islem, anahtar, bitti->error(), metin);
  });
  is->start();
  if (!cevap->geldi) co_await qCoro(cevap.get(), &IsCevabi::hazir, isBeklemesi);
  if (!cevap->geldi && tur != Tur::Oku) cevap->gecCevap = gecDegisim(sira_, hizmet_, anahtar, no);
  Sonuc s;
  s.geldi = cevap->geldi;
  s.hata = cevap->hata;
  s.metin = cevap->metin;
  co_return s;
}

QCoro::Task<std::optional<QString>> AnahtarlikGizliDepo::oku(QString anahtar) {
  const auto sira = sira_;
  co_await sirayaGir(sira);
  SiraCikisi cikis{sira};
  if (anahtarlik_) {
    const Sonuc s = co_await anahtarliktan(Tur::Oku, anahtar, {}, 0);
    if (s.geldi && s.hata == QKeychain::NoError) co_return s.metin;
    // Not in the store: a run that found no usable store kept it in the file.
    if (s.geldi && s.hata == QKeychain::EntryNotFound) co_return co_await yedek_->oku(anahtar);
    if (s.geldi && !depoYok(s.hata)) co_return std::nullopt;  // refused
    yedegeGec(true);
  }
  co_return co_await yedek_->oku(anahtar);
}

QCoro::Task<bool> AnahtarlikGizliDepo::yaz(QString anahtar, QString deger) {
  const auto sira = sira_;
  const quint64 no = sira->degisti(anahtar, deger);
  co_await sirayaGir(sira);
  SiraCikisi cikis{sira};
  if (anahtarlik_) {
    const Sonuc s = co_await anahtarliktan(Tur::Yaz, anahtar, deger, no);
    // In the store now; a copy an earlier run kept in the file while the
    // store failed goes, so the secret is not left in the file as well.
    if (s.geldi && s.hata == QKeychain::NoError) {
      co_await yedek_->sil(anahtar);
      co_return true;
    }
    if (s.geldi && !depoYok(s.hata)) co_return false;  // refused: not stored anywhere
    yedegeGec(true);
  }
  co_return co_await yedek_->yaz(anahtar, deger);
}

QCoro::Task<bool> AnahtarlikGizliDepo::sil(QString anahtar) {
  const auto sira = sira_;
  const quint64 no = sira->degisti(anahtar, std::nullopt);
  co_await sirayaGir(sira);
  SiraCikisi cikis{sira};
  if (anahtarlik_) {
    const Sonuc s = co_await anahtarliktan(Tur::Sil, anahtar, {}, no);
    // Gone from the store; a copy an earlier run kept in the file goes too,
    // or it would be read back as if it were still there.
    if (s.geldi && (s.hata == QKeychain::NoError || s.hata == QKeychain::EntryNotFound))
      co_return co_await yedek_->sil(anahtar);
    if (s.geldi && !depoYok(s.hata)) co_return false;
    yedegeGec(true);
  }
  co_return co_await yedek_->sil(anahtar);
}

#else

struct AnahtarlikGizliDepo::Sonuc {};

QCoro::Task<std::optional<QString>> AnahtarlikGizliDepo::oku(QString anahtar) {
  co_return co_await yedek_->oku(anahtar);
}
QCoro::Task<bool> AnahtarlikGizliDepo::yaz(QString anahtar, QString deger) {
  co_return co_await yedek_->yaz(anahtar, deger);
}
QCoro::Task<bool> AnahtarlikGizliDepo::sil(QString anahtar) { co_return co_await yedek_->sil(anahtar); }

#endif

#include "gizli_depo.moc"
