// The products page with 1,000 products in 40 groups, each with contents,
// extras and a cost row, loaded from the stand-in: a reload in the view
// "orta" (the answer read, the groups laid out and the visible part drawn),
// a switch of the view and a group folded or opened again, each with the
// drawing. Medians over the rounds, with the machine's load before and after.
//
//   cmake -S . -B build-bench-urunler -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-urunler --target velnora-bench-urunler yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-urunler/bench/velnora-bench-urunler [--urun 1000] [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"
#include "urunler/urunler_sayfasi.h"

using namespace destek;

namespace {

using olcum::medyan;
using olcum::yuk;

Json urunKatalogu(int n, int grupSayisi) {
  static const char *adlar[] = {"Tavuk Dürüm", "Et Döner", "Lahmacun", "Ayran",
                                "Künefe",      "Pilav",    "Çorba",    "Salata"};
  Json gruplar = Json::array();
  for (int g = 0; g < grupSayisi; ++g)
    gruplar.push_back(Json{{"kategori", "Kategori " + std::to_string(g + 1)}, {"urunler", Json::array()}});
  for (int i = 0; i < n; ++i) {
    Json u = {
        {"id", i + 1},
        {"ad", std::string(adlar[i % 8]) + " " + std::to_string(i + 1)},
        {"fiyat", (i % 3) ? Json(100 + i % 250) : Json(12.5 + i % 40)},
        {"aktif", i % 17 != 0},
        {"aciklama", i % 2 ? "Lavaş, domates, soğan" : ""},
        {"gorsel", nullptr},
        {"icerikler",
         Json::array(
             {Json{{"ad", "Tavuk"}, {"miktar", "100 gr"}, {"tur", nullptr}, {"secenekler", Json::array()}},
              Json{{"ad", "Patates"}, {"miktar", nullptr}}})},
        {"ekstralar", Json::array({Json{{"ad", "Mayonez"}, {"fiyat", "7.5"}},
                                   Json{{"ad", "Ketçap"}, {"fiyat", nullptr}}})}};
    gruplar[size_t(i % grupSayisi)]["urunler"].push_back(std::move(u));
  }
  return gruplar;
}

Json maliyetSatirlari(int n) {
  Json l = Json::array();
  for (int i = 0; i < n; ++i)
    l.push_back(Json{{"urunId", i + 1}, {"maliyet", 40 + i % 60}, {"oran", (i % 50) - 5}});
  return l;
}

int secenek(const QStringList &a, const char *ad, int varsayilan) {
  const int i = int(a.indexOf(QString::fromLatin1(ad)));
  return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : varsayilan;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const QStringList a = app.arguments();
  const int urun = secenek(a, "--urun", 1000);
  const int tur = secenek(a, "--tur", 15);
  Json senaryo =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"isletme_profilim": {"cevap": {"profil": "restoran"}},
            "bolumlerim": {"cevap": [{"bolum": "stok", "ad": "Stok", "acik": true, "kanalAcik": true}]}}})");
  senaryo["rpc"]["firma_urunleri"] = Json{{"cevap", urunKatalogu(urun, 40)}};
  senaryo["rpc"]["urun_maliyetleri"] = Json{{"cevap", maliyetSatirlari(urun)}};
  OturumluOrtam ortam;
  ortam.kur(senaryo, QStringLiteral("sahip@t.test"));
  ortam.hazirla();
  bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));

  UrunlerSayfasi s(QStringLiteral("F1"), false);
  s.resize(1280, 900);
  s.show();
  QTest::qWaitForWindowExposed(&s);
  bekle(s.oku());
  s.gorunumSec(QStringLiteral("orta"));
  (void)s.grab();
  const QString yukOnce = yuk();
  std::vector<double> yukleme, gecis, katlama;
  QElapsedTimer t;
  for (int i = 0; i < tur; ++i) {
    t.start();
    bekle(s.oku());
    (void)s.grab();
    yukleme.push_back(t.nsecsElapsed() / 1e6);

    t.start();
    s.gorunumSec(i % 2 ? QStringLiteral("orta") : QStringLiteral("buyuk"));
    (void)s.grab();
    gecis.push_back(t.nsecsElapsed() / 1e6);

    t.start();
    s.grupDegistir(0);
    (void)s.grab();
    katlama.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("urunler: %d ürün, 40 grup, %d tur, yük %s → %s\n", urun, tur, qPrintable(yukOnce),
              qPrintable(yuk()));
  std::printf("yeniden okuma, orta görünüm çizildi: medyan %.2f ms (hedef 150)\n", medyan(yukleme));
  olcum::satir("urunler", "yeniden okuma, orta görünüm", medyan(yukleme), 100);
  std::printf("görünüm değişimi: medyan %.2f ms (hedef 50)\n", medyan(gecis));
  olcum::satir("urunler", "görünüm değişimi", medyan(gecis), 16);
  std::printf("grup aç/kapa: medyan %.2f ms (hedef 50)\n", medyan(katlama));
  olcum::satir("urunler", "grup aç/kapa", medyan(katlama), 16);
  ortam.bitir();
  return 0;
}
