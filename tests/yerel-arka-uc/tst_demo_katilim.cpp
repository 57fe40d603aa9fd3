// The demo's join requests as a working business: a person who asked to join
// the business is accepted (and is then one of its employees) or refused,
// once; the card reads the open requests that remain.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoKatilim : public QObject, DemoSunucusu {
  Q_OBJECT

  // The employees as the staff page reads them, by name.
  bool calisanVar(const char *ad) {
    const Json c = rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}});
    const Json l = c.is_object() ? c.value("calisanlar", Json::array()) : c;
    for (const Json &k : l)
      if (k.value("adSoyad", Json()) == Json(ad)) return true;
    return false;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  void karar_data() {
    QTest::addColumn<bool>("kabul");
    QTest::newRow("kabul") << true;
    QTest::newRow("red") << false;
  }
  void karar() {
    QFETCH(bool, kabul);
    const Json once = rpc(QStringLiteral("calisan_katilim_talepleri"), Json{{"f", "DEMO01"}});
    QCOMPARE(once.size(), std::size_t(1));
    QCOMPARE(once[0].value("ad", Json()), Json("Selin Arslan"));
    QVERIFY(!calisanVar("Selin Arslan"));
    const HttpYaniti y =
        cagir(QStringLiteral("calisan_katilim_karar"), Json{{"f", "DEMO01"}, {"id", 301}, {"kabul", kabul}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    // The answer and the next read are the requests still open: none.
    QCOMPARE(Json::parse(y.govde.toStdString()), Json::array());
    QCOMPARE(rpc(QStringLiteral("calisan_katilim_talepleri"), Json{{"f", "DEMO01"}}), Json::array());
    QCOMPARE(calisanVar("Selin Arslan"), kabul);
    // Decided once: a second decision is refused and adds nobody.
    const HttpYaniti ikinci =
        cagir(QStringLiteral("calisan_katilim_karar"), Json{{"f", "DEMO01"}, {"id", 301}, {"kabul", true}});
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(calisanVar("Selin Arslan"), kabul);
    // Another business's request is its own.
    QCOMPARE(rpc(QStringLiteral("calisan_katilim_talepleri"), Json{{"f", "DEMO02"}}).size(), std::size_t(1));
  }
};

QTEST_MAIN(TstDemoKatilim)
#include "tst_demo_katilim.moc"
