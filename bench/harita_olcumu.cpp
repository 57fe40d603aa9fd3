// The maps and the movements page, without a backend:
//  (1) a map 1600 × 520 over tiles already in memory with 90 labelled
//      points: one pan step (the camera moved, the frame drawn);
//  (1b) the firm map's layers at 1600 × 520: the centre with its 50 m
//      circle and 90 labels (60 couriers, 30 trip packages) placed by the
//      label layer: one pan step;
//  (2) the distribution map with a selected courier whose 2001-point path
//      is drawn dashed, with its stops: one zoom step;
//  (3) 5,000 merged movement rows made again (sentences), filtered and
//      searched.
// Medians over the rounds, with the machine's load before and after.
//
//   cmake -S . -B build-bench-harita -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-harita --target velnora-bench-harita
//   QT_QPA_PLATFORM=offscreen build-bench-harita/bench/velnora-bench-harita [--tur 30]
//       [--yalniz isaret|firma|dagitim|hareket]   (one part alone, for profiling it)
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "havuz/dagitim_haritasi.h"
#include "karo_sunucusu.h"
#include "olcum_ortak.h"
#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/firma_haritasi.h"
#include "ortak/harita/harita.h"
#include "raporlar/hareketler_sayfasi.h"
#include "tema/harita_renkleri.h"
#include "tema/tema_stili.h"

namespace {

using olcum::medyan;
using olcum::yuk;

// Draws the widget straight into the caller's image before returning, so a caller's clock can hold
// the painting without waiting for a paint event. The image is made once and reused from round to
// round, which keeps its allocation out of the figures; its size must match the widget's, because
// nothing scales the drawing.
void ciz(QWidget &w, QImage &hedef) {
  QPainter p(&hedef);
  w.render(&p);
}

// Every tile the view needs is in memory.
void karolariBekle(QWidget &w, QImage &hedef) {
  // Each turn draws first and then lets the event loop run, so that requests raised by the drawing
  // can go out and their answers come in.
  for (int i = 0; i < 2000; ++i) {
    ciz(w, hedef);
    QCoreApplication::processEvents();
    // An empty queue counts only from the fifth draw on (i = 4), since early on it may mean that
    // nothing has been asked for yet. After 2000 turns, some 10 s of waits or more, the function
    // returns in the same way with requests still pending.
    if (KaroDeposu::ortak().bekleyenSayisi() == 0 && i > 3) break;
    QTest::qWait(5);
  }
}

}  // namespace

