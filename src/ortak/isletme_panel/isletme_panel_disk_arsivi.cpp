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
#include "platform/arka_uc.h"
#include "platform/arka_uc_ham.h"
#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "tema/tema.h"
#include "veri/isletme_sayisi.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace isletme_panel_disk_arsivi {

GozlenenSayac &arsivDegisti() {
  static GozlenenSayac s;
  return s;
}

namespace {

std::function<qint64()> &arsivSaatIslevi() {
  static std::function<qint64()> s;
  return s;
}

qint64 simdiMs() { return arsivSaatIslevi() ? arsivSaatIslevi()() : QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

void saatAyarla(std::function<qint64()> simdi) { arsivSaatIslevi() = std::move(simdi); }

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
  static const QString yasak = QStringLiteral("\\/:*?\"<>|");
  QString s;
  s.reserve(metin.size());
  bool bosluk = false;
  for (const QChar c : metin) {
    // Control characters would also let a name do what no folder name should.
    if (yasak.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) {
      if (!bosluk) s += QLatin1Char(' ');
      bosluk = true;
    } else {
      s += c;
      bosluk = false;
    }
  }
  s = s.trimmed();
  if (s.size() > 80) s.truncate(80);
  if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..")) return yedek;
  return s;
}

QString ayAnahtari(const Json &kayit, const char *zamanAlani) {
  const Json &z = json::uye(kayit, zamanAlani);
  const QString metin = z.is_null() ? QString() : deger::metinHali(z);
  if (metin.isEmpty()) return QStringLiteral("tarihsiz");
  return dosyaAdi(metin.left(7), QStringLiteral("tarihsiz"));
}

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

QString kisaTarihSaat(std::optional<qint64> ms) {
  if (!ms || *ms == 0) return QStringLiteral("-");
  return tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms);
}

QString arsivTurAdi(const std::optional<QString> &tur) {
  if (!tur) return {};
  if (*tur == QLatin1String("windows")) return QStringLiteral("Windows uygulaması");
  if (*tur == QLatin1String("web")) return QStringLiteral("tarayıcı");
  if (*tur == QLatin1String("android")) return QStringLiteral("Android");
  return *tur;
}

}  // namespace isletme_panel_disk_arsivi

namespace {

bool &arsivMesgulBayragi() {
  static bool b = false;
  return b;
}

// Clears the run-wide busy flag on every way out of a pass.
struct ArsivMesgulBekcisi {
  ArsivMesgulBekcisi() { arsivMesgulBayragi() = true; }
  ~ArsivMesgulBekcisi() { arsivMesgulBayragi() = false; }
  ArsivMesgulBekcisi(const ArsivMesgulBekcisi &) = delete;
  ArsivMesgulBekcisi &operator=(const ArsivMesgulBekcisi &) = delete;
};

// A file-system failure with its error number.
class ArsivDosyaHatasi : public std::runtime_error {
 public:
  ArsivDosyaHatasi(int no, const QString &yol)
      : std::runtime_error((QStringLiteral("Arşiv dosyası yazılamadı (") +
                            QString::fromLocal8Bit(std::strerror(no)) + QStringLiteral("): ") + yol)
                               .toStdString()),
        no_(no) {}
  int no() const { return no_; }

