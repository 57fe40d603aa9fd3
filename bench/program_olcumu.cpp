// The program as a whole, against the demo stand-in:
//   (1) start-up: from the process started to the sign-in window drawn, the
//       program's own steps (the user-interface binding, the translations,
//       start-up against the stand-in, the root component shown), each round
//       in a new process of this bench ("--acilis-tek");
//   (2) idle: signed in to the demo restaurant (the business with the most
//       pages), every page of its menu opened in turn; once its reads have
//       come back, the process's CPU time over some seconds of nothing
//       (default 10, "--bosta-sn N"), as a share of one core;
//   (3) memory: the process's private memory (dirty pages and swap) once every
//       page has been opened; the clean pages read from disk are printed beside.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-program yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-program [--tur 7] [--bosta-sn 10]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "baslangic_ortami.h"
#include "bekle.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/baslangic.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "olcum_olaylar.h"
#include "olcum_ortak.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/panel.h"
#include "platform/gizli_depo.h"
#include "sayfalar/sayfa_govdesi.h"

namespace {

double islemciSn() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Private_Clean + Private_Dirty of the whole process, in MB.
// What the process alone holds: its dirty private pages and what of them is
// swapped out. Clean private pages are the program's and its libraries' code
// and data read from disk, which the kernel drops and reads again at will, and
// which count as private only while no other process maps the same library.
double smapsKb(std::initializer_list<const char *> alanlar) {
  QFile f(QStringLiteral("/proc/self/smaps_rollup"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  double kb = 0;
  for (const QByteArray &s : f.readAll().split('\n'))
    for (const char *a : alanlar)
      if (s.startsWith(a)) kb += s.mid(s.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
  return kb;
}
double ozelBellekMb() { return smapsKb({"Private_Dirty:", "Swap:"}) / 1024.0; }
double temizBellekMb() { return smapsKb({"Private_Clean:"}) / 1024.0; }

// Waits for the first paint of `w`.
class IlkBoyama : public QObject {
 public:
  bool boyandi = false;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) boyandi = true;
    return false;
  }
};

// With OLCUM_AYRINTI set: which objects get events while a page is idle,
// how many, and how long their outermost deliveries took (a nested
// delivery's time is in the one around it): a timer's slot is timed in its
// QTimer's event (#1), a layout in its widget's LayoutRequest (#76), a
// paint in the UpdateRequest of the window (#77).
class OlcumUygulamasi : public olcum::OlayOlcenUygulama {
 public:
  using olcum::OlayOlcenUygulama::OlayOlcenUygulama;
  void yaz() const {
    QList<QPair<qint64, QString>> l;
    for (auto it = kayitlar.cbegin(); it != kayitlar.cend(); ++it)
      l.append({it.value().ns * 1000 + std::min(it.value().adet, 999), it.key()});
    std::sort(l.rbegin(), l.rend());
    std::fprintf(stderr, "  %6s %9s\n", "olay", "ms");
    for (int i = 0; i < std::min<qsizetype>(25, l.size()); ++i) {
      const Kayit &k = kayitlar[l[i].second];
      std::fprintf(stderr, "  %6d %9.2f %s\n", k.adet, k.ns / 1e6, qPrintable(l[i].second));
    }
  }

 protected:
  QString olayAdi(QObject *o, QEvent *e) const override {
    QString ad = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
    if (auto *z = qobject_cast<QTimer *>(o)) ad += QStringLiteral("(%1 ms)").arg(z->interval());
    // The parent's class, then the nearest named ancestor.
    if (QObject *u = o->parent())
      ad += QStringLiteral(" < ") + QString::fromLatin1(u->metaObject()->className());
    for (QObject *u = o->parent(); u && ad.size() < 200; u = u->parent())
      if (!u->objectName().isEmpty()) {
        ad += QStringLiteral(" < ") + u->objectName();
        break;
      }
    return ad + QStringLiteral(" #") + QString::number(int(e->type()));
  }
};

// (1), one round: main.cpp's steps; prints "ACILIS" once the sign-in window
// has been painted, then ends.
int acilisTek(int argc, char **argv) {
  QApplication uygulama(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velnora-isletme"));
  QTranslator cevirmen;
  baslangic::turkceKur(cevirmen);
  DosyaGizliDepo depo(qEnvironmentVariable("VELNORA_VERI_DIZINI") + QStringLiteral("/gizli.json"));
  GizliDepo::ortakAyarla(&depo);
  Oturum::Secenekler s;
  s.adres = qEnvironmentVariable("VELNORA_ARKA_UC_ADRESI");
  s.anahtar = qEnvironmentVariable("VELNORA_ARKA_UC_ANAHTARI");
  s.depo = &depo;
  bekle(baslangic::hazirla(s));
  auto kok = std::make_unique<YoneticiUygulamasi>();
  kok->resize(1280, 720);
  kok->show();
  if (!bekleKosul([&] { return kok->girisEkrani() != nullptr; }, 30000)) return 1;
  IlkBoyama b;
  kok->girisEkrani()->installEventFilter(&b);
  if (!bekleKosul([&] { return b.boyandi; }, 30000)) return 1;
  std::printf("ACILIS\n");
  std::fflush(stdout);
  kok.reset();
  Oturum::kapat();
  GizliDepo::ortakAyarla(nullptr);
  return 0;
}

double acilisTuru(const QString &program, const YerelArkaUc &arka) {
  QTemporaryDir dizin;
  QProcess p;
  QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
  ortam.insert(QStringLiteral("VELNORA_VERI_DIZINI"), dizin.path());
  ortam.insert(QStringLiteral("VELNORA_ARKA_UC_ADRESI"), arka.adres());
  ortam.insert(QStringLiteral("VELNORA_ARKA_UC_ANAHTARI"), arka.anahtar());
  p.setProcessEnvironment(ortam);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer t;
  t.start();
  p.start(program, {QStringLiteral("--acilis-tek")});
  double ms = -1;
  bekleKosul(
      [&] {
        if (p.canReadLine() && p.readLine().startsWith("ACILIS")) ms = t.nsecsElapsed() / 1e6;
        return ms >= 0 || p.state() == QProcess::NotRunning;
      },
      60000);
  p.waitForFinished(30000);
  return ms;
}

bool girisYap(YoneticiUygulamasi &kok, const QString &email, const QString &parola) {
  if (!bekleKosul([&] { return kok.girisEkrani() != nullptr; }, 60000)) return false;
  auto *g = kok.girisEkrani();
  auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
  auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
  if (!kimlik || !sifre) return false;
  kimlik->setText(email);
  sifre->setText(parola);
  QTest::keyClick(sifre, Qt::Key_Return);
  return bekleKosul(
      [&] {
        auto *k = kok.oturumKapisi();
        return k && k->gorunum() == QLatin1String("panel") && qobject_cast<Panel *>(k->icerik());
      },
      60000);
}

// The event loop left to itself for `ms`, as the program's own loop runs.
void bekle(int ms) {
  QEventLoop dongu;
  QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
  dongu.exec();
}

int secenek(const QStringList &a, const char *ad, int varsayilan) {
  const qsizetype i = a.indexOf(QLatin1String(ad));
  return i >= 0 && i + 1 < a.size() ? std::max(1, a[i + 1].toInt()) : varsayilan;
}

}  // namespace

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]) == "--acilis-tek") return acilisTek(argc, argv);

  OlcumUygulamasi uygulama(argc, argv);
  const QStringList a = QCoreApplication::arguments();
  const int tur = olcum::turSayisi(argc, argv, 7);
  const int bostaSn = secenek(a, "--bosta-sn", 10);
  const QString yukBas = olcum::yuk();

  BaslangicOrtami ortam;
  ortam.kur();

  // (1) Start-up, in new processes against the same stand-in.
  std::vector<double> acilis;
  for (int i = 0; i < tur; ++i) {
    const double ms = acilisTuru(QCoreApplication::applicationFilePath(), ortam.arka());
    if (ms < 0) {
      std::fprintf(stderr, "açılış turu bitmedi\n");
      return 1;
    }
    acilis.push_back(ms);
  }
  std::printf("açılış: süreç başlatıldı → giriş penceresi çizildi, medyan %.1f ms (%d tur)\n",
              olcum::medyan(acilis), tur);
  olcum::satir("program", "açılış: başlangıçtan giriş penceresi çizilene", olcum::medyan(acilis) / 1000.0,
               0.3, "s");

  // (2) Idle, page by page, signed in as the program is.
  auto kok = std::make_unique<YoneticiUygulamasi>();
  kok->resize(1600, 900);
  kok->show();
  if (!girisYap(*kok, QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"))) {
    std::fprintf(stderr, "giriş olmadı\n");
    return 1;
  }
  auto *p = qobject_cast<Panel *>(kok->oturumKapisi()->icerik());
  // The welcome tour a new account meets is skipped as a person skips it:
  // the pages are measured as they are used from then on.
  if (auto *katman = p->findChild<OgreticiKatmani *>()) {
    bekleKosul([&] { return katman->gorunum() != QLatin1String("yok"); }, 10000);
    for (auto *b : katman->findChildren<QPushButton *>())
      if (b->isVisible() && b->text() == QLatin1String("Atla")) {
        b->click();
        break;
      }
    bekleKosul([&] { return katman->gorunum() == QLatin1String("yok"); }, 10000);
    if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
      std::fprintf(stderr, "öğretici: %s, %d katman\n", qPrintable(katman->gorunum()),
                   int(p->findChildren<OgreticiKatmani *>().size()));
  }
  // The menu fills as the business's profile and sections come back: it is
  // read once it has stopped growing, so every page it offers is measured.
  const auto menudekiler = [&] {
    QList<Sayfa> l;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) l << s;
    return l;
  };
  QList<Sayfa> sayfalar;
  for (int adim = 0; adim < 30; ++adim) {
    bekleYanitlar(60000);
    bekle(1000);
    const QList<Sayfa> simdi = menudekiler();
    if (adim > 0 && simdi == sayfalar) break;
    sayfalar = simdi;
  }
  std::printf("menü: %d sayfa\n", int(sayfalar.size()));
  // "--sayfa ad": that page alone (profiles).
  if (const qsizetype i = a.indexOf(QLatin1String("--sayfa")); i >= 0 && i + 1 < a.size())
    sayfalar.removeIf([&](Sayfa s) { return sayfaAdi(s) != a[i + 1]; });
  double enCok = 0;
  for (Sayfa s : std::as_const(sayfalar)) {
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    bekleKosul([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; }, 60000);
    bekleYanitlar(60000);
    // A moment for what the answers posted (layouts, pictures) before the
    // quiet starts.
    bekle(3000);
    const double c0 = islemciSn();
    const bool ayrinti = qEnvironmentVariableIsSet("OLCUM_AYRINTI");
    uygulama.kayitlar.clear();
    uygulama.sayiyor = ayrinti;
    QElapsedTimer t;
    t.start();
    bekle(bostaSn * 1000);
    if (ayrinti) {
      uygulama.sayiyor = false;
      uygulama.yaz();
    }
    const double pay = 100.0 * (islemciSn() - c0) / (t.nsecsElapsed() / 1e9);
    enCok = std::max(enCok, pay);
    std::printf("boşta: %-28s %5.2f %% (%d s)\n", qPrintable(sayfaAdi(s)), pay, bostaSn);
    if (ayrinti)
      std::fprintf(stderr, "bellek: %s açıkken %.1f MB\n", qPrintable(sayfaAdi(s)), ozelBellekMb());
    olcum::satir("bosta", qPrintable(sayfaAdi(s) + QStringLiteral(": işlemci, hiçbir şey olmazken")), pay, 1,
                 "%");
  }

  // (3) Memory, once every page has been opened.
  const double bellek = ozelBellekMb();
  std::printf(
      "bellek: %d sayfa açıldıktan sonra özel bellek %.1f MB (ayrıca diskten okunmuş temiz sayfalar %.1f "
      "MB)\n",
      int(sayfalar.size()), bellek, temizBellekMb());
  olcum::satir("program", "bütün sayfalar açıldıktan sonra özel bellek", bellek, 100, "MB");
  std::printf("yük: %s → %s\n", qPrintable(yukBas), qPrintable(olcum::yuk()));
  kok.reset();
  ortam.bitir();
  return 0;
}
