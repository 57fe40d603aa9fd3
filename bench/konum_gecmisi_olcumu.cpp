// The location history of a busy day: 5,000 positions (a courier's shift of
// short trips and stops, a few fake points) handed to the screen as a load
// hands them. Per round: the segments are built, the segment list and the
// header are filled, and the list is laid out and drawn ("segments"); then
// the map draws the day: its line and a mark per point, no tiles ("map").
// Medians over the rounds, with the machine's load before and after.
//
//   cmake -S . -B build-bench-konum -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-konum --target velnora-bench-konum-gecmisi yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-konum/bench/velnora-bench-konum-gecmisi [--nokta 5000] [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kuryeler/konum_gecmisi.h"
#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

// From 08:00 Turkey time on, one position every 6 s: drives of 2–6 minutes
// between stops of 5–12 minutes, every 97th point fake.
QList<konum_gecmisi::Nokta> gun(int n) {
  QList<konum_gecmisi::Nokta> l;
  l.reserve(n);
  double lat = 41.0, lng = 29.0;
  qint64 z = 1773118800000;
  int kalan = 0;
  bool yolda = true;
  for (int i = 0; i < n; ++i) {
    if (kalan == 0) {
      yolda = !yolda;
      kalan = yolda ? 20 + (i * 7) % 40 : 50 + (i * 13) % 70;
    }
    --kalan;
    if (yolda) {
      lat += 0.0009 * std::cos(i * 0.01);
      lng += 0.0011 * std::sin(i * 0.013);
    } else {
      lat += 0.00001 * ((i % 3) - 1);
    }
    l.push_back({lat, lng, i % 97 == 0, z});
    z += 6000;
  }
  return l;
}

}  // namespace

int main(int argc, char **argv) {
  // No tiles: the figure is our own drawing, and no outside server is asked.
  qputenv("VELNORA_KARO_ADRESI", "http://127.0.0.1:9");
  QApplication uygulama(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int n = 5000, tur = 15;
  const QStringList a = uygulama.arguments();
  for (int i = 1; i + 1 < a.size(); ++i) {
    if (a[i] == QLatin1String("--nokta")) n = a[i + 1].toInt();
    if (a[i] == QLatin1String("--tur")) tur = a[i + 1].toInt();
  }
  OturumluOrtam ortam;
  ortam.kur(
      Json{{"kullanicilar", Json::array({{{"id", "u-1"}, {"email", "olcum@t.test"}, {"sifre", "sifre123"}}})},
           {"rpc", {{"kurye_konum_gecmisi", {{"cevap", Json::array()}}}}}},
      QStringLiteral("olcum@t.test"));
  ortam.hazirla();
  KonumGecmisi k(QStringLiteral("firma"), QStringLiteral("F1"), QStringLiteral("5550001"));
  k.resize(900, 1100);
  k.show();
  if (!bekleKosul([&] { return k.noktalar().has_value(); }) || !bekleYanitlar()) {
    std::fprintf(stderr, "ilk okuma bitmedi\n");
    return 1;
  }
  auto *liste = k.findChild<QListView *>(QStringLiteral("parcaListesi"));
  auto *harita = k.findChild<QWidget *>(QStringLiteral("konumHaritasi"));
  const auto noktalar = gun(n);
  const QString yukOnce = yuk();
  std::vector<double> parca, cizim;
  qsizetype parcaSayisi = 0;
  for (int r = 0; r < tur + 1; ++r) {
    QElapsedTimer t;
    t.start();
    k.noktalariGoster(noktalar);
    QApplication::sendPostedEvents();
    liste->viewport()->grab();
    const double p = t.nsecsElapsed() / 1e6;
    t.restart();
    harita->grab();
    const double c = t.nsecsElapsed() / 1e6;
    parcaSayisi = k.parcalar().size();
    if (r == 0) continue;  // the first round warms the caches
    parca.push_back(p);
    cizim.push_back(c);
    k.noktalariGoster({});
    QApplication::sendPostedEvents();
  }
  std::printf("konum geçmişi: %d nokta, %lld parça, %d tur (yük %s → %s)\n", n,
              static_cast<long long>(parcaSayisi), tur, qPrintable(yukOnce), qPrintable(yuk()));
  std::printf("  parçalar ve liste (hedef 50 ms): medyan %.2f ms\n", medyan(parca));
  olcum::satir("konum_gecmisi", "parçalar ve liste", medyan(parca), 50);
  std::printf("  harita çizimi (hedef 16 ms):     medyan %.2f ms\n", medyan(cizim));
  olcum::satir("konum_gecmisi", "harita çizimi", medyan(cizim), 16);
  ortam.bitir();
  return 0;
}
