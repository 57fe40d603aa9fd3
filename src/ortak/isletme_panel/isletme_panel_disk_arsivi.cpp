/*
 * Copies the backend's records into a folder on this computer, as JSON lines files grouped by
 * profile, table and month. The folder is picked in a dialog, tied to the backend's archive by an
 * identity file inside it, and remembered in the preferences. A pass (`DiskArsivi::yaz`) takes the
 * backend's lock, then for each profile and table fetches a page, has workers decode and append
 * it, and reports it as written before asking for the next. Failures travel as exceptions up to
 * `yaz`, which turns them into a result with a text for the user. One busy flag keeps a second
 * pass from starting in the same process.
 */
#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "ortak/ogeler/bilesenler.h"
#include "platform/tercihler.h"
#include "tema/tema.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace isletme_panel_disk_arsivi {

// One counter for the whole process; `yolKaydet` raises it after a folder was stored.
GozlenenSayac &arsivDegisti() {
  static GozlenenSayac s;
  return s;
}

void saatAyarla(std::function<qint64()> simdi) { arsiv_kayitlari::saatAyarla(std::move(simdi)); }

// The first field is the table's name in backend calls and also its folder name on disk, so
// changing it would split a table's files over two folders. The second is only shown in the
// progress text; the third names the time field handed over for the grouping by month. A pass
// handles the tables in this order.
const QList<ArsivTablosu> &tablolar() {
  static const QList<ArsivTablosu> t{
      {"paket_gecmisi", "Paket geçmişi", "alinma_zamani"},
      {"masa_hesaplari", "Masa hesapları", "kapanis"},
      {"stok_hareketleri", "Stok hareketleri", "zaman"},
      {"muhasebe_kayitlari", "Muhasebe kayıtları", "olusturma"},
      {"olay_log", "İşlem kayıtları", "zaman"},
      {"atama_kayitlari", "Atama kayıtları", "zaman"},
  };
  return t;
}

// Drops everything up to and including the marker and the spaces after it, but only when the
// marker is on the first line. "X ARSIV: dolu" has it at 2, so reading starts at 8, skips the
// space and returns "dolu". A text without the marker comes back unchanged.
QString arsivKoduSil(const QString &metin) {
  const qsizetype satirSonu = metin.indexOf(QLatin1Char('\n'));
  const qsizetype i = metin.indexOf(QLatin1String("ARSIV:"));
  if (i < 0 || (satirSonu >= 0 && i > satirSonu)) return metin;
  qsizetype j = i + 6;
  while (j < metin.size() && metin.at(j).isSpace()) ++j;
  return metin.mid(j);
}

QString hataMetni(std::exception_ptr hata) { return arsivKoduSil(paketler::hataMetni(hata)); }

QString dosyaAdi(const QString &metin, const QString &yedek) {
  return arsiv_kayitlari::dosyaAdi(metin, yedek);
}

QString ayAnahtari(const Json &kayit, const char *zamanAlani) {
  return arsiv_kayitlari::ayAnahtari(kayit, zamanAlani);
}

// Only errors the user can act on get a text here; for the others the caller gets nothing and
// falls back on the exception's own message.
std::optional<QString> dosyaHatasiMetni(int hataNo) {
  switch (hataNo) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
      return QStringLiteral(
          "Arşiv klasörü bulunamadı (disk çıkarılmış ya da klasör silinmiş olabilir): yeni klasör seçin.");
    case EACCES:
    case EPERM:
      return QStringLiteral("Arşiv klasörüne yazma izni yok: Ayarlar › Disk arşivi'nden izin verin.");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral(
          "Disk dolu: arşiv klasöründe yer kalmadı. Eski arşiv dosyalarını başka diske taşıyın / silin ya da "
          "yeni disk / klasör seçin.");
    default:
      return std::nullopt;
  }
}

// A missing time and a time of 0 both show as a dash.
QString kisaTarihSaat(std::optional<qint64> ms) {
  if (!ms || *ms == 0) return QStringLiteral("-");
  return tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms);
}

// A kind that is not listed here is shown as it came, and a missing one gives an empty text.
QString arsivTurAdi(const std::optional<QString> &tur) {
  if (!tur) return {};
  if (*tur == QLatin1String("windows")) return QStringLiteral("Windows uygulaması");
  if (*tur == QLatin1String("web")) return QStringLiteral("tarayıcı");
  if (*tur == QLatin1String("android")) return QStringLiteral("Android");
  return *tur;
}

}  // namespace isletme_panel_disk_arsivi

