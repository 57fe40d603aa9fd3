// The demo's approval board and order card as a working business: an order
// waiting for approval is approved (as it stands or with its lines put right)
// or refused once; an order written down from a message waits with its text;
// a table-less order gets a table and a table order moves; a take-away is
// collected, a payment kind changed, an order's lines replaced. Each write is
// what the orders page reads next.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoOnay : public QObject, DemoSunucusu {
  Q_OBJECT

  // The order as the orders page reads it ("siparislerim").
  Json siparis(const Json &id) {
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (s.value("id", Json()) == id) return s;
    return nullptr;
  }
  // A take-away entered at the register without a table yet.
  Json masasizSiparis() {
    const HttpYaniti y = cagir(QStringLiteral("siparis_gir"),
                               Json{{"f", "DEMO01"},
                                    {"kalemler", Json::array({Json{{"urunId", 111}, {"adet", 2}}})},
                                    {"musteri", Json{{"not", ""}}},
                                    {"masa", nullptr},
                                    {"odeme", "Nakit"},
                                    {"masasiz", true}});
    if (y.durum != 200) return nullptr;
    return Json::parse(y.govde.toStdString())["id"];
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Approved, the order leaves the board for the kind its address makes it;
  // lines sent with the approval replace its own, priced from the catalogue.
  void onaylanir_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("istek");  // the approval's further arguments
    QTest::addColumn<QString>("durum");
    QTest::addColumn<double>("toplam");
    QTest::addColumn<QString>("adres");
    QTest::newRow("adrese sipariş") << qint64(9001) << R"({"musteri":null})"
                                    << "pakette" << 385.0 << "Caferağa Mh. Moda Cd. 40/3, Kadıköy";
    QTest::newRow("gel-al") << qint64(9102) << R"({})"
                            << "gelal" << 375.0 << "";
    QTest::newRow("satırları düzeltilmiş, adres değişmiş")
        << qint64(9101)
        << R"({"kalemler":[{"urunId":111,"adet":3,"ifade":"3 adana"},{"urunId":152,"adet":1,"ifade":null}],)"
           R"("musteri":{"adres":"Moda Mh. Şair Nefi Sk. 9, Kadıköy"}})"
        << "pakette" << 315.0 << "Moda Mh. Şair Nefi Sk. 9, Kadıköy";
  }
  void onaylanir() {
    QFETCH(qint64, id);
    QFETCH(QString, istek);
    QFETCH(QString, durum);
    QFETCH(double, toplam);
    QFETCH(QString, adres);
    Json a = Json::parse(istek.toStdString());
    a["f"] = "DEMO01";
    a["siparis"] = id;
    const HttpYaniti y = cagir(QStringLiteral("siparis_onayla"), a);
    QVERIFY2(y.durum == 204, y.govde.constData());
    const Json s = siparis(id);
    QCOMPARE(QString::fromStdString(s.value("durum", "")), durum);
    QCOMPARE(s.value("toplam", 0.0), toplam);
    QCOMPARE(QString::fromStdString(s["musteri"].value("adres", "")), adres);
    if (a.contains("kalemler")) {
      QCOMPARE(s["kalemler"].size(), a["kalemler"].size());
      QCOMPARE(s["kalemler"][0].value("ad", Json()), Json("Lahmacun"));
      QCOMPARE(s["kalemler"][0].value("ifade", Json()), Json("3 adana"));
    }
    // A delivery waits in the pool for a courier, with its order's figures.
    const Json paket = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/-Siparis%1").arg(id));
    QCOMPARE(paket.is_object(), durum == QLatin1String("pakette"));
    if (paket.is_object()) {
      QCOMPARE(paket.value("siparisNo", Json()), Json(QString::number(id).toStdString()));
      QCOMPARE(paket.value("genelToplam", 0.0), toplam);
      QCOMPARE(QString::fromStdString(paket.value("adres", "")), adres);
      QCOMPARE(s.value("paketDurum", Json()), Json("havuzda"));
    }
    // Approved once: a second approval or a refusal now is refused.
    QCOMPARE(cagir(QStringLiteral("siparis_onayla"), a).durum, 400);
    QCOMPARE(
        cagir(QStringLiteral("siparis_reddet"), Json{{"f", "DEMO01"}, {"siparis", id}, {"not_", ""}}).durum,
        400);
    QCOMPARE(QString::fromStdString(siparis(id).value("durum", "")), durum);
  }

  // An approval that cannot be kept changes nothing.
  void onayReddedilir_data() {
    QTest::addColumn<QString>("istek");
    QTest::addColumn<QString>("hata");
    QTest::newRow("olmayan sipariş") << R"({"f":"DEMO01","siparis":999999})"
                                     << "Sipariş bulunamadı";
    QTest::newRow("bilinmeyen ürün")
        << R"({"f":"DEMO01","siparis":9001,"kalemler":[{"urunId":424242,"adet":1}]})"
        << "Ürün bulunamadı";
    QTest::newRow("satırsız") << R"({"f":"DEMO01","siparis":9001,"kalemler":[]})"
                              << "ürün yok";
    QTest::newRow("başka işletmenin") << R"({"f":"DEMO02","siparis":9001})"
                                      << "Sipariş bulunamadı";
  }
  void onayReddedilir() {
    QFETCH(QString, istek);
    QFETCH(QString, hata);
    const Json once = siparis(9001);
    const HttpYaniti y = cagir(QStringLiteral("siparis_onayla"), Json::parse(istek.toStdString()));
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    QCOMPARE(siparis(9001), once);
  }

  // Refused with its reason, the order is off the board.
  void reddedilir() {
    QCOMPARE(cagir(QStringLiteral("siparis_reddet"),
                   Json{{"f", "DEMO01"}, {"siparis", 9001}, {"not_", "Adres hizmet alanı dışında"}})
                 .durum,
             204);
    const Json s = siparis(9001);
    QCOMPARE(s.value("durum", Json()), Json("reddedildi"));
    QCOMPARE(s.value("redNotu", Json()), Json("Adres hizmet alanı dışında"));
  }

  // Written down from a message, the order waits with its text and no lines.
  void yazilanSiparisBekler() {
    const HttpYaniti y = cagir(
        QStringLiteral("siparis_ekle"),
        Json{{"f", "DEMO01"},
             {"kaynak", "whatsapp"},
             {"musteri", Json{{"ad", "Ece"}, {"telefon", "0533 111 22 33"}, {"adres", ""}, {"gelal", true}}},
             {"metin", "2 lahmacun 1 ayran"},
             {"odeme", "Nakit"}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json id = Json::parse(y.govde.toStdString())["id"];
    QVERIFY(id.is_number());
    QVERIFY(id != Json(9101));
    const Json s = siparis(id);
    QCOMPARE(s.value("durum", Json()), Json("bekliyor"));
    QCOMPARE(s.value("metin", Json()), Json("2 lahmacun 1 ayran"));
    QCOMPARE(s.value("kaynak", Json()), Json("whatsapp"));
  }

  // A table-less order gets a table, then moves to another; its bill moves
  // with it on the tables page.
  void masaAtanirVeDegisir() {
    const Json id = masasizSiparis();
    QVERIFY(id.is_number());
    QCOMPARE(
        cagir(QStringLiteral("siparis_masa_degistir"), Json{{"f", "DEMO01"}, {"siparis", id}, {"masa", 6}})
            .durum,
        400);
    QCOMPARE(
        cagir(QStringLiteral("siparis_masa_ata"), Json{{"f", "DEMO01"}, {"siparis", id}, {"masa", 6}}).durum,
        204);
    Json s = siparis(id);
    QCOMPARE(s.value("durum", Json()), Json("masada"));
    QCOMPARE(s.value("masaId", Json()), Json(6));
    QVERIFY(!s.contains("masasiz"));
    QCOMPARE(
        cagir(QStringLiteral("siparis_masa_degistir"), Json{{"f", "DEMO01"}, {"siparis", id}, {"masa", 5}})
            .durum,
        204);
    s = siparis(id);
    QCOMPARE(s.value("masaId", Json()), Json(5));
    bool hesapta = false;
    const Json plan = rpc(QStringLiteral("masalarim"), Json{{"f", "DEMO01"}});
    for (const Json &m : plan.value("masalar", Json::array()))
      if (m.value("id", Json()) == Json(5)) hesapta = m.contains("hesap");
    QVERIFY(hesapta);
    QCOMPARE(
        cagir(QStringLiteral("siparis_masa_degistir"), Json{{"f", "DEMO01"}, {"siparis", id}, {"masa", 4242}})
            .durum,
        400);
  }

  // A take-away handed over, a payment kind changed, an order's lines
  // replaced: the orders page reads each.
  void siparisKartiYazilari() {
    const Json id = masasizSiparis();
    QVERIFY(id.is_number());
    QCOMPARE(cagir(QStringLiteral("siparis_odeme_sekli"),
                   Json{{"f", "DEMO01"}, {"siparis", id}, {"sekil", "Kart"}})
                 .durum,
             204);
    QCOMPARE(siparis(id).value("odeme", Json()), Json("Kart"));
    const HttpYaniti d = cagir(QStringLiteral("siparis_kalemleri_degistir"),
                               Json{{"f", "DEMO01"},
                                    {"siparis", id},
                                    {"kalemler", Json::array({Json{{"urunId", 151}, {"adet", 3}}})}});
    QVERIFY2(d.durum == 200, d.govde.constData());
    Json s = siparis(id);
    QCOMPARE(s["kalemler"].size(), std::size_t(1));
    QCOMPARE(s["kalemler"][0].value("ad", Json()), Json("Ayran"));
    QCOMPARE(s.value("toplam", 0.0), 105.0);
    QCOMPARE(cagir(QStringLiteral("siparis_teslim_edildi"), Json{{"f", "DEMO01"}, {"siparis", id}}).durum,
             204);
    s = siparis(id);
    QVERIFY(s.value("teslimAlindi", Json()).is_number());
  }
};

QTEST_MAIN(TstDemoOnay)
#include "tst_demo_onay.moc"
