// The rental calendar with 300 cars and 3,000 rentals over 60 days: one
// reload applied (`ayarla`, the cells worked out) and the visible part of the
// grid painted, as a reload redraws it. No backend: the painted widget alone.
// Medians of the rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-kiralama-takvimi
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-kiralama-takvimi [--tur 30]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "kiralama/kiralama_takvimi.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

namespace {

// 300 cars, each with 10 rentals of one to four days spread over 60 days
// from `bas`, every third with a tariff.
Json takvimAraclari(const QDate &bas) {
  const char *durumlar[] = {"rezerve", "kirada", "tamamlandi"};
  const char *adlar[] = {"Elif Yılmaz", "Mehmet Demir", "Ayşe Kaya", "Can Öztürk", "Zeynep Şahin"};
  const qint64 ilk = stok_kiralama::gunBasi(bas);
  Json l = Json::array();
  for (int a = 0; a < 300; ++a) {
    Json k = Json::array();
    for (int r = 0; r < 10; ++r) {
      const qint64 b = ilk + qint64((a * 7 + r * 6) % 60) * stok_kiralama::gunMs + qint64(r % 5) * 3600000;
      k.push_back(Json{{"id", a * 100 + r},
                       {"bas", b},
                       {"bit", b + qint64(1 + (a + r) % 4) * stok_kiralama::gunMs},
                       {"durum", durumlar[(a + r) % 3]},
                       {"musteri", adlar[(a * 3 + r) % 5]}});
    }
    l.push_back(Json{{"id", a + 1},
                     {"plaka", "34 KRL " + std::to_string(100 + a)},
                     {"fiyatVar", a % 3 == 0},
                     {"gunluk", 1250 + a},
                     {"kiralamalar", std::move(k)}});
  }
  return l;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 30);
  const QString yukOnce = olcum::yuk();
  const QDate bas = QDate::currentDate();
  const Json araclar = takvimAraclari(bas);
  stok_kiralama::KiralamaTakvimi takvim;
  takvim.ayarla(kiralama_arka::takvimAraclari(araclar), bas);
  takvim.resize(1200, takvim.sizeHint().height());
  // What the page's scroll area shows of the grid.
  QImage gorunen(1200, 900, QImage::Format_ARGB32_Premultiplied);
  auto turAt = [&](const QDate &gun) {
    takvim.ayarla(kiralama_arka::takvimAraclari(araclar), gun);
    QPainter p(&gorunen);
    takvim.render(&p, QPoint(), QRegion(0, 0, 1200, 900));
  };
  turAt(bas);
  std::vector<double> sureler, ayarSureleri;
  QElapsedTimer t;
  for (int i = 0; i < tur; ++i) {
    // The week moves back and forth, as "‹" and "›" do.
    const QDate gun = bas.addDays((i % 2) * 7);
    t.start();
    takvim.ayarla(kiralama_arka::takvimAraclari(araclar), gun);
    ayarSureleri.push_back(t.nsecsElapsed() / 1e6);
    QPainter p(&gorunen);
    takvim.render(&p, QPoint(), QRegion(0, 0, 1200, 900));
    p.end();
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("rental calendar, 300 cars, 3,000 rentals, 1200x900 visible\n");
  std::printf("reload applied, median of %d: %.2f ms\n", tur, olcum::medyan(ayarSureleri));
  std::printf("reload applied and redrawn, median of %d: %.2f ms (target 30)\n", tur, olcum::medyan(sureler));
  olcum::satir("kiralama", "takvim (300 araç, 3.000 kira) yeniden yüklendi", olcum::medyan(sureler), 30);
  std::printf("load: %s -> %s\n", qPrintable(yukOnce), qPrintable(olcum::yuk()));
  return 0;
}
