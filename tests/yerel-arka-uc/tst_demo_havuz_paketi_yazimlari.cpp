// A pool package edited from the pool: the order it was made from is the
// one the editor reads, and what the editor saves is what the pool and that
// order show next. A package no longer in the pool, or a total below zero,
// is refused and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoHavuzPaketiYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  Json paket(const QString &anahtar) {
    return sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + anahtar);
  }
  Json siparisi(const QString &anahtar) {
    return rpc(QStringLiteral("havuz_paketi_siparisi"),
               Json{{"f", "DEMO01"}, {"havuz", anahtar.toStdString()}});
  }
  // Order 9001 reserved for tomorrow: its package waits in the pool.
  QString rezerveEt() {
    const QString zaman = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODateWithMs);
    const HttpYaniti y = cagir(QStringLiteral("siparis_rezerve"),
                               Json{{"f", "DEMO01"}, {"siparis", 9001}, {"zaman", zaman.toStdString()}});
    return y.durum < 300 ? QStringLiteral("-Rezerve9001") : QString();
  }
  static Json duzen(const char *ad, const char *adres) {
    return Json{{"musteriAdi", ad},
                {"telefon", "0533 222 33 44"},
                {"adres", adres},
                {"aciklama", "Zile bas"},
                {"odemeTuru", "Kredi Kartı"}};
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The order behind a package: none for a package taken in by hand, the
  // order for one the order road put in the pool, none for a key the pool
  // does not hold or an empty one.
  void siparis_data() {
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<bool>("rezerve");
    QTest::addColumn<QVariant>("siparis");
    QTest::newRow("elle alınan paket") << "-DemoRez0001" << false << QVariant();
    QTest::newRow("siparişten paket") << "-Rezerve9001" << true << QVariant(9001);
    QTest::newRow("olmayan paket") << "-Yok" << true << QVariant();
    QTest::newRow("boş") << "" << true << QVariant();
  }
  void siparis() {
    QFETCH(QString, anahtar);
    QFETCH(bool, rezerve);
    QFETCH(QVariant, siparis);
    if (rezerve) QCOMPARE(rezerveEt(), QStringLiteral("-Rezerve9001"));
    const Json s = siparisi(anahtar);
    if (!siparis.isValid()) {
      QCOMPARE(s, Json());
      return;
    }
    QVERIFY2(s.is_object(), s.dump().c_str());
    QCOMPARE(s.value("id", Json()), Json(siparis.toInt()));
    QCOMPARE(s.value("musteri", Json()).value("ad", Json()), Json("Zeynep Kaya"));
    QVERIFY(s.value("kalemler", Json()).is_array());
  }

  // A package without an order: its customer, products text and total.
  void siparissizPaket() {
    Json d = duzen("Selin Aslan", "Moda Cad. No:16, Kadıköy");
    d["urunler"] = "3× Lahmacun";
    d["genelToplam"] = 270;
    QCOMPARE(cagir(QStringLiteral("havuz_paketi_duzenle"),
                   Json{{"f", "DEMO01"}, {"havuz", "-DemoRez0001"}, {"d", d}})
                 .durum,
             204);
    const Json p = paket(QStringLiteral("-DemoRez0001"));
    for (auto it = d.begin(); it != d.end(); ++it) QCOMPARE(p.value(it.key(), Json()), it.value());
    // The rest of the package stays.
    QCOMPARE(p.value("adisyonNo", Json()), Json("R-118"));
    QCOMPARE(p.value("durum", Json()), Json("beklemede"));
    QVERIFY(p.value("rezerveZamani", Json()).is_number());
  }

  // A package of an order: the customer's fields go to the package and to
  // the order; its products and total stay those of the order.
  void siparisliPaket() {
    const QString anahtar = rezerveEt();
    QVERIFY(!anahtar.isEmpty());
    const Json once = paket(anahtar);
    const Json d = duzen("Zeynep Kaya Demir", "Caferağa Mh. Moda Cd. 42/1, Kadıköy");
    QCOMPARE(cagir(QStringLiteral("havuz_paketi_duzenle"),
                   Json{{"f", "DEMO01"}, {"havuz", anahtar.toStdString()}, {"d", d}})
                 .durum,
             204);
    const Json p = paket(anahtar);
    QCOMPARE(p.value("adres", Json()), Json("Caferağa Mh. Moda Cd. 42/1, Kadıköy"));
    QCOMPARE(p.value("musteriAdi", Json()), Json("Zeynep Kaya Demir"));
    QCOMPARE(p.value("urunler", Json()), once.value("urunler", Json()));
    QCOMPARE(p.value("genelToplam", Json()), once.value("genelToplam", Json()));
    const Json s = siparisi(anahtar);
    QVERIFY2(s.is_object(), s.dump().c_str());
    QCOMPARE(s.value("musteri", Json()).value("ad", Json()), Json("Zeynep Kaya Demir"));
    QCOMPARE(s.value("musteri", Json()).value("adres", Json()), Json("Caferağa Mh. Moda Cd. 42/1, Kadıköy"));
    QCOMPARE(s.value("odeme", Json()), Json("Kredi Kartı"));
    // The orders page reads the same order.
    for (const Json &o : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (o.value("id", Json()) == Json(9001))
        QCOMPARE(o.value("musteri", Json()).value("telefon", Json()), Json("0533 222 33 44"));
  }

  // Refused writes leave the package as it was.
  void reddedilir_data() {
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("hata");
    QTest::newRow("eksi tutar") << "-DemoRez0001"
                                << "-5"
                                << "Tutar sıfır ya da daha büyük olmalı.";
    QTest::newRow("sayı olmayan tutar") << "-DemoRez0001"
                                        << "\"çok\""
                                        << "Tutar sıfır ya da daha büyük olmalı.";
    QTest::newRow("havuzda olmayan") << "-Yok"
                                     << "10"
                                     << "Paket havuzda bulunamadı.";
    QTest::newRow("yolu bozan") << "../DEMO02"
                                << "10"
                                << "Paket havuzda bulunamadı.";
  }
  void reddedilir() {
    QFETCH(QString, anahtar);
    QFETCH(QString, tutar);
    QFETCH(QString, hata);
    const Json havuz = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz"));
    Json d = duzen("Başka Biri", "Başka Sk. 1");
    d["urunler"] = "1× Ayran";
    d["genelToplam"] = json::ayristir(tutar.toUtf8());
    const HttpYaniti y = cagir(QStringLiteral("havuz_paketi_duzenle"),
                               Json{{"f", "DEMO01"}, {"havuz", anahtar.toStdString()}, {"d", d}});
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz")), havuz);
  }
};

QTEST_MAIN(TstDemoHavuzPaketiYazimlari)
#include "tst_demo_havuz_paketi_yazimlari.moc"
