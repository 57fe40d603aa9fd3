// The import box: (1) a CSV of 50,000 rows × 13 columns (about 10 MB)
// decoded, read and matched to the package fields; (2) one change in the
// column grid over that file, with the box drawn again with its derived views
// (summary, preview, value fields) and painted, against the stand-in, with
// the matching section closed (as the file leaves it) and open (the grid and
// the preview painted too).
// Medians of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-ice-aktarma yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-ice-aktarma [--tur 7]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bekle.h"
#include "diyalog.h"
#include "isletme_ayar/ice_aktarma.h"
#include "isletme_ayar/ice_aktarma_modeli.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"

namespace {

QByteArray dosya() {
  QByteArray b =
      "Sipariş Tarihi;Teslim;Durum;Tutar;Ödeme;Platform;Ürünler;Kurye;Müşteri Adı;Müşteri Tel;Adres;"
      "Adisyon;Not\r\n";
  for (int i = 0; i < 50000; ++i)
    b += QStringLiteral(
             "%1.03.2024 12:%2;%1.03.2024 13:05;%3;%4,50;%5;Getir;\"2x Lahmacun; 1 Ayran\";Ali Kaya;"
             "Ayşe Yılmaz;0532 111 22 %6;\"Moda Cad. No:%7, Kadıköy\";A%8;kapıya bırak\r\n")
             .arg(1 + i % 28)
             .arg(i % 60, 2, 10, QLatin1Char('0'))
             .arg(i % 9 ? QStringLiteral("Teslim Edildi") : QStringLiteral("İptal"))
             .arg(100 + i % 400)
             .arg(i % 2 ? QStringLiteral("Kredi Kartı") : QStringLiteral("Nakit"))
             .arg(i % 100, 2, 10, QLatin1Char('0'))
             .arg(i % 300)
             .arg(100000 + i)
             .toUtf8();
  return b;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 7);
  const QByteArray bayt = dosya();
  const QString yukBas = olcum::yuk();
  std::vector<double> okuma;
  for (int r = 0; r < tur; ++r) {
    QElapsedTimer s;
    s.start();
    const QString metin = isletme_ayar_veriler_yardim::dosyaMetni(bayt);
    QList<QStringList> satirlar = isletme_ayar_veriler_yardim::csvCoz(metin);
    QStringList basliklar;
    for (const QString &h : satirlar.first()) basliklar.append(h.trimmed());
    const auto e = ice_aktarma::otomatikEslestir(basliklar, QStringLiteral("paketler"));
    okuma.push_back(double(s.nsecsElapsed()) / 1e6);
    if (satirlar.size() != 50001 || e.boyut() < 10) {
      std::fprintf(stderr, "beklenmeyen okuma: %lld satır, %d eşleşme\n", qlonglong(satirlar.size()),
                   e.boyut());
      return 1;
    }
  }

  OturumluOrtam ortam;
  Json senaryo = Json::object();
  senaryo["rpc"] = Json::object();
  ortam.kur(senaryo);
  ortam.sifirla();
  QTemporaryDir dizin;
  const QString yol = dizin.filePath(QStringLiteral("paket.csv"));
  {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(bayt);
  }
  IceAktarmaKutusu k(QStringLiteral("F1"));
  k.resize(1000, 900);
  k.show();
  bekleYanitlar();
  const auto sec = diyalogda(QStringLiteral("dosyaAc"), [yol](QDialog *d) {
    Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
    d->done(QDialog::Accepted);
  });
  k.findChild<QPushButton *>(QStringLiteral("dosyaDugmesi"))->click();
  bekleKosul([&] { return k.durum().satirlar.size() == 50000; });
  // One change in the grid per round, there and back: drawn again with its
  // derived views, laid out and painted.
  auto degistir = [&](std::vector<double> &sureler) {
    for (int r = 0; r < std::max(tur, 9); ++r) {
      QElapsedTimer s;
      s.start();
      if (r % 2)
        k.sutunSec(12, QStringLiteral("kurye"));
      else
        k.sutunSec(12, std::nullopt);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      k.repaint();
      sureler.push_back(double(s.nsecsElapsed()) / 1e6);
      // The preview follows the grid (one column more or less each round).
      auto *on = k.findChild<QTableWidget *>(QStringLiteral("onizleme"));
      if (!on || on->columnCount() != k.durum().eslesme.boyut()) {
        std::fprintf(stderr, "önizleme ızgarayı izlemedi (tur %d)\n", r);
        return false;
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
  };
  std::vector<double> cizim;
  if (!degistir(cizim)) return 1;
  // The same with the matching section open: the grid and the preview show.
  auto *acilir = k.findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"));
  if (!acilir || acilir->acik()) return 1;
  acilir->baslikSatiri()->click();
  if (!bekleKosul([&] {
        auto *on = k.findChild<QTableWidget *>(QStringLiteral("onizleme"));
        return on && on->isVisible();
      }))
    return 1;
  std::vector<double> acikCizim;
  if (!degistir(acikCizim)) return 1;
  std::printf("ice aktarma: 50,000 × 13 CSV (%.1f MB) çözüldü, okundu, eşleşti: medyan %.1f ms (%d tur)\n",
              double(bayt.size()) / 1e6, olcum::medyan(okuma), tur);
  std::printf("ice aktarma: ızgarada bir değişiklik, kutu yeniden çizildi: medyan %.2f ms (%d tur)\n",
              olcum::medyan(cizim), int(cizim.size()));
  olcum::satir("ice_aktarma", "ızgarada bir değişiklik, kutu çizildi", olcum::medyan(cizim), 16);
  std::printf(
      "ice aktarma: aynısı eşleştirme bölümü açıkken (ızgara ve önizleme çizilir): medyan %.2f ms (%d tur)\n",
      olcum::medyan(acikCizim), int(acikCizim.size()));
  olcum::satir("ice_aktarma", "eşleştirme açıkken bir değişiklik", olcum::medyan(acikCizim), 16);
  std::printf("yük: %s → %s\n", qPrintable(yukBas), qPrintable(olcum::yuk()));
  return 0;
}
