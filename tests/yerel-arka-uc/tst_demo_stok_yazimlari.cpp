// The demo's stock from what the business sells, and a barcode read at the
// new-item form: the items made from the products on sale and from the
// ingredients of their contents are on the stock page at once, a second run
// makes nothing more, and a barcode answers by what the business keeps.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoStokYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  // The stock items of a business by name.
  QMap<QString, Json> kalemler(const char *firma) {
    QMap<QString, Json> m;
    for (const Json &k : rpc(QStringLiteral("stoklarim"), Json{{"f", firma}}))
      if (k.is_object()) m.insert(json::metin(k.value("ad", Json())), k);
    return m;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Every product on sale without an item gets one, and every ingredient of
  // their contents that is neither an item nor a product; a product off sale,
  // an item already kept and a choice group ("Boy") get none. The counts are
  // what was made, and a second run makes nothing.
  void urunlerdenOlusturur_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("urun");
    QTest::addColumn<int>("malzeme");
    QTest::addColumn<QStringList>("yeniler");
    QTest::newRow("restoran") << "DEMO01" << 12 << 11 << QStringList{"Künefe", "Kola",        "Lahmacun",
                                                                     "Soğan",  "Tavuk göğsü", "Fesleğen"};
    QTest::newRow("market: hepsi stokta") << "DEMO02" << 0 << 0 << QStringList{};
  }
  void urunlerdenOlusturur() {
    QFETCH(QString, firma);
    QFETCH(int, urun);
    QFETCH(int, malzeme);
    QFETCH(QStringList, yeniler);
    const std::string f = firma.toStdString();
    const QMap<QString, Json> once = kalemler(f.c_str());
    const Json c = rpc(QStringLiteral("stok_urunlerden_olustur"), Json{{"f", f}, {"baslangic", 5}});
    QCOMPARE(c, (Json{{"urun", urun}, {"malzeme", malzeme}}));
    const QMap<QString, Json> sonra = kalemler(f.c_str());
    QCOMPARE(sonra.size(), once.size() + urun + malzeme);
    for (const QString &ad : yeniler) {
      QVERIFY2(sonra.contains(ad), qPrintable(ad));
      QCOMPARE(sonra[ad].value("miktar", Json()), Json(5));
    }
    for (auto it = once.begin(); it != once.end(); ++it) QCOMPARE(sonra.value(it.key()), it.value());
    if (firma == QLatin1String("DEMO01")) {
      QVERIFY(!sonra.contains(QStringLiteral("Limonata")));
      QVERIFY(!sonra.contains(QStringLiteral("Boy")));
      QCOMPARE(sonra[QStringLiteral("Soğan")].value("birim", Json()), Json("kg"));
      // A product's item is used by that product's sale.
      const Json recete = sonra[QStringLiteral("Künefe")].value("receteler", Json());
      QCOMPARE(recete, (Json::array({Json{{"urun", "Künefe"}, {"urunId", 141}, {"miktar", 1}}})));
    }
    QCOMPARE(rpc(QStringLiteral("stok_urunlerden_olustur"), Json{{"f", f}, {"baslangic", 0}}),
             (Json{{"urun", 0}, {"malzeme", 0}}));
    QCOMPARE(kalemler(f.c_str()).size(), sonra.size());
  }

  // A starting amount below zero, or not a number, is refused and makes nothing.
  void gecersizBaslangic_data() {
    QTest::addColumn<QString>("baslangic");
    QTest::newRow("eksi") << "-1";
    QTest::newRow("metin") << "\"beş\"";
  }
  void gecersizBaslangic() {
    QFETCH(QString, baslangic);
    const int once = kalemler("DEMO01").size();
    const HttpYaniti y = cagir(QStringLiteral("stok_urunlerden_olustur"),
                               Json{{"f", "DEMO01"}, {"baslangic", json::ayristir(baslangic.toUtf8())}});
    QCOMPARE(y.durum, 400);
    QVERIFY(y.govde.contains("Başlangıç miktarı"));
    QCOMPARE(kalemler("DEMO01").size(), once);
  }

  // A barcode names the business's own item when it keeps one (a new one
  // saved a moment ago too), else the shared catalogue's product, else
  // nothing; another business's item is not this one's.
  void barkod_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("kalem");
    QTest::addColumn<QString>("katalog");
    QTest::newRow("kendi kalemi") << "DEMO02"
                                  << "8690504012345"
                                  << "Pınar Süt 1 L" << QString();
    QTest::newRow("yeni kaydedilen") << "DEMO02"
                                     << "8690000000999"
                                     << "Ayran 1 L" << QString();
    QTest::newRow("katalogdan") << "DEMO02"
                                << "8690000000200" << QString() << "Maden Suyu 200 ml";
    QTest::newRow("bilinmeyen") << "DEMO02"
                                << "8690000000101" << QString() << QString();
    QTest::newRow("başka işletmenin") << "DEMO01"
                                      << "8690504012345" << QString() << QString();
    QTest::newRow("boş") << "DEMO01" << QString() << QString() << QString();
  }
  void barkod() {
    QFETCH(QString, firma);
    QFETCH(QString, barkod);
    QFETCH(QString, kalem);
    QFETCH(QString, katalog);
    const std::string f = firma.toStdString(), b = barkod.toStdString();
    if (barkod == QLatin1String("8690000000999"))
      QCOMPARE(cagir(QStringLiteral("stok_barkodlu_kaydet"),
                     Json{{"f", f}, {"id", nullptr}, {"ad", "Ayran 1 L"}, {"birim", "adet"}, {"barkod", b}})
                   .durum,
               200);
    Json c = rpc(QStringLiteral("barkod_bilgisi"), Json{{"f", f}, {"barkod", b}});
    if (kalem.isEmpty() && katalog.isEmpty()) {
      QCOMPARE(c, Json());
    } else if (!kalem.isEmpty()) {
      QCOMPARE(c["kalem"]["ad"], Json(kalem.toStdString()));
      QCOMPARE(c["kalem"]["barkod"], Json(b));
      QVERIFY(!c["kalem"].contains("firma"));
    } else {
      QCOMPARE(
          c, (Json{{"katalog", {{"ad", katalog.toStdString()}, {"birim", "adet"}, {"kategori", "İçecek"}}}}));
    }
  }
};

QTEST_MAIN(TstDemoStokYazimlari)
#include "tst_demo_stok_yazimlari.moc"
