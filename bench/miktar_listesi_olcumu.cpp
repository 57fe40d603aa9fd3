// The product request and the stock transfer with 3,000 items: one keystroke
// in a quantity field (count, total and button follow) and one in the search
// (rows shown or hidden), each until the screen is laid out and drawn again.
// Medians of the rounds, with the machine's load. No backend: the lists are
// handed in.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-miktar-listesi
//   build-bench/bench/velnora-bench-miktar-listesi [--tur 21]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

#include "firmalar/teslim_firma_aktar.h"
#include "firmalar/teslim_urun_talebi.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

namespace {

Json kalemler(int n, bool stok) {
  Json l = Json::array();
  const char *kategoriler[] = {"İçecek", "Süt ürünleri", "Manav", "Kuru gıda", "Temizlik"};
  for (int i = 0; i < n; ++i) {
    Json u = {{"id", 1000 + i},
              {"ad", "Ürün " + std::to_string(i) + (i % 7 == 0 ? " Işık" : "")},
              {"kategori", kategoriler[i % 5]},
              {"barkod", "8690" + std::to_string(100000 + i)}};
    if (stok) {
      u["miktar"] = 12.5 + i;
      u["birim"] = "adet";
    } else {
      u["fiyat"] = 10 + i % 50;
    }
    l.push_back(u);
  }
  return l;
}

// One change, then the layout and a full drawing of the screen.
double adim(QWidget &w, QImage &kare, const std::function<void()> &degistir) {
  QElapsedTimer t;
  t.start();
  degistir();
  QCoreApplication::processEvents();
  QPainter p(&kare);
  w.render(&p);
  p.end();
  return t.nsecsElapsed() / 1e6;
}

void olc(const char *ad, QWidget &w, MiktarListesi *l, int tur) {
  w.resize(900, 1000);
  w.show();
  QCoreApplication::processEvents();
  QImage kare(w.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> miktar, arama;
  const QStringList aranan{QStringLiteral("ı"), QStringLiteral("ürün 12"), QStringLiteral("içecek"),
                           QString()};
  for (int i = 0; i < tur; ++i) {
    QLineEdit *a = l->alan(Json(1000 + (i * 37) % 3000));
    miktar.push_back(adim(w, kare, [a, i] { a->setText(QString::number(i % 4)); }));
    arama.push_back(adim(w, kare, [l, &aranan, i] { l->arama()->setText(aranan[i % aranan.size()]); }));
  }
  std::printf("%s, 3000 kalem: miktar tuşu medyan %.2f ms, arama tuşu medyan %.2f ms (%d tur, yük %s)\n", ad,
              olcum::medyan(miktar), olcum::medyan(arama), tur, qPrintable(olcum::yuk()));
  olcum::satir(ad, "3000 kalem: miktar tuşu", olcum::medyan(miktar), 16);
  olcum::satir(ad, "3000 kalem: arama tuşu", olcum::medyan(arama), 16);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 21;
  const QStringList arg = app.arguments();
  if (const int i = arg.indexOf(QStringLiteral("--tur")); i > 0 && i + 1 < arg.size())
    tur = arg[i + 1].toInt();
  {
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    u.urunleriAyarla(kalemler(3000, false));
    olc("UrunTalebi", u, u.liste(), tur);
  }
  {
    StokAktar s(QStringLiteral("B1"), QStringLiteral("P2"));
    s.stoklariAyarla(kalemler(3000, true));
    olc("StokAktar", s, s.liste(), tur);
  }
  return 0;
}
