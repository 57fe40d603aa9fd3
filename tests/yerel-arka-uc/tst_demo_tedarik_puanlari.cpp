// Between businesses on the demo: a business rates the supplier it buys
// from (its card shows its stars and the supplier's average), the couriers'
// reviews are those of the business asked, and the products another
// business sells are its active catalogue.
#include <QtTest>
#include <cmath>

#include "demo_sunucusu.h"

class TstDemoTedarikPuanlari : public QObject, DemoSunucusu {
  Q_OBJECT

  QByteArray restoran_, market_;

  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  // The restaurant's card of its supplier Anadolu Süt Ürünleri, the market's
  // dairy counter.
  Json kart() {
    for (const Json &k : rpc(QStringLiteral("tedarikci_kartlari"), Json{{"f", "DEMO01"}}))
      if (k.value("id", 0) == 11) return k;
    return nullptr;
  }
  QSet<qint64> satistakiler() {
    QSet<qint64> s;
    for (const Json &g : rpc(QStringLiteral("firma_urunleri"), Json{{"f", "DEMO02"}}))
      for (const Json &u : g.value("urunler", Json::array()))
        if (u.value("aktif", false)) s << u.value("id", qint64(0));
    return s;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(kur());
    restoran_ = jeton("demo@velnora.test", "demo1234");
    market_ = jeton("market@velnora.test", "market1234");
    QVERIFY(!restoran_.isEmpty() && !market_.isEmpty());
  }
  void init() { yeniden(); }

  // Rated, the card shows the stars given and the average with them, the
  // raters counted once however often the business rates.
  void tedarikciPuanlanir() {
    QCOMPARE(kart().value("bagliFirma", Json()), Json("DEMO02"));
    QVERIFY(kart().value("benimYildiz", 0) > 0);
    for (int yildiz : {2, 5}) {
      const Json once = kart();
      const double ort = once["puan"].value("ort", 0.0);
      const int sayi = once["puan"].value("sayi", 0);
      const int eski = once.value("benimYildiz", 0);
      const HttpYaniti y = sunucu->rpc(QStringLiteral("tedarikci_degerlendir"),
                                       Json{{"satici", "DEMO02"}, {"yildiz", yildiz}}, restoran_);
      QVERIFY2(y.durum == 204, y.govde.constData());
      const Json sonra = kart();
      QCOMPARE(sonra.value("benimYildiz", Json()), Json(yildiz));
      QCOMPARE(sonra["puan"].value("sayi", 0), sayi);
      QCOMPARE(sonra["puan"].value("ort", 0.0), std::round((ort * sayi - eski + yildiz) / sayi * 10) / 10);
    }
  }

  void yanlisPuan_data() {
    QTest::addColumn<bool>("market");
    QTest::addColumn<QByteArray>("satici");
    QTest::addColumn<int>("yildiz");
    QTest::addColumn<QString>("hata");
    QTest::newRow("alti yildiz") << false << QByteArray("DEMO02") << 6
                                 << QStringLiteral("TEDARIK: Puan 1 ile 5 yıldız arasında olmalı.");
    QTest::newRow("sifir") << false << QByteArray("DEMO02") << 0
                           << QStringLiteral("TEDARIK: Puan 1 ile 5 yıldız arasında olmalı.");
    QTest::newRow("tedarikci degil") << false << QByteArray("HIZLI01") << 4
                                     << QStringLiteral("TEDARIK: Bu firma tedarikçileriniz arasında yok.");
    QTest::newRow("kendine") << true << QByteArray("DEMO02") << 5
                             << QStringLiteral("TEDARIK: Kendi işletmenize puan veremezsiniz.");
  }
  void yanlisPuan() {
    QFETCH(bool, market);
    QFETCH(QByteArray, satici);
    QFETCH(int, yildiz);
    QFETCH(QString, hata);
    const Json once = kart();
    const HttpYaniti y =
        sunucu->rpc(QStringLiteral("tedarikci_degerlendir"),
                    Json{{"satici", satici.toStdString()}, {"yildiz", yildiz}}, market ? market_ : restoran_);
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    QCOMPARE(kart(), once);
    // Without a signed-in user nobody is rating.
    QCOMPARE(cagir(QStringLiteral("tedarikci_degerlendir"), Json{{"satici", "DEMO02"}, {"yildiz", 3}}).durum,
             401);
  }

  // The couriers' reviews are the business's own: their number, average and
  // newest first; a business nobody reviewed has none.
  void kuryeYorumlari() {
    const Json r = rpc(QStringLiteral("firma_degerlendirmeleri_oku"), Json{{"firma", "DEMO01"}});
    const Json yorumlar = r.value("yorumlar", Json::array());
    QCOMPARE(r.value("sayi", 0), int(yorumlar.size()));
    QVERIFY(yorumlar.size() >= 2);
    double toplam = 0;
    for (size_t i = 0; i < yorumlar.size(); ++i) {
      toplam += yorumlar[i].value("yildiz", 0.0);
      if (i) QVERIFY(yorumlar[i - 1].value("zaman", qint64(0)) >= yorumlar[i].value("zaman", qint64(0)));
    }
    QCOMPARE(r.value("ortalama", 0.0), std::round(toplam / yorumlar.size() * 10) / 10);
    QCOMPARE(rpc(QStringLiteral("firma_degerlendirmeleri_oku"), Json{{"firma", "DEMO02"}}),
             (Json{{"sayi", 0}, {"ortalama", 0}, {"yorumlar", Json::array()}}));
  }

  // The products another business sells are its active catalogue, a price
  // changed there included.
  void satisUrunleri() {
    const auto sat = [this] { return rpc(QStringLiteral("firma_satis_urunleri"), Json{{"h", "DEMO02"}}); };
    QSet<qint64> ids;
    for (const Json &u : sat()) ids << u.value("id", qint64(0));
    QCOMPARE(ids, satistakiler());
    QCOMPARE(cagir(QStringLiteral("firma_urunu_kaydet"), Json{{"f", "DEMO02"},
                                                              {"urun", 2002},
                                                              {"kategori", "Süt Ürünleri"},
                                                              {"ad", "Sütaş Ayran 300 ml"},
                                                              {"fiyat", 16},
                                                              {"aciklama", ""},
                                                              {"aktif", false}})
                 .durum,
             204);
    for (const Json &u : sat()) QVERIFY(u.value("id", qint64(0)) != 2002);
    QCOMPARE(rpc(QStringLiteral("firma_satis_urunleri"), Json{{"h", "YOK01"}}), Json::array());
  }
};

QTEST_MAIN(TstDemoTedarikPuanlari)
#include "tst_demo_tedarik_puanlari.moc"
