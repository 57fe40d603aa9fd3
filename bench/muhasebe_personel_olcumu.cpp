// The staff tab of a courier firm with 500 people and 3,000 payments, made
// afresh as after a write (the page builds a new tab in its body) and drawn
// once at 1300 × 900 in a scroll area, as the accounting page holds it (what the owner
// sees; `--pencere` draws the tab as a window of its own, whole, as this
// bench first did). No backend: the section names fall back to their
// defaults. Medians of the rounds, with the machine's load; `--resim <png>`
// saves the last drawing.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-muhasebe-personel
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-muhasebe-personel [--tur 30]
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <vector>

#include "muhasebe/muhasebe_personel.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

namespace {
QCoro::Task<bool> olcumYap(muhasebe::Cagri, Json) { co_return true; }
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 30);

  static const char *calismalar[] = {"sigortali", "sabitEsnaf", "kendi",
                                     "aracidan",  "paylasim",   "araciKurum"};
  Json ozet = Json::object();
  Json personel = Json::array();
  for (int i = 0; i < 500; ++i) {
    Json p{{"tur", i % 10 ? "kurye" : "calisan"},
           {"kisi", "90532" + std::to_string(1000000 + i)},
           {"ad", "Kişi " + std::to_string(i)},
           {"calisma", calismalar[i % 6]},
           {"mesaiDk", 4800 + i},
           {"ekDk", i % 60},
           {"paket", i % 90},
           {"odenen", 1000.5},
           {"eldeNakit", i % 3 ? 0.0 : 120.0},
           {"esnaf", i % 6 == 1},
           {"faturalanan", 800},
           {"evrak", i % 4}};
    if (i % 7) p["hakedis"] = 5000.75 + i;
    if (i % 6 >= 3) p["kaynakAd"] = "Firma " + std::to_string(i % 20);
    personel.push_back(std::move(p));
  }
  ozet["personel"] = std::move(personel);
  Json odemeler = Json::array();
  for (int i = 0; i < 3000; ++i)
    odemeler.push_back(Json{{"id", i},
                            {"tarih", "2026-03-14"},
                            {"tur", i % 3 ? "odeme" : "avans"},
                            {"kisiTur", "kurye"},
                            {"kisi", "90532" + std::to_string(1000000 + i % 500)},
                            {"tutar", 100.25 + i % 97}});
  ozet["odemeler"] = std::move(odemeler);
  ozet["personelToplam"] = 2400000;
  ozet["odenenToplam"] = 500000;
  ozet["kuryeOdemeleri"] = Json{{"eldeNakit", 20000}};

  // The page reads the summary into its record once; the tab draws that.
  const muhasebe_arka::MuhasebeOzeti kayit = muhasebe_arka::muhasebeOzeti(ozet);
  const muhasebe::Yap yap = [](muhasebe::Cagri c, Json a) { return olcumYap(std::move(c), std::move(a)); };
  const QStringList argumanlar = app.arguments();
  const bool pencere = argumanlar.contains(QStringLiteral("--pencere"));
  const qsizetype r = argumanlar.indexOf(QStringLiteral("--resim"));
  const QString resimYolu = r >= 0 ? argumanlar.value(r + 1) : QString();
  QScrollArea alan;
  alan.setWidgetResizable(true);
  alan.setFrameShape(QFrame::NoFrame);
  alan.resize(1300, 900);
  // The page's body: the tab is made in it, as the page makes it (a tab made
  // without a parent and put in later is matched against the sheet twice).
  auto *govde = new QWidget;
  auto *govdeYeri = new QVBoxLayout(govde);
  govdeYeri->setContentsMargins(0, 0, 0, 0);
  alan.setWidget(govde);
  if (!pencere) {
    alan.show();
    QCoreApplication::processEvents();
  }
  // OLCUM_AYRINTI: each round split into making the tab, showing it (its
  // layout and first polish) and the picture.
  const bool ayrinti = qEnvironmentVariableIsSet("OLCUM_AYRINTI");
  std::vector<double> sureler;
  QPixmap resim;
  for (int t = 0; t < tur; ++t) {
    QElapsedTimer z;
    z.start();
    auto *p = new muhasebe::Personel(kayit, yap, QStringLiteral("F1"), QStringLiteral("2026-03-01"),
                                     QStringLiteral("2026-03-31"), {}, pencere ? nullptr : govde);
    const double yapildi = z.nsecsElapsed() / 1e6;
    double gosterildi = yapildi;
    if (pencere) {
      p->resize(1300, 900);
      resim = p->grab();
    } else {
      govdeYeri->addWidget(p);
      p->show();
      gosterildi = z.nsecsElapsed() / 1e6;
      resim = alan.grab();
    }
    sureler.push_back(z.nsecsElapsed() / 1e6);
    if (ayrinti)
      std::printf("  tur %2d: yapım %.2f, gösterim %.2f, resim %.2f ms\n", t, yapildi, gosterildi - yapildi,
                  sureler.back() - gosterildi);
    delete p;
    QCoreApplication::processEvents();
  }
  if (!resimYolu.isEmpty()) resim.save(resimYolu);
  std::printf("muhasebe personel sekmesi (500 kişi, 3000 ödeme, %s): medyan %.2f ms, %d tur, yük %s\n",
              pencere ? "kendi penceresinde, bütünüyle" : "kaydırma alanında 1300 × 900",
              olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
  olcum::satir("muhasebe",
               pencere ? "personel sekmesi (500 kişi), bütünüyle" : "personel sekmesi (500 kişi), 1300x900",
               olcum::medyan(sureler), 100);
  return 0;
}
