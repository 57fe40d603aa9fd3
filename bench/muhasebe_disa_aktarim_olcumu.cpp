// The accounting export of a period with 10,000 expenses, 500 staff rows,
// 200 firms and 31 days: the rows built from the summary and the file's bytes
// (what "Excel'e aktar" does before the save dialog). No backend. Medians of
// the rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-muhasebe
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-muhasebe [--tur 30]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 30);

  Json ozet = Json::object();
  Json gunler = Json::array();
  for (int i = 1; i <= 31; ++i)
    gunler.push_back(Json{{"gun", "2026-03-" + std::string(i < 10 ? "0" : "") + std::to_string(i)},
                          {"paket", 2400.5 + i},
                          {"masa", 3100 + i}});
  ozet["gelir"] =
      Json{{"toplam", 182345.75},
           {"gunler", gunler},
           {"odemeTurleri", Json::array({Json{{"tur", "Nakit"}, {"tutar", 60000.5}, {"adet", 310}}})}};
  ozet["giderToplam"] = 93000.25;
  ozet["personelToplam"] = 42000;
  ozet["odenenToplam"] = 30000;
  ozet["kdvToplam"] = 9123.4;
  Json giderler = Json::array();
  for (int i = 0; i < 10000; ++i)
    giderler.push_back(Json{{"id", i},
                            {"kategori", i % 3 ? "Malzeme" : "Stok alımı"},
                            {"tarih", "2026-03-14"},
                            {"tutar", 100.25 + i % 97},
                            {"kdv", i % 2 ? Json(18.5) : Json(0)},
                            {"cari", "Firma " + std::to_string(i % 200)},
                            {"belgeNo", "A-" + std::to_string(i)},
                            {"notu", i % 50 ? "not" : "uzun; \"tırnaklı\" not"}});
  ozet["giderler"] = std::move(giderler);
  Json personel = Json::array();
  for (int i = 0; i < 500; ++i) {
    Json p{{"ad", "Çalışan " + std::to_string(i)},
           {"tur", i % 2 ? "kurye" : "calisan"},
           {"meslek", "Garson"},
           {"mesaiDk", 4800 + i},
           {"ekDk", i % 60},
           {"paket", i % 90},
           {"odenen", 1000.5}};
    if (i % 7) p["hakedis"] = 5000.75 + i;
    personel.push_back(std::move(p));
  }
  ozet["personel"] = std::move(personel);
  Json cariler = Json::array();
  for (int i = 0; i < 200; ++i)
    cariler.push_back(Json{{"id", i},
                           {"ad", "Firma " + std::to_string(i)},
                           {"tur", i % 4 ? "tedarikci" : "hizmet"},
                           {"donemGider", 4000.5},
                           {"borc", 12000.25},
                           {"odenen", 8000}});
  ozet["cariler"] = std::move(cariler);

  std::vector<double> sureler;
  qsizetype bayt = 0;
  // The page reads the summary into its record once; the export works on that.
  const muhasebe_arka::MuhasebeOzeti kayit = muhasebe_arka::muhasebeOzeti(ozet);
  for (int t = 0; t < tur; ++t) {
    QElapsedTimer z;
    z.start();
    const auto satirlar = stok_muhasebe_ek::muhasebeSatirlari(
        kayit, QStringLiteral("Kafe"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    const QByteArray b = stok_muhasebe_ek::csvBaytlari(satirlar);
    sureler.push_back(z.nsecsElapsed() / 1e6);
    bayt = b.size();
  }
  std::printf(
      "muhasebe dışa aktarımı (10000 gider, 500 personel): medyan %.2f ms, %d tur, %lld bayt, yük %s\n",
      olcum::medyan(sureler), tur, static_cast<long long>(bayt), qPrintable(olcum::yuk()));
  olcum::satir("muhasebe", "dışa aktarım (10000 gider, 500 personel)", olcum::medyan(sureler), 100);
  return 0;
}
