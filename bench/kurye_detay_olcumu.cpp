// A courier's page with 2,000 stored shifts and 20,000 finished packages:
// one change of the live courier list, the summary worked out again and the
// page drawn again. Median of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-r -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-r --target velnora-bench-kurye-detay yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-r/bench/velnora-bench-kurye-detay [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/kurye_detay/kurye_detay.h"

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
  static QList<Kurye> liste(qint64 simdi, int tur) {
    QList<Kurye> l;
    for (int i = 0; i < 40; ++i)
      l << Kurye(QString::number(5560000 + i), QStringLiteral("ana"),
                 hamKayit(Json{{"adSoyad", "Kurye " + std::to_string(i)},
                               {"telefon", "0532 000 " + std::to_string(1000 + i)},
                               {"puan", 80},
                               {"konum", {{"lat", 41.0 + tur * 0.0001}, {"lng", 29.0}, {"zaman", simdi}}}}),
                 true);
    return l;
  }
  static void hazirla(KuryeDetaySayfasi &s, qint64 simdi) {
    s.gecmis_ = gecmis(simdi);
    s.gecmisZamani_ = simdi;
    s.hakedis_ = Json{{"bugun", {{"kazanc", 300}}}, {"hafta", {{"kazanc", 900}}}, {"ay", {{"kazanc", 2000}}}};
    s.ozetAcik_ = true;
  }
  static void uygula(KuryeDetaySayfasi &s, const QList<Kurye> &l) {
    s.kuryeListesi(l);
    s.simdiCiz();
    QCoreApplication::processEvents();  // the layout
    s.repaint();
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  int tur = 31;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--tur") tur = std::max(3, atoi(argv[i + 1]));
  OturumluOrtam ortam;
  ortam.kur(
      Json::parse(
          R"({"kullanicilar": [{"id": "u-1", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}]})"),
      QStringLiteral("b@t.test"));
  ortam.hazirla();
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  KuryeDetaySayfasi s(Isletme(QStringLiteral("B1")), QStringLiteral("ana"), QStringLiteral("5560003"), false);
  s.resize(1400, 900);
  s.show();
  KuryeDetayOlcumu::hazirla(s, simdi);
  KuryeDetayOlcumu::uygula(s, KuryeDetayOlcumu::liste(simdi, 0));
  std::vector<double> sureler;
  for (int i = 1; i <= tur; ++i) {
    const QList<Kurye> l = KuryeDetayOlcumu::liste(simdi, i);
    QElapsedTimer t;
    t.start();
    KuryeDetayOlcumu::uygula(s, l);
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf(
      "kurye sayfası: canlı listede bir değişiklik, özet (2000 mesai, 20000 paket) ve sayfa yeniden: medyan "
      "%.2f ms "
      "(%d tur, yük %s)\n",
      olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
  ortam.bitir();
  return 0;
}
