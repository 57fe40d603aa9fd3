// siparis-girisi-bench: the order entry form of a shelf shop with a large
// catalogue, without a backend (the form's own reads fail quietly and the
// shelf profile is set by hand). Prints one JSON object: the medians over the
// rounds of
//   ilk_kare_ms  the full-window form built, laid out and drawn once;
//   harf_ms      one letter typed into the product picker (matches redrawn);
//   dokunus_ms   one tile tap (line added, line list and total redrawn);
// with the load average before and after.
//   siparis-girisi-bench [--urun N] [--tur N]
// With --kasa the register layout instead (2,000 products with sales counts
// by default, 40 lines in the cart):
//   dokunus_ms   one tile tap (line, total and cart report; the store write
//                that follows the frame is not waited for);
//   harf_ms      one letter typed into "Ürün ara";
//   ilk_kare_ms  a fresh form, as the register makes after a save, built,
//                laid out and drawn once.
//   siparis-girisi-bench --kasa [--urun N] [--tur N]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "olcum_ortak.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

// The index of the grid's first product cell (group cells come first).
template <typename Hucreler>
int ilkUrunHucresi(const Hucreler &h) {
  int i = 0;
  while (i < h.size() && h.at(i).tur != siparis_girisi::detail::UrunHucresi::Urun) ++i;
  return i;
}

QList<siparis_girisi::GirisUrunu> katalog(int n) {
  QList<siparis_girisi::GirisUrunu> l;
  const char *gruplar[] = {"Süt",          "Ekmek",    "Temizlik", "İçecek",
                           "Atıştırmalık", "Konserve", "Baharat",  "Dondurulmuş"};
  for (int i = 0; i < n; ++i) {
    siparis_girisi::GirisUrunu u;
    u.id = i + 1;
    u.ad = QStringLiteral("Ürün %1 %2").arg(QString::fromUtf8(gruplar[i % 8])).arg(i + 1);
    u.kategori = QString::fromUtf8(gruplar[i % 8]);
    u.fiyat = 10 + (i % 90) * 0.5;
    l << u;
  }
  return l;
}

SiparisGirisi *kasaFormu(const QList<siparis_girisi::GirisUrunu> &urunler) {
  SiparisGirisiGirdisi g;
  g.kod = QStringLiteral("OLCUM");
  g.urunler = urunler;
  g.masalar = {Json{{"id", 1}, {"ad", "Masa 1"}}, Json{{"id", 2}, {"ad", "Masa 2"}, {"toplam", 120}}};
  KasaAyari k;
  k.seciliMasa = [] { return std::optional<qint64>(); };
  k.sepet = [](const QList<siparis_girisi::FormKalemi> &) {};
  g.kasa = std::move(k);
  auto *form = new SiparisGirisi(std::move(g));
  form->resize(1400, 900);
  form->show();
  (void)form->grab();
  return form;
}

