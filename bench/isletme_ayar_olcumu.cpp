// The business settings' three figures, medians of several rounds with the
// machine's load: (1) the area window holding a 1,500-corner boundary, one
// tapped corner added and the window drawn again; (2) a 60,000-corner ring
// thinned to at most 1,500 corners as a boundary look-up does; (3) the app
// guide of 2,000 rows (from a loopback server) in a scroll area as the
// settings page holds it, one keystroke in its search and the view drawn
// again (the guide's two figures also with the UI thread's own CPU time in
// the round, which the machine's load does not lengthen). No backend: the
// reads the boxes make of it fail and change nothing measured.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench --target velnora-bench-isletme-ayar
//   build-bench/bench/velnora-bench-isletme-ayar [--tur 15]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "isletme_ayar/isletme_ayar_rehber.h"
#include "olcum_ortak.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "ortak/harita/harita.h"
#include "tema/tema_stili.h"
#include "yol_sunucusu.h"

namespace {

using isletme_ayar_alan::Halka;

// A coastline-like ring around (41, 29): a circle with ripples of several
// lengths, `n` corners.
Halka isletmeAyarHalkasi(int n, double r) {
  Halka h;
  h.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double rr =
        r * (1 + 0.05 * std::sin(9 * a) + 0.01 * std::sin(131 * a) + 0.002 * std::sin(1723 * a));
    h.push_back({41.0 + rr * std::sin(a), 29.0 + rr * std::cos(a) / std::cos(41.0 * M_PI / 180)});
  }
  return h;
}

// A guide of 20 topics of 100 rows each, every kind of row.
QByteArray isletmeAyarRehberi() {
  static const char *const isaretler[] = {"", "+ ", "- ", "! ", "> ", "? "};
  QString m = QStringLiteral("Velnora rehberi\n");
  for (int k = 0; k < 20; ++k) {
    m += QStringLiteral("# Konu %1: siparişler ve ödemeler\n@hepsi\n").arg(k);
    for (int s = 0; s < 100; ++s) {
      if (s % 25 == 0) m += QStringLiteral("## Alt başlık %1\n").arg(s);
      m += QString::fromLatin1(isaretler[s % 6]) +
           QStringLiteral("Satır %1.%2: iade, kasa, kurye ve masa işlerinin kısa anlatımı\n").arg(k).arg(s);
    }
  }
  return m.toUtf8();
}

// The CPU time this thread has used, in ms.
double isletmeAyarIslemci() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Eight passes of the posted events: a new height of the guide's list climbs
// the page's layouts (list, topics, card, box, scroll area) one pass at a
// time, and a pass with nothing to do costs nothing.
void isletmeAyarIsle() {
  for (int n = 0; n < 8; ++n) QCoreApplication::processEvents();
}

// Counts the paint events a widget receives: the window's own repaints on
// the event loop and the bench's drawing of the whole window each round.
class IsletmeAyarBoyamaSayaci : public QObject {
 public:
  explicit IsletmeAyarBoyamaSayaci(QWidget *w) { w->installEventFilter(this); }
  int sayi = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) ++sayi;
    return false;
  }
};

