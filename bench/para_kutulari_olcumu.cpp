// The money boxes of the settings against the stand-in, drawn offscreen in a
// scroll area as the settings page holds them; medians of several rounds with
// the machine's load: (1) the ads form with a 2,000-product catalogue, 100 of
// them ticked, one keystroke in the budget field followed (the estimate, the
// send button and the discounted prices) and the view drawn again; the
// loyalty box with 300 coupons taking a read's answer and drawn again: (2)
// the same answer, (3) one coupon's use changed and back, (4) a coupon added
// at the end and removed again.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-para-kutulari yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-para-kutulari [--tur 15] [--yalniz-sadakat]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <cstdio>
#include <vector>

#include "bekle.h"
#include "isletme_ayar/isletme_ayar_para_reklam.h"
#include "isletme_ayar/isletme_ayar_para_sadakat.h"
#include "olcum_ortak.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"

using namespace destek;

namespace {

// 20 categories of 100 products, every one with a price.
Json paraKatalogu() {
  Json l = Json::array();
  for (int k = 0; k < 20; ++k) {
    Json urunler = Json::array();
    for (int u = 0; u < 100; ++u) {
      const int id = k * 100 + u + 1;
      urunler.push_back(
          Json{{"id", id}, {"ad", "Ürün " + std::to_string(id)}, {"aktif", true}, {"fiyat", 40 + id % 90}});
    }
    l.push_back(Json{{"ad", "Grup " + std::to_string(k)},
                     {"kategori", "Grup " + std::to_string(k)},
                     {"urunler", urunler}});
  }
  return l;
}

// 300 coupons of both kinds, with conditions, channels and uses.
Json paraKuponlari() {
  Json l = Json::array();
  for (int i = 1; i <= 300; ++i)
    l.push_back(Json{{"id", i},
                     {"kod", "KUPON" + std::to_string(i)},
                     {"tur", i % 2 ? "yuzde" : "tutar"},
                     {"deger", 5 + i % 20},
                     {"altSinir", i % 3 ? 100 : 0},
                     {"baslangic", 1746057600000LL},
                     {"bitis", i % 4 ? Json(1777593600000LL) : Json()},
                     {"kisiSinir", i % 5},
                     {"kanallar", Json::array({"site", "kasa"})},
                     {"aktif", i % 7 != 0},
                     {"kullanim", i % 40},
                     {"toplamSinir", i % 2 ? 100 : 0},
                     {"indirim", 12.5 * i}});
  return l;
}

double paraCiz(QScrollArea &a) {
  QElapsedTimer t;
  t.start();
  QCoreApplication::processEvents();
  (void)a.grab();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 15);

