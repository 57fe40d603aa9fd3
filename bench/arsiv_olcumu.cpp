// The disk archive and the data download, against the stand-in:
// (1) a pass of 40 pages of 500 records of about 1 KB into a real folder:
//     the longest stall of the user-interface thread during the pass (gaps
//     between the ticks of a 1 ms timer; beside it the thread's own CPU time
//     in that gap and the most CPU time between any two ticks, which tell
//     work of its own from waiting for a processor), and the user-interface thread's
//     own CPU time per page (reading the answer, grouping, JSON lines,
//     confirming; the file work runs in the worker);
// (2) the seven entries and the ZIP of 100,000 package rows, as the worker
//     builds them (wall time and the thread's own CPU time);
// (3) the data download as its box runs it against the stand-in: seven
//     sections of 3,000 rows read, the ZIP made, the save dialog answered at
//     once and the file written and synced: the longest stall of the event
//     loop before the dialog and once it is gone (the dialog's making,
//     showing and closing left out).
// Medians of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-arsiv yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-arsiv [--tur 5]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "bekle.h"
#include "isletme_ayar/isletme_ayar_veriler_yardim.h"
#include "isletme_ayar/isletme_ayar_verilerimi_indir.h"
#include "olcum_durma.h"
#include "olcum_ortak.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

Json kayitlar(int adet) {
  Json l = Json::array();
  const std::string not_(900, 'x');
  for (int i = 0; i < adet; ++i)
    l.push_back(Json{{"id", i + 1},
                     {"no", "P" + std::to_string(100000 + i)},
                     {"alinma_zamani", "2024-" + std::string(i % 2 ? "03" : "04") + "-15T10:00:00+03:00"},
                     {"tutar", 120.5 + i},
                     {"musteri", "Müşteri " + std::to_string(i)},
                     {"not", not_}});
  return l;
}

// Answers the download's save dialog with `yol` as soon as it shows; the
// stall meters stop while it is open.
class KayitYeri : public QObject {
 public:
  QString yol;
  olcum::DurmaOlcer *once = nullptr, *sonra = nullptr;
  // From the dialog's answer to its deletion done: wall and own CPU time.
  QElapsedTimer kapanisSaati;
  double kapanisCpu = 0, kapanisMs = 0, kapanisCpuMs = 0;
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *d = qobject_cast<QFileDialog *>(o);
    if (d && e->type() == QEvent::Show && d->objectName() == QLatin1String("verileriKaydet")) {
      // The dialog's making and showing is not the download's work, nor is
      // its closing: the meters leave them out. `destroyed` comes in the
      // middle of the closing (after the dialog's settings are written and
      // synced, before its children go: the file model's thread is waited
      // for and its file watcher closed, 15 ms and more in the kernel), so
      // the meter starts at the first event after the deletion.
      once->birak();
      QObject::connect(d, &QDialog::finished, [this] {
        kapanisSaati.start();
        kapanisCpu = olcum::isParcacigiMs();
      });
      QObject::connect(d, &QObject::destroyed, [this] {
        QMetaObject::invokeMethod(
            qApp,
            [this] {
              kapanisMs = double(kapanisSaati.nsecsElapsed()) / 1e6;
              kapanisCpuMs = olcum::isParcacigiMs() - kapanisCpu;
              sonra->basla();
            },
            Qt::QueuedConnection);
      });
      QTimer::singleShot(0, d, [this, d] {
        d->selectFile(yol);
        QMetaObject::invokeMethod(d, "accept");
      });
    }
    return false;
  }
};

Json disaAktarmaSatirlari(int adet) {
  Json l = Json::array();
  for (int i = 0; i < adet; ++i)
    l.push_back(Json{{"no", 100000 + i},
                     {"tarih", "2026-11-15"},
                     {"musteri", "Müşteri " + std::to_string(i)},
                     {"adres", "Moda Cd. " + std::to_string(i % 200) + "; Kadıköy"},
                     {"tutar", 120.5 + i % 300},
                     {"kurye", "Mert"},
                     {"urunler", Json::array({"Dürüm", "Ayran"})}});
  return l;
}