int main(int argc, char **argv) {
  QApplication uyg(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  int tur = 30;
  QString resimYolu;  // --resim: the firm map's last frame as a PNG, to look at
  QByteArray yalniz;
  // Each option takes the argument after it as its value, so the loop stops one short of the end
  // and an option standing last without a value is ignored. If an option is repeated, the last one
  // holds. A value of --tur that is not a number reads as 0: no round is timed and no figure is
  // printed.
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--tur") tur = QByteArray(argv[i + 1]).toInt();
    if (QByteArray(argv[i]) == "--resim") resimYolu = QString::fromLocal8Bit(argv[i + 1]);
    if (QByteArray(argv[i]) == "--yalniz") yalniz = argv[i + 1];
  }
  // With no --yalniz every part runs. A name that matches none of the four parts runs nothing, and
  // only the load line is printed at the end.
  const auto kosulsun = [&yalniz](const char *ad) { return yalniz.isEmpty() || yalniz == ad; };
  QTemporaryDir dizin;
  // Both variables are set before the first map is made, so code that reads them while a map is
  // built finds the temporary folder and the local tile server. The folder and the server belong
  // to main's own scope and outlive the maps, which are destroyed at the end of each part's block.
  qputenv("VELNORA_VERI_DIZINI", dizin.path().toUtf8());
  KaroSunucusu sunucu;
  qputenv("VELNORA_KARO_ADRESI", sunucu.adres().toUtf8());
  const QString once = yuk();

  // (1)
  std::vector<double> kaydirma;
  if (kosulsun("isaret")) {
    TemelHarita h(520);
    h.resize(1600, 520);
    h.show();
    std::vector<HaritaIsareti> isaretler;
    // A grid of 10 latitudes by 9 longitudes. The integer division picks the column: i = 37 gives
    // 41.0 + 7 × 0.004 = 41.028 and 28.95 + 3 × 0.008 = 28.974.
    for (int i = 0; i < 90; ++i)
      isaretler.push_back(harita::yaziliNokta({41.0 + (i % 10) * 0.004, 28.95 + (i / 10) * 0.008},
                                              QString::number(1000 + i), harita_renkleri::kuryePaleti(i)));
    h.katmanlarAyarla({std::make_shared<IsaretKatmani>(isaretler)});
    h.denetleyici()->tasi({41.02, 28.99}, 14);
    // Same size as the widget, in the premultiplied format that Qt's raster painter handles
    // fastest.
    QImage resim(1600, 520, QImage::Format_ARGB32_Premultiplied);
    karolariBekle(h, resim);
    for (int t = 0; t < tur; ++t) {
      // The centre is read before the clock starts. Even rounds move it 0.0005 degrees west and
      // odd rounds the same distance back, so the camera swings between two places and does not
      // drift away from the tiles loaded beforehand, at the same zoom of 14.
      const KonumNoktasi m = h.denetleyici()->merkez();
      QElapsedTimer s;
      s.start();
      h.denetleyici()->tasi({m.lat, m.lng + ((t % 2) ? 0.0005 : -0.0005)}, 14);
      ciz(h, resim);
      kaydirma.push_back(s.nsecsElapsed() / 1e6);
    }
  }

  // (1b)
  std::vector<double> etiketliKaydirma;
  if (kosulsun("firma")) {
    TemelHarita h(520);
    h.resize(1600, 520);
    h.show();
    const KonumNoktasi merkez{41.02, 28.99};
    // Taken once, so that all the labels are built against the same moment.
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    std::vector<harita::detail::Etiket> l;
    for (int i = 0; i < 60; ++i) {
      Json k{{"adSoyad", "Kurye " + std::to_string(i)},
             {"konum", {{"lat", 41.0 + (i % 10) * 0.004}, {"lng", 28.95 + (i / 10) * 0.012}}}};
      // Every third courier, 20 of the 60, gets a return estimate, i minutes after the common
      // moment: at once for i = 0, 57 minutes later for i = 57.
      if (i % 3 == 0) k["tahmin"] = {{"donus", simdi + i * 60000}};
      l.push_back(FirmaHaritasi::kuryeEtiketi(
          Kurye(QString::number(5550 + i), QStringLiteral("ana"), hamKayit(k), true), i == 0, i % 4, simdi));
    }
    // These 6 by 5 points start slightly off the couriers' grid and cover much the same area, so
    // the two kinds of label lie among each other.
    for (int i = 0; i < 30; ++i) {
      FirmaHaritasi::TurPaketi t;
      t.adisyonNo = QString::number(1000 + i);
      t.adres = QStringLiteral("Cadde ") + QString::number(i) + QStringLiteral(" No 5, Kadıköy");
      t.anahtar = QStringLiteral("y-") + t.adisyonNo;
      t.konum = KonumNoktasi{41.002 + (i % 6) * 0.006, 28.955 + (i / 6) * 0.013};
      t.teslim = i % 2 == 0;
      l.push_back(FirmaHaritasi::paketEtiketi(t));
    }
    auto etiketler = std::make_shared<harita::detail::EtiketKatmani>();
    etiketler->etiketlerAyarla(std::move(l));
    h.katmanlarAyarla(
        {std::make_shared<DaireKatmani>(std::vector<DaireKatmani::Daire>{
             {merkez, 50, harita_renkleri::merkezDairesi(), harita_renkleri::merkezRozeti(), 2}}),
         std::make_shared<IsaretKatmani>(std::vector<HaritaIsareti>{harita::merkezIsareti(merkez, true)}),
         etiketler});
    h.denetleyici()->tasi(merkez, 14);
    QImage resim(1600, 520, QImage::Format_ARGB32_Premultiplied);
    karolariBekle(h, resim);
    for (int t = 0; t < tur; ++t) {
      const KonumNoktasi m = h.denetleyici()->merkez();
      QElapsedTimer s;
      s.start();
      h.denetleyici()->tasi({m.lat, m.lng + ((t % 2) ? 0.0005 : -0.0005)}, 14);
      ciz(h, resim);
      etiketliKaydirma.push_back(s.nsecsElapsed() / 1e6);
    }
    // Saved after the last round, so writing the PNG is in no figure. When --yalniz names another
    // part, no picture is written.
    if (!resimYolu.isEmpty()) resim.save(resimYolu);
  }

  // (2)
  std::vector<double> yakinlik;
  if (kosulsun("dagitim")) {
    Json yol = Json::array();
    Json teslim = Json::object();
    // The path runs in a straight line from 41.0, 28.95 to 41.04, 29.01, each point an array of
    // latitude and longitude.
    for (int i = 0; i < 2001; ++i) yol.push_back(Json::array({41.0 + i * 0.00002, 28.95 + i * 0.00003}));
    QList<DagitimPaketi> paketler;
    for (int i = 0; i < 8; ++i) {
      const std::string id = "p" + std::to_string(i);
      // Keyed by the same id as the package made below, the times one minute apart. The packages,
      // the courier and the selection likewise all carry the number 5551; change one and the
      // others must follow.
      teslim[id] = 1700000000000LL + i * 60000;
      paketler.append(
          DagitimPaketi(QString::fromStdString(id), hamKayit(Json{{"kuryeTel", "5551"},
                                                                  {"adisyonNo", std::to_string(100 + i)},
                                                                  {"adres", "Adres"},
                                                                  {"yolaCikti", true}})));
    }
    Kurye k(QStringLiteral("5551"), QStringLiteral("ana"),
            hamKayit(Json{
                {"adSoyad", "Ali"}, {"durum", "dagitim"}, {"tahmin", {{"yol", yol}, {"teslim", teslim}}}}),
            true);
    DagitimHaritasi h;
    h.resize(1600, 468);
    h.show();
    DagitimHaritasi::Girdi g;
    g.kuryeler = {k};
    g.paketler = paketler;
    g.seciliTel = QStringLiteral("5551");
    g.merkez = KonumNoktasi{41.0, 28.95};
    h.ayarla(g);
    QCoreApplication::processEvents();
    QImage resim(1600, 468, QImage::Format_ARGB32_Premultiplied);
    karolariBekle(h, resim);
    // Read once, after the map has settled. Even rounds go to z + 0.5 and odd rounds back to z, so
    // the zoom does not climb from round to round.
    const double z = h.haritaOgesi()->denetleyici()->zoom();
    for (int t = 0; t < tur; ++t) {
      const KonumNoktasi m = h.haritaOgesi()->denetleyici()->merkez();
      QElapsedTimer s;
      s.start();
      h.haritaOgesi()->denetleyici()->tasi(m, (t % 2) ? z : z + 0.5);
      ciz(h, resim);
      yakinlik.push_back(s.nsecsElapsed() / 1e6);
    }
  }

  // (3)
  std::vector<double> hareket;
  if (kosulsun("hareket")) {
    QList<Json> olaylar, gunluk;
    static const char *turler[] = {"paketAlindi", "teslimEdildi", "yolaCikti", "mesaiBasladi",
                                   "merkezeDondu"};
    // Events come every 7 ms and the daily entries below every 11 ms from the same start, so the
    // merge has to interleave them. Some times are equal: event 11 and entry 7 both fall at 77 ms.
    for (int i = 0; i < 2500; ++i)
      olaylar.append(Json{{"_id", "o" + std::to_string(i)},
                          {"tur", turler[i % 5]},
                          {"kuryeAd", "Kurye " + std::to_string(i % 12)},
                          {"adisyonNo", std::to_string(2000 + i)},
                          {"adres", "Cadde " + std::to_string(i)},
                          {"zaman", 1700000000000LL + i * 7}});
    // Each inner pair under "degisen" becomes a two-element array, because its first element is
    // not itself a key and value pair; the outer braces become an object with the keys "fiyat" and
    // "durum".
    for (int i = 0; i < 2500; ++i)
      gunluk.append(Json{{"id", i},
                         {"zaman", 1700000000000LL + i * 11},
                         {"kategori", (i % 2) ? "Ürünler" : "Kasa"},
                         {"kim", "Ayşe"},
                         {"etiket", "Ürün"},
                         {"ozet", "Çay"},
                         {"islem", (i % 3) ? "degistir" : "ekle"},
                         {"degisen", {{"fiyat", {10, 12 + i}}, {"durum", {"bekliyor", "onaylandi"}}}}});
    HareketlerSayfasi::Suzgec f;
    f.arama = QStringLiteral("adisyon 21");
    for (int t = 0; t < tur; ++t) {
      QElapsedTimer s;
      s.start();
      const auto satirlar = HareketlerSayfasi::birlestir(olaylar, gunluk);
      const auto gecen = HareketlerSayfasi::suz(satirlar, f);
      hareket.push_back(s.nsecsElapsed() / 1e6);
      // Looked at once the clock has stopped. An empty result prints a question mark, but its
      // round still counts in the median.
      if (gecen.isEmpty()) std::printf("?\n");
    }
  }

  // A part that was left out, or ran no rounds, has no times, so its lines are dropped and no
  // median is asked of an empty list. The same test guards the other three parts.
  if (!kaydirma.empty()) {
    std::printf("harita 1600x520, 90 işaret, bir kaydırma adımı: %.2f ms (hedef 8)\n", medyan(kaydirma));
    // The last argument repeats the target written in the text above; the two have to be changed
    // together.
    olcum::satir("harita", "90 işaret, bir kaydırma adımı", medyan(kaydirma), 8);
  }
  if (!etiketliKaydirma.empty()) {
    std::printf("firma haritası 1600x520, 50 m dairesi + 90 etiket, bir kaydırma adımı: %.2f ms (hedef 8)\n",
                medyan(etiketliKaydirma));
    olcum::satir("harita", "firma haritası, bir kaydırma adımı", medyan(etiketliKaydirma), 8);
  }
  if (!yakinlik.empty()) {
    std::printf("dağıtım haritası, 2001 noktalı yol, bir yakınlaştırma adımı: %.2f ms (hedef 8)\n",
                medyan(yakinlik));
    olcum::satir("harita", "dağıtım haritası, bir yakınlaştırma adımı", medyan(yakinlik), 8);
  }
  if (!hareket.empty()) {
    std::printf("hareketler, 5000 satır birleştirme + süzme + arama: %.2f ms (hedef 16)\n", medyan(hareket));
    olcum::satir("hareketler", "5000 satır birleştirme, süzme, arama", medyan(hareket), 16);
  }
  std::printf("yük: %s → %s, %d tur\n", qPrintable(once), qPrintable(yuk()), tur);
  return 0;
}
