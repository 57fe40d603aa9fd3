// The couriers page's two figures, against the stand-in: (1) with 300
// couriers, one courier's change as the live list delivers it, applied and
// the page of 30 cards drawn again; (2) the courier firm's panel with 300
// couriers: one keystroke in its search, the list filtered and drawn again.
// Median of several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-r -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-r --target velnora-bench-kuryeler yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-r/bench/velnora-bench-kuryeler [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kuryeler/kuryeler_sayfasi.h"
#include "kuryeler/teslim_kurye_firmasi.h"
#include "olcum_ortak.h"
#include "olcum_oturum.h"
#include "tema/tema_stili.h"

// Times redraws of two widgets filled with made-up records, handing the data straight to their
// fields instead of waiting for a load. Two helper classes build the records and push them in;
// main shows each widget in its own scroll area, fills it once untimed, then times the rounds. The
// list gets a whole new courier list per round, while the panel keeps one set of rows and only its
// search text changes. Both parts depend on a running QApplication, and the summaries and page
// order depend on the same numbers as the couriers.
class KuryelerOlcumu {
 public:
  // Even indices are on shift, and so is `degisen`. An odd `degisen` therefore changes both the
  // shift flag and `durum`, an even one `durum` alone; -1 matches nobody and gives the base list.
  static QList<Kurye> kuryeler(qint64 simdi, int degisen) {
    QList<Kurye> l;
    for (int i = 0; i < 300; ++i) {
      Json h = {{"adSoyad", "Kurye " + std::to_string(i)},
                {"telefon", "0532 000 " + std::to_string(1000 + i)},
                {"kuryeNo", "K-" + std::to_string(i)},
                {"puan", 60 + i % 41},
                {"durum", i == degisen ? "dagitim" : "bosta"},
                {"konum", {{"lat", 41.0 + i * 0.001}, {"lng", 29.0}, {"zaman", simdi}}}};
      if (i % 7 == 0) h["mesaiProgrami"] = {{"gecici", {{"bas", "2025-03-01"}, {"bit", "2025-03-15"}}}};
      l << Kurye(QString::number(5550000 + i), i % 9 == 0 ? QStringLiteral("yan") : QStringLiteral("ana"),
                 hamKayit(h), i % 2 == 0 || i == degisen);
    }
    return l;
  }
  static void doldur(KuryeListesi &k, qint64 simdi) {
    // The keys must be built as in `kuryeler`, or the summaries belong to no courier. Every third
    // index gets one, so 10 of the 30 couriers placed in `sira_` below have a summary: 0, 6, ...
    // 54.
    for (int i = 0; i < 300; i += 3) {
      KuryeGunOzeti o;
      o.paket = i % 5;
      o.gecKalan = i % 2;
      o.giris = simdi - 3600000;
      o.cikis = simdi + 1800000;
      o.acik = true;
      k.ozetler_.insert(QString::number(5550000 + i), o);
    }
    // Even indices 0 to 58, all on shift in the base list.
    for (int i = 0; i < 30; ++i) k.sira_ << QString::number(5550000 + i * 2);
    k.yukler_.insert(QStringLiteral("5550004"), KuryeYuku{{}, 1, 1});
  }
  // The new list has to be in place before `simdiCiz`, and the layout has to run before the
  // repaint. `repaint` paints before it returns, so a clock stopped afterwards includes the
  // painting.
  static void uygula(KuryeListesi &k, QList<Kurye> l, QWidget &pencere) {
    k.kuryeler_ = std::move(l);
    k.simdiCiz();
    QCoreApplication::processEvents();  // the layout
    pencere.repaint();
  }
};

