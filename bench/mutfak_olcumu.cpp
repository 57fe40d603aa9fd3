// The kitchen display's figure, against the stand-in: a panel of 60 tickets
// (three lines each, some with notes), and a fresh panel in which one ticket
// changed (a line ticked done) applied and the screen drawn again. Median of
// several rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-mutfak yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-mutfak [--tur 31]
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "olcum_oturum.h"
#include "siparis/siparis_mutfak.h"
#include "tema/tema_stili.h"

class MutfakOlcumu {
 public:
  static Json panel(qint64 simdi, int degisen, int tur) {
    Json p = {{"firmaAdi", "Demo Restoran"},
              {"istasyonlar", Json::array({"Izgara", "Soğuk", "Tatlı"})},
              {"ozet", Json::array()},
              {"hazirlaniyor", Json::array()},
              {"siparisler", Json::array()}};
    for (int i = 0; i < 60; ++i) {
      Json s = {
          {"id", 1000 + i},
          {"no", std::to_string(1000 + i)},
          {"durum", i % 4 == 0 ? "paket" : "masada"},
          {"kaynak", i % 4 == 0 ? "paket" : "masa"},
          {"masa", std::to_string(1 + i % 13)},
          {"zaman", simdi - (60 - i) * 45000},
          {"kalemler",
           Json::array({{{"i", 0}, {"ad", "Adana"}, {"adet", 2}, {"secim", "acılı"}, {"istasyon", "Izgara"}},
                        {{"i", 1}, {"ad", "Çoban Salata"}, {"adet", 1}, {"istasyon", "Soğuk"}},
                        {{"i", 2}, {"ad", "Künefe"}, {"adet", 1}, {"istasyon", "Tatlı"}}})}};
      if (i % 7 == 0) s["not"] = "Az pişmiş olsun";
      if (i == degisen) s["kalemler"][tur % 3]["bitti"] = tur % 2 == 0;
      p["siparisler"].push_back(s);
    }
    return p;
  }
  // `pencere`: the window repainted (the screen itself when none).
  static void uygula(MutfakEkrani &e, const Json &p, QWidget *pencere = nullptr) {
    QElapsedTimer t;
    t.start();
    e.isle(p);
    const double a = t.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();  // the layout posted by the new cards
    const double b = t.nsecsElapsed() / 1e6;
    (pencere ? pencere : &e)->repaint();
    if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
      std::fprintf(stderr, "isle %.2f, olaylar %.2f, boyama %.2f ms\n", a, b - a, t.nsecsElapsed() / 1e6 - b);
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  olcum::oturumAc(ortam);
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  MutfakEkrani::okumaAraligiAyarla(3600 * 1000);  // no poll of its own while measured
  MutfakEkrani e(QStringLiteral("B1"), std::nullopt, false);
  e.resize(1600, 900);
  e.show();
  MutfakOlcumu::uygula(e, MutfakOlcumu::panel(simdi, -1, 0));
  std::vector<double> sureler;
  for (int i = 0; i < tur; ++i) {
    const Json p = MutfakOlcumu::panel(simdi, i % 60, i);
    QElapsedTimer t;
    t.start();
    MutfakOlcumu::uygula(e, p);
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf(
      "mutfak: 60 fişten birinin değiştiği panel uygulanıp çizildi: medyan %.2f ms (%d tur, yük %s)\n",
      olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
  olcum::satir("mutfak", "60 fişten biri değişti, ekran çizildi", olcum::medyan(sureler), 8);
  e.hide();
  // The same as the kitchen page shows the screen (MutfakSayfasi): under the
  // section's header, in a window as high as above.
  QWidget alan;
  alan.resize(1600, 900);
  auto *y = new QVBoxLayout(&alan);
  y->setContentsMargins(16, 16, 16, 16);
  y->addWidget(new QLabel(QStringLiteral("Siparişler"), &alan));
  auto *sayfadaki = new MutfakEkrani(QStringLiteral("B1"), std::nullopt, false, &alan);
  y->addWidget(sayfadaki, 1);
  alan.show();
  MutfakOlcumu::uygula(*sayfadaki, MutfakOlcumu::panel(simdi, -1, 0), &alan);
  std::vector<double> sayfada;
  for (int i = 0; i < tur; ++i) {
    const Json p = MutfakOlcumu::panel(simdi, i % 60, i);
    QElapsedTimer t;
    t.start();
    MutfakOlcumu::uygula(*sayfadaki, p, &alan);
    sayfada.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("mutfak: aynısı sayfada: medyan %.2f ms (%d tur, yük %s)\n", olcum::medyan(sayfada), tur,
              qPrintable(olcum::yuk()));
  olcum::satir("mutfak", "60 fişten biri değişti, sayfada çizildi", olcum::medyan(sayfada), 8);
  ortam.bitir();
  return 0;
}
