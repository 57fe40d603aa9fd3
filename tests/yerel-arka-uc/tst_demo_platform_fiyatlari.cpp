// A platform's menu pulled into the demo's own prices: the preview names
// what would change by the menu and the discount asked for, the application
// writes it into the products (the products page and the register read the
// new prices) and adds the missing products only when asked; a second
// preview then finds nothing to change. A discount outside 0–100 or an empty
// menu is refused and changes nothing. The price card's state and the
// pool's "Platformda reddet" follow the business's platform connections.
#include <QtTest>

#include "demo_sunucusu.h"

namespace {

const char *kMenu = R"([{"ad": "Lahmacun", "fiyat": 90}, {"ad": "kıymalı pide", "fiyat": 170},
  {"ad": "Sütlaç", "fiyat": 80}, {"ad": "Margarita Pizza", "fiyat": 185},
  {"ad": "Fındık Lahmacun", "kategori": "Pide ve Lahmacun", "fiyat": 80}, {"ad": "Fiyatsız", "fiyat": "yok"}])";

}  // namespace

class TstDemoPlatformFiyatlari : public QObject, DemoSunucusu {
  Q_OBJECT

  HttpYaniti uygula(int indirim, bool yeniEkle, bool dene, const char *menu = kMenu) {
    return cagir(QStringLiteral("platform_fiyatlari_uygula"),
                 Json{{"f", "DEMO01"},
                      {"urunler", json::ayristir(QByteArray(menu))},
                      {"indirim", indirim},
                      {"yeni_ekle", yeniEkle},
                      {"dene", dene}});
  }
  // The products' prices by name, as the products page groups them.
  QMap<QString, Json> fiyatlar() {
    QMap<QString, Json> m;
    for (const Json &g : rpc(QStringLiteral("firma_urunleri"), Json{{"f", "DEMO01"}}))
      for (const Json &u : g.value("urunler", Json::array()))
        m.insert(json::metin(u["ad"]), u.value("fiyat", Json()));
    return m;
  }
  static QStringList ozet(const Json &c) {
    QStringList l;
    for (const Json &d : c.value("degisen", Json::array()))
      l << json::metin(d["ad"]) + QLatin1Char(' ') + QString::fromUtf8(d["eski"].dump()) +
               QStringLiteral("→") + QString::fromUtf8(d["yeni"].dump());
    for (const Json &y : c.value("yeni", Json::array()))
      l << QStringLiteral("+") + json::metin(y["ad"]) + QLatin1Char(' ') +
               QString::fromUtf8(y["fiyat"].dump());
    l << QStringLiteral("ayni ") + QString::fromUtf8(c.value("ayni", Json()).dump());
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The preview follows the discount asked for and changes nothing; a name
  // matches whatever its case.
  void onizleme_data() {
    QTest::addColumn<int>("indirim");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("yüzde 5") << 5 << QStringList{"Margarita Pizza 185→175.75", "Lahmacun 90→85.5",
                                                 "Kıymalı Pide 170→161.5",     "Sütlaç 80→76",
                                                 "+Fındık Lahmacun 76",        "ayni 0"};
    QTest::newRow("indirimsiz") << 0 << QStringList{"+Fındık Lahmacun 80", "ayni 4"};
  }
  void onizleme() {
    QFETCH(int, indirim);
    QFETCH(QStringList, beklenen);
    const QMap<QString, Json> once = fiyatlar();
    const HttpYaniti y = uygula(indirim, true, true);
    QCOMPARE(y.durum, 200);
    QCOMPARE(ozet(y.json()), beklenen);
    QCOMPARE(fiyatlar(), once);
  }

  // The application writes the prices; the missing product only when asked.
  void uygulama_data() {
    QTest::addColumn<bool>("yeniEkle");
    QTest::newRow("yenilerle") << true;
    QTest::newRow("yenisiz") << false;
  }
  void uygulama() {
    QFETCH(bool, yeniEkle);
    const QMap<QString, Json> once = fiyatlar();
    const HttpYaniti y = uygula(5, yeniEkle, false);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json().value("degisen", Json()).size(), size_t(4));
    const QMap<QString, Json> sonra = fiyatlar();
    QCOMPARE(sonra.value(QStringLiteral("Lahmacun")), Json(85.5));
    QCOMPARE(sonra.value(QStringLiteral("Kıymalı Pide")), Json(161.5));
    QCOMPARE(sonra.value(QStringLiteral("Künefe")), once.value(QStringLiteral("Künefe")));
    QCOMPARE(sonra.contains(QStringLiteral("Fındık Lahmacun")), yeniEkle);
    QVERIFY(!sonra.contains(QStringLiteral("Fiyatsız")));
    if (yeniEkle) QCOMPARE(sonra.value(QStringLiteral("Fındık Lahmacun")), Json(76));
    // The register sells at the new price.
    bool kasada = false;
    for (const Json &u : rpc(QStringLiteral("kasa_urunleri"), Json{{"f", "DEMO01"}}))
      if (u.value("ad", Json()) == Json("Lahmacun")) kasada = u.value("fiyat", Json()) == Json(85.5);
    QVERIFY(kasada);
    // Nothing is left to change.
    const Json ikinci = uygula(5, yeniEkle, true).json();
    QCOMPARE(ikinci.value("degisen", Json()), Json::array());
    QCOMPARE(ikinci.value("yeni", Json()).size(), size_t(yeniEkle ? 0 : 1));
  }

