// The tile map against a loopback tile server: projection and fit, tiles with
// the program's user agent from the server and then from disk, and layers
// drawn at their places (a tile corner, a marker on its point, a circle's
// radius in metres), taps on markers and on the map.
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "karo_sunucusu.h"
#include "platform/karo_haritasi.h"

namespace {

// A map of this size whose centre sits on the top-left corner of tile
// (3, 4, 3): world pixel (1024, 768) at zoom 3.
constexpr int karoGenislik = 400, karoYukseklik = 300;
KonumNoktasi koseNoktasi() { return karo_haritasi::dunyaNoktasi(QPointF(1024, 768), 3); }

bool karolarGeldi(int z, std::initializer_list<std::pair<int, int>> xy) {
  return bekleKosul([&] {
    for (auto [x, y] : xy)
      if (KaroDeposu::ortak().bellektenKaro(z, x, y).isNull()) return false;
    return true;
  });
}

QColor pikselRengi(QWidget &w, QPointF yer) {
  const QImage r = w.grab().toImage();
  return r.pixelColor(int(std::floor(yer.x())), int(std::floor(yer.y())));
}

}  // namespace

class KaroHaritasiTesti : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  KaroSunucusu sunucu_;

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    qputenv("VELNORA_KARO_ADRESI", sunucu_.adres().toUtf8());
  }

  void projeksiyon_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("ekvator ve başlangıç") << 0.0 << 0.0 << 0.0 << 128.0 << 128.0;
    QTest::newRow("sol üst köşe") << 85.05112878 << -180.0 << 4.0 << 0.0 << 0.0;
    QTest::newRow("istanbul z12") << 41.0082 << 28.9784 << 12.0 << 608693.7076622222 << 393106.7819516553;
    QTest::newRow("güney yarıküre") << -33.8688 << 151.2093 << 5.0 << 7536.851626666667 << 4915.955723950295;
    QTest::newRow("kesirli yakınlık") << 60.0 << -120.0 << 3.5 << 482.71822929001644 << 841.0872025358487;
    QTest::newRow("kutup kırpılır") << 89.9 << 0.0 << 0.0 << 128.0 << 0.0;
  }
  void projeksiyon() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, zoom);
    QFETCH(double, x);
    QFETCH(double, y);
    const QPointF p = karo_haritasi::dunyaPikseli({lat, lng}, zoom);
    QVERIFY2(std::abs(p.x() - x) < 1e-6 && std::abs(p.y() - y) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 9).arg(p.y(), 0, 'f', 9)));
    if (std::abs(lat) < 85) {
      const KonumNoktasi geri = karo_haritasi::dunyaNoktasi(p, zoom);
      QVERIFY(std::abs(geri.lat - lat) < 1e-9 && std::abs(geri.lng - lng) < 1e-9);
    }
  }

  // Two points a world pixel of zoom 0 apart fill 256 units at zoom 8.
  void sigdirma_data() {
    QTest::addColumn<QList<QPointF>>("noktalar");  // (lat, lng)
    QTest::addColumn<QSizeF>("boyut");
    QTest::addColumn<double>("enFazla");
    QTest::addColumn<bool>("olur");
    QTest::addColumn<double>("zoom");
    const double birPiksel = 360.0 / 256;
    QTest::newRow("kenarlarla tam sığar")
        << QList<QPointF>{{0, 0}, {0, birPiksel}} << QSizeF(356, 500) << 16.0 << true << 8.0;
    QTest::newRow("dar kenar belirler")
        << QList<QPointF>{{0, 0}, {0, birPiksel}} << QSizeF(228, 500) << 16.0 << true << 7.0;
    QTest::newRow("kesirli") << QList<QPointF>{{0, 0}, {0, birPiksel}} << QSizeF(281, 500) << 16.0 << true
                             << std::log2(181.0);
    QTest::newRow("en fazla yakınlık")
        << QList<QPointF>{{0, 0}, {0, birPiksel}} << QSizeF(356, 500) << 5.0 << true << 5.0;
    QTest::newRow("aynı noktalar") << QList<QPointF>{{41, 29}, {41, 29}} << QSizeF(300, 300) << 15.0 << true
                                   << 15.0;
    QTest::newRow("çok uzak: en az sıfır")
        << QList<QPointF>{{-80, -179}, {80, 179}} << QSizeF(110, 110) << 15.0 << true << 0.0;
    QTest::newRow("yer yok") << QList<QPointF>{{0, 0}, {0, 1}} << QSizeF(100, 300) << 16.0 << false << 0.0;
    QTest::newRow("nokta yok") << QList<QPointF>{} << QSizeF(300, 300) << 16.0 << false << 0.0;
  }
  void sigdirma() {
    QFETCH(QList<QPointF>, noktalar);
    QFETCH(QSizeF, boyut);
    QFETCH(double, enFazla);
    QFETCH(bool, olur);
    QFETCH(double, zoom);
    std::vector<KonumNoktasi> n;
    for (auto p : noktalar) n.push_back({p.x(), p.y()});
    KonumNoktasi merkez;
    double z = -1;
    QCOMPARE(karo_haritasi::sigdir(n, boyut, 50, 0, enFazla, &merkez, &z), olur);
    if (!olur) return;
    QVERIFY2(std::abs(z - zoom) < 1e-9, qPrintable(QString::number(z, 'f', 9)));
    if (z <= 0) return;  // the whole world is smaller than the box
    // every point inside the margin
    const HaritaGorunumu g(merkez, z, boyut);
    for (const auto &k : n) {
      const QPointF e = g.ekranNoktasi(k);
      QVERIFY(e.x() >= 50 - 1e-6 && e.x() <= boyut.width() - 50 + 1e-6);
    }
  }

  // The tiles of a view come from the server with the user agent, then a
  // second opening takes them from disk.
  void karolarSunucudanSonraDisktenGelir() {
    KaroDeposu::ortak().bellegiBosalt();
    sunucu_.istekler.clear();
    {
      KaroHaritasi h;
      h.resize(karoGenislik, karoYukseklik);
      h.show();
      QVERIFY(h.hazir());
      QVERIFY(h.denetleyici()->tasi(koseNoktasi(), 3));
      h.grab();
      QVERIFY(karolarGeldi(3, {{3, 2}, {4, 2}, {3, 3}, {4, 3}}));
      const QImage r = h.grab().toImage();
      QCOMPARE(r.pixelColor(201, 151), KaroSunucusu::karoRengi(3, 4, 3));
      QCOMPARE(r.pixelColor(198, 148), KaroSunucusu::karoRengi(3, 3, 2));
      QCOMPARE(r.pixelColor(198, 151), KaroSunucusu::karoRengi(3, 3, 3));
      QCOMPARE(r.pixelColor(201, 148), KaroSunucusu::karoRengi(3, 4, 2));
    }
    QVERIFY(!sunucu_.istekler.isEmpty());
    QSet<QString> istenen;
    for (const auto &i : sunucu_.istekler) {
      QVERIFY2(i.kullaniciAjani.contains("com.kordelani.barsimo"), i.kullaniciAjani.constData());
      QCOMPARE(i.z, 3);
      istenen.insert(QStringLiteral("%1/%2").arg(i.x).arg(i.y));
    }
    QCOMPARE(istenen.size(), sunucu_.istekler.size());  // each tile asked once
    QVERIFY(istenen.contains(QStringLiteral("4/3")));
    QVERIFY(bekleKosul([] { return KaroDeposu::ortak().bekleyenSayisi() == 0; }));

    // second opening, memory emptied: the disk answers
    KaroDeposu::ortak().bellegiBosalt();
    const qsizetype once = sunucu_.istekler.size();
    KaroHaritasi h;
    h.resize(karoGenislik, karoYukseklik);
    h.show();
    QVERIFY(h.denetleyici()->tasi(koseNoktasi(), 3));
    h.grab();
    QVERIFY(karolarGeldi(3, {{3, 2}, {4, 2}, {3, 3}, {4, 3}}));
    QCOMPARE(pikselRengi(h, {201, 151}), KaroSunucusu::karoRengi(3, 4, 3));
    // a request of a tile asked later would come after this marker one
    QVERIFY(bekleYanitlar());
    QCOMPARE(sunucu_.istekler.size(), once);
  }

  // A tile the server failed does not break the others; its place is empty.
  void basarisizKaroDigerleriniBozmaz() {
    KaroDeposu::ortak().bellegiBosalt();
    KaroHaritasi h;
    h.resize(karoGenislik, karoYukseklik);
    h.show();
    sunucu_.hataliYanitSayisi = 1000;
    QVERIFY(h.denetleyici()->tasi(karo_haritasi::dunyaNoktasi(QPointF(5 * 256, 5 * 256), 4), 4));
    h.grab();
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleKosul([] { return KaroDeposu::ortak().bekleyenSayisi() == 0; }));
    QVERIFY(KaroDeposu::ortak().bellektenKaro(4, 5, 5).isNull());
    sunucu_.hataliYanitSayisi = 0;
  }

  // Layers: a circle of 50 m has its radius in metres at any zoom; a marker
  // keeps its screen size on its point; a tap on a marker runs its action,
  // elsewhere the map's tap gets the point.
  void katmanlarYerlerinde_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("z15") << 15.0;
    QTest::newRow("z16.5") << 16.5;
    QTest::newRow("z18") << 18.0;
  }
  void katmanlarYerlerinde() {
    QFETCH(double, zoom);
    const KonumNoktasi merkez{41.0, 29.0};
    const KonumNoktasi isaretYeri{41.0005, 29.0007};
    const QColor daireRengi(10, 200, 30), isaretRengi(220, 20, 120);
    int tiklama = 0;
    std::optional<KonumNoktasi> dokunulan;
    KaroHaritasi h;
    h.resize(karoGenislik, karoYukseklik);
    h.show();
    HaritaIsareti i;
    i.nokta = isaretYeri;
    i.boyut = QSizeF(14, 14);
    i.ciz = [isaretRengi](QPainter &p, const QRectF &k) { p.fillRect(k, isaretRengi); };
    i.tikla = [&tiklama] { ++tiklama; };
    h.katmanlarAyarla(
        {std::make_shared<DaireKatmani>(std::vector<DaireKatmani::Daire>{{merkez, 50, daireRengi, {}, 0}}),
         std::make_shared<IsaretKatmani>(std::vector<HaritaIsareti>{i})});
    h.dokununcaAyarla([&dokunulan](KonumNoktasi n) { dokunulan = n; });
    QVERIFY(h.denetleyici()->tasi(merkez, zoom));
    const double r = 50 / karo_haritasi::metreBasinaBirim(merkez.lat, zoom);
    const QImage resim = h.grab().toImage();
    const QPointF m(karoGenislik / 2.0, karoYukseklik / 2.0);
    QCOMPARE(resim.pixelColor(int(m.x() + r - 2), int(m.y())), daireRengi);
    QVERIFY(resim.pixelColor(int(m.x() - r - 2), int(m.y())) != daireRengi);
    QVERIFY(resim.pixelColor(int(m.x()), int(m.y() + r + 2)) != daireRengi);
    const QPointF e = h.gorunum().ekranNoktasi(isaretYeri);
    QCOMPARE(resim.pixelColor(int(e.x()), int(e.y())), isaretRengi);
    QCOMPARE(resim.pixelColor(int(e.x() + 6), int(e.y() + 6)), isaretRengi);
    QVERIFY(resim.pixelColor(int(e.x() + 8), int(e.y() + 8)) != isaretRengi);

    QTest::mouseClick(&h, Qt::LeftButton, {}, e.toPoint());
    QCOMPARE(tiklama, 1);
    QVERIFY(!dokunulan);
    const QPoint bos(20, 20);
    QTest::mouseClick(&h, Qt::LeftButton, {}, bos);
    QCOMPARE(tiklama, 1);
    QVERIFY(dokunulan);
    const KonumNoktasi beklenen = h.gorunum().haritaNoktasi(QPointF(bos));
    QVERIFY(std::abs(dokunulan->lat - beklenen.lat) < 1e-9 && std::abs(dokunulan->lng - beklenen.lng) < 1e-9);
  }

  // A line that runs far outside the view and back is drawn in the view as
  // the whole line draws it: the parts outside are left out, and each part
  // inside keeps its dashes where they fall on the whole line.
  void cizgiGorunumdeButunGibi_data() {
    QTest::addColumn<bool>("kesikli");
    QTest::addColumn<bool>("kenarli");
    QTest::newRow("kesikli, kenarlı") << true << true;
    QTest::newRow("kesikli") << true << false;
    QTest::newRow("düz, kenarlı") << false << true;
  }
  void cizgiGorunumdeButunGibi() {
    QFETCH(bool, kesikli);
    QFETCH(bool, kenarli);
    const KonumNoktasi merkez{41.0, 29.0};
    const double zoom = 16;
    const HaritaGorunumu gorunum(merkez, zoom, QSizeF(karoGenislik, karoYukseklik));
    // The same map in a view so large that the whole line lies in it; its
    // part at (kaydir, kaydir) is the small view.
    const int kaydir = 3000;
    const HaritaGorunumu buyuk(merkez, zoom, QSizeF(karoGenislik + 2 * kaydir, karoYukseklik + 2 * kaydir));
    // In the small view's units: in from far left, out to the right, far up,
    // back in from the right lower down, out to the left.
    const QList<QPointF> ekran{{-2500, 100}, {-700, 110}, {200, 120},  {1500, 130}, {1500, -2000},
                               {1400, 200},  {150, 210},  {-900, 220}, {-2400, 230}};
    CizgiKatmani::Cizgi c;
    for (int i = 0; i + 1 < ekran.size(); ++i)
      for (int k = 0; k < 40; ++k)
        c.noktalar.push_back(gorunum.haritaNoktasi(ekran[i] + (ekran[i + 1] - ekran[i]) * (k / 40.0)));
    c.noktalar.push_back(gorunum.haritaNoktasi(ekran.last()));
    c.renk = QColor(30, 90, 220);
    c.kalinlik = 4;
    c.kesikli = kesikli;
    if (kenarli) {
      c.kenar = QColor(250, 250, 250);
      c.kenarKalinlik = 1.5;
    }
    CizgiKatmani katman({c});
    QImage kucuk(karoGenislik, karoYukseklik, QImage::Format_ARGB32_Premultiplied);
    kucuk.fill(Qt::black);
    {
      QPainter p(&kucuk);
      katman.ciz(p, gorunum);
    }
    QImage butun(karoGenislik + 2 * kaydir, karoYukseklik + 2 * kaydir, QImage::Format_ARGB32_Premultiplied);
    butun.fill(Qt::black);
    {
      QPainter p(&butun);
      katman.ciz(p, buyuk);
    }
    const QImage beklenen = butun.copy(kaydir, kaydir, karoGenislik, karoYukseklik);
    int cizili = 0, farkli = 0;
    for (int y = 0; y < karoYukseklik; ++y)
      for (int x = 0; x < karoGenislik; ++x) {
        const QColor a = kucuk.pixelColor(x, y), b = beklenen.pixelColor(x, y);
        if (b != QColor(Qt::black)) ++cizili;
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >
            96)
          ++farkli;
      }
    QVERIFY(cizili > 1000);
    QVERIFY2(farkli <= cizili / 100,
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(farkli).arg(cizili)));
  }

  // Dragging moves the map by what the pointer moved; the wheel zooms around
  // the pointer; a gesture that is switched off does nothing.
  void hareketler() {
    KaroHaritasi h;
    h.resize(karoGenislik, karoYukseklik);
    h.show();
    const KonumNoktasi merkez{41.0, 29.0};
    QVERIFY(h.denetleyici()->tasi(merkez, 14));
    const QPointF once = h.gorunum().ekranNoktasi(merkez);
    QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&h, QPoint(130, 120));
    QTest::mouseMove(&h, QPoint(160, 140));
    QTest::mouseRelease(&h, Qt::LeftButton, {}, QPoint(160, 140), 200);
    const QPointF sonra = h.gorunum().ekranNoktasi(merkez);
    QVERIFY2(std::abs(sonra.x() - once.x() - 60) < 1e-6 && std::abs(sonra.y() - once.y() - 40) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(sonra.x()).arg(sonra.y())));

    const QPointF imlec(300, 80);
    const KonumNoktasi altinda = h.gorunum().haritaNoktasi(imlec);
    QWheelEvent tekerlek(imlec, h.mapToGlobal(imlec), {}, QPoint(0, 240), Qt::NoButton, {}, Qt::NoScrollPhase,
                         false);
    QCoreApplication::sendEvent(&h, &tekerlek);
    QCOMPARE(h.denetleyici()->zoom(), 15.0);
    const QPointF yine = h.gorunum().ekranNoktasi(altinda);
    QVERIFY(std::abs(yine.x() - imlec.x()) < 1e-6 && std::abs(yine.y() - imlec.y()) < 1e-6);

    HaritaEtkilesimi e;
    e.surukle = false;
    e.tekerlekYakinlastir = false;
    h.etkilesimAyarla(e);
    const KonumNoktasi m = h.denetleyici()->merkez();
    QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&h, QPoint(150, 150));
    QTest::mouseRelease(&h, Qt::LeftButton, {}, QPoint(150, 150));
    QCoreApplication::sendEvent(&h, &tekerlek);
    QCOMPARE(h.denetleyici()->merkez(), m);
    QCOMPARE(h.denetleyici()->zoom(), 15.0);
  }

  // The controller cannot move a map that has no size yet.
  void boyutsuzHaritaTasinmaz() {
    KaroHaritasi h;
    QVERIFY(!h.hazir());
    QVERIFY(!h.denetleyici()->tasi({41, 29}, 15));
    QVERIFY(!h.denetleyici()->sigdir({{41, 29}, {41.1, 29.1}}, 50, 0, 16));
    h.resize(300, 200);
    h.show();
    QVERIFY(h.hazir());
    QVERIFY(h.denetleyici()->sigdir({{41, 29}, {41.1, 29.1}}, 50, 0, 16));
  }
};

QTEST_MAIN(KaroHaritasiTesti)
#include "tst_karo_haritasi.moc"
