// The demo's discount preview of a cart answers by what is asked: the
// business's coupons as its coupon page keeps them (the percent or the
// amount, the least total, the channels, the end), the customer's earned
// gift, never more than the cart; a coupon that does not hold, points the
// customer does not have or a gift not earned is refused in words the
// register shows.
#include <QtTest>

#include "demo_sunucusu.h"

// Sends carts to the demo server's indirim_onizle call and checks either the discount or the
// refusal it answers. The table test runs one request per row, while the two coupon tests save
// through kupon_kaydet and read back through sadakat_yonetimi, so that writing, listing and
// previewing are checked against each other. QtTest calls init() before each row as well as each
// plain test, so yeniden() runs ahead of every one of them.
class TstDemoIndirimOnizle : public QObject, DemoSunucusu {
  Q_OBJECT

 private Q_SLOTS:
  // A failure here makes QtTest skip all the test functions.
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // A row with a hata expects a refusal, and its indirim of 0.0 is then not compared.
  void onizleme_data() {
    QTest::addColumn<QString>("kalemler");
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<int>("puan");
    QTest::addColumn<bool>("hediye");
    QTest::addColumn<bool>("kasa");
    QTest::addColumn<double>("indirim");
    QTest::addColumn<QString>("hata");
    // 185 + 2 × 45 = 275.
    const QString sepet = QStringLiteral(R"([{"urunId": 101, "adet": 1}, {"urunId": 152, "adet": 2}])");
    // 3 × 185 = 555, enough for the least total that the 275 cart misses.
    const QString buyuk = QStringLiteral(R"([{"urunId": 101, "adet": 3}])");
    const QString kola = QStringLiteral(R"([{"urunId": 152, "adet": 1}])");
    // 41.25 is 15% of 275.
    QTest::newRow("yüzde kupon, kasada") << sepet << ""
                                         << "HOŞGELDİN" << 0 << false << true << 41.25 << "";
    QTest::newRow("yüzde kupon, siparişte") << sepet << ""
                                            << "HOŞGELDİN" << 0 << false << false << 41.25 << "";
    QTest::newRow("tutar kuponu") << buyuk << ""
                                  << "HAFTASONU50" << 0 << false << false << 50.0 << "";
    QTest::newRow("alt sınırın altında")
        << sepet << ""
        << "HAFTASONU50" << 0 << false << false << 0.0 << "sepet tutarında geçmez";
    // Same cart and coupon as the accepted "tutar kuponu" row; only kasa differs, so the channel
    // alone causes the refusal.
    QTest::newRow("kanalı dışında") << buyuk << ""
                                    << "HAFTASONU50" << 0 << false << true << 0.0 << "bu kanalda geçmez";
    QTest::newRow("pasif kupon") << sepet << ""
                                 << "YAZ2025" << 0 << false << true << 0.0 << "Kupon geçersiz";
    QTest::newRow("bilinmeyen kupon") << sepet << ""
                                      << "YOK" << 0 << false << true << 0.0 << "Kupon geçersiz";
    // The gift takes off 185, the price of one unit of product 101.
    QTest::newRow("hediye") << sepet << "0532 111 22 33"
                            << "" << 0 << true << true << 185.0 << "";
    // The percent is taken of the whole cart, not of what the gift leaves: 41.25 + 185 = 226.25.
    // Taken after the gift it would be 15% of 90, or 13.50, and 198.50 in all.
    QTest::newRow("kupon ve hediye") << sepet << "0532 111 22 33"
                                     << "HOŞGELDİN" << 0 << true << true << 226.25 << "";
    // The same customer's gift is worth 185 above, but this cart totals 45, so the discount stops
    // there.
    QTest::newRow("sepetten fazla değil") << kola << "0532 111 22 33"
                                          << "" << 0 << true << true << 45.0 << "";
    QTest::newRow("kazanılmamış hediye") << sepet << "05321234567"
                                         << "" << 0 << true << true << 0.0 << "hediyesi yok";
    QTest::newRow("olmayan puan") << sepet << "05321234567"
                                  << "" << 10 << false << true << 0.0 << "Yeterli puan yok";
    QTest::newRow("telefonsuz puan") << sepet << ""
                                     << "" << 10 << false << true << 0.0 << "telefonu gerekli";
    // The coupon is one that holds in other rows, so the refusal comes from the empty cart.
    QTest::newRow("boş sepet") << "[]"
                               << ""
                               << "HOŞGELDİN" << 0 << false << true << 0.0 << "Sepet boş";
  }
  void onizleme() {
    QFETCH(QString, kalemler);
    QFETCH(QString, telefon);
    QFETCH(QString, kupon);
    QFETCH(int, puan);
    QFETCH(bool, hediye);
    QFETCH(bool, kasa);
    QFETCH(double, indirim);
    QFETCH(QString, hata);
    // An empty phone or coupon goes out as JSON null, not as an empty text.
    const HttpYaniti y = cagir(QStringLiteral("indirim_onizle"),
                               Json{{"f", "DEMO01"},
                                    {"kalemler", json::ayristir(kalemler.toUtf8())},
                                    {"telefon", telefon.isEmpty() ? Json() : Json(telefon.toStdString())},
                                    {"kupon", kupon.isEmpty() ? Json() : Json(kupon.toStdString())},
                                    {"puan", puan},
                                    {"hediye", hediye},
                                    {"kasa", kasa}});
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      // The body is searched as text, so a row needs only a part of the message.
      QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
      return;
    }
    QCOMPARE(y.durum, 200);
    // Without an "indirim" key the default is null and get<double>() throws, so a missing discount
    // can't pass as 0.
    QCOMPARE(y.json().value("indirim", Json()).get<double>(), indirim);
  }

  // A coupon written on the coupons page is the one the preview uses; one
  // switched off is no longer taken.
  void kuponSayfasiylaAyni() {
    // One unit of 101 is 185 at the till, which meets the coupon's least total of 100 and its only
    // channel, "kasa".
    const auto onizle = [this] {
      return cagir(QStringLiteral("indirim_onizle"),
                   Json{{"f", "DEMO01"},
                        {"kalemler", Json::array({Json{{"urunId", 101}, {"adet", 1}}})},
                        {"telefon", nullptr},
                        {"kupon", "KASA20"},
                        {"puan", 0},
                        {"hediye", false},
                        {"kasa", true}});
    };
    // Refused before the save, so the 20 found later can only come from the coupon saved below.
    QCOMPARE(onizle().durum, 400);
    Json kupon{{"f", "DEMO01"},
               {"id", nullptr},
               {"kod", "KASA20"},
               {"tur", "tutar"},
               {"deger", 20},
               {"alt_sinir", 100},
               {"baslangic", nullptr},
               {"bitis", nullptr},
               {"toplam_sinir", 0},
               {"kisi_sinir", 0},
               {"kanallar", Json::array({"kasa"})},
               {"aktif", true}};
    const HttpYaniti kayit = cagir(QStringLiteral("kupon_kaydet"), kupon);
    QVERIFY2(kayit.durum < 300, kayit.govde.constData());
    QCOMPARE(onizle().json().value("indirim", Json()), Json(20));
    // The id is looked up by code in the coupon page's list, which also proves the saved coupon is
    // listed there.
    Json id;
    for (const Json &k :
         rpc(QStringLiteral("sadakat_yonetimi"), Json{{"f", "DEMO01"}}).value("kuponlar", Json::array()))
      if (k.value("kod", Json()) == Json("KASA20")) id = k["id"];
    QVERIFY(!id.is_null());
    // With the id set, the second save addresses the existing coupon; only aktif changes besides,
    // so the refusal below is due to the switch.
    kupon["id"] = id;
    kupon["aktif"] = false;
    QVERIFY(cagir(QStringLiteral("kupon_kaydet"), kupon).durum < 300);
    QCOMPARE(onizle().durum, 400);
  }

  // A coupon's start and end go out as ISO texts and come back as the epoch
  // ms its page reads; none stays none.
  void kuponAnlari() {
    Json kupon{{"f", "DEMO01"},
               {"id", nullptr},
               {"kod", "ANLAR"},
               {"tur", "tutar"},
               {"deger", 30},
               {"alt_sinir", 0},
               {"baslangic", "2026-12-11T20:59:00.000Z"},
               {"bitis", nullptr},
               {"toplam_sinir", nullptr},
               {"kisi_sinir", nullptr},
               {"kanallar", Json::array({"site"})},
               {"aktif", true}};
    QVERIFY(cagir(QStringLiteral("kupon_kaydet"), kupon).durum < 300);
    Json okunan;
    for (const Json &k :
         rpc(QStringLiteral("sadakat_yonetimi"), Json{{"f", "DEMO01"}}).value("kuponlar", Json::array()))
      if (k.value("kod", Json()) == Json("ANLAR")) okunan = k;
    QVERIFY(okunan.is_object());
    // The trailing Z makes Qt read the text as UTC, so the expected value doesn't depend on the
    // machine's time zone.
    const qint64 bas = QDateTime::fromString(QStringLiteral("2026-12-11T20:59:00.000Z"), Qt::ISODateWithMs)
                           .toMSecsSinceEpoch();
    QCOMPARE(okunan.value("baslangic", Json()), Json(bas));
    // The default is 0, not null, so a missing "bitis" key fails; only a key present with null
    // passes.
    QCOMPARE(okunan.value("bitis", Json(0)), Json());
  }
};

QTEST_MAIN(TstDemoIndirimOnizle)
#include "tst_demo_indirim_onizle.moc"
