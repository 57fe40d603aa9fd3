// The package history with 30 rows and two details open: one delivery of
// the event log with 20,000 entries (2,000 of them delay reports) folded
// into the delays and the table drawn again; with the event loop's layout
// requests and paints, and then with the whole page painted again. Median of
// several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-r -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-r --target velnora-bench-gecmis yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-r/bench/velnora-bench-gecmis [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bekle.h"
#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/gecmis.h"

namespace {

Json olcumSenaryosu() {
  Json kayitlar = Json::array();
  for (int i = 0; i < 30; ++i)
    kayitlar.push_back({{"_anahtar", "p" + std::to_string(i)},
                        {"adisyonNo", "A" + std::to_string(i)},
                        {"durum", i % 5 ? "teslimEdildi" : "iptalEdildi"},
                        {"gecTeslimMi", i % 3 == 0},
                        {"musteriAdi", "Müşteri " + std::to_string(i)},
                        {"kuryeAd", "Kurye " + std::to_string(i % 7)},
                        {"kuryeTel", "55500" + std::to_string(i % 7)},
                        {"kuryeCalisma", "sigortali"},
                        {"platform", "Getir"},
                        {"odemeTuru", "Nakit"},
                        {"alinmaZamani", 1741338000000LL + i * 60000},
                        {"genelToplam", 100 + i}});
  Json s = Json::parse(
      R"({"kullanicilar": [{"id": "u-1", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}],
                           "rpc": {}})");
  s["rpc"]["paket_gecmisi_sayfa"] = {{"cevap", {{"kayitlar", kayitlar}, {"toplam", 300}}}};
  return s;
}

Json teslimat(int tur) {
  // Written as text and read by our parser: adding 20,000 keys one by one to
  // an ordered map searches the earlier keys each time.
  std::string t = "{";
  for (int i = 0; i < 20000; ++i) {
    Json o = {{"zaman", 1741338000000LL + i}};
    if (i % 10 == 0) {
      o["dk"] = 3 + (i + tur) % 5;
      o["sorumlu"] = i % 20 == 0 ? "dukkan" : "kurye";
      o["adisyonlar"] = "A" + std::to_string((i / 10) % 40) + ",A" + std::to_string((i / 10 + 1) % 40);
    } else {
      o["tur"] = "teslimEdildi";
      o["adisyonNo"] = "A" + std::to_string(i % 40);
    }
    if (i > 0) t += ',';
    t += "\"e" + std::to_string(i) + "\":" + o.dump();
  }
  t += '}';
  return json::ayristir(QByteArray::fromStdString(t));
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  ortam.kur(olcumSenaryosu(), QStringLiteral("b@t.test"));
  ortam.hazirla();
  gecmis::detail::PaketGecmisi p(Isletme(QStringLiteral("B1")));
  p.resize(1400, 900);
  p.show();
  bekleKosul([&p] { return p.kayitlar().has_value(); });
  p.satirTikla(QStringLiteral("p1"));
  p.satirTikla(QStringLiteral("p2"));
  bekleYanitlar();
  std::vector<Json> teslimatlar;
  for (int i = 0; i <= tur; ++i) teslimatlar.push_back(teslimat(i));
  p._olayTeslimati(teslimatlar[0]);
  p.tabloyuCiz();
  QCoreApplication::processEvents();
  std::vector<double> sureler, paylar, canlilar;
  for (int i = 1; i <= tur; ++i) {
    QElapsedTimer t;
    t.start();
    p._olayTeslimati(teslimatlar[i]);
    p.tabloyuCiz();
    paylar.push_back(t.nsecsElapsed() / 1e6);
    // The layout requests and the paints of what changed, as the event loop runs them.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    canlilar.push_back(t.nsecsElapsed() / 1e6);
    p.repaint();  // and the whole page painted again
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf(
      "paket geçmişi: 20000 olaylık bir teslimat (2000 gecikme) ve 30 satır, iki ayrıntı açık, yeniden: "
      "medyan %.2f ms (katlama ve tablo %.2f ms; olay döngüsü dahil, sayfanın tamamı boyanmadan %.2f ms) "
      "(%d tur, yük %s)\n",
      olcum::medyan(sureler), olcum::medyan(paylar), olcum::medyan(canlilar), tur, qPrintable(olcum::yuk()));
  ortam.bitir();
  return 0;
}
