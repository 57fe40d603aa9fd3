// The e-documents tab with 5,000 documents in a month: a refreshed answer
// applied (the model reset and the upper cards rebuilt) and the tab drawn
// offscreen at 1300 × 900. No backend. Medians of the rounds, with the
// machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-ebelge
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-ebelge [--tur 30]
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <string>
#include <vector>

#include "muhasebe/muhasebe_ebelge.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 30);

  const char *turler[] = {"e_arsiv", "e_fatura", "e_adisyon"};
  const char *durumlar[] = {"taslak", "kuyrukta", "gonderildi", "onaylandi", "reddedildi", "iptal"};
  Json belgeler = Json::array();
  for (int i = 0; i < 5000; ++i) {
    Json b{{"id", 100000 + i},     {"olusturma", 1772323200000.0 + i * 500000.0},
           {"tur", turler[i % 3]}, {"durum", durumlar[i % 6]},
           {"kdv", 10.5 + i % 40}, {"toplam", 63 + i % 400},
           {"pdf", i % 2 == 0}};
    if (i % 6 != 0) b["belgeNo"] = "EA2026" + std::to_string(100000000 + i);
    if (i % 4 == 0)
      b["alici"] = Json{{"tur", "kurumsal"}, {"unvan", "Firma " + std::to_string(i)}, {"vkn", "1234567890"}};
    else
      b["alici"] = Json{{"tur", "bireysel"}, {"ad", i % 3 ? "Müşteri " + std::to_string(i) : ""}};
    if (i % 6 == 4) b["hata"] = "Alıcı e-Fatura mükellefi değil";
    if (i % 50 == 3) b["iptalIstegi"] = true;
    belgeler.push_back(std::move(b));
  }
  Json veri{{"bagli", true}, {"belgeler", belgeler}, {"kesilmemis", Json::array()}};
  for (int i = 0; i < 5; ++i)
    veri["kesilmemis"].push_back(Json{{"ad", "Masa " + std::to_string(i)},
                                      {"zaman", 1772323200000.0},
                                      {"toplam", 120},
                                      {"kaynak", "masa_hesabi"},
                                      {"kaynakId", std::to_string(i)}});

  EBelgeler sekme(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
  sekme.resize(1300, 900);
  sekme.show();
  QCoreApplication::processEvents();
  std::vector<double> sureler;
  for (int t = 0; t < tur; ++t) {
    Json kopya = veri;
    QElapsedTimer z;
    z.start();
    // The answer read into its records, as a read of the tab does, then drawn.
    sekme.veriAyarla(muhasebe_arka::eBelgeVerisi(kopya));
    const QPixmap p = sekme.grab();
    sureler.push_back(z.nsecsElapsed() / 1e6);
    if (p.isNull()) return 1;
    QCoreApplication::processEvents();
  }
  std::printf(
      "e-belgeler sekmesi (5000 belge): yanıt uygulama ve çizim medyan %.2f ms, %d tur, %d satır, yük %s\n",
      olcum::medyan(sureler), tur, sekme.model()->rowCount(), qPrintable(olcum::yuk()));
  olcum::satir("ebelge", "5000 belge: yanıt uygulanıp çizildi", olcum::medyan(sureler), 100);
  return 0;
}
