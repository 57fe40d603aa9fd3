// The demo's own web site and outside services, read by the program's own
// readers over real sockets: a route with its time and length, a district's
// boundary, the place and address search, the guide, a map tile, the
// storefront preview; so that the demo needs no internet.
#include <QImage>
#include <QtTest>

#include "bekle.h"
#include "isletme_ayar/isletme_ayar_rehber.h"
#include "oneri/konum.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "veri/osm_arama.h"
#include "yerel_arka_uc.h"

class TstDemoWeb : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  QByteArray getir(const QString &yol, int *durum = nullptr) {
    QNetworkAccessManager ag;
    QNetworkReply *c = ag.get(QNetworkRequest(QUrl(sunucu->web() + yol)));
    QSignalSpy bitti(c, &QNetworkReply::finished);
    if (!c->isFinished()) bitti.wait(30000);
    if (durum) *durum = c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray g = c->readAll();
    c->deleteLater();
    return g;
  }

 private Q_SLOTS:
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>();
    QVERIFY(sunucu->calisiyor());
    QVERIFY(sunucu->web().startsWith(QLatin1String("http://127.0.0.1:")));
    const QString w = sunucu->web();
    qputenv("VELNORA_WEB_ADRESI", w.toUtf8());
    qputenv("VELNORA_OSRM_ADRESI", (w + QStringLiteral("/osrm")).toUtf8());
    qputenv("VELNORA_NOMINATIM_ADRESI", (w + QStringLiteral("/nominatim")).toUtf8());
  }

  // Moda to Fenerbahçe: the route service's time and length, not the
  // crow-flies estimate the reader falls back to.
  void rota() {
    const Konum a{40.9845, 29.0260}, b{40.9703, 29.0366};
    const konum::SurusBilgisi r = bekle(konum::rotaBilgisi(a, b));
    const double kus = konum::kusUcusuKm(a, b);
    QVERIFY2(r.km > kus * 1.2 && r.km < kus * 1.5, qPrintable(QString::number(r.km)));
    QVERIFY(qAbs(r.dk - r.km / 25.0 * 60.0) < 0.1);
  }

  // A district's boundary as the working-area card asks for it.
  void ilceSiniri() {
    const isletme_ayar_alan::Halka h =
        bekle(isletme_ayar_alan::sinirAl(QStringLiteral("İstanbul"), QStringLiteral("Kadıköy")));
    QVERIFY(h.size() >= 4);
  }

  // Outside places by name or kind, and addresses for what was typed.
  void yerVeAdresArama_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("adlar");
    QTest::newRow("ad") << "moda fır" << QStringList{"Moda Fırını"};
    QTest::newRow("tür, büyük İ") << "ECZANE" << QStringList{"Fenerbahçe Eczanesi"};
    QTest::newRow("yok") << "uzay üssü" << QStringList{};
  }
  void yerVeAdresArama() {
    QFETCH(QString, metin);
    QFETCH(QStringList, adlar);
    const std::optional<Json> y = bekle(osm_arama::ara(metin, 40.99, 29.03));
    QVERIFY(y && y->is_array());
    QStringList bulunan;
    for (const Json &e : *y) bulunan << json::metin(e["ad"]);
    QCOMPARE(bulunan, adlar);
    const std::optional<QStringList> adresler =
        bekle(osm_arama::adresOnerileri(QStringLiteral("Moda Cd. 12"), {}));
    QVERIFY(adresler && !adresler->isEmpty());
    QVERIFY(adresler->first().startsWith(QLatin1String("Moda Cd. 12, ")));
  }

  // The guide reads as topics; a tile is a picture; an unknown page is a 404.
  void sayfalar() {
    const QList<isletme_ayar_rehber::Konu> k = isletme_ayar_rehber::_ayristir(
        QString::fromUtf8(getir(QStringLiteral("/rehber/uygulama-rehberi.txt"))));
    QVERIFY(k.size() >= 3);
    QCOMPARE(k.first().baslik, QStringLiteral("Başlarken"));
    QImage karo;
    QVERIFY(karo.loadFromData(getir(QStringLiteral("/karo/14/9500/6100.png"))));
    QCOMPARE(karo.size(), QSize(256, 256));
    int durum = 0;
    const QByteArray site = getir(QStringLiteral("/onizleme/site"), &durum);
    QCOMPARE(durum, 200);
    QVERIFY(site.contains("Demo Restoran"));
    getir(QStringLiteral("/yok"), &durum);
    QCOMPARE(durum, 404);
  }

  // The storefront preview lists the restaurant's products on sale as its
  // catalogue stands now: a product saved on the products page shows at its
  // price, one taken off sale is gone.
  void vitrinKatalogdan_data() {
    QTest::addColumn<QString>("yazi");  // a "firma_urunu_kaydet" call first, or none
    QTest::addColumn<QStringList>("var");
    QTest::addColumn<QStringList>("yok");
    const auto satir = [](const char *ad, const char *fiyat) {
      return QString::fromUtf8(ad) + QStringLiteral(" <span class=\"fiyat\">") + QString::fromUtf8(fiyat);
    };
    QTest::newRow("tohumlar") << QString() << QStringList{satir("Margarita Pizza", "185,00 ₺")}
                              << QStringList{QStringLiteral("Limonata")};
    QTest::newRow("eklenen ürün")
        << R"({"f": "DEMO01", "urun": null, "kategori": "İçecekler", "ad": "Şalgam", "fiyat": 40,
               "aciklama": "", "aktif": true})"
        << QStringList{satir("Şalgam", "40,00 ₺"), satir("Margarita Pizza", "185,00 ₺")} << QStringList{};
    QTest::newRow("satıştan kalkan ürün")
        << R"({"f": "DEMO01", "urun": 101, "kategori": "Pizzalar", "ad": "Margarita Pizza", "fiyat": 185,
               "aciklama": "", "aktif": false})"
        << QStringList{satir("Karışık Pizza", "235,00 ₺")} << QStringList{QStringLiteral("Margarita Pizza")};
  }
  void vitrinKatalogdan() {
    QFETCH(QString, yazi);
    QFETCH(QStringList, var);
    QFETCH(QStringList, yok);
    sunucu->senaryoYukle(YerelArkaUc::demoSenaryosu());
    if (!yazi.isEmpty())
      QCOMPARE(sunucu
                   ->iste("POST", QStringLiteral("/rest/v1/rpc/firma_urunu_kaydet"), yazi.toUtf8(),
                          {{"Content-Type", "application/json"}})
                   .durum,
               204);
    int durum = 0;
    const QString site = QString::fromUtf8(getir(QStringLiteral("/onizleme/site"), &durum));
    QCOMPARE(durum, 200);
    for (const QString &v : var) QVERIFY2(site.contains(v), qPrintable(v));
    for (const QString &y : yok) QVERIFY2(!site.contains(y), qPrintable(y));
  }
};

QTEST_MAIN(TstDemoWeb)
#include "tst_demo_web.moc"
