// The shift planner's month view (31 days × 48 slices, open all day) with
// 200 couriers, 40 of them agency couriers with extra work and cut-outs, and
// a full load table: one courier's new program applied and the page redrawn
// and painted offscreen (chips, summary, grid); then the same with the
// suggestion box open, weekly and then daily (14 days). No backend: the page's reads
// fail quietly and the figures come from the bench. Medians of the rounds,
// with the machine's load.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target velnora-bench-mesai-plani
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-mesai-plani [--tur 50]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "mesai_plani/mesai_plani_sayfasi.h"
#include "olcum_ortak.h"
#include "tema/tema_stili.h"
#include "zemvar/mesai.h"

using namespace mesai_plani;

int main(int argc, char **argv) {
  QTemporaryDir dizin;
  qputenv("VELNORA_VERI_DIZINI", dizin.path().toUtf8());
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 50);
  mesai::saatiAyarla([] { return qint64(1773212400000); });  // 11 March 2026, 10:00 Turkey time

  QWidget pencere;
  pencere.resize(1600, 1000);
  auto *s = new MesaiPlaniSayfasi(QStringLiteral("BENCH"), QString(), nullptr, {}, &pencere);
  s->resize(1600, 1000);
  QList<PlanKisi> kisiler;
  for (int i = 0; i < 200; ++i)
    kisiler.append({QStringLiteral("Kurye %1").arg(i), QString::number(905000000000LL + i),
                    i < 40 ? QStringLiteral("yan") : QStringLiteral("ana")});
  s->_kisilerAyarla(kisiler);
  QMap<QString, QMap<QString, double>> yuk;
  for (int g = 1; g <= 7; ++g)
    for (int h = 0; h < 24; ++h) yuk[QString::number(g)][QString::number(h)] = (g * 7 + h * 3) % 17;
  s->_yogunlukAyarla(yuk);
  auto program = [](int i, int kaydir) {
    PlanProgrami p;
    for (const QString &ad : mesai::gunAdlari())
      p.gunler.insert(ad, {saat((8 * 60 + (i % 12) * 60 + kaydir) % 1440),
                           saat((17 * 60 + (i % 12) * 60 + kaydir) % 1440)});
    return p;
  };
  const qint64 ay = mesai::gunBasiMs(QStringLiteral("2026-03-01"));
  for (int i = 0; i < 200; ++i) {
    PlanProgrami p = program(i, 0);
    p.tur = kisiler[i].tur;
    s->_yayinliAyarla(kisiler[i].tel, p);
    if (i < 40) {
      EkKesik e;
      for (int d = 0; d < 31; d += 3) {
        const qint64 gun = ay + qint64(d) * 86400000;
        e.ek.append({gun + 20 * 3600000LL, gun + 23 * 3600000LL});
        e.kesik.append({gun + 12 * 3600000LL, gun + 13 * 3600000LL});
      }
      s->_ekKesikAyarla(kisiler[i].tel, e);
    }
  }
  s->_saatleriAl(CalismaSaatleri{QStringLiteral("06:00"), QStringLiteral("06:00")});
  pencere.show();
  s->simdiCiz();
  QImage resim(s->size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> sureler, cizimler;
  for (int r = 0; r < tur; ++r) {
    QElapsedTimer t;
    t.start();
    PlanProgrami p = program(r, 30 * (r % 5));
    p.tur = QStringLiteral("ana");
    s->_yayinliAyarla(kisiler[100].tel, p);
    s->simdiCiz();
    cizimler.push_back(double(t.nsecsElapsed()) / 1e6);
    QPainter boya(&resim);
    s->render(&boya);
    boya.end();
    sureler.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("mesai plani: yeniden kurma medyani %.2f ms\n", olcum::medyan(cizimler));
  std::printf(
      "mesai plani: %d gun x %d dilim, %d kurye, bir programin ardindan cizim medyani %.2f ms (%d tur, yuk "
      "%s)\n",
      int(s->durum().gunler().size()), int(s->durum().dilimler().size()),
      int(s->durum().planKuryeleri.size()), olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
  olcum::satir("mesai_plani", "bir program uygulanıp çizildi", olcum::medyan(sureler), 16);

  // The same with the suggestion box open: weekly suggestions, then daily
  // ones over the first 14 days from today.
  for (const char *tur_ : {"haftalik", "gunluk"}) {
    OneriDurumu o = s->oneri();
    o.acik = true;
    o.tur = QString::fromLatin1(tur_);
    s->_oneriAyarla(o);
    s->simdiCiz();
    std::vector<double> kutulu, kutuluKurma;
    for (int r = 0; r < tur; ++r) {
      QElapsedTimer t;
      t.start();
      PlanProgrami p = program(r, 30 * (r % 5));
      p.tur = QStringLiteral("ana");
      s->_yayinliAyarla(kisiler[100].tel, p);
      s->simdiCiz();
      kutuluKurma.push_back(double(t.nsecsElapsed()) / 1e6);
      QPainter boya(&resim);
      s->render(&boya);
      boya.end();
      kutulu.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const Oneriler &l = s->oneriler();
    std::printf(
        "mesai plani: oneri kutusu acik (%s, %d haftalik, %d gunluk oneri), cizim medyani %.2f ms (yeniden "
        "kurma %.2f ms, %d tur, yuk %s)\n",
        tur_, int(l.haftalik.size()), int(l.gunluk.size()), olcum::medyan(kutulu), olcum::medyan(kutuluKurma),
        tur, qPrintable(olcum::yuk()));
    olcum::satir("mesai_plani", "öneri kutusu açıkken çizim", olcum::medyan(kutulu), 16);
  }
  return 0;
}