// The panel's counterpart, used once for setup; the timed rounds go through the search field
// instead.
class KuryeFirmasiOlcumu {
 public:
  static kurye_gorev_okuma::FirmaDurumu durum() {
    Json kuryeler = Json::array();
    // Twenty firm names are shared out evenly, 15 couriers to each: "Lezzet 3" goes to 3, 23, ...
    // 283.
    for (int i = 0; i < 300; ++i)
      kuryeler.push_back({{"tel", std::to_string(7000000 + i)},
                          {"ad", "Kurye " + std::to_string(i)},
                          {"kuryeNo", "N" + std::to_string(i)},
                          {"mesaide", i % 2 == 0},
                          {"paket", i % 3},
                          {"lat", 41.0 + i * 0.0005},
                          {"lng", 29.0},
                          {"gorev", {{"tur", i % 4 == 0 ? "ilan" : "firma"}, {"ad", "Firma: Lezzet"}}},
                          {"firmalar", Json::array({{{"ad", "Lezzet " + std::to_string(i % 20)}}})}});
    return kurye_gorev_okuma::firmaDurumuKaydi(
        Json{{"kuryeler", kuryeler}, {"bostaKurye", 10}, {"eksikler", Json::array()}});
  }
  static void uygula(TeslimKuryeFirmasiKuryeleri &p, kurye_gorev_okuma::FirmaDurumu d) {
    p.durum_ = std::move(d);
    p.ciz();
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

  // (1) the list
  QScrollArea pencere;
  auto *liste = new KuryeListesi(Isletme(QStringLiteral("B1")), {});
  pencere.setWidgetResizable(true);
  pencere.setWidget(liste);
  pencere.resize(1400, 900);
  pencere.show();
  KuryelerOlcumu::doldur(*liste, simdi);
  // The untimed first fill, so that round 0 measures a change and not the first build of the
  // cards.
  KuryelerOlcumu::uygula(*liste, KuryelerOlcumu::kuryeler(simdi, -1), pencere);
  std::vector<double> sureler;
  for (int i = 0; i < tur; ++i) {
    // Runs through the odd indices 1, 3, ... 29 and then starts again at 1. Each list is made
    // afresh, so from the second round on the previous courier also goes back off shift: two
    // couriers differ between neighbouring rounds. Made before the clock starts, so building the
    // records isn't counted.
    auto l =
        KuryelerOlcumu::kuryeler(simdi, 1 + 2 * (i % 15));  // an off-shift courier starts: the order moves
    QElapsedTimer t;
    t.start();
    KuryelerOlcumu::uygula(*liste, std::move(l), pencere);
    // Nanoseconds divided down keep the fraction of a millisecond.
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf(
      "kuryeler: bir kurye değişikliği uygulanıp 30 kartlık sayfa çizildi (300 kurye): medyan %.2f ms "
      "(%d tur, yük %s)\n",
      medyan(sureler), tur, qPrintable(yuk()));
  olcum::satir("kuryeler", "bir kurye değişikliği (300 kurye)", medyan(sureler), 16);
  // Hidden so that the first window isn't painted during the panel's rounds.
  pencere.hide();

  // (2) the courier firm's search
  QScrollArea panelPenceresi;
  auto *panel = new TeslimKuryeFirmasiKuryeleri(QStringLiteral("B1"), std::nullopt);
  // The scroll area takes ownership of the panel, so nothing here deletes it.
  panelPenceresi.setWidgetResizable(true);
  panelPenceresi.setWidget(panel);
  panelPenceresi.resize(1400, 900);
  panelPenceresi.show();
  KuryeFirmasiOlcumu::uygula(*panel, KuryeFirmasiOlcumu::durum());
  QCoreApplication::processEvents();
  // Neighbouring texts differ, also from the last back to the first, so each `setText` is a real
  // change. They narrow and widen the search: ignoring case, "kurye" is in all 300 names, "kurye
  // 12" in 11 (12 and 120 to 129).
  const QStringList yazilar{QStringLiteral("k"),        QStringLiteral("ku"),
                            QStringLiteral("kur"),      QStringLiteral("kury"),
                            QStringLiteral("kurye 1"),  QStringLiteral("kurye 12"),
                            QStringLiteral("kurye 1"),  QStringLiteral("kurye"),
                            QStringLiteral("lezzet 3"), QString()};
  std::vector<double> arama;
  for (int i = 0; i < tur; ++i) {
    const QString y = yazilar[i % yazilar.size()];
    QElapsedTimer t;
    t.start();
    panel->aramaAlani()->setText(y);
    QCoreApplication::processEvents();
    panelPenceresi.repaint();
    arama.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("kurye firması: 300 kuryede bir tuş, liste süzülüp çizildi: medyan %.2f ms (%d tur, yük %s)\n",
              medyan(arama), tur, qPrintable(yuk()));
  olcum::satir("kuryeler", "kurye firması: 300 kuryede bir tuş", medyan(arama), 16);
  ortam.bitir();
  return 0;
}
