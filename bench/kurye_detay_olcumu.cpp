// A courier's page with 2,000 stored shifts and 20,000 finished packages,
// after one change of the live courier list, taken the way the page takes it
// (its queued redraw in the event loop, then the layout and a repaint, then
// the events the round posted, so that each round is timed to its end):
//  - shown: the courier's name and break state change: the summary is worked
//    out again and the parts that show the courier are drawn again;
//  - unseen: only the couriers' locations move, which the page does not show;
//  - whole: the shown change with the whole body made again, as every live
//    change did before the page told them apart.
// Median of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target velnora-bench-kurye-detay
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-kurye-detay [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kuryeler/kurye_detay.h"
#include "olcum_ortak.h"
#include "olcum_oturum.h"
#include "tema/tema_stili.h"

class KuryeDetayOlcumu {
 public:
  static KuryeGecmisi gecmis(qint64 simdi) {
    KuryeGecmisi g;
    for (int i = 0; i < 2000; ++i) {
      MesaiOturumu m;
      m.baslangic = simdi - qint64(i) * 43200000 - 3600000;
      if (i > 0) m.bitis = m.baslangic + 28800000;
      m.mesaiDisi = i % 10 == 0;
      m.molalar = {MesaiMolasi{m.baslangic + 7200000, m.baslangic + 9000000}};
      g.mesailer << m;
    }
    for (int i = 0; i < 20000; ++i) {
      GecmisPaketi p;
      p.durum = i % 20 == 0 ? QStringLiteral("iptal") : QStringLiteral("teslimEdildi");
      p.kuryeTuru = i % 3 == 0 ? QString() : QStringLiteral("ana");
      p.tutar = 100 + i % 50;
      p.zaman = simdi - qint64(i) * 4320000;
      g.paketler << p;
    }
    return g;
  }
  // The live list: every courier `konum` steps further on; from `ad` 1 on,
  // the page's courier has the name of round `ad` and is on a break in its
  // even rounds.
  static QList<Kurye> liste(qint64 simdi, int konum, int ad) {
    QList<Kurye> l;
    for (int i = 0; i < 40; ++i) {
      Json ham{{"adSoyad", "Kurye " + std::to_string(i)},
               {"telefon", "0532 000 " + std::to_string(1000 + i)},
               {"puan", 80},
               {"konum", {{"lat", 41.0 + konum * 0.0001}, {"lng", 29.0}, {"zaman", simdi}}}};
      if (ad > 0 && i == 3) {
        ham["adSoyad"] = "Kurye 3 (" + std::to_string(ad) + ")";
        ham["molada"] = ad % 2 == 0;
      }
      l << Kurye(QString::number(5560000 + i), QStringLiteral("ana"), hamKayit(std::move(ham)), true);
    }
    return l;
  }
  static void hazirla(KuryeDetaySayfasi &s, qint64 simdi) {
    s.gecmis_ = gecmis(simdi);
    s.gecmisZamani_ = simdi;
    s.hakedis_ = kuryeler_arka::kurye_hakedisi::ozet(
        Json{{"bugun", {{"kazanc", 300}}}, {"hafta", {{"kazanc", 900}}}, {"ay", {{"kazanc", 2000}}}});
    s.ozetAcik_ = true;
  }
  static void uygula(KuryeDetaySayfasi &s, const QList<Kurye> &l, bool butun = false) {
    s.kuryeListesi(l);
    if (butun) s.simdiCiz();
    while (s.planli_ || s.parcaPlanli_) QCoreApplication::processEvents();  // the queued redraw
    QCoreApplication::processEvents();                                      // the layout
    s.repaint();
    // What the round posted (the old body's deletion, the polish and the
    // layouts of the new one, the repaints they ask for) runs before it
    // ends: left in the queue, it was counted in the next round (a shown
    // change timed right after a whole body took 12-18 ms, 2-4 of its own).
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  olcum::oturumAc(ortam);
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  KuryeDetaySayfasi s(Isletme(QStringLiteral("B1")), QStringLiteral("ana"), QStringLiteral("5560003"), false);
  s.resize(1400, 900);
  s.show();
  KuryeDetayOlcumu::hazirla(s, simdi);
  s.simdiCiz();
  KuryeDetayOlcumu::uygula(s, KuryeDetayOlcumu::liste(simdi, 0, 0));
  std::vector<double> gorunen, gorunmeyen, butun;
  for (int i = 1; i <= tur; ++i) {
    // 0: shown, 1: unseen, 2: shown with the whole body.
    for (int cesit = 0; cesit < 3; ++cesit) {
      const QList<Kurye> l =
          KuryeDetayOlcumu::liste(simdi, 3 * i + cesit, cesit == 1 ? 3 * i : 3 * i + cesit);
      QElapsedTimer t;
      t.start();
      KuryeDetayOlcumu::uygula(s, l, cesit == 2);
      (cesit == 0 ? gorunen : cesit == 1 ? gorunmeyen : butun).push_back(t.nsecsElapsed() / 1e6);
    }
  }
  std::printf(
      "kurye sayfası (2000 mesai, 20000 paket), canlı listede bir değişiklik: gösterilen (ad, mola) medyan "
      "%.2f ms; gösterilmeyen (konum) medyan %.2f ms; bütün gövde yeniden (önceki yol) medyan %.2f ms "
      "(%d tur, yük %s)\n",
      olcum::medyan(gorunen), olcum::medyan(gorunmeyen), olcum::medyan(butun), tur, qPrintable(olcum::yuk()));
  olcum::satir("kurye_detay", "canlı listede gösterilen bir değişiklik", olcum::medyan(gorunen), 16);
  olcum::satir("kurye_detay", "canlı listede gösterilmeyen bir değişiklik", olcum::medyan(gorunmeyen), 16);
  ortam.bitir();
  return 0;
}