void isletmeAyarCiz(QWidget &w, QImage &kare) {
  QPainter p(&kare);
  w.render(&p);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELNORA_KARO_ADRESI"))
    qputenv("VELNORA_KARO_ADRESI", "http://127.0.0.1:9");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 15);

  // (1) The area window.
  {
    CalismaAlaniPenceresi p(QStringLiteral("F1"), isletmeAyarHalkasi(1500, 0.1));
    p.resize(1000, 800);
    p.show();
    QCoreApplication::processEvents();
    QImage kare(p.size(), QImage::Format_ARGB32_Premultiplied);
    isletmeAyarCiz(p, kare);
    IsletmeAyarBoyamaSayaci haritaBoyamasi(p.harita()->karoHaritasi());
    std::vector<double> sureler, kendi;
    for (int i = 0; i < tur; ++i) {
      QElapsedTimer t;
      t.start();
      p.koseEkle({41.05 + 0.0001 * i, 29.05 + 0.0001 * i});
      // The window's own redraw: the repaint the tap asks for, as the event loop runs it.
      QCoreApplication::processEvents();
      kendi.push_back(double(t.nsecsElapsed()) / 1e6);
      // And the whole window drawn once more into an image.
      isletmeAyarCiz(p, kare);
      sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "alan penceresi, 1.500 köşeye bir köşe ve pencerenin kendi yeniden çizimi: medyan %.2f ms "
        "(hedef 16); bir kez daha bütün pencere çizildiğinde %.2f ms (%d tur, %s)\n",
        olcum::medyan(kendi), olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
    olcum::satir("isletme_ayar", "alan penceresi: bir köşe (1.500 köşe)", olcum::medyan(kendi), 16);
    std::printf("  (harita %d turda %d kez boyandı)\n", tur, haritaBoyamasi.sayi);
  }

  // (2) Thinning 60,000 corners.
  {
    const Halka halka = isletmeAyarHalkasi(60000, 0.1);
    std::vector<double> sureler;
    size_t kalan = 0;
    for (int i = 0; i < tur; ++i) {
      QElapsedTimer t;
      t.start();
      Halka h = halka;
      double tolerans = 0.00005;
      while (h.size() > 1500) {
        h = konum_siniri::_sadelestir(h, tolerans);
        tolerans *= 2;
      }
      sureler.push_back(double(t.nsecsElapsed()) / 1e6);
      kalan = h.size();
    }
    std::printf("60.000 köşenin 1.500'e inmesi (%zu köşe kaldı): medyan %.2f ms (%d tur, %s)\n", kalan,
                olcum::medyan(sureler), tur, qPrintable(olcum::yuk()));
    olcum::satir("isletme_ayar", "60.000 köşe 1.500'e inceltildi", olcum::medyan(sureler), 16);
  }

  // (3) A keystroke in the guide's search.
  {
    YolSunucusu web;
    web.yanitla(QStringLiteral("/rehber/"), YolYaniti{200, isletmeAyarRehberi()});
    qputenv("VELNORA_WEB_ADRESI", web.adres().toUtf8());
    // In a scroll area of the window's size, as the settings page holds it.
    QScrollArea alan;
    alan.setWidgetResizable(true);
    auto *kp = new UygulamaRehberiKutusu(QStringLiteral("F1"));
    UygulamaRehberiKutusu &k = *kp;
    alan.setWidget(kp);
    alan.resize(900, 1200);
    alan.show();
    if (!QTest::qWaitFor([&k] { return k.konular().has_value(); }, 20000)) {
      std::printf("rehber yüklenemedi\n");
      return 1;
    }
    QCoreApplication::processEvents();
    QImage kare(alan.size(), QImage::Format_ARGB32_Premultiplied);
    isletmeAyarCiz(alan, kare);
    IsletmeAyarBoyamaSayaci listeBoyamasi(k.konuListesi()->viewport());
    // "kas" narrowed to "kasa" and widened again: every step matches every
    // row of every topic.
    static const char harfler[] = {'k', 'a', 's', 'a'};
    std::vector<double> sureler, islemci;
    for (int i = 0; i < tur; ++i) {
      const int adim = i % 8;
      const double c0 = isletmeAyarIslemci();
      QElapsedTimer t;
      t.start();
      if (adim < 4)
        QTest::keyClick(k.aramaAlani(), harfler[adim]);
      else
        QTest::keyClick(k.aramaAlani(), Qt::Key_Backspace);
      isletmeAyarIsle();
      isletmeAyarCiz(alan, kare);
      sureler.push_back(double(t.nsecsElapsed()) / 1e6);
      islemci.push_back(isletmeAyarIslemci() - c0);
    }
    std::printf(
        "2.000 satırlık rehberde bir tuş ve çizim: medyan %.2f ms (hedef 16), arayüz işlemcisi %.2f ms (%d "
        "tur, "
        "%s)\n",
        olcum::medyan(sureler), olcum::medyan(islemci), tur, qPrintable(olcum::yuk()));
    olcum::satir("isletme_ayar", "2.000 satırlık rehberde bir tuş", olcum::medyan(sureler), 16);
    // A search that changes which topics show: 11 of them, then all 20 again,
    // so the list is laid out anew every time.
    sureler.clear();
    islemci.clear();
    std::printf("  (liste %d turda %d kez boyandı)\n", tur, listeBoyamasi.sayi);
    listeBoyamasi.sayi = 0;
    for (int i = 0; i < tur; ++i) {
      const double c0 = isletmeAyarIslemci();
      QElapsedTimer t;
      t.start();
      k.ara(i % 2 ? QStringLiteral("Konu") : QStringLiteral("Konu 1"));
      isletmeAyarIsle();
      isletmeAyarCiz(alan, kare);
      sureler.push_back(double(t.nsecsElapsed()) / 1e6);
      islemci.push_back(isletmeAyarIslemci() - c0);
    }
    std::printf(
        "2.000 satırlık rehberde gösterilen konuları değiştiren arama ve çizim: medyan %.2f ms (hedef 16), "
        "arayüz işlemcisi %.2f ms (%d tur, %s)\n",
        olcum::medyan(sureler), olcum::medyan(islemci), tur, qPrintable(olcum::yuk()));
    olcum::satir("isletme_ayar", "rehberde konuları değiştiren arama", olcum::medyan(sureler), 16);
    std::printf("  (liste %d turda %d kez boyandı)\n", tur, listeBoyamasi.sayi);
  }
  return 0;
}
