// The point-of-sale register with 10,000 products loaded from the stand-in:
// one keystroke in the search field (through the application-wide key
// handler, as a person types it) refilters the products, refills the grid,
// lays it out and draws it. Per round a word is typed letter by letter and
// cleared again; the figures are the medians over the rounds of the first
// letter (the widest match), of every letter, and of the share spent before
// the grid is drawn, with the machine's load before and after.
//
//   cmake -S . -B build-bench-kasa -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-kasa --target velnora-bench-kasa-ekrani yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-kasa/bench/velnora-bench-kasa-ekrani [--urun 10000] [--tur 15]
#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

// A shelf shop's catalogue: groups, brands and sizes combined, each product
// with a barcode and a price; every 50th is sold by weight.
Json katalog(int n) {
  static const char *gruplar[] = {"Süt Ürünleri", "Fırın",   "Temizlik",    "İçecek",    "Atıştırmalık",
                                  "Konserve",     "Baharat", "Dondurulmuş", "Şarküteri", "Kişisel Bakım"};
  static const char *adlar[] = {"Süt",        "Ekmek",     "Deterjan", "Maden Suyu", "Cips",
                                "Ton Balığı", "Pul Biber", "Pizza",    "Sucuk",      "Şampuan"};
  static const char *markalar[] = {"Pınar", "Ülker", "Eti", "Torku", "Tat", "Koska", "Uno", "Doğuş"};
  Json l = Json::array();
  for (int i = 0; i < n; ++i) {
    const int g = i % 10;
    Json u = {{"id", i + 1},
              {"ad", std::string(markalar[(i / 10) % 8]) + " " + adlar[g] + " " +
                         std::to_string(100 + i % 900) + (i % 3 ? " g" : " ml")},
              {"kategori", gruplar[g]},
              {"barkod", std::to_string(8690000000000LL + i)},
              {"fiyat", 5 + (i % 400) * 0.25}};
    if (i % 50 == 0) u["tartili"] = true;
    l.push_back(std::move(u));
  }
  return l;
}

}  // namespace

class KasaEkraniOlcumu {
 public:
  static int calistir(int urunSayisi, int tur) {
    OturumluOrtam ortam;
    ortam.kur(Json{{"rpc",
                    {{"kasa_urunleri", {{"cevap", katalog(urunSayisi)}}},
                     {"kasa_urun_ara", {{"cevap", Json::array()}}}}}});
    // A person types: the key handler's clock moves on 250 ms between keys,
    // so no keystroke counts as a scanner's.
    double saat = 0;
    KasaEkrani e(QStringLiteral("OLCUM1"), QStringLiteral("Ölçüm Market"), {});
    e.saatAyarla([&saat] { return saat; });
    e.resize(1400, 900);
    e.show();
    if (!bekleKosul([&] { return e.urunler_ && e.urunler_->size() == urunSayisi; })) {
      std::fprintf(stderr, "ürünler gelmedi\n");
      return 1;
    }
    e.arama_->setFocus();
    e.izgara_->doItemsLayout();
    e.izgara_->viewport()->repaint();
    QCoreApplication::processEvents();
    const QString yukBas = yuk();
    const QString kelime = QStringLiteral("süt 12");
    std::vector<double> ilk, harf, suzme;
    QStringList eslesen;  // products in the grid after each letter
    for (int t = 0; t < tur; ++t) {
      std::vector<double> turHarf, turSuzme;
      for (const QChar c : kelime) {
        saat += 250;
        QElapsedTimer z;
        z.start();
        // A letter's key code is its upper-case Latin-1 code ("ü": Key_Udiaeresis).
        QTest::sendKeyEvent(QTest::Click, e.arama_, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
        const double once = z.nsecsElapsed() / 1e6;
        e.izgara_->doItemsLayout();
        e.izgara_->viewport()->repaint();
        const double ms = z.nsecsElapsed() / 1e6;
        if (e.urunAlani_->currentWidget() != e.izgara_) {
          std::fprintf(stderr, "ızgara görünmüyor (\"%s\")\n", qPrintable(e.arama_->text()));
          return 1;
        }
        if (t == 0) eslesen << QString::number(e.izgara_->modeli()->urunSayisi());
        if (turHarf.empty()) ilk.push_back(ms);
        turHarf.push_back(ms);
        turSuzme.push_back(once);
        QCoreApplication::processEvents();
      }
      if (e.arama_->text() != kelime) {
        std::fprintf(stderr, "arama alanı \"%s\" oldu\n", qPrintable(e.arama_->text()));
        return 1;
      }
      harf.push_back(medyan(turHarf));
      suzme.push_back(medyan(turSuzme));
      e.arama_->clear();
      e.izgara_->doItemsLayout();
      QCoreApplication::processEvents();
    }
    std::printf(
        "| Kasa, %d ürün: arama alanına ilk harf, süzme ve ızgara çizimi (medyan, %d tur) | %.2f ms |\n",
        urunSayisi, tur, medyan(ilk));
    std::printf("| Kasa, %d ürün: \"%s\" yazılırken bir tuş (tur medyanlarının medyanı) | %.2f ms |\n",
                urunSayisi, qPrintable(kelime), medyan(harf));
    olcum::satir("kasa", "10.000 ürün: arama alanına ilk harf", olcum::medyan(ilk), 8);
    olcum::satir("kasa", "10.000 ürün: yazarken bir tuş", olcum::medyan(harf), 8);
    std::printf("| Kasa, %d ürün: bunun çizimden önceki payı (tuş, süzme, hücreler) | %.2f ms |\n",
                urunSayisi, medyan(suzme));
    std::printf("ızgaradaki ürünler harf harf: %s\n", qPrintable(eslesen.join(QStringLiteral(", "))));
    std::printf("yük: %s → %s\n", qPrintable(yukBas), qPrintable(yuk()));
    return 0;
  }
};

int main(int argc, char **argv) {
  QApplication uygulama(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 15, urun = 10000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--tur") tur = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--urun") urun = std::max(1, QByteArray(argv[i + 1]).toInt());
  }
  return KasaEkraniOlcumu::calistir(urun, tur);
}
