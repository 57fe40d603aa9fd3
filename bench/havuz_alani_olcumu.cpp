// One tap in the pool search by area: 30 pools of 5 regions of 300 corners
// on the map, an area of 12 corners; a tap adds a corner, every coverage is
// computed again and the dialog and its map are drawn. Medians of the
// rounds, with the machine's load. No backend: the pools are handed in.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-havuz-alani
//   build-bench/bench/velnora-bench-havuz-alani [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kurallar/teslim_havuz_alan.h"
#include "olcum_ortak.h"
#include "ortak/harita/harita.h"
#include "ortak/teslim/teslim_alan_arama.h"
#include "ortak/teslim/teslim_sinir_istekleri.h"
#include "tema/tema_stili.h"

using teslim_havuz_alan::Cokgen;

namespace {
Cokgen halka(double lat, double lng, double r, int n) {
  Cokgen c;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double rr = r * (1 + 0.04 * std::sin(7 * a));
    c.push_back({lat + rr * std::sin(a), lng + rr * std::cos(a) / std::cos(lat * M_PI / 180)});
  }
  return c;
}
}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELNORA_KARO_ADRESI"))
    qputenv("VELNORA_KARO_ADRESI", "http://127.0.0.1:9");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 15;
  const QStringList arg = app.arguments();
  if (const int i = arg.indexOf(QStringLiteral("--tur")); i > 0 && i + 1 < arg.size())
    tur = arg[i + 1].toInt();

  std::vector<Json> havuzlar;
  for (int h = 0; h < 30; ++h) {
    Json bolgeler = Json::array();
    for (int b = 0; b < 5; ++b) {
      Json r = Json::object();
      r["ad"] = "Bölge";
      r["cizgi"] = teslim_havuz_alan::koseleriYaz(
          halka(41.0 + 0.02 * (h % 6 - 3) + 0.004 * b, 29.0 + 0.02 * (h / 6 - 2) + 0.003 * b, 0.015, 300));
      bolgeler.push_back(r);
    }
    havuzlar.push_back(Json{{"havuz", "H" + std::to_string(h)}, {"ad", "Havuz"}, {"bolgeler", bolgeler}});
  }
  teslim_havuz_alan::AlanimlaAra d(QStringLiteral("F1"), halka(41.0, 29.0, 0.03, 12), {}, {});
  d.resize(1100, 900);
  d.show();
  d.havuzlariAyarla(havuzlar);
  QCoreApplication::processEvents();
  QWidget *k = d.harita()->harita()->karoHaritasi();
  QImage kare(d.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> sureler;
  for (int i = 0; i < tur; ++i) {
    Cokgen a = d.alan();
    a.push_back({41.03 + 0.0001 * i, 29.0 + 0.0001 * i});
    QElapsedTimer t;
    t.start();
    d.alanAyarla(std::move(a));
    QCoreApplication::processEvents();
    QPainter p(&kare);
    d.render(&p);
    p.end();
    sureler.push_back(t.nsecsElapsed() / 1e6);
    (void)k;
  }
  std::printf("alan arama dokunuşu, 30 havuz × 5 × 300 köşe: medyan %.2f ms (%d tur, %s)\n",
              olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
  olcum::satir("havuz_alani", "alan arama dokunuşu, 30 havuz", olcum::medyan(sureler), 16);
  return 0;
}