// The register layout: tile taps with 40 lines in the cart, letters in the
// search and the first frame of a fresh form.
int kasaOlc(int urunSayisi, int tur) {
  auto urunler = katalog(urunSayisi);
  for (int i = 0; i < urunler.size(); ++i) urunler[i].satis = (i * 7919) % 500;
  const QString yukOnce = yuk();
  std::vector<double> ilk, harf, dokunus;
  for (int t = 0; t < tur; ++t) {
    QElapsedTimer s;
    s.start();
    auto *form = kasaFormu(urunler);
    ilk.push_back(s.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();  // the stored cart is read
    auto &d = form->durum();
    for (int i = 0; i < 40; ++i) d.urunEkle(urunler.at(100 + i));
    QCoreApplication::processEvents();
    auto *izgara = form->kasaDuzeni()->izgara();
    const int ilkUrun = ilkUrunHucresi(izgara->hucreler());
    for (int k = 0; k < 20; ++k) {
      s.restart();
      izgara->tikla(ilkUrun + k % 5 * 3);
      form->repaint();
      dokunus.push_back(s.nsecsElapsed() / 1e6);
      QCoreApplication::processEvents();  // the cart report and the store write
    }
    auto *alan = form->findChild<QLineEdit *>(QStringLiteral("urunAra"));
    for (int tekrar = 0; tekrar < 2; ++tekrar) {
      for (const QChar c : QStringLiteral("ürün süt 12")) {
        s.restart();
        QKeyEvent basti(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(alan, &basti);
        const double cizim = s.nsecsElapsed() / 1e6;
        if (qEnvironmentVariableIsSet("OLCUM_AYRINTI")) {
          QElapsedTimer iz;
          iz.start();
          izgara->repaint();
          std::fprintf(stderr, "ızgara %.1f ", iz.nsecsElapsed() / 1e6);
        }
        form->repaint();
        harf.push_back(s.nsecsElapsed() / 1e6);
        if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
          std::fprintf(stderr, "harf %.1f (durum ve parçalar %.1f)\n", harf.back(), cizim);
      }
      alan->clear();
      d.arama.clear();
      form->ciz();
    }
    delete form;
    QCoreApplication::processEvents();
  }
  std::printf(
      "{\"kasa\":true,\"urun\":%d,\"tur\":%d,\"sepet\":40,\"dokunus_ms\":%.2f,\"harf_ms\":%.2f,\"ilk_kare_"
      "ms\":%.1f,"
      "\"yuk_once\":\"%s\",\"yuk_sonra\":\"%s\"}\n",
      urunSayisi, tur, medyan(dokunus), medyan(harf), medyan(ilk), qPrintable(yukOnce), qPrintable(yuk()));
  olcum::satir("siparis_girisi", "kasa kipi: karo dokunuşu", medyan(dokunus), 8);
  olcum::satir("siparis_girisi", "kasa kipi: aramada bir tuş", medyan(harf), 16);
  olcum::satir("siparis_girisi", "kasa kipi: ilk kare", medyan(ilk), 100);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int urunSayisi = -1, tur = 5;
  bool kasa = false;
  const QStringList a = app.arguments();
  for (int i = 1; i < a.size(); ++i) {
    if (a[i] == QLatin1String("--kasa")) kasa = true;
    if (i + 1 >= a.size()) continue;
    if (a[i] == QLatin1String("--urun")) urunSayisi = a[i + 1].toInt();
    if (a[i] == QLatin1String("--tur")) tur = a[i + 1].toInt();
  }
  if (kasa) return kasaOlc(urunSayisi < 0 ? 2000 : urunSayisi, tur);
  if (urunSayisi < 0) urunSayisi = 5000;
  const auto urunler = katalog(urunSayisi);
  const QString yukOnce = yuk();
  std::vector<double> ilk, harf, dokunus;
  for (int t = 0; t < tur; ++t) {
    SiparisGirisiGirdisi g;
    g.kod = QStringLiteral("OLCUM");
    g.urunler = urunler;
    g.tamPencere = true;
    QElapsedTimer s;
    s.start();
    auto *form = new SiparisGirisi(std::move(g));
    const double kurma = s.nsecsElapsed() / 1e6;
    form->durum().profil = QStringLiteral("market");
    form->ciz();
    const double cizim = s.nsecsElapsed() / 1e6;
    form->resize(1400, 900);
    form->show();
    const double gosterme = s.nsecsElapsed() / 1e6;
    (void)form->grab();  // lays out and draws the whole window once
    ilk.push_back(s.nsecsElapsed() / 1e6);
    if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
      std::fprintf(stderr, "ilk kare: kurma %.1f, çizim %.1f, gösterme %.1f, resim %.1f ms\n", kurma,
                   cizim - kurma, gosterme - cizim, ilk.back() - gosterme);

    auto *alan = form->urunSecici()->alan();
    const QString yazi = QStringLiteral("ürün süt 12");
    alan->clear();
    for (const QChar c : yazi) {
      s.restart();
      alan->insert(QString(c));
      form->repaint();
      harf.push_back(s.nsecsElapsed() / 1e6);
    }
    auto *izgara = form->urunIzgarasi();
    const int ilkUrun = ilkUrunHucresi(izgara->hucreler());
    for (int k = 0; k < 20; ++k) {
      s.restart();
      izgara->tikla(ilkUrun + k % 5 * 3);
      if (qEnvironmentVariableIsSet("OLCUM_AYRINTI"))
        std::fprintf(stderr, "tik %.1f\n", s.nsecsElapsed() / 1e6);
      form->repaint();
      dokunus.push_back(s.nsecsElapsed() / 1e6);
      QCoreApplication::processEvents();
    }
    delete form;
    QCoreApplication::processEvents();
  }
  std::printf(
      "{\"urun\":%d,\"tur\":%d,\"ilk_kare_ms\":%.1f,\"harf_ms\":%.2f,\"dokunus_ms\":%.2f,\"yuk_once\":\"%s\","
      "\"yuk_sonra\":\"%s\"}\n",
      urunSayisi, tur, medyan(ilk), medyan(harf), medyan(dokunus), qPrintable(yukOnce), qPrintable(yuk()));
  olcum::satir("siparis_girisi", "karo dokunuşu", medyan(dokunus), 8);
  olcum::satir("siparis_girisi", "aramada bir tuş", medyan(harf), 16);
  olcum::satir("siparis_girisi", "ilk kare", medyan(ilk), 100);
  return 0;
}