// Runs the event loop until the box shows the download's end. Not through
// QTest::qWaitFor: it sleeps 10 ms between its turns of the loop, and the
// stall meters would count that sleep as a stall of the program.
bool sonucuBekle(VerilerimiIndirKutusu &kutu, int sureMs) {
  const auto bitti = [&] {
    return !kutu.hata().isEmpty() || kutu.mesaj().startsWith(QStringLiteral("İndirildi"));
  };
  if (bitti()) return true;
  QEventLoop dongu;
  QObject::connect(&kutu, &VerilerimiIndirKutusu::cizildi, &dongu, [&] {
    if (bitti()) dongu.quit();
  });
  QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
  dongu.exec();
  return bitti();
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--tur") tur = QByteArray(argv[i + 1]).toInt();
  const Json satirlar = kayitlar(20000);
  Json senaryo = Json::object();
  senaryo["rpc"] =
      Json{{"arsiv_kilit_al", Json{{"cevap", true}}},
           {"isletme_profillerim", Json{{"cevap", Json::array({Json{{"kod", "B1"}, {"ad", "Ölçüm"}}})}}},
           {"arsiv_hatasi", Json{{"bos", true}}}};
  senaryo["arsiv"] = Json{{"B1", Json{{"paket_gecmisi", satirlar}}}};
  OturumluOrtam ortam;
  ortam.kur(senaryo);
  ortam.sifirla();
  const QString yukBas = yuk();
  std::vector<double> durma, durmaCpu, isDilimi, sayfaBasi, gecisSn, zipSn, zipCpuSn;
  for (int r = 0; r < tur; ++r) {
    ortam.arka().senaryoYukle(senaryo);
    QTemporaryDir dizin;
    Tercihler::ortak().yaz(QStringLiteral("diskArsiviKlasoru"), json::ss(dizin.path()));
    olcum::DurmaOlcer durmaOlcer;
    durmaOlcer.basla();
    const double cpu0 = olcum::isParcacigiMs();
    QElapsedTimer duvar;
    duvar.start();
    const ArsivSonucu s = bekle(DiskArsivi::yaz());
    const double gecen = double(duvar.nsecsElapsed()) / 1e9;
    const double cpu = olcum::isParcacigiMs() - cpu0;
    durmaOlcer.birak();
    if (s.durum != QLatin1String("tamam") || s.yazilan != 20000) {
      std::fprintf(stderr, "geçiş: %s %lld %s\n", qPrintable(s.durum), static_cast<long long>(s.yazilan),
                   qPrintable(s.hata.value_or(QString())));
      return 1;
    }
    durma.push_back(durmaOlcer.enUzunMs());
    durmaCpu.push_back(durmaOlcer.enUzunAraligiCpuMs());
    isDilimi.push_back(durmaOlcer.enCokCpuMs());
    sayfaBasi.push_back(cpu / 40);
    gecisSn.push_back(gecen);

    // Each section's rows in the order of the sections: the packages, the rest empty.
    QList<Json> bolumler;
    for (const auto &b : isletme_ayar_veriler_yardim::bolumler())
      bolumler << (QLatin1String(b.anahtar) == QLatin1String("paketler") ? disaAktarmaSatirlari(100000)
                                                                         : Json::array());
    QElapsedTimer z;
    z.start();
    const double zipCpu0 = olcum::isParcacigiMs();
    const QByteArray zip = isletme_ayar_veriler_yardim::zipYap(isletme_ayar_veriler_yardim::indirmeGirdileri(
        QStringLiteral("Ölçüm"), QStringLiteral("2026-12-17"), true, bolumler));
    zipSn.push_back(double(z.nsecsElapsed()) / 1e9);
    zipCpuSn.push_back((olcum::isParcacigiMs() - zipCpu0) / 1e3);
    if (zip.size() < 1000000) return 1;
  }
  std::printf(
      "disk arşivi, 40 sayfa × 500 kayıt (~1 KB): en uzun arayüz durması %.1f ms, arayüz iş parçacığı "
      "sayfa başına %.2f ms CPU, geçiş %.2f s\n",
      medyan(durma), medyan(sayfaBasi), medyan(gecisSn));
  olcum::satir("arsiv", "disk arşivi geçişi: en uzun olay döngüsü durması", medyan(durma), 8);
  std::printf(
      "  en uzun durmada arayüz iş parçacığının kendi CPU süresi %.1f ms; iki tık arasında en çok CPU %.1f "
      "ms\n",
      medyan(durmaCpu), medyan(isDilimi));
  std::printf("verilerimi indir, 100.000 paket satırı: girdiler ve ZIP %.2f s (kendi CPU süresi %.2f s)\n",
              medyan(zipSn), medyan(zipCpuSn));

  // (3) The data download through its box.
  Json indirme = senaryo;
  indirme["rpc"]["firma_disa_aktar"] =
      Json{{"cevap", Json{{"satirlar", disaAktarmaSatirlari(3000)}, {"sonraki", nullptr}}}};
  indirme["rpc"]["firma_disa_aktarma_kaydi"] = Json{{"bos", true}};
  ortam.arka().senaryoYukle(indirme);
  std::vector<double> okumaDurma, okumaCpu, kayitDurma, kayitCpu, kapanis, kapanisCpu;
  for (int r = 0; r < tur; ++r) {
    QTemporaryDir dizin;
    olcum::DurmaOlcer once, sonra;
    KayitYeri yer;
    yer.yol = dizin.filePath(QStringLiteral("veriler.zip"));
    yer.once = &once;
    yer.sonra = &sonra;
    app.installEventFilter(&yer);
    VerilerimiIndirKutusu kutu(QStringLiteral("B1"), QStringLiteral("Ölçüm"));
    kutu.resize(600, 400);
    kutu.show();
    // Its first frame (the sheet's polish, the layout) before the meter starts.
    if (!QTest::qWaitForWindowExposed(&kutu)) return 1;
    kutu.repaint();
    QCoreApplication::processEvents();
    QElapsedTimer z;
    once.basla();
    kutu.indirDugmesi()->click();
    if (!sonucuBekle(kutu, 120000) || !kutu.mesaj().startsWith(QStringLiteral("İndirildi"))) {
      std::fprintf(stderr, "indirme: %s / %s\n", qPrintable(kutu.mesaj()), qPrintable(kutu.hata()));
      return 1;
    }
    sonra.dur();
    app.removeEventFilter(&yer);
    okumaDurma.push_back(once.enUzunMs());
    okumaCpu.push_back(once.enUzunAraligiCpuMs());
    kayitDurma.push_back(sonra.enUzunMs());
    kayitCpu.push_back(sonra.enUzunAraligiCpuMs());
    kapanis.push_back(yer.kapanisMs);
    kapanisCpu.push_back(yer.kapanisCpuMs);
    // The file the dialog took (its folder is the one chosen).
    const QFileInfoList dosyalar = QDir(dizin.path()).entryInfoList({QStringLiteral("*.zip")}, QDir::Files);
    if (dosyalar.isEmpty() || dosyalar.first().size() < 1000000) {
      std::fprintf(stderr, "indirme: %s\n", qPrintable(kutu.mesaj()));
      return 1;
    }
  }
  std::printf(
      "verilerimi indir, 7 bölüm × 3.000 satır: okunup ZIP yapılırken en uzun durma %.1f ms (kendi CPU "
      "%.1f ms); ZIP yazılıp eşitlenirken %.1f ms (kendi CPU %.1f ms)\n",
      medyan(okumaDurma), medyan(okumaCpu), medyan(kayitDurma), medyan(kayitCpu));
  std::printf(
      "  (ölçülmeyen) kayıt penceresinin kapanması: cevaptan silinmesinin bitişine %.1f ms (kendi CPU %.1f "
      "ms)\n",
      medyan(kapanis), medyan(kapanisCpu));
  olcum::satir("arsiv", "verilerimi indir: bölümler okunup ZIP yapılırken en uzun durma", medyan(okumaDurma),
               8);
  olcum::satir("arsiv", "verilerimi indir: ZIP yazılıp eşitlenirken en uzun durma", medyan(kayitDurma), 8);
  std::printf("%d tur, yük %s → %s\n", tur, qPrintable(yukBas), qPrintable(yuk()));
  return 0;
}
