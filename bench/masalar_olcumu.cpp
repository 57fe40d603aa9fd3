// One frame of the tables page's plan, painted as the pulse repaints it:
// a 20 × 12.5 m area on the "ahsap" floor with 80 tables of mixed looks and
// states (a quarter of them idle, so drawn grey and faint), 40 objects and
// 60 drawings, at 1600 × 900. No backend: the painter alone. Medians of the
// rounds, with the machine's load. The first frame is the median of seven
// views never drawn before (scales around 0.8 pixels a centimetre, each
// making its layer and all its pictures), after one text drawn in the
// application's font, as the program's window has drawn its texts before the
// plan opens (the font database's first load is the process's, not the
// plan's: some 10–17 ms).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-masalar
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-masalar [--kare 200] [--tek] [--resim yol.png]
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "masalar/masalar_arka.h"
#include "masalar/plan_boyaci.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

masalar::PlanGirdisi girdi(qint64 simdi) {
  masalar::PlanGirdisi g;
  g.w = 2000;
  g.h = 1250;
  g.s = 1600.0 / 2000.0;
  g.zemin = QStringLiteral("ahsap");
  g.simdi = simdi;
  const char *gorunumler[] = {"ahsap", "duz", "plastik", "cam"};
  const char *sekiller[] = {"kare", "yuvarlak", "dikdortgen"};
  const char *renkler[] = {"#b91c1c", "#15803d", "#1d4ed8", "#ffffff"};
  for (int i = 0; i < 80; ++i) {
    Json m{{"id", i + 1},          {"ad", std::to_string(i + 1)},
           {"alan", "Salon"},      {"x", 6 + 11.5 * (i % 8)},
           {"y", 8 + 9 * (i / 8)}, {"sekil", sekiller[i % 3]},
           {"kisi", 2 + i % 7},    {"gorunum", gorunumler[i % 4]},
           {"aci", (i % 5) * 15}};
    if (i % 4 == 1 || i % 4 == 2) m["renk"] = renkler[i % 4];
    // a quarter idle (every fourth), the rest with a bill or a reservation
    if (i % 4 != 0) {
      if (i % 3 == 0)
        m["rezervasyonlar"] = Json::array({{{"durum", "bekliyor"}, {"zaman", simdi + 3600000}}});
      else
        m["hesap"] = {{"toplam", 120.5 + i}};
    }
    if (i % 10 == 3 || i % 16 == 0) g.gecikenler[i + 1] = {1, 5 + i};
    g.masalar.push_back(masalar_arka::planMasasi(m));
  }
  const char *turler[] = {"saksi", "bar", "kapi", "pencere", "sutun", "tv", "wc", "diger"};
  for (int i = 0; i < 40; ++i)
    g.nesneler.push_back(masalar_arka::planNesnesi(Json{{"id", i + 1},
                                                        {"alan", "Salon"},
                                                        {"tur", turler[i % 8]},
                                                        {"x", 3 + 2.4 * i},
                                                        {"y", 96 - (i % 3) * 2},
                                                        {"gen", 3 + i % 4},
                                                        {"yuk", 2 + i % 3},
                                                        {"aci", (i % 4) * 30}}));
  const char *cizimler[] = {"cizgi", "dikdortgen", "daire", "yazi"};
  for (int i = 0; i < 60; ++i) {
    const double x = 2 + 1.6 * i, y = 4 + (i % 10) * 9;
    g.cizimler.push_back(masalar_arka::planCizimi(
        Json{{"id", i + 1},
             {"alan", "Salon"},
             {"tur", cizimler[i % 4]},
             {"geo", {{"x1", x}, {"y1", y}, {"x2", x + 4}, {"y2", y + 3}}},
             {"metin", i % 4 == 1 || i % 4 == 3 ? Json("Bar " + std::to_string(i)) : Json(nullptr)}}));
  }
  return g;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int kare = 200;
  const QStringList args = app.arguments();
  if (const int k = int(args.indexOf(QStringLiteral("--kare"))); k >= 0 && k + 1 < args.size())
    kare = args[k + 1].toInt();
  // --tek: the raster engine's span fills without its worker threads, which
  // on a loaded machine wait for a core on every fill.
  if (args.contains(QStringLiteral("--tek"))) QThreadPool::globalInstance()->setMaxThreadCount(1);
  const QString yukOnce = yuk();
  masalar::PlanGirdisi g = girdi(QDateTime::currentMSecsSinceEpoch());
  QImage img(1600, 900, QImage::Format_ARGB32_Premultiplied);
  auto ciz = [&](double nabiz) {
    g.nabiz = nabiz;
    QPainter p(&img);
    p.fillRect(img.rect(), QColor::fromRgba(0xFFF1F1F3u));
    masalar::PlanBoyaci(g).ciz(p, img.size());
  };
  {
    QImage metin(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&metin);
    p.drawText(8, 28, QStringLiteral("Masa 12"));
  }
  QElapsedTimer t;
  std::vector<double> ilkler;
  for (const double olcek : {0.8, 0.84, 0.76, 0.88, 0.72, 0.92, 0.68}) {
    g.s = olcek * 1600.0 / 2000.0 / 0.8;
    t.restart();
    ciz(0);
    ilkler.push_back(t.nsecsElapsed() / 1e6);
  }
  const double ilk = medyan(ilkler);
  g.s = 1600.0 / 2000.0;
  ciz(0);
  std::vector<double> sureler;
  for (int k = 0; k < kare; ++k) {
    const double nabiz = 0.5 + 0.5 * std::sin(k * 0.1);
    t.restart();
    ciz(nabiz);
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  // --resim yol: the last frame written out, to look at.
  if (const int k = int(args.indexOf(QStringLiteral("--resim"))); k >= 0 && k + 1 < args.size())
    img.save(args[k + 1]);
  std::printf("tables plan, 1600x900, 80 tables (20 idle), 40 objects, 60 drawings\n");
  std::printf("first frame (caches filled), median of %d views: %.2f ms (the very first %.2f)\n",
              int(ilkler.size()), ilk, ilkler.front());
  std::printf("frame, median of %d: %.2f ms (target 10)\n", kare, medyan(sureler));
  olcum::satir("masalar", "plan, ilk kare (resimler yapılır)", ilk, 100);
  olcum::satir("masalar", "plan, bir kare 1600x900", olcum::medyan(sureler), 10);
  std::printf("load: %s -> %s\n", qPrintable(yukOnce), qPrintable(yuk()));
  return 0;
}