 private:
  int no_;
};

std::optional<QString> arsivMetni(const Json &j) {
  if (j.is_null()) return std::nullopt;
  return deger::metinHali(j);
}

QString arsivYolu(const QString &a, const QString &b) { return a + QDir::separator() + b; }

ArkaUcIstemcisi *gerekliArsivIstemcisi() {
  ArkaUcIstemcisi *db = Agac::_db();
  if (!db) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  return db;
}

// One level of folder; an existing one is fine. The archive folder itself is
// never made again: a removed or unplugged folder is an error, not a new
// empty folder on another disk.
void arsivKlasoruYap(const QString &yol) {
  const QByteArray y = QFile::encodeName(yol);
  if (::mkdir(y.constData(), 0777) == 0) return;
  const int no = errno;
  struct stat st {};
  if (no == EEXIST && ::stat(y.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  throw ArsivDosyaHatasi(no == EEXIST ? ENOTDIR : no, yol);
}

// Appends `veri` to the file and makes it durable. A failed write cuts the
// file back to its former length, so that no half line stays in a file the
// browser panel reads too.
void arsivDosyasinaEkle(const QString &yol, const QByteArray &veri) {
  const QByteArray y = QFile::encodeName(yol);
  const int fd = ::open(y.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw ArsivDosyaHatasi(errno, yol);
  struct stat st {};
  const bool duz = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const off_t once = duz ? st.st_size : 0;
  int hata = 0;
  qsizetype yazilan = 0;
  while (yazilan < veri.size()) {
    const ssize_t n = ::write(fd, veri.constData() + yazilan, size_t(veri.size() - yazilan));
    if (n < 0) {
      if (errno == EINTR) continue;
      hata = errno;
      break;
    }
    yazilan += n;
  }
  if (!hata && ::fsync(fd) != 0 && errno != EINVAL) hata = errno;
  if (hata && duz && ::ftruncate(fd, once) == 0) ::fsync(fd);
  ::close(fd);
  if (hata) throw ArsivDosyaHatasi(hata, yol);
}

struct ArsivAyDosyasi {
  QString ad;
  QByteArray satirlar;
};

// One page as the pass writes it: the position to confirm, the number of
// records and the lines of each month file.
struct ArsivSayfasi {
  Json son;
  qint64 adet = 0;
  QList<ArsivAyDosyasi> aylar;
};

// Decodes a page of "arsiv_parcasi" and makes its month files' compact JSON
// lines: months in the order they first occur, rows in order within each. No
// position or no rows: an empty page.
ArsivSayfasi arsivSayfasiHazirla(const QByteArray &govde, const char *zamanAlani) {
  const Json c = arka_uc_ham::coz(govde);
  ArsivSayfasi sayfa;
  const Json &son = json::uye(c, "son");
  QList<const Json *> satirlar;
  for (const Json &s : json::liste(json::uye(c, "satirlar")))
    if (s.is_object()) satirlar << &s;
  if (!son.is_object() || satirlar.isEmpty()) return sayfa;
  sayfa.son = son;
  sayfa.adet = satirlar.size();
  QHash<QString, qsizetype> sira;
  for (const Json *s : std::as_const(satirlar)) {
    const QString ay = isletme_panel_disk_arsivi::ayAnahtari(*s, zamanAlani);
    auto it = sira.constFind(ay);
    if (it == sira.constEnd()) {
      it = sira.insert(ay, sayfa.aylar.size());
      sayfa.aylar.append(ArsivAyDosyasi{ay, {}});
    }
    QByteArray &b = sayfa.aylar[*it].satirlar;
    b += json::yaz(*s);
    b += '\n';
  }
  return sayfa;
}

// The file work of one page: the profile and table folders, then one append
// per month file.
void arsivSayfasiYaz(const QString &profil, const QString &tablo, const QList<ArsivAyDosyasi> &aylar) {
  arsivKlasoruYap(profil);
  arsivKlasoruYap(tablo);
  for (const ArsivAyDosyasi &a : aylar)
    arsivDosyasinaEkle(arsivYolu(tablo, a.ad + QStringLiteral(".jsonl")), a.satirlar);
}

// Runs `is` in the pool; its value or failure comes back through the future.
// What `is` holds is released in the worker too.
template <typename T>
QFuture<T> arsivIscisi(std::function<T()> is) {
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
      soz->setException(std::current_exception());
    }
    soz->finish();
  });
  return gelecek;
}

// The page decoded and grouped in a worker: a page of 500 records of about a
// kilobyte kept the user-interface thread for tens of milliseconds.
QCoro::Task<std::shared_ptr<ArsivSayfasi>> arsivSayfasiArkadaHazirla(QByteArray govde,
                                                                     const char *zamanAlani) {
  std::function<std::shared_ptr<ArsivSayfasi>()> is = [govde = std::move(govde), zamanAlani] {
    return std::make_shared<ArsivSayfasi>(arsivSayfasiHazirla(govde, zamanAlani));
  };
  QFuture<std::shared_ptr<ArsivSayfasi>> gelecek = arsivIscisi(std::move(is));
  co_await gelecek;
  // result() gives the worker's failure again.
  co_return gelecek.result();
}

QCoro::Task<> arsivSayfasiArkada(QString profil, QString tablo, QList<ArsivAyDosyasi> aylar) {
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
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty()) co_return std::nullopt;
  co_return QDir::cleanPath(secilen->first());
}

}  // namespace

ArsivCihazi ArsivCihazi::oku(const Json &j) {
  ArsivCihazi c;
  c.ad = arsivMetni(json::uye(j, "ad"));
  c.tur = arsivMetni(json::uye(j, "tur"));
  c.bu = json::dogruMu(j, "bu");
  return c;
}

