// The restaurant's ads as a working business: an ad placed is listed with
// its budget taken from the business's balance, one stopped gives back what
// it had left, and a form the backend would refuse changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoReklamYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  Json reklamlar() { return rpc(QStringLiteral("firma_reklamlarim"), Json{{"f", "DEMO01"}}); }
  static Json kimlikli(const Json &liste, const Json &id) {
    for (const Json &k : liste)
      if (k.is_object() && k.value("id", Json()) == id) return k;
    return nullptr;
  }
  static Json form(double butce) {
    return Json{{"baslik", "Lahmacun günü"},
                {"metin", "İkinci lahmacun yarı fiyatına"},
                {"gorsel", ""},
                {"baglanti", ""},
                {"kapsam", "bolgesel"},
                {"butce", butce},
                {"izlemeUcreti", 0.5},
                {"sureSn", 15},
                {"indirim", 10},
                {"urunler", Json::array({Json{{"id", 101}, {"indirim", 10}}})},
                {"hedef", Json{{"isTurleri", Json::array({"restoran"})}, {"cinsiyet", "hepsi"}}}};
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Placed, the ad waits for approval in the region of the business, first
  // in the list; its budget leaves the balance that the balance page reads
  // too.
  void reklamVerilir() {
    const Json once = reklamlar();
    const double bakiye = once.value("bakiye", 0.0);
    QCOMPARE(bakiye, rpc(QStringLiteral("bakiyem"), Json{{"f", "DEMO01"}}).value("bakiye", 0.0));
    const HttpYaniti y = cagir(QStringLiteral("firma_reklam_ver"), Json{{"f", "DEMO01"}, {"v", form(200)}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = reklamlar();
    QCOMPARE(y.json(), sonra);
    QCOMPARE(sonra.value("bakiye", 0.0), bakiye - 200);
    QCOMPARE(rpc(QStringLiteral("bakiyem"), Json{{"f", "DEMO01"}}).value("bakiye", 0.0), bakiye - 200);
    const Json yeni = sonra.value("reklamlar", Json::array()).at(0);
    QCOMPARE(yeni.value("baslik", Json()), Json("Lahmacun günü"));
    QCOMPARE(yeni.value("onay", Json()), Json("bekliyor"));
    QCOMPARE(yeni.value("aktif", Json()), Json(false));
    QCOMPARE(yeni.value("kalan", Json()), Json(200));
    QCOMPARE(yeni.value("hedef", Json()).value("iller", Json()), Json::array({"İstanbul"}));
    QCOMPARE(yeni.value("urunler", Json()).size(), std::size_t(1));
    QCOMPARE(sonra.value("reklamlar", Json()).size(), once.value("reklamlar", Json()).size() + 1);
    // Another business does not see it.
    QVERIFY(
        kimlikli(rpc(QStringLiteral("firma_reklamlarim"), Json{{"f", "DEMO02"}}).value("reklamlar", Json()),
                 yeni.value("id", Json()))
            .is_null());
  }

  // A form the backend refuses answers a Turkish message and leaves the ads
  // and the balance as they were.
  void yanlisReklam_data() {
    QTest::addColumn<QByteArray>("alan");
    QTest::addColumn<QByteArray>("deger");
    QTest::newRow("bos baslik") << QByteArray("baslik") << QByteArray(R"("")");
    QTest::newRow("sifir butce") << QByteArray("butce") << QByteArray("0");
    QTest::newRow("eksi butce") << QByteArray("butce") << QByteArray("-50");
    QTest::newRow("sayi olmayan butce") << QByteArray("butce") << QByteArray(R"("yuz")");
    QTest::newRow("bakiyeden buyuk butce") << QByteArray("butce") << QByteArray("100000");
    QTest::newRow("alt ucretin altinda") << QByteArray("izlemeUcreti") << QByteArray("0.1");
    QTest::newRow("bilinmeyen kapsam") << QByteArray("kapsam") << QByteArray(R"("dunya")");
  }
  void yanlisReklam() {
    QFETCH(QByteArray, alan);
    QFETCH(QByteArray, deger);
    const Json once = reklamlar();
    Json v = form(100);
    v[alan.toStdString()] = Json::parse(deger.toStdString());
    const HttpYaniti y = cagir(QStringLiteral("firma_reklam_ver"), Json{{"f", "DEMO01"}, {"v", v}});
    QCOMPARE(y.durum, 400);
    QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("REKLAM: ")));
    QCOMPARE(reklamlar(), once);
  }

  // Stopped, a running ad is no longer on and its unspent budget goes back
  // to the balance; one that is not running, or not the business's, is
  // refused.
  void reklamDurdurulur() {
    const Json once = reklamlar();
    const Json calisan = kimlikli(once.value("reklamlar", Json()), Json(71));
    QCOMPARE(calisan.value("aktif", Json()), Json(true));
    const double kalan = calisan.value("kalan", 0.0);
    QVERIFY(kalan > 0);
    const HttpYaniti y = cagir(QStringLiteral("firma_reklam_durdur"), Json{{"f", "DEMO01"}, {"id", 71}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = reklamlar();
    QCOMPARE(y.json(), sonra);
    const Json durmus = kimlikli(sonra.value("reklamlar", Json()), Json(71));
    QCOMPARE(durmus.value("aktif", Json()), Json(false));
    QCOMPARE(durmus.value("kalan", Json()), Json(0));
    QCOMPARE(durmus.value("kapanmaNedeni", Json()), Json("durduruldu"));
    QCOMPARE(sonra.value("bakiye", 0.0), once.value("bakiye", 0.0) + kalan);
    for (const Json &arg : {Json{{"f", "DEMO01"}, {"id", 71}}, Json{{"f", "DEMO01"}, {"id", 70}},
                            Json{{"f", "DEMO01"}, {"id", 999}}, Json{{"f", "DEMO02"}, {"id", 71}}}) {
      const HttpYaniti r = cagir(QStringLiteral("firma_reklam_durdur"), arg);
      QCOMPARE(r.durum, 400);
      QVERIFY(json::metin(r.json().value("message", Json())).startsWith(QStringLiteral("REKLAM: ")));
    }
    QCOMPARE(reklamlar(), sonra);
  }
};

QTEST_MAIN(TstDemoReklamYazimlari)
#include "tst_demo_reklam_yazimlari.moc"