namespace {

// A plain bool without locking: it must be touched from one thread only, and the pool workers
// below never use it.
bool &arsivMesgulBayragi() {
  static bool b = false;
  return b;
}

// Clears the run-wide busy flag on every way out of a pass.
struct ArsivMesgulBekcisi {
  ArsivMesgulBekcisi() { arsivMesgulBayragi() = true; }
  ~ArsivMesgulBekcisi() { arsivMesgulBayragi() = false; }
  // A copy would clear the flag when destroyed, while the pass still runs.
  ArsivMesgulBekcisi(const ArsivMesgulBekcisi &) = delete;
  ArsivMesgulBekcisi &operator=(const ArsivMesgulBekcisi &) = delete;
};

// A file-system failure with its error number.
class ArsivDosyaHatasi : public std::runtime_error {
 public:
  // Keeps the number beside the message, so that `yaz` can choose a text by the cause.
  ArsivDosyaHatasi(int no, const QString &yol)
      : std::runtime_error((QStringLiteral("Arşiv dosyası yazılamadı (") +
                            QString::fromLocal8Bit(std::strerror(no)) + QStringLiteral("): ") + yol)
                               .toStdString()),
        no_(no) {}
  int no() const { return no_; }

 private:
  int no_;
};

QString arsivYolu(const QString &a, const QString &b) { return a + QDir::separator() + b; }

// One level of folder; an existing one is fine. The archive folder itself is
// never made again: a removed or unplugged folder is an error, not a new
// empty folder on another disk.
void arsivKlasoruYap(const QString &yol) {
  const QByteArray y = QFile::encodeName(yol);
  if (::mkdir(y.constData(), 0777) == 0) return;
  // Saved at once, because the `stat` below may overwrite errno.
  const int no = errno;
  struct stat st {};
  // EEXIST is also given when a plain file has this name, so the kind is checked; a link to a
  // folder passes, as `stat` follows links.
  if (no == EEXIST && ::stat(y.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  // A file standing in the folder's place is reported as ENOTDIR, which `dosyaHatasiMetni` answers
  // with the request to pick another folder.
  throw ArsivDosyaHatasi(no == EEXIST ? ENOTDIR : no, yol);
}

// Appends `veri` to the file and makes it durable. A failed write cuts the
// file back to its former length, so that no half line stays in a file the
// browser panel reads too.
void arsivDosyasinaEkle(const QString &yol, const QByteArray &veri) {
  const QByteArray y = QFile::encodeName(yol);
  // O_APPEND puts each write at the current end of the file, even if another program has made it
  // longer since it was opened.
  const int fd = ::open(y.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw ArsivDosyaHatasi(errno, yol);
  struct stat st {};
  // Only a regular file has a length that it can be cut back to.
  const bool duz = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const off_t once = duz ? st.st_size : 0;
  int hata = 0;
  qsizetype yazilan = 0;
  // A write may take only part of the data: of 10 bytes it may accept 6, and the next round then
  // sends the 4 left from offset 6. An interrupted call is simply repeated.
  while (yazilan < veri.size()) {
    const ssize_t n = ::write(fd, veri.constData() + yazilan, size_t(veri.size() - yazilan));
    if (n < 0) {
      if (errno == EINTR) continue;
      hata = errno;
      break;
    }
    yazilan += n;
  }
  // EINVAL means that this kind of file cannot be synced, which is not a failed write.
  if (!hata && ::fsync(fd) != 0 && errno != EINVAL) hata = errno;
  // The cut is synced as well; `hata` keeps the first error, whatever happens here.
  if (hata && duz && ::ftruncate(fd, once) == 0) ::fsync(fd);
  ::close(fd);
  if (hata) throw ArsivDosyaHatasi(hata, yol);
}

// The file work of one page: the profile and table folders, then one append
// per month file.
void arsivSayfasiYaz(const QString &profil, const QString &tablo,
                     const QList<arsiv_kayitlari::AyDosyasi> &aylar) {
  // The order matters: each call makes one level only, so the table folder needs the profile
  // folder. If the archive folder is gone, the first call fails with ENOENT.
  arsivKlasoruYap(profil);
  arsivKlasoruYap(tablo);
  for (const arsiv_kayitlari::AyDosyasi &a : aylar)
    arsivDosyasinaEkle(arsivYolu(tablo, a.ad + QStringLiteral(".jsonl")), a.satirlar);
}

// Runs `is` in the pool; its value or failure comes back through the future.
// What `is` holds is released in the worker too.
template <typename T>
QFuture<T> arsivIscisi(std::function<T()> is) {
  // A QPromise can only be moved; the shared pointer lets the job that holds it be copied.
  auto soz = std::make_shared<QPromise<T>>();
  QFuture<T> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, is = std::move(is)] {
    try {
      if constexpr (std::is_void_v<T>)
        is();
      else
        soz->addResult(is());
    } catch (...) {
      // An exception leaving a pool thread would end the program, so it is stored for the waiting
      // side.
      soz->setException(std::current_exception());
    }
    // Reached after success and failure alike; without it the waiting coroutine would not go on.
    soz->finish();
  });
  return gelecek;
}

// The page decoded and grouped in a worker: a page of 500 records of about a
// kilobyte kept the user-interface thread for tens of milliseconds.
QCoro::Task<std::shared_ptr<arsiv_kayitlari::Sayfa>> arsivSayfasiArkadaHazirla(QByteArray govde,
                                                                               const char *zamanAlani) {
  // The job owns the page's bytes but keeps only the pointer to the field name, which must
  // therefore outlive it; the string literals in `tablolar` do.
  std::function<std::shared_ptr<arsiv_kayitlari::Sayfa>()> is = [govde = std::move(govde), zamanAlani] {
    return std::make_shared<arsiv_kayitlari::Sayfa>(arsiv_kayitlari::sayfaHazirla(govde, zamanAlani));
  };
  QFuture<std::shared_ptr<arsiv_kayitlari::Sayfa>> gelecek = arsivIscisi(std::move(is));
  co_await gelecek;
  // result() gives the worker's failure again.
  co_return gelecek.result();
}

// The parameters are taken by value because the coroutine is suspended while the worker runs, when
// a caller's references could already be gone.
QCoro::Task<> arsivSayfasiArkada(QString profil, QString tablo, QList<arsiv_kayitlari::AyDosyasi> aylar) {
  std::function<void()> is = [profil, tablo, aylar = std::move(aylar)] {
    arsivSayfasiYaz(profil, tablo, aylar);
  };
  QFuture<void> gelecek = arsivIscisi(std::move(is));
  co_await gelecek;
  // A void future keeps its failure until it is asked for.
  gelecek.waitForFinished();
}

// The operating system's folder picker; nothing on cancel.
QCoro::Task<std::optional<QString>> arsivKlasoruSor(QPointer<QWidget> baglam) {
  // Over the caller's window; the active window may be a picker that is
  // closing, and a dialog made its child would go with it.
  QWidget *ust = baglam ? baglam->window() : nullptr;
  auto *d = new QFileDialog(ust, QStringLiteral("Arşiv klasörü"));
  d->setObjectName(QStringLiteral("arsivKlasoru"));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setOption(QFileDialog::ShowDirsOnly);
  d->setFileMode(QFileDialog::Directory);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  auto secilen = std::make_shared<QStringList>();
  // The choice is copied out by the signal, so nothing is read from the dialog after the wait.
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty()) co_return std::nullopt;
  co_return QDir::cleanPath(secilen->first());
}

// A backend call of the archive: its failure as the archive's user text.
template <typename T>
QCoro::Task<T> arsivCagrisi(QCoro::Task<T> is) {
  // Only the text survives: the original exception type is lost, so a caller that needs an error
  // number must not go through here.
  try {
    co_return co_await std::move(is);
  } catch (...) {
    throw std::runtime_error(isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
  }
}

QCoro::Task<> arsivCagrisi(QCoro::Task<> is) {
  try {
    co_await std::move(is);
  } catch (...) {
    throw std::runtime_error(isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
  }
}

}  // namespace

bool DiskArsivi::mesgul() { return arsivMesgulBayragi(); }

// Throws if the preference cannot be written, and then the counter stays as it was, so listeners
// hear only of a stored folder.
void DiskArsivi::yolKaydet(const QString &klasor) {
  if (!Tercihler::ortak().yaz(QString::fromLatin1(tercihAnahtari), json::ss(klasor)))
    throw std::runtime_error("Klasör bu bilgisayarda kaydedilemedi.");
  isletme_panel_disk_arsivi::arsivDegisti().artir();
}

// The stored path counts only while it is a folder at this moment. With a disk unplugged the
// answer is nothing, but the preference stays, so the same path works again once the disk is back.
std::optional<QString> DiskArsivi::klasor() {
  const QString k = Tercihler::ortak().metin(QString::fromLatin1(tercihAnahtari));
  if (k.isEmpty() || !QFileInfo(k).isDir()) return std::nullopt;
  return k;
}

// Tells only whether the folder exists; a missing right to write shows up at the first write.
QString DiskArsivi::izin() { return klasor() ? QStringLiteral("granted") : QStringLiteral("yok"); }

// Nothing is returned for a missing, unreadable or oversized file, for one that is not a JSON
// object, and for an absent or null identity; callers take all of these as a folder without an
// archive.
std::optional<QString> DiskArsivi::kimlikOku(const QString &klasor) {
  QFile f(arsivYolu(klasor, QString::fromLatin1(kimlikDosyasi)));
  // An identity file is small; anything larger is not ours.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) return std::nullopt;
  const Json j = json::ayristir(f.readAll());
  if (!j.is_object() || !j.contains("kimlik") || j["kimlik"].is_null()) return std::nullopt;
  return deger::metinHali(j["kimlik"]);
}

// Accepts only a folder that already holds an identity and never sets up a new archive, unlike
// `klasorSec`. False stands both for a cancelled dialog and for a folder without identity.
QCoro::Task<bool> DiskArsivi::izinIste(QWidget *baglam) {
  const std::optional<QString> k = co_await arsivKlasoruSor(QPointer<QWidget>(baglam));
  if (!k || !kimlikOku(*k)) co_return false;
  yolKaydet(*k);
  co_return true;
}

QCoro::Task<ArsivDurumu> DiskArsivi::durum() {
  co_return co_await arsivCagrisi(arsiv_kayitlari::durum(Cihaz::kimlik()));
}

// Returns the sentence to show, or nothing on cancel; failures are thrown. The path is stored
// last, so a failed registration or identity file leaves the former folder in use.
QCoro::Task<std::optional<QString>> DiskArsivi::klasorSec(ArsivDurumu durum, QWidget *baglam) {
  const std::optional<QString> k = co_await arsivKlasoruSor(QPointer<QWidget>(baglam));
  if (!k) co_return std::nullopt;
  const QString cihaz = Cihaz::kimlik();
  const QString ad = Cihaz::ad();
  const std::optional<QString> kimlik = kimlikOku(*k);
  if (!kimlik) {
    // The backend comes first, since the file has to hold the identity that this call returns.
    const QString yeni = co_await arsivCagrisi(arsiv_kayitlari::kur(cihaz, *k, ad));
    Json dosya = Json::object();
    dosya["uygulama"] = "Velnora İşletme";
    dosya["surum"] = 1;
    dosya["kimlik"] = json::ss(yeni);
    dosya["olusturma"] = json::ss(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    dosya["aciklama"] =
        "Velnora İşletme disk arşivi. Bu dosyayı silmeyin; Windows uygulaması ve tarayıcı bu klasöre "
        "birlikte "
        "yazar.";
    // QSaveFile writes a temporary file and puts it in place on commit, so a failure leaves no
    // half-written identity in the folder.
    QSaveFile f(arsivYolu(*k, QString::fromLatin1(kimlikDosyasi)));
    const QByteArray b = QByteArray::fromStdString(dosya.dump(2));
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
      throw std::runtime_error(
          (QStringLiteral("Arşiv kimlik dosyası yazılamadı: ") + f.fileName()).toStdString());
  } else {
    co_await arsivCagrisi(arsiv_kayitlari::katil(cihaz, *kimlik, ad));
  }
  yolKaydet(*k);
  // `durum` is the state from before the choice. If an archive was already set up, a folder with
  // an identity means joining it, and one without means that the archive moved.
  if (!durum.kurulu) co_return QStringLiteral("Disk arşivi kuruldu.");
  co_return kimlik ? QStringLiteral("Bu bilgisayar arşive katıldı.")
                   : QStringLiteral("Arşiv bu klasöre taşındı; yeni kayıtlar buraya yazılacak.");
}

// Answers "kilit" when a pass is running or the lock is refused, "izin" without a usable folder,
// "tamam" with the number of records, or "hata" with a text and the records confirmed up to then.
QCoro::Task<ArsivSonucu> DiskArsivi::yaz(Ilerleme ilerleme) {
  // Returns before the guard exists; otherwise a refused call would clear the flag of the running
  // pass.
  if (arsivMesgulBayragi()) co_return ArsivSonucu{QStringLiteral("kilit"), std::nullopt, 0};
  // Set before the first wait: no second pass can start in between.
  ArsivMesgulBekcisi bekci;
  const QString cihaz = Cihaz::kimlik();
  qint64 toplam = 0;
  // Declared outside the try because a coroutine cannot wait inside a catch block: the handlers
  // only fill in the text, and the report is sent after them.
  QString hata;
  try {
    const std::optional<QString> kok = klasor();
    if (!kok) co_return ArsivSonucu{QStringLiteral("izin"), std::nullopt, 0};
    const bool kilit = co_await arsivCagrisi(arsiv_kayitlari::kilitAl(cihaz));
    if (!kilit) co_return ArsivSonucu{QStringLiteral("kilit"), std::nullopt, 0};
    const QList<arsiv_kayitlari::Profil> profiller = co_await arsivCagrisi(arsiv_kayitlari::profiller());
    for (const arsiv_kayitlari::Profil &p : profiller) {
      const QString kod = p.kod;
      const QString ad = p.ad;
      const QString profilKlasoru =
          arsivYolu(*kok, isletme_panel_disk_arsivi::dosyaAdi(p.on + QLatin1Char(' ') + ad));
      for (const isletme_panel_disk_arsivi::ArsivTablosu &t : isletme_panel_disk_arsivi::tablolar()) {
        // The request below carries no page number: the backend learns how far the archive is from
        // `yazildi` alone. The limit bounds one table's share of a pass, after which the next
        // table has its turn.
        for (int sayfa = 0; sayfa < enCokSayfa; ++sayfa) {
          // The page is decoded and grouped in a worker, as it is written.
          const QString tablo = QString::fromLatin1(t.anahtar);
          std::shared_ptr<arsiv_kayitlari::Sayfa> sayfaVerisi;
          try {
            QByteArray govde = co_await arsiv_kayitlari::sayfa(cihaz, kod, tablo, sayfaBoyu);
            sayfaVerisi = co_await arsivSayfasiArkadaHazirla(std::move(govde), t.zamanAlani);
          } catch (...) {
            throw std::runtime_error(
                isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
          }
          if (sayfaVerisi->adet == 0) break;
          // Shown before the write and counting the page at hand: with 500 records done and 120 in
          // this page it says 620.
          if (ilerleme)
            ilerleme(ad + QStringLiteral(" · ") + QString::fromUtf8(t.etiket) + QStringLiteral(": ") +
                     QString::number(toplam + sayfaVerisi->adet));
          const Json son = std::move(sayfaVerisi->son);
          // Read before the page is released below, which frees its memory ahead of the file work.
          const qint64 adet = sayfaVerisi->adet;
          QList<arsiv_kayitlari::AyDosyasi> aylar = std::move(sayfaVerisi->aylar);
          sayfaVerisi.reset();
          const QString tabloKlasoru = arsivYolu(profilKlasoru, QString::fromLatin1(t.anahtar));
          // Not wrapped in `arsivCagrisi`, so that a file error reaches the handler below with its
          // number.
          co_await arsivSayfasiArkada(profilKlasoru, tabloKlasoru, std::move(aylar));
          // Only after the data has been appended and synced; reported earlier, a failed write
          // would leave these records marked as archived but absent from the disk.
          co_await arsivCagrisi(arsiv_kayitlari::yazildi(cihaz, kod, tablo, son, adet));
          toplam += adet;
          // A short page is the last one, which saves a request. With a page size of 100, 250
          // records end at the page of 50, while 200 need a third, empty page.
          if (adet < sayfaBoyu) break;
        }
      }
    }
    co_return ArsivSonucu{QStringLiteral("tamam"), std::nullopt, toplam};
  } catch (const ArsivDosyaHatasi &h) {
    hata = isletme_panel_disk_arsivi::dosyaHatasiMetni(h.no()).value_or(
        isletme_panel_disk_arsivi::arsivKoduSil(paketler::hataMetni(h)));
  } catch (...) {
    hata = isletme_panel_disk_arsivi::hataMetni(std::current_exception());
  }
  // Makes sure that a "hata" answer carries a text.
  if (hata.isEmpty()) hata = QStringLiteral("Arşive yazılamadı.");
  try {
    co_await arsiv_kayitlari::hataBildir(cihaz, hata);
  } catch (...) {
    // The report is a courtesy to the backend; the pass's answer carries the text.
  }
  co_return ArsivSonucu{QStringLiteral("hata"), hata, toplam};
}