  Json senaryo =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"firma_reklamlarim": {"cevap": {"bakiye": 5000, "altUcret": 0.5, "il": "İzmir", "dogrulanmis": true,
      "reklamlar": []}}}})");
  senaryo["rpc"]["firma_urunleri"] = Json{{"cevap", paraKatalogu()}};
  senaryo["rpc"]["sadakat_yonetimi"] =
      Json{{"cevap",
            {{"ayar", {{"tur", "damga"}, {"hediyeTuru", "urun"}, {"damgaSayisi", 10}, {"puanYuzde", 5}}},
             {"musteri", 420},
             {"bekleyenHediye", 3},
             {"bekleyenPuan", 1234.5},
             {"kuponlar", paraKuponlari()}}}};
  OturumluOrtam ortam;
  ortam.kur(senaryo, QStringLiteral("b@t.test"));
  ortam.hazirla();

  // (1) The ads form: 100 products ticked while the catalogue is on its way,
  // then the whole catalogue drawn with their discount fields (not with
  // --yalniz-sadakat, for profiling the loyalty box alone).
  if (!QCoreApplication::arguments().contains(QStringLiteral("--yalniz-sadakat"))) {
    QScrollArea a;
    a.setWidgetResizable(true);
    auto *k = new ReklamVerKutusu(QStringLiteral("F1"));
    a.setWidget(k);
    a.resize(1100, 900);
    a.show();
    k->formAyarla(true);
    for (int i = 0; i < 100; ++i) k->urunSec(1 + i * 20, true);
    if (!QTest::qWaitFor(
            [k] {
              return k->yuklendi() && k->katalogListesi() && k->katalogModeli()->satirlari(2000).size() == 1;
            },
            30000)) {
      std::printf("reklam formu yüklenemedi\n");
      return 1;
    }
    QLineEdit *butce = k->alan(QStringLiteral("butce"))->satirAlani();
    butce->setFocus();
    butce->end(false);
    paraCiz(a);
    std::vector<double> sureler;
    for (int i = 0; i < tur; ++i) {
      QElapsedTimer t;
      t.start();
      if (i % 2 == 0)
        QTest::keyClick(butce, '5');
      else
        QTest::keyClick(butce, Qt::Key_Backspace);
      paraCiz(a);
      sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "reklam formu, 2.000 ürün, 100 seçili: bütçede bir tuş ve çizim: medyan %.2f ms (%d tur, %s)\n",
        olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
    olcum::satir("para_kutulari", "reklam formu: bütçede bir tuş", olcum::medyan(sureler), 16);
  }

  // (2)-(4) The loyalty box taking the answer of a read of 300 coupons.
  {
    QScrollArea a;
    a.setWidgetResizable(true);
    auto *k = new SadakatKuponKutusu(QStringLiteral("F1"));
    a.setWidget(k);
    a.resize(1100, 900);
    a.show();
    if (!QTest::qWaitFor([k] { return k->yuklendi() && k->kuponListesi(); }, 30000)) {
      std::printf("sadakat kutusu yüklenemedi\n");
      return 1;
    }
    const Json cevap = senaryo["rpc"]["sadakat_yonetimi"]["cevap"];
    Json kullanildi = cevap;
    kullanildi["kuponlar"][149]["kullanim"] = 99;
    kullanildi["kuponlar"][149]["indirim"] = 5000;
    Json eklendi = cevap;
    eklendi["kuponlar"].push_back(paraKuponlari()[0]);
    eklendi["kuponlar"].back()["id"] = 301;
    eklendi["kuponlar"].back()["kod"] = "YENI301";
    paraCiz(a);
    const auto olc = [&](const char *ne, const Json &ilk, const Json &ikinci) {
      // A read's answer arrives as a value of its own: made before the clock runs.
      std::vector<Json> cevaplar;
      for (int i = 0; i < tur; ++i) cevaplar.push_back(i % 2 ? ilk : ikinci);
      std::vector<double> sureler;
      for (int i = 0; i < tur; ++i) {
        QElapsedTimer t;
        t.start();
        k->okunanAyarla(*isletme_ayar_arka::sadakatOku(cevaplar[std::size_t(i)]));
        paraCiz(a);
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      std::printf("sadakat kutusu, 300 kupon: %s: medyan %.2f ms (%d tur, %s)\n", ne, olcum::medyan(sureler),
                  tur, qPrintable(olcum::yuk()));
      olcum::satir("para_kutulari", (QByteArray("sadakat kutusu: ") + ne).constData(), olcum::medyan(sureler),
                   16);
    };
    olc("aynı okuma ve çizim", cevap, cevap);
    olc("bir kuponun kullanımı değişen okuma ve çizim", cevap, kullanildi);
    olc("bir kupon eklenen ve silinen okuma ve çizim", cevap, eklendi);
    k->okunanAyarla(*isletme_ayar_arka::sadakatOku(cevap));
    if (k->kuponModeli()->kuponSayisi() != 300) {
      std::printf("sadakat kutusu: %d kupon\n", k->kuponModeli()->kuponSayisi());
      return 1;
    }
  }
  return 0;
}
