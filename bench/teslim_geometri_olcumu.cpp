// Zone geometry on district-sized outlines, as the zone screens call it:
// fitting a 1,500-corner region to 40 neighbours of 1,500 corners, the
// delivery outline of one 1,500-corner region (a cache miss each round) and
// the coverage of a 1,500-corner area by 20 regions of 300 corners, and one
// drag step on the zone editor map (a 300-corner region dragged by a corner
// over 40 regions of 300 corners: the layers built again and the frame
// drawn). Medians of the rounds, with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-teslim-geometri
//   build-bench/bench/velnora-bench-teslim-geometri [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kurallar/teslim_geometri.h"
#include "kurallar/teslim_havuz_alan.h"
#include "olcum_ortak.h"
#include "ortak/harita/harita.h"
#include "ortak/teslim/havuz_bolge_haritasi.h"
#include "tema/tema_stili.h"

using teslim_geometri::Cokgen;

namespace {

using olcum::medyan;
using olcum::yuk;

// A wobbly district outline: a circle of radius r degrees with a ragged
// border, n corners.
Cokgen ilce(double lat, double lng, double r, int n, double dalga) {
  Cokgen c;
  c.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double rr = r * (1 + dalga * std::sin(7 * a) + dalga * 0.5 * std::sin(31 * a));
    c.push_back({lat + rr * std::sin(a), lng + rr * std::cos(a) / std::cos(lat * M_PI / 180)});
  }
  return c;
}

template <class F>
double olc(int tur, F &&f) {
  std::vector<double> sureler;
  for (int i = 0; i < tur; ++i) {
    QElapsedTimer t;
    t.start();
    f(i);
    sureler.push_back(t.nsecsElapsed() / 1e6);
  }
  return medyan(sureler);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // no tiles: the figure is the shapes' and handles' own
  if (qEnvironmentVariableIsEmpty("VELNORA_KARO_ADRESI"))
    qputenv("VELNORA_KARO_ADRESI", "http://127.0.0.1:9");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 15;
  const QStringList arg = app.arguments();
  if (const int i = arg.indexOf(QStringLiteral("--tur")); i > 0 && i + 1 < arg.size())
    tur = arg[i + 1].toInt();

  // The new region in the middle, 40 neighbours in two rings around it, each
  // overlapping it or its neighbours a little.
  const Cokgen yeni = ilce(41.0, 29.0, 0.03, 1500, 0.04);
  std::vector<Cokgen> komsular;
  for (int i = 0; i < 40; ++i) {
    const double a = 2 * M_PI * i / 20, uzak = i < 20 ? 0.055 : 0.11;
    komsular.push_back(ilce(41.0 + uzak * std::sin(a),
                            29.0 + uzak * std::cos(a) / std::cos(41.0 * M_PI / 180), 0.03, 1500, 0.04));
  }
  size_t kose = 0;
  const double uydur = olc(tur, [&](int) {
    const auto s = teslim_geometri::digerlerineUydur(yeni, komsular);
    kose = s ? s->size() : 0;
  });
  std::printf("digerlerineUydur 1500 köşe, 40 × 1500 komşu: medyan %.2f ms (%zu köşe kaldı)\n", uydur, kose);

  const double sekil = olc(tur, [&](int i) {
    const auto s = teslim_geometri::teslimSekli({yeni}, 0.5 + i * 1e-6);  // a new key each round
    kose = s->size();
  });
  std::printf("teslimSekli 1500 köşe (önbellekte yok): medyan %.2f ms (%zu köşe)\n", sekil, kose);

  const Cokgen alan = ilce(41.0, 29.0, 0.08, 1500, 0.05);
  std::vector<Cokgen> bolgeler;
  for (int i = 0; i < 20; ++i)
    bolgeler.push_back(
        ilce(41.0 + 0.06 * std::sin(i * 0.9), 29.0 + 0.06 * std::cos(i * 1.3), 0.025, 300, 0.05));
  double oran = 0;
  const double ortusme = olc(tur, [&](int) { oran = teslim_havuz_alan::ortusmeOrani(alan, bolgeler); });
  std::printf("ortusmeOrani 1500 köşe, 20 × 300 bölge: medyan %.2f ms (oran %.3f)\n", ortusme, oran);

  {
    using namespace teslim_bolge_duzeni;
    HaritaGirdisi g;
    for (int i = 0; i < 40; ++i)
      g.digerBolgeler.push_back({QStringLiteral("Bölge %1").arg(i),
                                 ilce(41.0 + 0.05 * (i / 8 - 2), 29.0 + 0.06 * (i % 8 - 4), 0.022, 300, 0.04),
                                 QStringLiteral("H1"), i + 1});
    Cokgen koseler = ilce(41.0, 29.0, 0.02, 300, 0.03);
    BolgeDuzeni d;
    d.koseler = koseler;
    d.degisince = [](Cokgen) {};
    g.duzen = d;
    g.odakAnahtari = QStringLiteral("olcum");
    g.odakNoktalari = {{40.88, 28.75}, {41.12, 29.25}};
    HavuzBolgeHaritasi h(g);
    h.resize(900, 448);
    h.show();
    QWidget *k = h.temel()->karoHaritasi();
    for (int i = 0; i < 50 && h.temel()->sonSigdirilanAnahtar() != QStringLiteral("olcum"); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QImage kare(k->size() * k->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    kare.setDevicePixelRatio(k->devicePixelRatioF());
    const QPointF bas = h.temel()->ekranNoktasi(koseler[10]);
    const auto gonder = [k](QEvent::Type tur, QPointF yer, Qt::MouseButtons b) {
      QMouseEvent e(tur, yer, k->mapToGlobal(yer), Qt::LeftButton, b, Qt::NoModifier);
      QCoreApplication::sendEvent(k, &e);
    };
    gonder(QEvent::MouseButtonPress, bas, Qt::LeftButton);
    gonder(QEvent::MouseMove, bas + QPointF(5, 0), Qt::LeftButton);
    const double adim = olc(tur, [&](int i) {
      gonder(QEvent::MouseMove, bas + QPointF(6 + i % 20, i % 7), Qt::LeftButton);
      QPainter p(&kare);
      k->render(&p);
    });
    gonder(QEvent::MouseButtonRelease, bas, Qt::NoButton);
    std::printf("sürükleme adımı 300 köşe, 40 × 300 bölge üstünde, çizimiyle: medyan %.2f ms\n", adim);
    olcum::satir("bolgeler", "bölge çizimi: sürükleme adımı", adim, 16);
  }
  std::printf("(%d tur, yük %s)\n", tur, qPrintable(yuk()));
  return 0;
}
