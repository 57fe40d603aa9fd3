// The couriers' work and earnings history with 2,000 earnings rows, 800 live
// and 1,000 former couriers and 5,000 shift periods: one live courier's
// change (a new name and a support job) merged again, sorted, grouped and the
// groups it reaches drawn offscreen; beside it the same with every group's
// first page drawn anew. No backend. Medians of the rounds, with the
// machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-kurye-gecmisi
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-kurye-gecmisi [--tur 50]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "raporlar/kurye_calisma_gecmisi.h"
#include "tema/tema_stili.h"

using namespace kurye_calisma_gecmisi;

int main(int argc, char **argv) {
  QTemporaryDir dizin;
  qputenv("VELNORA_VERI_DIZINI", dizin.path().toUtf8());
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 50);

  auto tel = [](int i) { return QString::number(905000000000LL + i); };
  Kaynaklar k;
  for (int i = 0; i < 2000; ++i)
    k.hakedis << Json{{"tel", tel(i).toStdString()},        {"sifat", i % 4 == 0 ? "yan" : "ana"},
                      {"ad", "Kurye " + std::to_string(i)}, {"puan", 60 + i % 40},
                      {"mesaiMs", 3600000 * (i % 30)},      {"paket", i % 50},
                      {"kazanc", 100.5 * (i % 7)},          {"kaynakKurumKodu", i % 8 == 0 ? "KUR1" : ""}};
  for (int i = 1500; i < 2500; ++i)
    k.eskiler << Json{{"tel", tel(i).toStdString()},
                      {"tur", "ana"},
                      {"adSoyad", "Eski " + std::to_string(i)},
                      {"cikis", 1741327500000LL}};
  auto canli = [&](int degisen) {
    QList<Kurye> l;
    for (int i = 0; i < 800; ++i) {
      Json ham{{"adSoyad", (i == degisen ? "Yeni ad " : "Kurye ") + std::to_string(i)}};
      if (i % 4 == 0 && (i % 3 == 0 || i == degisen)) ham["destekIsi"] = true;
      if (i % 5 == 0) ham["ilanGecici"] = true;
      l << Kurye(tel(i), i % 4 == 0 ? QStringLiteral("yan") : QStringLiteral("ana"),
                 std::make_shared<const Json>(std::move(ham)), false);
    }
    return l;
  };
  k.canli = canli(-1);
  QList<PlanOturumu> oturumlar;
  for (int i = 0; i < 5000; ++i)
    oturumlar << PlanOturumu{false,
                             {},
                             1741227500000LL + i * 60000LL,
                             1741256300000LL + i * 60000LL,
                             {},
                             tel(i % 2000),
                             i % 4 == 0 ? QStringLiteral("yan") : QStringLiteral("ana")};
  k.araliklar = araliklar(oturumlar);

  QWidget pencere;
  pencere.resize(1400, 1000);
  auto *dz = new QVBoxLayout(&pencere);
  QHash<QString, detail::GrupListesi *> gruplar;
  for (const QString &g : kurye_calisma_gecmisi::gruplar()) {
    auto *l = new detail::GrupListesi(QStringLiteral("BENCH"), &pencere, {}, {}, &pencere);
    dz->addWidget(l);
    gruplar.insert(g, l);
  }
  QHash<QString, QString> kurumlar{{QStringLiteral("KUR1"), QStringLiteral("Hızlı Kurye")}};
  pencere.show();
  // `butun`: every group drawn again, as every change did before the groups
  // told what they show apart (a selected key that matches nobody, new each
  // round, makes each group draw its page anew without changing it).
  std::vector<double> sureler, butunSureler, birlestirmeler;
  // The merge as the component keeps it: the earnings rows and the former
  // couriers merged at the first round, then only what the live list changes.
  Birlestirme birlesim;
  // The live lists as the stream hands them over, made before the clock runs.
  std::vector<QList<Kurye>> canlilar;
  for (int r = 0; r < 2 * tur + 2; ++r) canlilar.push_back(canli(r * 4 % 800));
  for (int r = 0; r < 2 * tur + 2; ++r) {
    const bool butun = r > tur;
    QElapsedTimer t;
    t.start();
    k.canli = std::move(canlilar[size_t(r)]);
    QHash<QString, QList<Kisi>> gruplu;
    for (Kisi &x : birlesim.kisiler(k, {}, {})) gruplu[x.grup].append(std::move(x));
    const double birlestirme = double(t.nsecsElapsed()) / 1e6;
    const QString secili = butun ? QStringLiteral("yok|%1").arg(r) : QString();
    for (auto it = gruplar.cbegin(); it != gruplar.cend(); ++it)
      it.value()->ayarla(grupBasligi(it.key(), false), secili, gruplu.value(it.key()), kurumlar);
    pencere.layout()->activate();
    if (r > 0 && r != tur + 1) (butun ? butunSureler : sureler).push_back(double(t.nsecsElapsed()) / 1e6);
    if (r > 0 && !butun) birlestirmeler.push_back(birlestirme);
  }
  std::printf(
      "kurye gecmisi: 2000 hakedis, 800 canli, 1000 eski, 5000 oturum; bir canli degisikligin ardindan "
      "birlestirme ve ilk sayfalar medyani %.2f ms (birlestirme %.2f ms); her grup yeniden (onceki yol) %.2f "
      "ms "
      "(%d tur, yuk %s)\n",
      olcum::medyan(sureler), olcum::medyan(birlestirmeler), olcum::medyan(butunSureler), tur,
      qPrintable(olcum::yuk()));
  olcum::satir("kurye_gecmisi", "bir canlı değişiklik birleşip çizildi", olcum::medyan(sureler), 16);
  return 0;
}
