// The map frame: the fit by key alone (one point at 15, several within the
// margin up to the highest zoom, a fit asked for before the map is ready done
// when it is), the border in the theme's brand colour, and the marker pieces
// drawn on their points.
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "karo_sunucusu.h"
#include "ortak/harita/harita.h"
#include "tema/harita_renkleri.h"
#include "tema/tema.h"
#include "veri/harita_kayitlari.h"

namespace {
const KonumNoktasi temelA{41.02, 28.95}, temelB{41.06, 29.05};

bool yakin(const KonumNoktasi &a, const KonumNoktasi &b) {
  return std::abs(a.lat - b.lat) < 1e-9 && std::abs(a.lng - b.lng) < 1e-9;
}
}  // namespace

class TemelHaritaTesti : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  KaroSunucusu sunucu_;

  static std::unique_ptr<TemelHarita> acik(int en = 500, int boy = 320) {
    auto h = std::make_unique<TemelHarita>(boy);
    h->resize(en, boy);
    h->show();
    return h;
  }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    qputenv("VELNORA_KARO_ADRESI", sunucu_.adres().toUtf8());
  }

  void bosListeKamerayiOynatmaz() {
    auto h = acik();
    QVERIFY(bekleKosul([&] { return h->hazir(); }));
    h->odakAyarla({}, QStringLiteral("a"));
    QVERIFY(bekleSiradakiler());
    QVERIFY(yakin(h->denetleyici()->merkez(), harita::varsayilanMerkez));
    QCOMPARE(h->denetleyici()->zoom(), 12.0);
    QVERIFY(!h->sonSigdirilanAnahtar());
  }

  void tekNoktaOnBesteGosterilir() {
    auto h = acik();
    h->enFazlaYakinlikAyarla(16);
    h->odakAyarla({temelA}, QStringLiteral("tek"));
    QVERIFY(bekleKosul([&] { return h->sonSigdirilanAnahtar() == QStringLiteral("tek"); }));
    QVERIFY(yakin(h->denetleyici()->merkez(), temelA));
    QCOMPARE(h->denetleyici()->zoom(), 15.0);
  }

  // Only the key decides: new points under the same key leave the camera,
  // a new key over the same points fits again (after the user moved it).
  void anahtarKarar_data() {
    QTest::addColumn<double>("enFazla");
    QTest::newRow("15") << 15.0;
    QTest::newRow("16") << 16.0;
  }
  void anahtarKarar() {
    QFETCH(double, enFazla);
    auto h = acik();
    h->enFazlaYakinlikAyarla(enFazla);
    h->odakAyarla({temelA, temelB}, QStringLiteral("k1"));
    QVERIFY(bekleKosul([&] { return h->sonSigdirilanAnahtar() == QStringLiteral("k1"); }));
    const HaritaGorunumu g = h->denetleyici()->gorunum();
    QVERIFY(g.zoom() <= enFazla);
    for (const auto &n : {temelA, temelB}) {
      const QPointF e = g.ekranNoktasi(n);
      QVERIFY(e.x() >= 50 - 1e-6 && e.x() <= 450 + 1e-6 && e.y() >= 50 - 1e-6 && e.y() <= 270 + 1e-6);
    }
    const double sigan = g.zoom();

    QVERIFY(h->denetleyici()->tasi({40.0, 30.0}, 9));
    h->odakAyarla({temelA, {41.5, 29.5}}, QStringLiteral("k1"));
    QVERIFY(bekleSiradakiler());
    QVERIFY(yakin(h->denetleyici()->merkez(), {40.0, 30.0}));
    QCOMPARE(h->denetleyici()->zoom(), 9.0);

    h->odakAyarla({temelA, temelB}, QStringLiteral("k2"));
    QVERIFY(bekleKosul([&] { return h->sonSigdirilanAnahtar() == QStringLiteral("k2"); }));
    QVERIFY(std::abs(h->denetleyici()->zoom() - sigan) < 1e-9);
  }

  // A fit asked for before the map has a size happens when it is laid out;
  // a fit that fails (no room inside the margins) is tried again later.
  void hazirOlmadanIstenenSigdirma() {
    TemelHarita h(320);
    h.odakAyarla({temelA, temelB}, QStringLiteral("erken"));
    QVERIFY(bekleSiradakiler());
    QVERIFY(!h.sonSigdirilanAnahtar());
    h.resize(80, 320);  // narrower than the two margins
    h.show();
    QVERIFY(bekleSiradakiler());
    QVERIFY(!h.sonSigdirilanAnahtar());
    QCOMPARE(h.denetleyici()->zoom(), 12.0);
    h.resize(500, 320);
    h.enFazlaYakinlikAyarla(15);  // any change checks again
    QVERIFY(bekleKosul([&] { return h.sonSigdirilanAnahtar() == QStringLiteral("erken"); }));
    QVERIFY(h.denetleyici()->zoom() != 12.0);
  }

  // The owner's controller is used, and the first centre is the given one.
  void sahibinDenetleyicisi() {
    HaritaDenetleyicisi d;
    TemelHarita h(300);
    h.denetleyiciAyarla(&d);
    h.baslangicMerkeziAyarla({39.9, 32.8});
    h.resize(400, 300);
    h.show();
    QCOMPARE(h.denetleyici(), &d);
    QVERIFY(yakin(d.merkez(), {39.9, 32.8}));
    QVERIFY(d.tasi({40, 33}, 10));
    QCOMPARE(h.karoHaritasi()->gorunum().zoom(), 10.0);
  }

  void kenarTemayiIzler() {
    const auto eski = tema::seciliTema().deger();
    auto h = acik(300, 200);
    QCOMPARE(h->grab().toImage().pixelColor(0, 100), tema::marka());
    const tema::Tema *baska = nullptr;
    for (const auto &t : tema::temalar())
      if (t.marka != eski.marka) baska = &t;
    QVERIFY(baska);
    tema::seciliTema().ayarla(*baska);
    QCOMPARE(h->grab().toImage().pixelColor(0, 100), baska->marka);
    h->kenarRengiAyarla(QColor(10, 20, 30));
    QCOMPARE(h->grab().toImage().pixelColor(0, 100), QColor(10, 20, 30));
    tema::seciliTema().ayarla(eski);
  }

  // The labelled point's dot sits on its point; the centre's dot too, with
  // its hover text; a tap on the labelled point runs its action.
  void isaretParcalari() {
    auto h = acik(400, 300);
    const KonumNoktasi yer{41.01, 28.98}, merkez{41.0, 28.96};
    const QColor renk(200, 30, 40);
    int tik = 0;
    h->katmanlarAyarla({std::make_shared<IsaretKatmani>(
        std::vector<HaritaIsareti>{harita::yaziliNokta(yer, QStringLiteral("12"), renk, 90,
                                                       QStringLiteral("Adisyon 12"), [&tik] { ++tik; }),
                                   harita::merkezIsareti(merkez)})});
    QVERIFY(h->denetleyici()->tasi({41.005, 28.97}, 14));
    const QImage r = h->grab().toImage();
    const QPointF e = h->karoHaritasi()->gorunum().ekranNoktasi(yer);
    QCOMPARE(r.pixelColor(int(e.x()), int(e.y())), renk);
    const QPointF m = h->karoHaritasi()->gorunum().ekranNoktasi(merkez);
    QCOMPARE(r.pixelColor(int(m.x()), int(m.y())), harita_renkleri::merkezNoktasi());
    auto *katman = h->karoHaritasi()->katmanlar().front().get();
    QCOMPARE(katman->ipucu(m, h->karoHaritasi()->gorunum()), QStringLiteral("Merkez"));
    QCOMPARE(katman->ipucu(e, h->karoHaritasi()->gorunum()), QStringLiteral("Adisyon 12"));
    QTest::mouseClick(h->karoHaritasi(), Qt::LeftButton, {}, e.toPoint());
    QCOMPARE(tik, 1);
  }

  void noktaKaydi_data() {
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<bool>("olur");
    QTest::newRow("sayılar") << QByteArray(R"({"lat":41.5,"lng":29})") << true;
    QTest::newRow("eksik") << QByteArray(R"({"lat":41.5})") << false;
    QTest::newRow("metin") << QByteArray(R"({"lat":"41.5","lng":29})") << false;
  }
  void noktaKaydi() {
    QFETCH(QByteArray, kayit);
    QFETCH(bool, olur);
    const auto n = harita_kayitlari::nokta(json::ayristir(kayit));
    QCOMPARE(n.has_value(), olur);
    if (olur) QVERIFY(yakin(*n, {41.5, 29}));
  }
};

QTEST_MAIN(TemelHaritaTesti)
#include "tst_temel_harita.moc"