ArsivDurumu ArsivDurumu::oku(const Json &j) {
  ArsivDurumu d;
  d.kurulu = json::dogruMu(j, "kurulu");
  d.klasor = json::metinMi(json::uye(j, "klasor"));
  d.sonYazim = json::tamSayiMi(json::uye(j, "sonYazim"));
  d.sonYazan = json::metinMi(json::uye(j, "sonYazan"));
  d.sonHata = json::metinMi(json::uye(j, "sonHata"));
  if (d.sonHata && d.sonHata->isEmpty()) d.sonHata.reset();
  d.sonHataZamani = json::tamSayiMi(json::uye(j, "sonHataZamani"));
  d.buYazar = json::dogruMu(j, "buYazar");
  d.buAna = json::dogruMu(j, "buAna");
  if (json::uye(j, "ana").is_object()) d.ana = ArsivCihazi::oku(json::uye(j, "ana"));
  for (const Json &y : json::liste(json::uye(j, "yazarlar")))
    if (y.is_object()) d.yazarlar << ArsivCihazi::oku(y);
  d.bekleyen = json::tamSayi(json::uye(j, "bekleyen"));
  d.enEskiBekleyen = json::tamSayiMi(json::uye(j, "enEskiBekleyen"));
  d.sunucuGun = json::kisaTamSayi(json::uye(j, "sunucuGun"), 90);
  return d;
}

bool ArsivDurumu::gecikti(qint64 simdi) const {
  if (!kurulu || bekleyen <= 0) return false;
  return !sonYazim || simdi - *sonYazim > 86'400'000;
}

bool ArsivDurumu::gecikti() const { return gecikti(isletme_panel_disk_arsivi::simdiMs()); }

bool DiskArsivi::mesgul() { return arsivMesgulBayragi(); }

