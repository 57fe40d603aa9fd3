// The pool page's figure, against the stand-in: with 300 own packages, 50 of
// other firms and 80 couriers, applying one new pool value (one package
// changed) and drawing the page again: lists, filters, counters and cards.
// Median of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-havuz -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-havuz --target velnora-bench-havuz yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-havuz/bench/velnora-bench-havuz [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "havuz/havuz_sayfasi.h"
#include "olcum_ortak.h"
#include "olcum_oturum.h"
#include "tema/tema_stili.h"

class HavuzOlcumu {
 public:
  static void doldur(HavuzSayfasi &s, qint64 simdi) {
    QList<Kurye> kuryeler;
    for (int i = 0; i < 80; ++i) {
      Json h = {{"adSoyad", "Kurye " + std::to_string(i)},
                {"konum", {{"lat", 41.0 + i * 0.001}, {"lng", 29.0}}}};
      kuryeler << Kurye(QString::number(5550000 + i), QStringLiteral("ana"), hamKayit(h), i % 2 == 0);
    }
    s.kuryeler_ = kuryeler;
    QStringList sira;
    for (int i = 0; i < 10; ++i) sira << QString::number(5550000 + i);
    s.sira_ = sira;
    QList<HavuzPaketi> yabanci;
    for (int i = 0; i < 50; ++i) {
      Json h = {{"adisyonNo", "Y-" + std::to_string(i)},
                {"durum", i % 2 ? "hazir" : "hazirlaniyor"},
                {"zaman", simdi - i * 60000},
                {"adres", "Komşu Sk. " + std::to_string(i)},
                {"_yabanci", {{"firma", "F2"}, {"firmaAd", "Komşu"}, {"gorunum", "tam"}}}};
      yabanci << HavuzPaketi(QStringLiteral("y%1").arg(i), hamKayit(h));
    }
    s.yabancilar_ = yabanci;
  }
  static QList<HavuzPaketi> havuz(qint64 simdi, int degisen) {
    QList<HavuzPaketi> l;
    for (int i = 0; i < 300; ++i) {
      Json h = {{"adisyonNo", "A-" + std::to_string(i)},
                {"durum", i % 3 == 0 ? "hazir" : "hazirlaniyor"},
                {"zaman", simdi - (300 - i) * 20000},
                {"adres", "Moda Cad. " + std::to_string(i)},
                {"musteriAdi", "Müşteri " + std::to_string(i)},
                {"platform", i % 4 == 0 ? "Getir" : ""},
                {"genelToplam", 150.5 + i},
                {"odemeTuru", "Nakit"},
                {"urunler", "2 Çay, 1 Tost"}};
      if (i % 3 == 0) h["hazirZamani"] = simdi - (300 - i) * 10000;
      if (i == degisen) h["aciklama"] = "degisti " + std::to_string(simdi);
      std::optional<QString> kurye;
      if (i % 5 == 0) kurye = QString::number(5550000 + i % 80);
      l << HavuzPaketi(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')), hamKayit(h), kurye, kurye);
    }
    return l;
  }
  static void uygula(HavuzSayfasi &s, QList<HavuzPaketi> l) {
    QElapsedTimer t;
    t.start();
    s.havuzUygula(std::move(l));
    const double a = t.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();  // the redraw posted by the value, and the layout
    const double b = t.nsecsElapsed() / 1e6;
    s.repaint();
    if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
      std::fprintf(stderr, "uygula %.2f, olaylar %.2f, boyama %.2f ms\n", a, b - a,
                   t.nsecsElapsed() / 1e6 - b);
  }
};

namespace {

using olcum::medyan;
using olcum::yuk;

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  olcum::oturumAc(ortam);
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  HavuzSayfasi s(Isletme(QStringLiteral("B1")));
  s.resize(1400, 900);
  s.show();
  HavuzOlcumu::doldur(s, simdi);
  HavuzOlcumu::uygula(s, HavuzOlcumu::havuz(simdi, -1));
  std::vector<double> sureler;
  for (int i = 0; i < tur; ++i) {
    auto l = HavuzOlcumu::havuz(simdi, i % 300);
    QElapsedTimer t;
    t.start();
    HavuzOlcumu::uygula(s, std::move(l));
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf(
      "havuz: bir havuz değeri uygulanıp çizildi (300 + 50 paket, 80 kurye): medyan %.2f ms (%d tur, yük "
      "%s)\n",
      medyan(sureler), tur, qPrintable(yuk()));
  olcum::satir("havuz", "bir havuz değeri uygulanıp çizildi (300 + 50 paket, 80 kurye)",
               olcum::medyan(sureler), 8);
  ortam.bitir();
  return 0;
}
