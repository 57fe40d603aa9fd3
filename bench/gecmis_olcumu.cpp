// The package history with 30 rows and two details open: one delivery of
// the event log with 20,000 entries (2,000 of them delay reports) folded
// into the delays and the table drawn again; with the event loop's layout
// requests and paints, and then with the whole page painted again. Median of
// several rounds, with the machine's load.
//
//   cmake -S . -B build-bench-r -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-r --target velnora-bench-gecmis yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-r/bench/velnora-bench-gecmis [--tur 31] [--boyama]
//
// `--boyama` also prints where the whole page's repaint goes: the time of
// every paint event by the widget's class and object name, per round.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bekle.h"
#include "olcum_durma.h"
#include "olcum_olaylar.h"
#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "raporlar/gecmis.h"

namespace {

// Times the paint events while `sayiyor` is set, by the widget's class and
// object name. Paints do not nest: children are painted after their parent's
// paint returns.
class OlcenUygulama : public olcum::OlayOlcenUygulama {
 public:
  using olcum::OlayOlcenUygulama::OlayOlcenUygulama;

 protected:
  QString olayAdi(QObject *alici, QEvent *olay) const override {
    if (olay->type() != QEvent::Paint || !alici->isWidgetType()) return {};
    return QString::fromLatin1(alici->metaObject()->className()) + u' ' + alici->objectName();
  }
};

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
  OlcenUygulama app(argc, argv);
  bool boyama = false;
  for (int i = 1; i < argc; ++i) boyama = boyama || std::strcmp(argv[i], "--boyama") == 0;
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
  // The fold alone, over the same deliveries in the same order.
  std::vector<double> katlamalar;
  {
    gecmis::GecikmeKatlayici k;
    k.katla(teslimatlar[0]);
    for (int i = 1; i <= tur; ++i) {
      QElapsedTimer t;
      t.start();
      k.katla(teslimatlar[i]);
      katlamalar.push_back(t.nsecsElapsed() / 1e6);
    }
  }
  p._olayTeslimati(teslimatlar[0]);
  p.tabloyuCiz();
  QCoreApplication::processEvents();
  std::vector<double> sureler, paylar, canlilar, islemci;
  for (int i = 1; i <= tur; ++i) {
    QElapsedTimer t;
    const double cpu = olcum::isParcacigiMs();
    t.start();
    p._olayTeslimati(teslimatlar[i]);
    p.tabloyuCiz();
    paylar.push_back(t.nsecsElapsed() / 1e6);
    // The layout requests and the paints of what changed, as the event loop runs them.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    canlilar.push_back(t.nsecsElapsed() / 1e6);
    app.sayiyor = boyama;
    p.repaint();  // and the whole page painted again
    app.sayiyor = false;
    sureler.push_back(t.nsecsElapsed() / 1e6);
    islemci.push_back(olcum::isParcacigiMs() - cpu);
  }
  std::printf(
      "paket geçmişi: 20000 olaylık bir teslimat (2000 gecikme) ve 30 satır, iki ayrıntı açık, yeniden: "
      "medyan %.2f ms (katlama ve tablo %.2f ms, katlama tek başına %.2f ms; olay döngüsü dahil, sayfanın "
      "tamamı boyanmadan %.2f ms; "
      "arayüz iş parçacığının işlemci süresi %.2f ms) (%d tur, yük %s)\n",
      olcum::medyan(sureler), olcum::medyan(paylar), olcum::medyan(katlamalar), olcum::medyan(canlilar),
      olcum::medyan(islemci), tur, qPrintable(olcum::yuk()));
  olcum::satir("gecmis", "20000 olaylık teslimat katlanıp çizildi", olcum::medyan(sureler), 16);
  if (boyama) {
    // Each figure is the widget's own paint: children are painted after it returns.
    std::vector<std::pair<qint64, QString>> l;
    for (auto it = app.kayitlar.cbegin(); it != app.kayitlar.cend(); ++it) l.emplace_back(it->ns, it.key());
    std::sort(l.rbegin(), l.rend());
    for (const auto &[ns, ad] : l)
      std::printf("  %-60s %4d boyama/tur %8.3f ms/tur\n", qPrintable(ad), app.kayitlar[ad].adet / tur,
                  ns / 1e6 / tur);
  }
  ortam.bitir();
  return 0;
}