QCoro::Task<Json> DiskArsivi::rpc(QString ad, Json arguman) {
  try {
    co_return co_await Agac::rpc(ad, std::move(arguman));
  } catch (...) {
    throw std::runtime_error(isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
  }
}

void DiskArsivi::yolKaydet(const QString &klasor) {
  if (!Tercihler::ortak().yaz(QString::fromLatin1(tercihAnahtari), json::ss(klasor)))
    throw std::runtime_error("Klasör bu bilgisayarda kaydedilemedi.");
  isletme_panel_disk_arsivi::arsivDegisti().artir();
}

std::optional<QString> DiskArsivi::klasor() {
  const QString k = Tercihler::ortak().metin(QString::fromLatin1(tercihAnahtari));
  if (k.isEmpty() || !QFileInfo(k).isDir()) return std::nullopt;
  return k;
}

QString DiskArsivi::izin() { return klasor() ? QStringLiteral("granted") : QStringLiteral("yok"); }

std::optional<QString> DiskArsivi::kimlikOku(const QString &klasor) {
  QFile f(arsivYolu(klasor, QString::fromLatin1(kimlikDosyasi)));
  // An identity file is small; anything larger is not ours.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) return std::nullopt;
  const Json j = json::ayristir(f.readAll());
  if (!j.is_object() || !j.contains("kimlik") || j["kimlik"].is_null()) return std::nullopt;
  return deger::metinHali(j["kimlik"]);
}

QCoro::Task<bool> DiskArsivi::izinIste(QWidget *baglam) {
  const std::optional<QString> k = co_await arsivKlasoruSor(QPointer<QWidget>(baglam));
  if (!k || !kimlikOku(*k)) co_return false;
  yolKaydet(*k);
  co_return true;
}

QCoro::Task<ArsivDurumu> DiskArsivi::durum() {
  const Json c =
      co_await rpc(QStringLiteral("arsiv_durumu"), json::nesne("cihaz", json::ss(Cihaz::kimlik())));
  if (!c.is_null() && !c.is_object()) throw std::runtime_error("Arşiv durumu okunamadı.");
  co_return ArsivDurumu::oku(c);
}

QCoro::Task<std::optional<QString>> DiskArsivi::klasorSec(ArsivDurumu durum, QWidget *baglam) {
  const std::optional<QString> k = co_await arsivKlasoruSor(QPointer<QWidget>(baglam));
  if (!k) co_return std::nullopt;
  const QString cihaz = Cihaz::kimlik();
  const QString ad = Cihaz::ad();
  const std::optional<QString> kimlik = kimlikOku(*k);
  if (!kimlik) {
    const Json c = co_await rpc(
        QStringLiteral("arsiv_kur"),
        json::nesne("cihaz", json::ss(cihaz), "klasor", json::ss(*k), "ad", json::ss(ad), "tur", "windows"));
    Json dosya = Json::object();
    dosya["uygulama"] = "Velnora İşletme";
    dosya["surum"] = 1;
    const Json &yeni = json::uye(c, "kimlik");
    dosya["kimlik"] = yeni.is_null() ? Json() : Json(json::ss(deger::metinHali(yeni)));
    dosya["olusturma"] = json::ss(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    dosya["aciklama"] =
        "Velnora İşletme disk arşivi. Bu dosyayı silmeyin; Windows uygulaması ve tarayıcı bu klasöre "
        "birlikte "
        "yazar.";
    QSaveFile f(arsivYolu(*k, QString::fromLatin1(kimlikDosyasi)));
    const QByteArray b = QByteArray::fromStdString(dosya.dump(2));
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
      throw std::runtime_error(
          (QStringLiteral("Arşiv kimlik dosyası yazılamadı: ") + f.fileName()).toStdString());
  } else {
    co_await rpc(QStringLiteral("arsiv_katil"),
                 json::nesne("cihaz", json::ss(cihaz), "kimlik", json::ss(*kimlik), "ad", json::ss(ad), "tur",
                             "windows"));
  }
  yolKaydet(*k);
  if (!durum.kurulu) co_return QStringLiteral("Disk arşivi kuruldu.");
  co_return kimlik ? QStringLiteral("Bu bilgisayar arşive katıldı.")
                   : QStringLiteral("Arşiv bu klasöre taşındı; yeni kayıtlar buraya yazılacak.");
}

QCoro::Task<ArsivSonucu> DiskArsivi::yaz(Ilerleme ilerleme) {
  if (arsivMesgulBayragi()) co_return ArsivSonucu{QStringLiteral("kilit"), std::nullopt, 0};
  // Set before the first wait: no second pass can start in between.
  ArsivMesgulBekcisi bekci;
  const QString cihaz = Cihaz::kimlik();
  qint64 toplam = 0;
  QString hata;
  try {
    const std::optional<QString> kok = klasor();
    if (!kok) co_return ArsivSonucu{QStringLiteral("izin"), std::nullopt, 0};
    const Json kilit = co_await rpc(QStringLiteral("arsiv_kilit_al"), json::nesne("cihaz", json::ss(cihaz)));
    if (kilit != Json(true)) co_return ArsivSonucu{QStringLiteral("kilit"), std::nullopt, 0};
    QList<Json> profiller;
    try {
      profiller = co_await isletme_profili::isletmeProfillerim();
    } catch (...) {
      throw std::runtime_error(isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
    }
    for (const Json &p : std::as_const(profiller)) {
      if (!p.is_object()) continue;
      const QString kod = deger::metinHali(json::uye(p, "kod"));
      const QString ad = deger::metinHali(json::uye(p, "ad"));
      const Json &no = json::uye(p, "firmaNo");
      const QString on = no.is_null() ? kod : deger::metinHali(no);
      const QString profilKlasoru =
          arsivYolu(*kok, isletme_panel_disk_arsivi::dosyaAdi(on + QLatin1Char(' ') + ad));
      for (const isletme_panel_disk_arsivi::ArsivTablosu &t : isletme_panel_disk_arsivi::tablolar()) {
        for (int sayfa = 0; sayfa < enCokSayfa; ++sayfa) {
          // The page is decoded and grouped in a worker, as it is written.
          const Json arguman = json::nesne("cihaz", json::ss(cihaz), "f", json::ss(kod), "tablo", t.anahtar,
                                           "adet", sayfaBoyu);
          std::shared_ptr<ArsivSayfasi> sayfaVerisi;
          try {
            QByteArray govde = co_await arka_uc_ham::cagir(gerekliArsivIstemcisi(),
                                                           QStringLiteral("arsiv_parcasi"), arguman);
            sayfaVerisi = co_await arsivSayfasiArkadaHazirla(std::move(govde), t.zamanAlani);
          } catch (...) {
            throw std::runtime_error(
                isletme_panel_disk_arsivi::hataMetni(std::current_exception()).toStdString());
          }
          if (sayfaVerisi->adet == 0) break;
          if (ilerleme)
            ilerleme(ad + QStringLiteral(" · ") + QString::fromUtf8(t.etiket) + QStringLiteral(": ") +
                     QString::number(toplam + sayfaVerisi->adet));
          const Json son = std::move(sayfaVerisi->son);
          const qint64 adet = sayfaVerisi->adet;
          QList<ArsivAyDosyasi> aylar = std::move(sayfaVerisi->aylar);
          sayfaVerisi.reset();
          const QString tabloKlasoru = arsivYolu(profilKlasoru, QString::fromLatin1(t.anahtar));
          co_await arsivSayfasiArkada(profilKlasoru, tabloKlasoru, std::move(aylar));
          co_await rpc(
              QStringLiteral("arsiv_yazildi"),
              json::nesne("cihaz", json::ss(cihaz), "f", json::ss(kod), "tablo", t.anahtar, "zaman",
                          json::uye(son, "zaman"), "anahtar", json::uye(son, "anahtar"), "adet", adet));
          toplam += adet;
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
  if (hata.isEmpty()) hata = QStringLiteral("Arşive yazılamadı.");
  try {
    co_await Agac::rpc(QStringLiteral("arsiv_hatasi"),
                       json::nesne("cihaz", json::ss(cihaz), "hata", json::ss(hata)));
  } catch (...) {
    // The report is a courtesy to the backend; the pass's answer carries the text.
  }
  co_return ArsivSonucu{QStringLiteral("hata"), hata, toplam};
}
