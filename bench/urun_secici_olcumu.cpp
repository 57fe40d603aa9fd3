// The pool forms' product picker with 5,000 products in 100 groups (no
// backend): one chip tap (the count, the chip, the products text and the
// total reported) and one search keystroke, each with the redraw of the
// picker offscreen. Medians over the rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-urun-secici
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-urun-secici [--tur 25]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "havuz/paket_formu.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 25;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--tur") tur = QByteArray(argv[i + 1]).toInt();
  static const char *adlar[] = {"Tavuk Dürüm", "Et Döner", "Lahmacun", "Ayran",
                                "Künefe",      "Pilav",    "Çorba",    "Salata"};
  QList<paket_formu::UrunGrubu> gruplar;
  for (int g = 0; g < 100; ++g) {
    paket_formu::UrunGrubu grup;
    grup.kategori = QStringLiteral("Kategori %1").arg(g + 1);
    for (int i = 0; i < 50; ++i) {
      paket_formu::Urun u;
      u.id = g * 50 + i + 1;
      u.ad = QString::fromUtf8(adlar[(g + i) % 8]) + QLatin1Char(' ') + QString::number(u.id);
      if (i % 7) u.fiyat = 12.5 + (i % 40);
      u.kucuk = u.ad.toLower();
      grup.urunler.append(u);
    }
    gruplar.append(grup);
  }
  int raporlar = 0;
  paket_formu::UrunSecici s(QStringLiteral("B"), [&](const QString &, double, bool) { ++raporlar; });
  s.resize(640, 320);
  s.show();
  s.gruplariAyarla(gruplar);
  QApplication::processEvents();
  auto *ara = s.findChild<QLineEdit *>(QStringLiteral("ara"));
  std::vector<double> dokunus, arama;
  const QStringList sorgular{QStringLiteral("d"),    QStringLiteral("dö"),    QStringLiteral("dön"),
                             QStringLiteral("döne"), QStringLiteral("döner"), QString()};
  for (int r = 0; r < tur; ++r) {
    const qint64 id = 1 + (r * 97) % 5000;
    QElapsedTimer t;
    t.start();
    s.degistir(id, 1);
    s.grab();
    dokunus.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    ara->setText(sorgular[r % sorgular.size()]);
    s.grab();
    arama.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("urun_secici: 5000 urun / 100 grup, %d tur, %d rapor\n", tur, raporlar);
  std::printf("  cip dokunusu   medyan %.2f ms\n", olcum::medyan(dokunus));
  olcum::satir("urun_secici", "5000 ürün: çip dokunuşu", olcum::medyan(dokunus), 16);
  std::printf("  arama tusu     medyan %.2f ms\n", olcum::medyan(arama));
  olcum::satir("urun_secici", "5000 ürün: arama tuşu", olcum::medyan(arama), 16);
  std::printf("  yuk %s\n", qPrintable(olcum::yuk()));
  return 0;
}
