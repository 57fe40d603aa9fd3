// The demo owner's switch to a headquarters (Ayarlar › İşletme › "Merkez
// sistemi"): the headquarters the wizard names is the one the account reads
// from then on, and a nameless one is refused with nothing kept.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoMerkezGecisi : public QObject, DemoSunucusu {
  Q_OBJECT

  QByteArray jeton_;

  HttpYaniti sahip(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde, jeton_); }
  Json durum() {
    const HttpYaniti y = sahip(QStringLiteral("merkez_durumum"), Json::object());
    return y.durum == 200 ? y.json() : Json();
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(kur());
    jeton_ = jeton(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QVERIFY(!jeton_.isEmpty());
  }
  void init() { yeniden(); }

  void gecis_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("adiyla") << QStringLiteral("Demo Restoran Merkez") << 200;
    QTest::newRow("bos ad") << QString() << 400;
  }
  void gecis() {
    QFETCH(QString, ad);
    QFETCH(int, beklenen);
    const Json once = durum();
    QCOMPARE(once.value("acik", Json()), Json(false));
    const HttpYaniti y = sahip(QStringLiteral("merkez_gecis"), Json{{"ad", ad.toStdString()}});
    QCOMPARE(y.durum, beklenen);
    if (beklenen != 200) {
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("MERKEZ: ")));
      QCOMPARE(durum(), once);
      return;
    }
    const Json sonra = durum();
    QCOMPARE(y.json(), sonra);
    QCOMPARE(sonra.value("acik", Json()), Json(true));
    QCOMPARE(sonra.value("kurulu", Json()), Json(true));
    QCOMPARE(sonra.value("merkezAd", Json()), Json(ad.toStdString()));
    // The chart holds the account's businesses, so its pages have branches.
    bool restoran = false;
    const Json dugumler = sonra.value("dugumler", Json());
    for (const Json &d : json::liste(dugumler))
      restoran = restoran || d.value("firma", Json()) == Json("DEMO01");
    QVERIFY(restoran);
    // Renaming it afterwards changes the account's own headquarters.
    const HttpYaniti ad2 =
        sahip(QStringLiteral("merkez_ad_degistir"),
              Json{{"kod", json::metin(sonra.value("kod", Json())).toStdString()}, {"ad", "Demo Grup"}});
    QCOMPARE(ad2.durum, 200);
    QCOMPARE(durum().value("merkezAd", Json()), Json("Demo Grup"));
  }
};

QTEST_MAIN(TstDemoMerkezGecisi)
#include "tst_demo_merkez_gecisi.moc"