  void reddedilir_data() {
    QTest::addColumn<int>("indirim");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("hata");
    QTest::newRow("yüzden büyük") << 150 << kMenu << "İndirim 0 ile 100";
    QTest::newRow("eksi") << -5 << kMenu << "İndirim 0 ile 100";
    QTest::newRow("boş menü") << 5 << "[]"
                              << "Menüde ürün yok";
  }
  void reddedilir() {
    QFETCH(int, indirim);
    QFETCH(QString, menu);
    QFETCH(QString, hata);
    const QMap<QString, Json> once = fiyatlar();
    const QByteArray m = menu.toUtf8();
    for (const bool dene : {true, false}) {
      const HttpYaniti y = uygula(indirim, true, dene, m.constData());
      QCOMPARE(y.durum, 400);
      QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    }
    QCOMPARE(fiyatlar(), once);
  }

  // A connection set up or taken off shows on the price card and in which
  // platforms' orders the pool may refuse; the last price reading is the
  // last application's.
  void baglantilaraGore() {
    const QByteArray jeton = this->jeton("demo@velnora.test", "demo1234");
    QVERIFY(!jeton.isEmpty());
    const auto reddetme = [&] {
      return sunucu->rpc(QStringLiteral("platform_reddetme_durumu"), Json::object(), jeton).json();
    };
    const auto durum = [&] { return rpc(QStringLiteral("platform_fiyat_durumu"), Json{{"f", "DEMO01"}}); };
    QCOMPARE(reddetme(),
             (Json{{"trendyol", true}, {"yemeksepeti", false}, {"getir", false}, {"migros", false}}));
    QCOMPARE(durum().value("trendyolBagli", Json()), Json(true));
    QCOMPARE(durum()["guncellemeler"]["trendyol"].value("eslesen", Json()), Json(14));
    QCOMPARE(uygula(5, false, false).durum, 200);
    QCOMPARE(durum()["guncellemeler"]["trendyol"].value("eslesen", Json()), Json(4));
    QVERIFY(durum()["guncellemeler"]["trendyol"].value("zaman", Json()).is_number());
    // Without a token nothing says whose platforms they are.
    QCOMPARE(sunucu->rpc(QStringLiteral("platform_reddetme_durumu"), Json::object()).durum, 401);
    QCOMPARE(cagir(QStringLiteral("baglanti_kaldir"), Json{{"f", "DEMO01"}, {"tur", "trendyol"}}).durum < 300,
             true);
    QCOMPARE(reddetme().value("trendyol", Json()), Json(false));
    const Json d = durum();
    QCOMPARE(d.value("trendyolBagli", Json()), Json(false));
    QCOMPARE(d.value("bagli", Json()).value("trendyol", Json()), Json(false));
    QCOMPARE(d.value("guncellemeler", Json()), Json::object());
    // Another business has connections of its own.
    QCOMPARE(
        rpc(QStringLiteral("platform_fiyat_durumu"), Json{{"f", "DEMO02"}}).value("trendyolBagli", Json()),
        Json(false));
  }
};

QTEST_MAIN(TstDemoPlatformFiyatlari)
#include "tst_demo_platform_fiyatlari.moc"
