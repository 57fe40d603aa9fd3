// The order board's two figures, against the stand-in: with 400 orders of
// the day (60 open, the rest finished and unfolded), (1) applying a fresh
// "siparislerim" answer and drawing the board again, (2) the board's 1 s
// redraw. Medians of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-siparisler -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-siparisler --target velnora-bench-siparisler yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-siparisler/bench/velnora-bench-siparisler [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "siparis/siparisler.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

Json gunSiparisleri(qint64 simdi) {
  Json l = Json::array();
  for (int i = 0; i < 400; ++i) {
    Json s = {{"id", 10000 + i},
              {"kaynak", i % 3 == 0   ? "site"
                         : i % 3 == 1 ? "masa"
                                      : "platform"},
              {"zaman", simdi - (400 - i) * 60000},
              {"toplam", 120 + i},
              {"musteri", {{"ad", "Müşteri " + std::to_string(i)}, {"telefon", "0532 000 00 00"}}},
              {"kalemler", Json::array({{{"adet", 2}, {"ad", "Çay"}}, {{"adet", 1}, {"ad", "Tost"}}})}};
    if (i % 3 == 2) s["platform"] = "getir";
    if (i < 60) {
      s["durum"] = i % 2 ? "masada" : "pakette";
      s["masa"] = "M" + std::to_string(i % 12);
      s["masaId"] = i % 12;
      s["paketDurum"] = "havuzda";
      s["hazirHedef"] = simdi + (i - 30) * 20000;
    } else {
      s["durum"] = "masada";
      s["masa"] = "M" + std::to_string(i % 12);
      s["masaId"] = i % 12;
      s["odendi"] = simdi - 1000;
      s["odeme"] = "Nakit";
    }
    l.push_back(std::move(s));
  }
  return l;
}

}  // namespace

class SiparislerOlcumu {
 public:
  static int calistir(int tur) {
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const Json liste = gunSiparisleri(simdi);
    OturumluOrtam ortam;
    ortam.kur(Json{
        {"rpc", {{"siparislerim", {{"cevap", liste}}}, {"rezerve_listesi", {{"cevap", Json::array()}}}}}});
    SiparislerSayfasi::Secenekler s;
    s.kod = QStringLiteral("OLCUM1");
    s.okumaAraligi = s.rezervasyonAraligi = s.cizimAraligi = std::chrono::hours(1);
    SiparislerSayfasi p(s);
    p.resize(1280, 900);
    p.show();
    if (!bekleKosul([&] { return p.bilinen_ && p.bilinen_->size() == 400; })) {
      std::fprintf(stderr, "ilk okuma gelmedi\n");
      return 1;
    }
    p.bitenAcik_ = true;
    p.ciz();
    QCoreApplication::processEvents();
    const QString yukBas = yuk();
    std::vector<double> uygula, saniye;
    for (int t = 0; t < tur; ++t) {
      // A fresh answer as a read brings it: a new value, one order changed.
      Json taze = liste;
      taze[t % 60]["toplam"] = 500 + t;
      QElapsedTimer z;
      z.start();
      p.siparisler_->ayarla(std::move(taze));
      p.ciz();
      p.widget()->layout()->activate();
      p.viewport()->repaint();
      uygula.push_back(z.nsecsElapsed() / 1e6);
      QCoreApplication::processEvents();
      z.restart();
      p.saniye();
      const double yalniz = z.nsecsElapsed() / 1e6;
      p.viewport()->repaint();
      saniye.push_back(z.nsecsElapsed() / 1e6);
      if (getenv("VELNORA_BENCH_AYRINTI"))
        std::fprintf(stderr, "saniye %.2f ms, boyama dahil %.2f ms\n", yalniz, saniye.back());
      QCoreApplication::processEvents();
    }
    std::printf("| Sipariş panosu: 400 siparişlik taze yanıtı uygulayıp çizme (medyan, %d tur) | %.2f ms |\n",
                tur, medyan(uygula));
    olcum::satir("siparisler", "400 siparişlik taze yanıt uygulanıp çizildi", olcum::medyan(uygula), 8);
    olcum::satir("siparisler", "saniyelik yeniden çizim", olcum::medyan(saniye), 2);
    std::printf("| Sipariş panosu: saniyelik yeniden çizim (medyan, %d tur) | %.2f ms |\n", tur,
                medyan(saniye));
    std::printf("yük: %s → %s\n", qPrintable(yukBas), qPrintable(yuk()));
    return 0;
  }
};

int main(int argc, char **argv) {
  QApplication uygulama(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 15;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--tur") tur = std::max(1, QByteArray(argv[i + 1]).toInt());
  return SiparislerOlcumu::calistir(tur);
}
