// Purchases from a firm. A product request to a linked firm: the firm finds
// it among its orders, from the requesting business, at the prices it sells
// at; the requester finds it among its purchases, sent, with the number of
// that order. A request to itself, to an unknown firm, of nothing, of a
// product the firm does not sell or of no quantity is refused and written
// nowhere. The register's purchase from a firm: the firm search reads the
// business's suppliers, and a purchase reaches a firm on the platform as an
// order while one off it is given a WhatsApp message; both are purchases.
#include <QtTest>

#include "demo_sunucusu.h"

// Drives the demo server as the buyer DEMO01 and, in most tests, reads the result back from the
// seller DEMO02 as well. Calls under test mostly go through cagir, which exposes the HTTP status
// and body, while rpc returns the JSON that the tests compare. The usual path is to read the
// lists, make one call, then read them again, so a test proves both what was written and what was
// left alone. Tables in the _data slots feed the slot of the same name, one run per row. Purchases
// are read at index 0, so the checks rely on the newest one coming first.
class TstDemoFirmaAlimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  Json satinAlmalar() { return rpc(QStringLiteral("satin_almalarim"), Json{{"f", "DEMO01"}}); }
  Json siparisler(const char *firma) { return rpc(QStringLiteral("siparislerim"), Json{{"f", firma}}); }

 private Q_SLOTS:
  // QtTest runs no test slot when initTestCase fails, so a server that does not come up is
  // reported once here and not as a failure in each test.
  void initTestCase() { QVERIFY(kur()); }
  // QtTest calls init before every slot and again before every data row, so no row should count on
  // what an earlier one wrote.
  void init() { yeniden(); }

  void talepIkiTarafta() {
    // Taken before the call, so that the later size check proves exactly one order was added,
    // whatever number the firm starts with.
    const size_t siparisOnce = siparisler("DEMO02").size();
    const HttpYaniti y = cagir(QStringLiteral("firma_urun_talebi"),
                               Json{{"f", "DEMO01"},
                                    {"h", "DEMO02"},
                                    {"kalemler", Json::array({Json{{"urunId", 2001}, {"adet", 3}},
                                                              Json{{"urunId", 2008}, {"adet", 2}}})}});
    // The response body is the failure message, which shows the server's own reason when the
    // status is not 200.
    QVERIFY2(y.durum == 200, y.govde.constData());
    // Our purchase, newest first.
    const Json alim = satinAlmalar().at(0);
    // A key that is absent falls back to JSON null here, so it shows up as a failed comparison and
    // not as an exception.
    QCOMPARE(alim.value("cariAd", Json()), Json("Demo Market"));
    QCOMPARE(alim.value("durum", Json()), Json("gonderildi"));
    // 3 × 32.5 = 97.5 and 2 × 69.9 = 139.8, together 237.3. The request carries only product ids
    // and quantities, so the prices and names are filled in on the server's side.
    QCOMPARE(alim.value("toplam", Json()), Json(237.3));
    QStringList satirlar;
    // Each line is flattened to name, quantity and price, so one comparison covers the content and
    // the order of the lines. dump() keeps the number's JSON form: a quantity sent back as 3.0
    // would not match "3".
    for (const Json &k : alim.value("kalemler", Json::array()))
      satirlar << json::metin(k["ad"]) + QLatin1Char(' ') + QString::fromUtf8(k["miktar"].dump()) +
                      QStringLiteral(" × ") + QString::fromUtf8(k["fiyat"].dump());
    QCOMPARE(satirlar, (QStringList{"Pınar Süt 1 L 3 × 32.5", "Baldo Pirinç 1 kg 2 × 69.9"}));
    // The firm's order, numbered as its other orders are.
    const Json liste = siparisler("DEMO02");
    QCOMPARE(liste.size(), siparisOnce + 1);
    Json siparis;
    // The order is found by the number stored on the purchase, not by its position. The -1 default
    // differs from the null used for an order without an id, so two missing values cannot pass as
    // a match.
    for (const Json &s : liste)
      if (s.value("id", Json()) == alim.value("siparisNo", Json(-1))) siparis = s;
    // siparis stays null when no order matched; this stops the test before the lines below index
    // into it.
    QVERIFY2(siparis.is_object(), alim.dump().c_str());
    QVERIFY(siparis["id"].get<qint64>() >= 9201);
    QCOMPARE(siparis.value("durum", Json()), Json("bekliyor"));
    QCOMPARE(siparis.value("kaynak", Json()), Json("tedarik"));
    QCOMPARE(siparis.value("musteri", Json()).value("ad", Json()), Json("Demo Restoran"));
    QCOMPARE(siparis.value("toplam", Json()), Json(237.3));
    QCOMPARE(siparis["kalemler"][0].value("ad", Json()), Json("Pınar Süt 1 L"));
    QCOMPARE(siparis["kalemler"][1].value("adet", Json()), Json(2));
    // The requester's own orders do not change.
    for (const Json &s : siparisler("DEMO01")) QVERIFY(s.value("id", Json()) != siparis["id"]);
  }

  // hata holds only a fragment of the expected message, so the wording around it may change
  // without breaking a row.
  void reddedilir_data() {
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("kalemler");
    QTest::addColumn<QString>("hata");
    QTest::newRow("kendine") << "DEMO01"
                             << R"([{"urunId": 101, "adet": 1}])"
                             << "Kendi işletmenize";
    QTest::newRow("bilinmeyen firma") << "YOK-FIRMA"
                                      << R"([{"urunId": 2001, "adet": 1}])"
                                      << "Firma bulunamadı";
    QTest::newRow("boş") << "DEMO02"
                         << "[]"
                         << "ürün seçilmedi";
    // The first product is one the firm sells and only the second is not, so the row shows that
    // one bad line refuses the whole request and the good line is not ordered alone.
    QTest::newRow("satmadığı ürün") << "DEMO02"
                                    << R"([{"urunId": 2001, "adet": 1}, {"urunId": 101, "adet": 1}])"
                                    << "bu ürünü satmıyor";
    QTest::newRow("sıfır adet") << "DEMO02"
                                << R"([{"urunId": 2001, "adet": 0}])"
                                << "Adet sıfırdan büyük";
  }
  void reddedilir() {
    QFETCH(QString, h);
    QFETCH(QString, kalemler);
    QFETCH(QString, hata);
    // Whole lists are kept, not counts, so a refused request that altered an existing record would
    // be caught too.
    const Json alimOnce = satinAlmalar();
    const Json siparisOnce = siparisler("DEMO02");
    const HttpYaniti y =
        cagir(QStringLiteral("firma_urun_talebi"),
              Json{{"f", "DEMO01"}, {"h", h.toStdString()}, {"kalemler", json::ayristir(kalemler.toUtf8())}});
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    QCOMPARE(satinAlmalar(), alimOnce);
    QCOMPARE(siparisler("DEMO02"), siparisOnce);
  }

  // A linked firm's catalogue is what it sells as it stands: a price it
  // changes is the catalogue's, a product it takes off sale leaves it.
  void katalog() {
    // Reads the catalogue afresh on each call, so every check below sees the state after the
    // latest save.
    const auto katalogu = [this] {
      QStringList l;
      for (const Json &u : rpc(QStringLiteral("firma_katalogu_gor"), Json{{"f", "DEMO01"}, {"h", "DEMO02"}}))
        l << json::metin(u["ad"]) + QLatin1Char(' ') + QString::fromUtf8(u["fiyat"].dump());
      return l;
    };
    QVERIFY(katalogu().contains(QStringLiteral("Pınar Süt 1 L 32.5")));
    // The complete product is sent, with only the price differing from the catalogue line checked
    // above; the same record is reused below to take the product off sale.
    const Json yaz{{"f", "DEMO02"},         {"urun", 2001}, {"kategori", "Süt Ürünleri"},
                   {"ad", "Pınar Süt 1 L"}, {"fiyat", 34},  {"aciklama", ""},
                   {"aktif", true}};
    QCOMPARE(cagir(QStringLiteral("firma_urunu_kaydet"), yaz).durum, 204);
    QVERIFY(katalogu().contains(QStringLiteral("Pınar Süt 1 L 34")));
    Json kapat = yaz;
    kapat["aktif"] = false;
    QCOMPARE(cagir(QStringLiteral("firma_urunu_kaydet"), kapat).durum, 204);
    // contains on a string list matches whole entries only. Joining the entries first makes it a
    // substring search, so the product is noticed at whatever price it might still be listed.
    QVERIFY(!katalogu().join(QLatin1Char('|')).contains(QStringLiteral("Pınar Süt")));
    // An unknown firm reads as an empty catalogue, not as an error.
    QCOMPARE(rpc(QStringLiteral("firma_katalogu_gor"), Json{{"f", "DEMO01"}, {"h", "YOK-FIRMA"}}),
             Json::array());
  }

  // The firm search of the register's purchase form: the business's own
  // suppliers by name or phone, at most n, a linked one marked.
  void firmaArar_data() {
    QTest::addColumn<QString>("q");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("ad") << "manav" << 5 << QStringList{"Hal Manav"};
    QTest::newRow("telefon") << "444 11" << 5 << QStringList{"Anadolu Süt Ürünleri*"};
    QTest::newRow("sınır") << "a" << 2 << QStringList{"Ambalaj Dünyası", "Anadolu Süt Ürünleri*"};
    QTest::newRow("yok") << "Kasap" << 5 << QStringList{};
  }
  void firmaArar() {
    QFETCH(QString, q);
    QFETCH(int, n);
    QFETCH(QStringList, beklenen);
    QStringList l;
    // A supplier without the bagli field counts as not linked. The list is compared in order, so
    // the sequence of the results is part of the expectation.
    for (const Json &o :
         rpc(QStringLiteral("alim_firma_ara"), Json{{"f", "DEMO01"}, {"q", q.toStdString()}, {"n", n}}))
      l << json::metin(o["ad"]) + (o.value("bagli", false) ? QStringLiteral("*") : QString());
    QCOMPARE(l, beklenen);
  }

  // A purchase from a firm named in the form.
  void firmadanAlim_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("getiren");
    QTest::addColumn<bool>("gonderildi");
    QTest::addColumn<QString>("whatsapp");
    QTest::newRow("sistemdeki firma, bizim kurye") << "11"
                                                   << "Anadolu Süt Ürünleri"
                                                   << "biz" << true << QString();
    QTest::newRow("sistemdeki firma, kendi kuryesi") << "11"
                                                     << "Anadolu Süt Ürünleri"
                                                     << "firma" << true << QString();
    QTest::newRow("sistemde olmayan tedarikçi")
        << "12"
        << "Hal Manav"
        << "firma" << false << "Merhaba, Demo Restoran'dan sipariş: 10 kg domates";
    QTest::newRow("elle yazılan firma")
        << "null"
        << "Mahalle Fırını"
        << "biz" << false << "Merhaba, Demo Restoran'dan sipariş: 10 kg domates";
  }
  void firmadanAlim() {
    QFETCH(QString, cari);
    QFETCH(QString, ad);
    QFETCH(QString, getiren);
    QFETCH(bool, gonderildi);
    QFETCH(QString, whatsapp);
    const Json siparisOnce = siparisler("DEMO02");
    const Json c = rpc(QStringLiteral("firmadan_alim"), Json{{"f", "DEMO01"},
                                                             {"cari", json::ayristir(cari.toUtf8())},
                                                             {"ad", ad.toStdString()},
                                                             {"telefon", "0532 000 11 22"},
                                                             {"adres", "Depo Sk. 3, Kadıköy"},
                                                             {"liste", "10 kg domates"},
                                                             {"getiren", getiren.toStdString()}});
    QCOMPARE(c.value("gonderildi", Json()), Json(gonderildi));
    QCOMPARE(c.value("telefon", Json()), Json("0532 000 11 22"));
    // An empty expectation becomes JSON null, which a reply without the key satisfies as well.
    QCOMPARE(c.value("whatsapp", Json()), whatsapp.isEmpty() ? Json() : Json(whatsapp.toStdString()));
    const Json alim = satinAlmalar().at(0);
    QCOMPARE(alim.value("cariAd", Json()), Json(ad.toStdString()));
    QCOMPARE(alim.value("gonderMetni", Json()), Json("10 kg domates"));
    QCOMPARE(alim.value("getiren", Json()), Json(getiren.toStdString()));
    const Json sonra = siparisler("DEMO02");
    // Checked for firms off the platform too: their purchase must leave DEMO02's orders at the
    // same count.
    QCOMPARE(sonra.size(), siparisOnce.size() + (gonderildi ? 1 : 0));
    if (gonderildi) {
      Json s;
      // Here the link runs from the order to the purchase, through talepNo; in talepIkiTarafta the
      // purchase carries the order's number in siparisNo.
      for (const Json &o : sonra)
        if (o.value("talepNo", Json()) == alim["id"]) s = o;
      QCOMPARE(s.value("metin", Json()), Json("10 kg domates"));
      QCOMPARE(s.value("musteri", Json()).value("ad", Json()), Json("Demo Restoran"));
      // The order is marked for pick-up just when the buyer's own courier fetches it: "biz" gives
      // true, "firma" gives false.
      QCOMPARE(s.value("gelAl", Json()), Json(getiren == QLatin1String("biz")));
    }
  }

  // Each body is wrong in a single field, so the message shows which check refused it. The name
  // made of two spaces must count as missing.
  void alimReddedilir_data() {
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("hata");
    QTest::newRow("adsız") << R"({"cari": null, "ad": "  ", "liste": "su", "getiren": "firma"})"
                           << "Firma adını yazın";
    QTest::newRow("listesiz") << R"({"cari": null, "ad": "Fırın", "liste": "", "getiren": "firma"})"
                              << "Alınacakları yazın";
    QTest::newRow("bilinmeyen getiren")
        << R"({"cari": null, "ad": "Fırın", "liste": "su", "getiren": "kargo"})"
        << "biz ya da firma";
    // The typed name is valid here, yet the purchase is refused: a supplier number that does not
    // belong to the business must not fall back to the name.
    QTest::newRow("başka işletmenin carisi")
        << R"({"cari": 99, "ad": "Fırın", "liste": "su", "getiren": "firma"})"
        << "Firma bulunamadı";
  }
  void alimReddedilir() {
    QFETCH(QString, govde);
    QFETCH(QString, hata);
    Json g = json::ayristir(govde.toUtf8());
    // Fields common to all rows are added here. Phone and address are empty throughout, and the
    // expected messages concern other fields.
    g["f"] = "DEMO01";
    g["telefon"] = "";
    g["adres"] = "";
    const Json once = satinAlmalar();
    const HttpYaniti y = cagir(QStringLiteral("firmadan_alim"), g);
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    QCOMPARE(satinAlmalar(), once);
  }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the members declared by Q_OBJECT would have no definition at link time.
QTEST_MAIN(TstDemoFirmaAlimlari)
#include "tst_demo_firma_alimlari.moc"
