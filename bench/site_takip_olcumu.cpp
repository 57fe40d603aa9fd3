// The own e-shop's tracking panel with 3,000 difference rows: a new status
// record applied (`durumAl`: the panel's texts and counts drawn anew, the
// rows handed to the table's model) and the panel laid out and painted at
// 900 × 700, as a re-read redraws it. Two records take turns, so every round
// changes prices. No backend: the panel's own read fails at once and its
// failure line is part of what is drawn. Medians of the rounds, with the
// machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-site-takip
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-site-takip [--tur 30]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "site/satis_kendi_site.h"
#include "tema/tema_stili.h"

namespace {

// 3,000 rows: price differences (every seventh with variants, every fifth
// with a discount on the shop), rows missing in the shop and rows missing
// here. `kayma` moves the prices.
Json takipKaydi(int kayma) {
  const char *adlar[] = {"Adana Dürüm", "Kuzu Şiş", "Lahmacun", "Künefe", "Ayran", "Çoban Salata"};
  Json farklar = Json::array();
  for (int i = 0; i < 3000; ++i) {
    const std::string ad = std::string(adlar[i % 6]) + " " + std::to_string(i + 1);
    const double burada = 100 + (i * 37 + kayma) % 400;
    if (i % 10 < 7) {
      Json f{{"ad", ad}, {"durum", "fiyat"}, {"burada", burada}, {"sitede", burada + 10 + i % 7}};
      if (i % 5 == 0) f["sitedeIndirimli"] = burada - 0.5;
      if (i % 7 == 0) f["varyantli"] = true;
      farklar.push_back(std::move(f));
    } else if (i % 10 < 9) {
      farklar.push_back(Json{{"ad", ad}, {"durum", "sitede_yok"}, {"burada", burada}});
    } else {
      farklar.push_back(Json{{"ad", ad}, {"durum", "burada_yok"}, {"sitede", burada + 2.5}});
    }
  }
  return Json{{"siparis", {{"acik", true}, {"sayi", 128}, {"sonSiparis", 1767225600000 + kayma}}},
              {"takip", {{"zaman", 1767225600000 + kayma}, {"urunSayisi", 2700}, {"hata", nullptr}}},
              {"farklar", std::move(farklar)}};
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 30);
  const QString yukOnce = olcum::yuk();
  const Json kayitlar[2] = {takipKaydi(0), takipKaydi(11)};
  _KendiSiteTakibi panel(QStringLiteral("BENCH"), QStringLiteral("woocommerce"));
  panel.resize(900, 700);
  panel.show();
  QImage gorunen(900, 700, QImage::Format_ARGB32_Premultiplied);
  auto ciz = [&](const Json &kayit) {
    panel.durumAl(kayit);
    // What a redraw does: the layout asked for, the old texts deleted, the
    // whole panel painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPainter p(&gorunen);
    panel.render(&p);
  };
  ciz(kayitlar[1]);
  ciz(kayitlar[0]);
  std::vector<double> sureler, alimSureleri;
  QElapsedTimer t;
  for (int i = 0; i < tur; ++i) {
    const Json &kayit = kayitlar[(i + 1) % 2];
    t.start();
    panel.durumAl(kayit);
    alimSureleri.push_back(t.nsecsElapsed() / 1e6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPainter p(&gorunen);
    panel.render(&p);
    p.end();
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("own e-shop tracking panel, 3,000 difference rows, 900x700\n");
  std::printf("status record applied, median of %d: %.2f ms\n", tur, olcum::medyan(alimSureleri));
  std::printf("status record applied and redrawn, median of %d: %.2f ms (target 50)\n", tur,
              olcum::medyan(sureler));
  olcum::satir("site", "takip paneli: bir durum kaydı (3.000 satır)", olcum::medyan(sureler), 16);
  std::printf("rows in the model: %d\n", panel.farklar()->rowCount());
  std::printf("load: %s -> %s\n", qPrintable(yukOnce), qPrintable(olcum::yuk()));
  return 0;
}
