// The AI log card holding 2,000 records takes one more page of 200 and
// redraws:
//  - taken: the page put into the list and the card drawn again (no backend);
//  - read: "Daha eski" as pressed, the page read from the stand-in over
//    loopback, taken and drawn.
// Before each round the list is set back to the same 2,000 records. Medians of
// the rounds, with the machine's load; beside each, the CPU time of the
// user-interface thread over the same span.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench -j3 --target velnora-bench-yz-gunluk
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-yz-gunluk [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSignalSpy>
#include <cstdio>
#include <ctime>
#include <vector>

#include "asistan/asistan_arka.h"
#include "asistan/yz_gunluk.h"
#include "bekle.h"
#include "olcum_ortak.h"
#include "olcum_oturum.h"
#include "tema/tema_stili.h"

namespace {

QList<Json> gunlukKayitlari(int bas, int adet) {
  const char *kanallar[] = {"sistem", "telefon", "whatsapp"};
  QList<Json> l;
  for (int i = bas; i < bas + adet; ++i)
    l << Json{{"id", 100000 - i},
              {"kanal", kanallar[i % 3]},
              {"zaman", 1765000000000 - qint64(i) * 60000},
              {"baslik", "Sipariş " + std::to_string(i) + " onaylandı"},
              {"metin", "Müşteri " + std::to_string(i) +
                            " için kurye atandı; tahmini teslim 25 dakika. Stokta 3 ürün azaldı, tedarikçiye "
                            "bildirim hazırlandı."}};
  return l;
}

double isParcacigiMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void cizdir(YzGunlukKarti &k) {
  QCoreApplication::processEvents();  // the layout
  k.repaint();
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  olcum::oturumAc(ortam);
  const QList<Json> ilk = gunlukKayitlari(0, 2000), sayfa = gunlukKayitlari(2000, 200);
  Json cevap = Json::array(), ilkCevap = Json::array();
  for (const Json &k : sayfa) cevap.push_back(k);
  for (const Json &k : ilk) ilkCevap.push_back(k);
  // The model holds the log's typed records, as the card's read gives them.
  const QList<asistan_arka::GunlukKaydi> ilkKayitlar = asistan_arka::gunlukKayitlari(ilkCevap),
                                         sayfaKayitlari = asistan_arka::gunlukKayitlari(cevap);
  ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_gunluk_kayitlarim"}, {"cevap", cevap}});
  ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_firma_kurallari"}, {"cevap", Json::array()}});

  YzGunlukKarti k(QStringLiteral("B1"));
  k.resize(760, 900);
  k.show();
  QSignalSpy okundu(&k, &YzGunlukKarti::okundu);
  k.acKapa();
  if (!bekleKosul([&] { return okundu.count() > 0 && !k.model()->kayitlar().isEmpty(); }, 30000)) {
    std::fprintf(stderr, "the log was not read\n");
    return 1;
  }
  std::vector<double> alinan, okunan, alinanCpu, okunanCpu;
  for (int i = 0; i < tur; ++i) {
    k.model()->degistir(ilkKayitlar);
    cizdir(k);
    QElapsedTimer t;
    t.start();
    double cpu = isParcacigiMs();
    k.model()->ekle(sayfaKayitlari);
    cizdir(k);
    alinan.push_back(t.nsecsElapsed() / 1e6);
    alinanCpu.push_back(isParcacigiMs() - cpu);

    k.model()->degistir(ilkKayitlar);
    cizdir(k);
    const int once = okundu.count();
    t.start();
    cpu = isParcacigiMs();
    k.dahaEski();
    while (okundu.count() == once) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    cizdir(k);
    okunan.push_back(t.nsecsElapsed() / 1e6);
    okunanCpu.push_back(isParcacigiMs() - cpu);
    if (k.model()->kayitlar().size() != 2200) {
      std::fprintf(stderr, "the page was not taken\n");
      return 1;
    }
  }
  std::printf("AI log card, 2,000 records, one more page of 200, 760x900\n");
  std::printf("page taken and redrawn, median of %d: %.2f ms (target 16), UI thread CPU %.2f ms\n", tur,
              olcum::medyan(alinan), olcum::medyan(alinanCpu));
  olcum::satir("yz_gunluk", "2.000 kayda bir sayfa daha (200)", olcum::medyan(alinan), 16);
  std::printf("page read over loopback, taken and redrawn, median of %d: %.2f ms, UI thread CPU %.2f ms\n",
              tur, olcum::medyan(okunan), olcum::medyan(okunanCpu));
  std::printf("load: %s\n", qPrintable(olcum::yuk()));
  ortam.bitir();
  return 0;
}
