// One business's figures agree, over the demo's own scenario: an order, a
// counter sale or a return is counted at once in the day's best sellers, the
// period's VAT summary and the summary's best sellers; a past day's
// day-end, VAT record and product sales are the same money; "all branches"
// covers every branch of the headquarters; the kitchen, the e-documents and
// the accounting read the business's own records. The staff's, the
// couriers' and the vehicles' figures are in tst_demo_ekip_rakamlari.
#include <QtTest>

#include "demo_rakamlari.h"

class TstDemoRakamlar : public QObject, protected DemoRakamlari {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    baslat();
    QVERIFY(sunucu->calisiyor());
  }
  void init() { yenidenYukle(); }

  // Each write moves today's units and money of its product in the best
  // sellers, the month's sales and their VAT (at the business's rate, VAT
  // included), the summary's best sellers by the same units and its
  // turnover, sales, payment type and hourly bars by the same money; a
  // cancelled order moves nothing.
  void satisRakamlaraGirer_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QStringList>("yordamlar");
    QTest::addColumn<QStringList>("govdeler");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<double>("adet");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<double>("oran");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<int>("satis");
    QTest::newRow("market kasa satışı")
        << "DEMO02" << QStringList{"kasa_satisi_tekil"}
        << QStringList{R"({"istemci_id":"r1","f":"DEMO02","kalemler":[{"urunId":2005,"adet":4}],"odeme":"Nakit"})"}
        << "Tam Buğday Ekmek" << 4.0 << 70.0 << 1.0 << "Nakit" << 1;
    QTest::newRow("market iadesi")
        << "DEMO02" << QStringList{"kasa_iadesi"}
        << QStringList{R"({"f":"DEMO02","kalemler":[{"urunId":2001,"adet":2}],"odeme":"Nakit"})"}
        << "Pınar Süt 1 L" << -2.0 << -65.0 << 1.0 << "Nakit" << 0;
    QTest::newRow("restoran masa siparişi")
        << "DEMO01" << QStringList{"siparis_gir_tekil"}
        << QStringList{R"({"istemci_id":"r2","f":"DEMO01","masa":12,"kalemler":[{"urunId":141,"adet":3}]})"}
        << "Künefe" << 3.0 << 420.0 << 10.0 << "Açık hesap" << 1;
    QTest::newRow("restoran kasa satışı")
        << "DEMO01" << QStringList{"kasa_satisi_tekil"}
        << QStringList{R"({"istemci_id":"r3","f":"DEMO01","kalemler":[{"urunId":142,"adet":2}],"odeme":"Kart"})"}
        << "Sütlaç" << 2.0 << 160.0 << 10.0 << "Kart" << 1;
    QTest::newRow("iptal edilen satış")
        << "DEMO02" << QStringList{"kasa_satisi_tekil", "kasa_satisi_iptal"}
        << QStringList{R"({"istemci_id":"r4","f":"DEMO02","kalemler":[{"urunId":2005,"adet":3}],"odeme":"Nakit"})",
                       R"({"f":"DEMO02","id":null})"}
        << "Tam Buğday Ekmek" << 0.0 << 0.0 << 1.0 << "Nakit" << 0;
  }
  void satisRakamlaraGirer() {
    QFETCH(QString, firma);
    QFETCH(QStringList, yordamlar);
    QFETCH(QStringList, govdeler);
    QFETCH(QString, urun);
    QFETCH(double, adet);
    QFETCH(double, tutar);
    QFETCH(double, oran);
    QFETCH(QString, odeme);
    QFETCH(int, satis);
    const Json cokOnce = cokSatanlar(firma);
    const Json vergiOnce = vergiOzeti(firma);
    const Json ozetOnce = gosterge(firma);
    const Json muhasebeOnce = muhasebeOzeti(firma);
    const Json gunSonuOnce = gunSonu(firma, gunMetni());
    const auto isiOnce = isiToplami(firma);
    QVERIFY(vergiOnce.is_object() && ozetOnce.is_object() && muhasebeOnce.is_object());
    const Json urunOnce = adli(cokOnce["urunler"], urun);

    // A body's "id" of null is the record the step before it made.
    Json onceki;
    for (int i = 0; i < yordamlar.size(); ++i) {
      Json govde = json::ayristir(govdeler[i].toUtf8());
      if (govde.contains("id") && govde["id"].is_null())
        govde["id"] = onceki.is_object() ? onceki.value("id", Json()) : Json();
      const HttpYaniti y = cagir(yordamlar[i], govde);
      QVERIFY2(y.durum < 300, y.govde.constData());
      onceki = y.json();
    }

    const Json cok = cokSatanlar(firma);
    const Json u = adli(cok["urunler"], urun);
    QCOMPARE(sayi(u, "adet"), sayi(urunOnce, "adet") + adet);
    QCOMPARE(sayi(u, "tutar"), sayi(urunOnce, "tutar") + tutar);
    QCOMPARE(sayi(cok["toplamAdet"]), sayi(cokOnce["toplamAdet"]) + adet);
    QCOMPARE(sayi(cok["toplamTutar"]), sayi(cokOnce["toplamTutar"]) + tutar);
    if (adet != 0) QVERIFY(u.is_object() && !u.value("kategori", Json()).is_null());

    const Json vergi = vergiOzeti(firma);
    QCOMPARE(sayi(vergi["satis"]["toplam"]), sayi(vergiOnce["satis"]["toplam"]) + tutar);
    QCOMPARE(sayi(vergi["aylar"][0]["satis"]), sayi(vergi["satis"]["toplam"]));
    const double kdvFarki = sayi(vergi["satis"]["kdv"]) - sayi(vergiOnce["satis"]["kdv"]);
    QVERIFY2(std::abs(kdvFarki - tutar * oran / (100 + oran)) < 0.011, qPrintable(QString::number(kdvFarki)));
    QCOMPARE(sayi(vergi["odenecek"]),
             std::round((sayi(vergi["satis"]["kdv"]) - sayi(vergi["gelen"]["kdv"])) * 100) / 100);

    // The summary's turnover, its number of sales, the payment type's money
    // and the hourly bars move by the same sale; the bars add up to the
    // turnover.
    const Json ozet = gosterge(firma);
    QCOMPARE(sayi(ozet["ciro"]), sayi(ozetOnce["ciro"]) + tutar);
    QCOMPARE(sayi(ozet["adet"]), sayi(ozetOnce["adet"]) + satis);
    const auto odemeTutari = [&](const Json &o) {
      for (const Json &t : o.value("odemeTurleri", Json::array()))
        if (json::metin(t.value("tur", Json())) == odeme) return sayi(t, "tutar");
      return 0.0;
    };
    QCOMPARE(odemeTutari(ozet), odemeTutari(ozetOnce) + tutar);
    const auto saatlikToplam = [](const Json &o) {
      double t = 0;
      for (const Json &s : o.value("saatlik", Json::array())) t += sayi(s, "bu");
      return std::round(t * 100) / 100;
    };
    QCOMPARE(saatlikToplam(ozet), std::round(sayi(ozet["ciro"]) * 100) / 100);
    QCOMPARE(saatlikToplam(ozet), std::round((saatlikToplam(ozetOnce) + tutar) * 100) / 100);

    // Today is not closed: the month's revenue and today's day-end report
    // count the sale as it is made, the report's products by its units.
    const Json muhasebe = muhasebeOzeti(firma);
    QCOMPARE(sayi(muhasebe["gelir"]["toplam"]), sayi(muhasebeOnce["gelir"]["toplam"]) + tutar);
    QCOMPARE(sayi(muhasebe["gelir"]["adet"]), sayi(muhasebeOnce["gelir"]["adet"]) + satis);
    const Json gs = gunSonu(firma, gunMetni());
    QVERIFY2(gs.is_object() && gs.value("gun", Json()) == Json(gunMetni().toStdString()), gs.dump().c_str());
    QCOMPARE(sayi(gs, "net"), sayi(gunSonuOnce, "net") + tutar);
    QCOMPARE(sayi(gs, "adet"), sayi(gunSonuOnce, "adet") + satis);
    QCOMPARE(sayi(gs, "net"), sayi(ozet["ciro"]));
    // The cash expected is the counter's (table bills among it) and the
    // couriers' together.
    QCOMPARE(std::round((sayi(gs["nakit"], "kasa") + sayi(gs["nakit"], "kurye")) * 100),
             std::round(sayi(gs["nakit"], "beklenen") * 100));
    QCOMPARE(sayi(adli(gs["urunler"], urun), "adet"),
             sayi(adli(gunSonuOnce["urunler"], urun), "adet") + adet);
    // The heat map of the last four weeks holds it too.
    const auto isi = isiToplami(firma);
    QCOMPARE(isi.first, std::round((isiOnce.first + tutar) * 100) / 100);
    QCOMPARE(isi.second, isiOnce.second + satis);

    // The summary's best sellers are today's units of the same records.
    const Json enCok = ozet["enCok"];
    QVERIFY(enCok.is_array() && !enCok.empty());
    for (const Json &e : enCok)
      QCOMPARE(sayi(e["adet"]), sayi(adli(cok["urunler"], json::metin(e["ad"])), "adet"));
  }

  // The summary's "same day last week" is worked out from the kept sales of
  // the day a week ago, as today's figures are from today's: the seeded day
  // agrees with that day's VAT summary, and once the clock is a week on,
  // today's sales (one made now among them) are last week's, hour by hour.
  void gecenHaftaKayitlardan_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("urunId");
    QTest::newRow("restoran") << "DEMO01" << 142;
    QTest::newRow("market") << "DEMO02" << 2005;
  }
  void gecenHaftaKayitlardan() {
    QFETCH(QString, firma);
    QFETCH(int, urunId);
    const auto saatlik = [](const Json &o, const char *alan) {
      QMap<int, double> m;
      for (const Json &s : o.value("saatlik", Json::array()))
        m[int(sayi(s, "s"))] = std::round(sayi(s, alan) * 100) / 100;
      return m;
    };
    const auto saateKadar = [](const QMap<int, double> &m, int saat) {
      double t = 0;
      for (auto it = m.cbegin(); it != m.cend() && it.key() <= saat; ++it) t += it.value();
      return std::round(t * 100) / 100;
    };

    const Json once = gosterge(firma);
    QVERIFY(once.is_object());
    const QString gecenGun = gunMetni(-7);
    const Json vergi = rpc(
        QStringLiteral("vergi_ozeti"),
        Json{{"f", firma.toStdString()}, {"ilk", gecenGun.toStdString()}, {"son", gecenGun.toStdString()}});
    const QMap<int, double> gecen = saatlik(once, "gecen");
    QCOMPARE(gecen.size(), 24);
    QVERIFY(sayi(vergi["satis"]["toplam"]) > 0);
    QCOMPARE(saateKadar(gecen, 23), sayi(vergi["satis"]["toplam"]));
    QCOMPARE(sayi(once["gecenAdet"]), sayi(vergi["satis"]["adet"]));
    QCOMPARE(sayi(once["gecenAyniSaat"]), saateKadar(gecen, int(sayi(once["saat"]))));

    const Json satis{{"istemci_id", "g1"},
                     {"f", firma.toStdString()},
                     {"kalemler", Json::array({Json{{"urunId", urunId}, {"adet", 2}}})},
                     {"odeme", "Nakit"}};
    QVERIFY(cagir(QStringLiteral("kasa_satisi_tekil"), satis).durum < 300);
    const Json bugun = gosterge(firma);
    QCOMPARE(sayi(bugun["adet"]), sayi(once["adet"]) + 1);

    sunucu->ayarla(Json{{"saat_farki_s", 7 * 86400}});
    const Json sonra = gosterge(firma);
    QCOMPARE(saatlik(sonra, "gecen"), saatlik(bugun, "bu"));
    QCOMPARE(sayi(sonra["gecenAdet"]), sayi(bugun["adet"]));
    QCOMPARE(sayi(sonra["gecenAyniSaat"]), saateKadar(saatlik(bugun, "bu"), int(sayi(sonra["saat"]))));
    // Nothing has been sold in the new day yet.
    QCOMPARE(sayi(sonra["ciro"]), 0.0);
  }

  // Today's best sellers are the units the day's sales took from stock: the
  // lines of the kept orders and counter sales, less the returns.
  void bugunKayitlardan() {
    QMap<QString, double> beklenen;
    const auto ekle = [&](const Json &kalemler, double yon) {
      for (const Json &k : kalemler) beklenen[json::metin(k["ad"])] += yon * sayi(k["adet"]);
    };
    const QDateTime gece =
        QDateTime(QDate::fromString(gunMetni(), Qt::ISODate), QTime(0, 0), QTimeZone(3 * 3600));
    const auto bugun = [&](const Json &z) { return sayi(z) >= double(gece.toMSecsSinceEpoch()); };
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      if (s.value("firma", Json()) == "DEMO01" && bugun(s.value("zaman", Json())) &&
          s.value("durum", Json()) != "iptal" && s.value("durum", Json()) != "reddedildi")
        ekle(s.value("kalemler", Json::array()), 1);
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=kasa_satislari")))
      if (s.value("firma", Json()) == "DEMO01" && bugun(s.value("zaman", Json())) &&
          s.value("iptal", Json()).is_null())
        ekle(s.value("kalemler", Json::array()), 1);
    QVERIFY(!beklenen.isEmpty());
    QMap<QString, double> gelen;
    const Json cok = cokSatanlar(QStringLiteral("DEMO01"));
    for (const Json &u : cok["urunler"]) gelen[json::metin(u["ad"])] = sayi(u["adet"]);
    QCOMPARE(gelen, beklenen);
  }

  // The open shift's running summary counts what the register took since it
  // opened: a quick sale paid in cash raises its cash and its takings, one
  // paid by card only its takings, a table order not yet paid neither, and a
  // bill paid in cash later both, by the order's total.
  void kasaOzetiAlinanlardan_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<double>("nakit");
    QTest::addColumn<double>("toplam");
    QTest::newRow("hızlı satış nakit")
        << "siparis_gir_tekil"
        << R"({"istemci_id":"z1","f":"DEMO01","kalemler":[],"gelal":true,"ek_ucret":50,"odeme":"Nakit","odeme_sekil":"Nakit"})"
        << 50.0 << 50.0;
    QTest::newRow("hızlı satış kart")
        << "siparis_gir_tekil"
        << R"({"istemci_id":"z2","f":"DEMO01","kalemler":[],"gelal":true,"ek_ucret":75,"odeme":"Kredi Kartı","odeme_sekil":"Kredi Kartı"})"
        << 0.0 << 75.0;
    QTest::newRow("ödenmemiş masa siparişi")
        << "siparis_gir_tekil"
        << R"({"istemci_id":"z3","f":"DEMO01","masa":2,"kalemler":[{"urunId":141,"adet":2}]})" << 0.0 << 0.0;
    QTest::newRow("kasa satışı nakit")
        << "kasa_satisi_tekil"
        << R"({"istemci_id":"z4","f":"DEMO01","kalemler":[{"urunId":142,"adet":2}],"odeme":"Nakit"})" << 160.0
        << 160.0;
  }
  void kasaOzetiAlinanlardan() {
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(double, nakit);
    QFETCH(double, toplam);
    const auto ozet = [&] {
      const Json d = rpc(QStringLiteral("kasa_durumum"), Json{{"f", "DEMO01"}});
      return d["oturum"]["ozet"];
    };
    const Json once = ozet();
    QVERIFY2(once.is_object(), once.dump().c_str());
    const HttpYaniti y = cagir(yordam, json::ayristir(govde.toUtf8()));
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json sonra = ozet();
    QCOMPARE(sayi(sonra, "nakit"), sayi(once, "nakit") + nakit);
    QCOMPARE(sayi(sonra, "toplam"), sayi(once, "toplam") + toplam);
  }

  // The Z report agrees with the bar it closes: the expected cash is the
  // opening cash and the cash taken, the takings and the payments by kind
  // count the paid orders beside the counter sales, and the footer counts the
  // paid orders without a table and the tables whose bills were paid.
  void zRaporuBarlaAyni() {
    for (
        const char *g :
        {R"({"istemci_id":"zr1","f":"DEMO01","kalemler":[],"gelal":true,"ek_ucret":50,"odeme":"Nakit","odeme_sekil":"Nakit"})",
         R"({"istemci_id":"zr2","f":"DEMO01","kalemler":[],"gelal":true,"ek_ucret":75,"odeme":"Kredi Kartı","odeme_sekil":"Kredi Kartı"})"}) {
      const HttpYaniti y = cagir(QStringLiteral("siparis_gir_tekil"), json::ayristir(g));
      QVERIFY2(y.durum < 300, y.govde.constData());
    }
    const HttpYaniti m = cagir(
        QStringLiteral("siparis_gir_tekil"),
        json::ayristir(R"({"istemci_id":"zr3","f":"DEMO01","masa":2,"kalemler":[{"urunId":141,"adet":1}]})"));
    QVERIFY2(m.durum < 300, m.govde.constData());
    const Json id = Json::parse(m.govde.toStdString())["siparis"]["id"];
    QVERIFY2(cagir(QStringLiteral("siparis_odeme_al"),
                   Json{{"f", "DEMO01"}, {"siparis", id}, {"sekil", "Nakit"}, {"masa_kapat", true}})
                     .durum < 300,
             "ödeme");
    const Json bar = rpc(QStringLiteral("kasa_durumum"), Json{{"f", "DEMO01"}})["oturum"];
    const double acilis = sayi(bar, "acilis");
    int siparis = 0;
    QSet<QString> masalar;
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler"))) {
      if (s.value("firma", Json()) != "DEMO01" || !s.value("odendi", Json()).is_number()) continue;
      if (s["odendi"].get<double>() < acilis || s.value("durum", Json()) == "iptal" ||
          s.value("durum", Json()) == "reddedildi")
        continue;
      if (s.value("masa", Json()).is_null())
        ++siparis;
      else
        masalar.insert(QString::fromStdString(s.value("masaId", Json()).dump()));
    }
    QVERIFY(siparis >= 2 && !masalar.isEmpty());
    const HttpYaniti k =
        cagir(QStringLiteral("kasa_kapat"), Json{{"f", "DEMO01"}, {"sayilan_nakit", 1000}, {"notu", ""}});
    QVERIFY2(k.durum < 300, k.govde.constData());
    const Json z = Json::parse(k.govde.toStdString());
    QCOMPARE(sayi(z, "beklenenNakit"), sayi(bar, "acilisNakit") + sayi(bar["ozet"], "nakit"));
    QCOMPARE(sayi(z, "fark"), 1000 - sayi(z, "beklenenNakit"));
    QCOMPARE(sayi(z["ozet"], "toplam"), sayi(bar["ozet"], "toplam"));
    double odemeler = 0;
    const Json turler = z["ozet"].value("odemeler", Json::object());
    for (const auto &[tur, tutar] : turler.items()) odemeler += sayi(tutar);
    QCOMPARE(odemeler, sayi(z["ozet"], "toplam"));
    QVERIFY(sayi(z["ozet"]["odemeler"], "Kredi Kartı") >= 75);
    QCOMPARE(sayi(z["ozet"], "siparis"), double(siparis));
    QCOMPARE(sayi(z["ozet"], "masa"), double(masalar.size()));
  }

  // An empty table's bill paid in cash after the order was taken.
  void kasaOzetiSonradanOdenen() {
    const Json once = rpc(QStringLiteral("kasa_durumum"), Json{{"f", "DEMO01"}})["oturum"]["ozet"];
    const HttpYaniti y = cagir(
        QStringLiteral("siparis_gir_tekil"),
        json::ayristir(R"({"istemci_id":"z5","f":"DEMO01","masa":2,"kalemler":[{"urunId":141,"adet":1}]})"));
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json id = Json::parse(y.govde.toStdString())["siparis"]["id"];
    QVERIFY2(id.is_number(), y.govde.constData());
    const HttpYaniti o =
        cagir(QStringLiteral("siparis_odeme_al"),
              Json{{"f", "DEMO01"}, {"siparis", id}, {"sekil", "Nakit"}, {"masa_kapat", true}});
    QVERIFY2(o.durum < 300, o.govde.constData());
    const Json sonra = rpc(QStringLiteral("kasa_durumum"), Json{{"f", "DEMO01"}})["oturum"]["ozet"];
    QCOMPARE(sayi(sonra, "nakit"), sayi(once, "nakit") + 140.0);
    QCOMPARE(sayi(sonra, "toplam"), sayi(once, "toplam") + 140.0);
  }

  // The summary's work figures are the business's kept orders as they stand:
  // an order awaiting approval is "bekleyen", an approved one the kitchen
  // has not finished is "hazirlanan" (a paid table order is finished), a
  // table with an open bill is full, and
  // the newest orders (neither cancelled nor refused) lead "sonSiparisler"
  // with their time of day; each write moves them at once, the other
  // business's figures stay as they were.
  void gostergeSiparislerden_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<int>("bekleyen");
    QTest::addColumn<int>("hazirlanan");
    QTest::addColumn<int>("dolu");
    QTest::addColumn<QString>("ilkDurum");
    QTest::addColumn<double>("ilkToplam");
    QTest::newRow("kasadan boş masaya sipariş")
        << "siparis_gir_tekil"
        << R"({"istemci_id":"g1","f":"DEMO01","masa":2,"kalemler":[{"urunId":141,"adet":2}]})" << 0 << 1 << 1
        << "masada" << 280.0;
    QTest::newRow("kasadan paket siparişi")
        << "siparis_gir_tekil"
        << R"({"istemci_id":"g2","f":"DEMO01","musteri":{"ad":"Elif Demir","adres":"Moda Cad. No:3, Kadıköy"},"kalemler":[{"urunId":142,"adet":1}]})"
        << 0 << 1 << 0 << "pakette" << 80.0;
    QTest::newRow("onay bekleyen sipariş iptal")
        << "siparis_iptal"
        << R"({"f":"DEMO01","siparis":9001})" << -1 << 0 << 0 << QString() << 0.0;
    QTest::newRow("mutfakta hazır") << "siparis_hazir"
                                    << R"({"f":"DEMO01","siparis":9006,"hazir":true})" << 0 << -1 << 0
                                    << QString() << 0.0;
    QTest::newRow("masa hesabı kapandı")
        << "siparis_odeme_al"
        << R"({"f":"DEMO01","siparis":9002,"sekil":"Nakit","masa_kapat":true})" << 0 << -1 << -1 << QString()
        << 0.0;
  }
  void gostergeSiparislerden() {
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(int, bekleyen);
    QFETCH(int, hazirlanan);
    QFETCH(int, dolu);
    QFETCH(QString, ilkDurum);
    QFETCH(double, ilkToplam);
    const auto saydir = [&](const QString &firma, const char *durum) {
      int n = 0;
      for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler")))
        if (s.value("firma", Json()) == firma.toStdString() && s.value("durum", Json()) == durum) ++n;
      return n;
    };
    const Json once = gosterge(QStringLiteral("DEMO01"));
    const Json marketOnce = gosterge(QStringLiteral("DEMO02"));
    QCOMPARE(sayi(once["bekleyen"]), double(saydir(QStringLiteral("DEMO01"), "bekliyor")));
    QVERIFY2(sayi(once["hazirlanan"]) >= 1 && sayi(once["masa"], "toplam") >= 1, once.dump().c_str());

    const HttpYaniti y = cagir(yordam, json::ayristir(govde.toUtf8()));
    QVERIFY2(y.durum < 300, y.govde.constData());

    const Json ozet = gosterge(QStringLiteral("DEMO01"));
    QCOMPARE(sayi(ozet["bekleyen"]), sayi(once["bekleyen"]) + bekleyen);
    QCOMPARE(sayi(ozet["bekleyen"]), double(saydir(QStringLiteral("DEMO01"), "bekliyor")));
    QCOMPARE(sayi(ozet["hazirlanan"]), sayi(once["hazirlanan"]) + hazirlanan);
    QCOMPARE(sayi(ozet["masa"], "dolu"), sayi(once["masa"], "dolu") + dolu);
    QCOMPARE(sayi(ozet["masa"], "toplam"), sayi(once["masa"], "toplam"));
    const Json son = ozet["sonSiparisler"];
    QVERIFY(son.is_array() && !son.empty() && son.size() <= 5);
    for (const Json &e : son) {
      QVERIFY(e.value("durum", Json()) != "iptal" && e.value("durum", Json()) != "reddedildi");
      QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(json::metin(e["saat"])).hasMatch(),
               e.dump().c_str());
    }
    if (!ilkDurum.isEmpty()) {
      // The stand-in's own clock, which the fixture sets to an hour of today.
      const QDateTime simdi = QDateTime::currentDateTimeUtc().addSecs(3 * 3600 + saatFarkiS);
      QCOMPARE(json::metin(son[0]["durum"]), ilkDurum);
      QCOMPARE(sayi(son[0]["toplam"]), ilkToplam);
      // Its time of day; the minute may turn between the write and this read.
      const QString saat = json::metin(son[0]["saat"]);
      QVERIFY2(saat == simdi.toString(QStringLiteral("HH:mm")) ||
                   saat == simdi.addSecs(-60).toString(QStringLiteral("HH:mm")),
               son[0].dump().c_str());
    }
    const Json market = gosterge(QStringLiteral("DEMO02"));
    for (const char *alan : {"bekleyen", "hazirlanan", "havuzda"}) QCOMPARE(market[alan], marketOnce[alan]);
    QCOMPARE(market["masa"], marketOnce["masa"]);
    QCOMPARE(market["sonSiparisler"], marketOnce["sonSiparisler"]);
  }

  // A past day's figures have one source: its day-end report, the VAT
  // summary of that day and, for the day a week ago, the summary's "same
  // day last week" give the same money, sales and VAT; the report's payment
  // types and channels add up to its net.
  void gecmisGunTekKaynak_data() {
    QTest::addColumn<int>("gun");
    QTest::newRow("dün") << -1;
    QTest::newRow("üç gün önce") << -3;
    QTest::newRow("geçen hafta bugün") << -7;
    QTest::newRow("iki hafta önce") << -14;
    QTest::newRow("bir ay önce") << -30;
  }
  void gecmisGunTekKaynak() {
    QFETCH(int, gun);
    const QString g = gunMetni(gun);
    const Json gs = gunSonu(QStringLiteral("DEMO01"), g);
    QVERIFY2(gs.is_object() && gs.value("gun", Json()) == g.toStdString(), gs.dump().c_str());
    const Json vergi = rpc(QStringLiteral("vergi_ozeti"),
                           Json{{"f", "DEMO01"}, {"ilk", g.toStdString()}, {"son", g.toStdString()}});
    QVERIFY(sayi(gs, "net") > 0);
    QCOMPARE(sayi(gs, "net"), sayi(vergi["satis"]["toplam"]));
    QCOMPARE(sayi(gs, "adet"), sayi(vergi["satis"]["adet"]));
    QCOMPARE(sayi(gs["kdv"], "kdv"), sayi(vergi["satis"]["kdv"]));
    const auto toplam = [&](const char *liste, const char *alan) {
      double t = 0;
      for (const Json &e : gs.value(liste, Json::array())) t += sayi(e, alan);
      return std::round(t * 100) / 100;
    };
    QCOMPARE(toplam("odemeler", "tutar"), sayi(gs, "net"));
    QCOMPARE(toplam("odemeler", "adet"), sayi(gs, "adet"));
    QCOMPARE(toplam("kanallar", "tutar"), sayi(gs, "net"));
    if (gun == -7) {
      const Json ozet = gosterge(QStringLiteral("DEMO01"));
      QCOMPARE(sayi(ozet["gecenAdet"]), sayi(gs, "adet"));
      double gecen = 0;
      for (const Json &e : ozet.value("saatlik", Json::array())) gecen += sayi(e, "gecen");
      QCOMPARE(std::round(gecen * 100) / 100, sayi(gs, "net"));
    }
  }

  // Every past day that has a day-end report has that day's VAT record: the
  // report's money, sales and VAT are the VAT summary's of that one day, back
  // to the oldest report kept.
  void gecmisGunSonlarininKdvKaydi_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("market") << "DEMO02";
  }
  void gecmisGunSonlarininKdvKaydi() {
    QFETCH(QString, firma);
    const std::string f = firma.toStdString();
    int karsilastirilan = 0, enEski = 0;
    for (int gun = -1; gun >= -130; --gun) {
      const QString g = gunMetni(gun);
      const Json gs = gunSonu(firma, g);
      if (!gs.is_object() || sayi(gs, "net") == 0) continue;
      const Json vergi = rpc(QStringLiteral("vergi_ozeti"),
                             Json{{"f", f}, {"ilk", g.toStdString()}, {"son", g.toStdString()}});
      QVERIFY2(sayi(gs, "net") == sayi(vergi["satis"]["toplam"]), qPrintable(g));
      QVERIFY2(sayi(gs, "adet") == sayi(vergi["satis"]["adet"]), qPrintable(g));
      QVERIFY2(sayi(gs["kdv"], "kdv") == sayi(vergi["satis"]["kdv"]), qPrintable(g));
      ++karsilastirilan;
      enEski = gun;
    }
    QVERIFY(karsilastirilan > 30);
    QVERIFY(enEski < -35);
  }

  // The call centre finds the caller however the number is typed: with
  // spaces, a leading 0, the country code 90 or neither; the caller's orders
  // are counted over the same number. Another number finds no one.
  void cagriNumarasiYazilisi_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<int>("kayit");
    QTest::newRow("kayıttaki gibi") << "05321234567" << 2;
    QTest::newRow("boşluklu") << "0532 123 45 67" << 2;
    QTest::newRow("sıfırsız") << "532 123 4567" << 2;
    QTest::newRow("ülke koduyla") << "+90 532 123 45 67" << 2;
    QTest::newRow("90 ile bitişik") << "905321234567" << 2;
    QTest::newRow("başka numara") << "0532 123 45 68" << 0;
  }
  void cagriNumarasiYazilisi() {
    QFETCH(QString, tel);
    QFETCH(int, kayit);
    const Json duz = rpc(QStringLiteral("merkez_cagri"), Json{{"tel", "05321234567"}});
    const Json c = rpc(QStringLiteral("merkez_cagri"), Json{{"tel", tel.toStdString()}});
    QVERIFY2(c.is_object() && c["kayitlar"].is_array(), c.dump().c_str());
    QCOMPARE(int(c["kayitlar"].size()), kayit);
    if (kayit > 0) QCOMPARE(c["kayitlar"], duz["kayitlar"]);
  }

  // "butun" covers every branch of the asking business's headquarters in the
  // best sellers, today's day-end report (its VAT included) and the heat map; a business of
  // none, and "butun" false, read the asking business alone.
  void butunSubeler_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<bool>("butun");
    QTest::addColumn<QStringList>("kapsam");
    QTest::newRow("şube, bütün şubeler") << "DEMO01" << true << QStringList{"DEMO01", "DEMO02"};
    QTest::newRow("merkez, bütün şubeler") << "MERKEZ01" << true << QStringList{"DEMO01", "DEMO02"};
    QTest::newRow("şube, bu işletme") << "DEMO02" << false << QStringList{"DEMO02"};
    QTest::newRow("merkezsiz işletme") << "DEMO03" << true << QStringList{"DEMO03"};
  }
  void butunSubeler() {
    QFETCH(QString, firma);
    QFETCH(bool, butun);
    QFETCH(QStringList, kapsam);
    // A sale at the market shows in every answer that covers the market.
    QVERIFY(
        cagir(QStringLiteral("kasa_satisi_tekil"),
              Json::parse(
                  R"({"istemci_id":"b1","f":"DEMO02","kalemler":[{"urunId":2003,"adet":1}],"odeme":"Kart"})"))
            .durum < 300);
    for (int gun : {1, 7}) {
      double adet = 0, tutar = 0;
      QMap<QString, double> urunler;
      for (const QString &f : kapsam) {
        const Json c = cokSatanlar(f, false, gun);
        adet += sayi(c["toplamAdet"]);
        tutar += sayi(c["toplamTutar"]);
        for (const Json &u : c["urunler"]) urunler[json::metin(u["ad"])] += sayi(u["adet"]);
      }
      const Json c = cokSatanlar(firma, butun, gun);
      QCOMPARE(sayi(c["toplamAdet"]), adet);
      QCOMPARE(std::round(sayi(c["toplamTutar"]) * 100), std::round(tutar * 100));
      QMap<QString, double> gelen;
      for (const Json &u : c["urunler"]) gelen[json::metin(u["ad"])] += sayi(u["adet"]);
      QCOMPARE(gelen, urunler);
      QCOMPARE(urunler.contains(QStringLiteral("Beyaz Peynir (kg)")),
               kapsam.contains(QStringLiteral("DEMO02")));
    }
    // Today's day-end report and the heat map cover the same businesses.
    double net = 0, isiTutar = 0, isiAdet = 0, kdv = 0, matrah = 0;
    QMap<QString, double> odemeler;
    for (const QString &f : kapsam) {
      const Json g = gunSonu(f, gunMetni());
      net += sayi(g, "net");
      kdv += sayi(g["kdv"], "kdv");
      matrah += sayi(g["kdv"], "matrah");
      for (const Json &o : g.value("odemeler", Json::array()))
        odemeler[json::metin(o["tur"])] += sayi(o, "tutar");
      const auto isi = isiToplami(f);
      isiTutar += isi.first;
      isiAdet += isi.second;
    }
    const Json g = gunSonu(firma, gunMetni(), butun);
    QCOMPARE(std::round(sayi(g, "net") * 100), std::round(net * 100));
    QMap<QString, double> gelenOdemeler;
    for (const Json &o : g.value("odemeler", Json::array()))
      gelenOdemeler[json::metin(o["tur"])] += sayi(o, "tutar");
    QCOMPARE(gelenOdemeler.keys(), odemeler.keys());
    for (auto it = odemeler.cbegin(); it != odemeler.cend(); ++it)
      QCOMPARE(std::round(gelenOdemeler[it.key()] * 100), std::round(it.value() * 100));
    // Its VAT is the branches' VAT together, at the rate they make up.
    QCOMPARE(std::round(sayi(g["kdv"], "kdv") * 100), std::round(kdv * 100));
    QCOMPARE(std::round(sayi(g["kdv"], "matrah") * 100), std::round(matrah * 100));
    // A day of no sales gives the rate of the business's own report.
    QVERIFY2(g["kdv"].value("oran", Json()).is_number(), g["kdv"].dump().c_str());
    const double oran = matrah > 0 ? kdv * 100 / matrah : sayi(gunSonu(kapsam[0], gunMetni())["kdv"], "oran");
    QVERIFY2(std::abs(sayi(g["kdv"], "oran") - oran) < 0.006, g["kdv"].dump().c_str());
    const auto isi = isiToplami(firma, butun);
    QCOMPARE(std::round(isi.first * 100), std::round(isiTutar * 100));
    QCOMPARE(isi.second, isiAdet);
  }

  // Every bill the tables page lists as closed today is a paid table order of
  // today, so its "Bugün" and the accounting page's table sales speak of the
  // same bills.
  void kapananHesaplarSiparislerde() {
    const qint64 bugun = gunBasi(gunMetni());
    QMap<QString, double> kapanan, odenen;
    for (const Json &h : sunucu->denetim("GET", QStringLiteral("tablo?ad=masa_kapananlar")))
      if (ms(h["kapanis"]) >= bugun) kapanan[json::metin(h["masa"])] += sayi(h, "toplam");
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      if (s.value("firma", Json()) == "DEMO01" && !s.value("masaId", Json()).is_null() &&
          !s.value("odendi", Json()).is_null() && ms(s["odendi"]) >= bugun)
        odenen[json::metin(s["masa"])] += sayi(s, "toplam");
    QVERIFY(!kapanan.isEmpty());
    QCOMPARE(kapanan, odenen);
  }

  // An order awaiting approval carries the lines the message was read into
  // and their total, as every kept order does: none of the summary's latest
  // orders reads "0 ₺".
  void sonSiparislerinTutari() {
    for (const char *f : {"DEMO01", "DEMO02"}) {
      for (const Json &s : gosterge(QString::fromLatin1(f)).value("sonSiparisler", Json::array()))
        QVERIFY2(sayi(s, "toplam") > 0, s.dump().c_str());
    }
    int bekleyen = 0;
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler"))) {
      if (s.value("durum", Json()) != "bekliyor") continue;
      ++bekleyen;
      double satirlar = 0;
      for (const Json &k : s.value("kalemler", Json::array())) satirlar += sayi(k, "adet") * sayi(k, "fiyat");
      QVERIFY2(satirlar > 0 && sayi(s, "toplam") >= satirlar, s.dump().c_str());
    }
    QVERIFY(bekleyen > 0);
  }

  // The stock suggestions name the business's own items that run low, with
  // their quantity now; a draft made of one and received raises those items
  // by what was suggested, so they are no longer suggested.
  void stokOnerisiGercekKalemler_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("market") << "DEMO02";
  }
  void stokOnerisiGercekKalemler() {
    QFETCH(QString, firma);
    const std::string f = firma.toStdString();
    const auto stoklar = [&] {
      QMap<qint64, Json> m;
      for (const Json &k : sunucu->denetim("GET", QStringLiteral("tablo?ad=stoklar")))
        if (k.value("firma", Json()) == Json(f)) m[qint64(sayi(k, "id"))] = k;
      return m;
    };
    const QMap<qint64, Json> once = stoklar();
    const Json oneriler = rpc(QStringLiteral("stok_siparis_onerileri"), Json{{"f", f}});
    QVERIFY(oneriler.is_array() && !oneriler.empty());
    const Json grup = oneriler[0];
    QVERIFY(grup.is_object() && !grup.value("kalemler", Json::array()).empty());
    Json kalemler = Json::array();
    for (const Json &k : grup["kalemler"]) {
      const qint64 id = qint64(sayi(k, "stokId"));
      QVERIFY2(once.contains(id), k.dump().c_str());
      QCOMPARE(k.value("ad", Json()), once[id].value("ad", Json()));
      QCOMPARE(sayi(k, "mevcut"), sayi(once[id], "miktar"));
      QCOMPARE(once[id].value("azaldi", Json()), Json(true));
      QVERIFY(sayi(k, "miktar") > 0);
      kalemler.push_back(
          Json{{"stokId", k["stokId"]}, {"miktar", k["miktar"]}, {"fiyat", k.value("fiyat", Json())}});
    }
    HttpYaniti y = cagir(QStringLiteral("satin_alma_olustur"),
                         Json{{"f", f}, {"cari", grup.value("cari", Json())}, {"kalemler", kalemler}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json taslaklar = rpc(QStringLiteral("satin_almalarim"), Json{{"f", f}});
    QVERIFY(taslaklar.is_array() && !taslaklar.empty());
    const Json taslak = taslaklar[0];
    Json gelenler = Json::array();
    for (const Json &k : taslak.value("kalemler", Json::array()))
      gelenler.push_back(Json{{"kalemId", k.value("id", Json())}, {"gelen", k.value("miktar", Json())}});
    y = cagir(QStringLiteral("satin_alma_kabul"),
              Json{{"f", f}, {"id", taslak["id"]}, {"gelenler", gelenler}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    const QMap<qint64, Json> sonra = stoklar();
    for (const Json &k : grup["kalemler"]) {
      const qint64 id = qint64(sayi(k, "stokId"));
      QCOMPARE(sayi(sonra[id], "miktar"), sayi(once[id], "miktar") + sayi(k, "miktar"));
      QCOMPARE(sonra[id].value("azaldi", Json()), Json(false));
    }
    // What was received is suggested no more.
    QSet<qint64> alinan;
    for (const Json &k : grup["kalemler"]) alinan.insert(qint64(sayi(k, "stokId")));
    const Json yeni = rpc(QStringLiteral("stok_siparis_onerileri"), Json{{"f", f}});
    QVERIFY(yeni.is_array());
    for (const Json &g : yeni)
      for (const Json &k : g.value("kalemler", Json::array()))
        QVERIFY2(!alinan.contains(qint64(sayi(k, "stokId"))), k.dump().c_str());
  }

  // An expense suggestion applied is an expense of the period: in the
  // accounting summary's list and total, once however often it is applied.
  void giderOnerisiYazilir() {
    const Json a{{"f", "DEMO02"}, {"ilk", gunMetni(-30).toStdString()}, {"son", gunMetni().toStdString()}};
    const Json once = rpc(QStringLiteral("muhasebe_ozeti"), a);
    QVERIFY(once.is_object());
    QVERIFY(once.dump().find("EL-90412") == std::string::npos);
    QCOMPARE(cagir(QStringLiteral("gider_oneri_uygula"), Json{{"f", "DEMO02"}, {"oneri", 111}}).durum, 204);
    const Json sonra = rpc(QStringLiteral("muhasebe_ozeti"), a);
    QCOMPARE(sayi(sonra["giderToplam"]), sayi(once["giderToplam"]) + 2480);
    Json gider;
    for (const Json &g : sonra.value("giderler", Json::array()))
      if (g.value("belgeNo", Json()) == "EL-90412") gider = g;
    QVERIFY2(gider.is_object(), sonra.dump().c_str());
    QCOMPARE(gider.value("kategori", Json()), Json("Elektrik"));
    QCOMPARE(sayi(gider, "kdv"), 413.33);
    QCOMPARE(gider.value("tarih", Json()), Json(gunMetni(-5).toStdString()));

    // Applied again, it is refused with the reason the page shows, and the
    // period keeps one expense of it.
    const HttpYaniti ikinci =
        cagir(QStringLiteral("gider_oneri_uygula"), Json{{"f", "DEMO02"}, {"oneri", 111}});
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(ikinci.json().value("message", Json()), Json("MUHASEBE: Bu öneri zaten uygulandı."));
    const Json ucuncu = rpc(QStringLiteral("muhasebe_ozeti"), a);
    QCOMPARE(sayi(ucuncu["giderToplam"]), sayi(sonra["giderToplam"]));
    int adet = 0;
    for (const Json &g : ucuncu.value("giderler", Json::array()))
      adet += g.value("belgeNo", Json()) == "EL-90412";
    QCOMPARE(adet, 1);
  }

  // The kitchen's figures of a period are the business's own measured orders
  // of those days: the kept measurements of the past days and today's orders
  // marked ready; the hours, the products and the groups add up to the same
  // orders, and an order marked ready now is counted in every period at once,
  // for its business alone. A business without a kitchen (the rental firm,
  // the courier firm) measures nothing.
  void mutfakDonemi_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("gun");
    QTest::addColumn<bool>("mutfakli");
    QTest::newRow("7 gün") << "DEMO01" << 7 << true;
    QTest::newRow("30 gün") << "DEMO01" << 30 << true;
    QTest::newRow("90 gün") << "DEMO01" << 90 << true;
    QTest::newRow("market, 7 gün") << "DEMO02" << 7 << true;
    QTest::newRow("market, 90 gün") << "DEMO02" << 90 << true;
    QTest::newRow("kiralama firması") << "KRL01" << 30 << false;
    QTest::newRow("kurye firması") << "HIZLI01" << 30 << false;
  }
  void mutfakDonemi() {
    QFETCH(QString, firma);
    QFETCH(int, gun);
    QFETCH(bool, mutfakli);
    const std::string f = firma.toStdString();
    const Json a{{"f", f}, {"gun", gun}};
    if (!mutfakli) {
      const Json p = rpc(QStringLiteral("mutfak_performansi"), a);
      QVERIFY2(p.is_object() && sayi(p, "adet") == 0 && p["saatler"].empty(), p.dump().c_str());
      const Json u = rpc(QStringLiteral("mutfak_urun_performansi"), a);
      QVERIFY2(u.is_array() && u.empty(), u.dump().c_str());
      const Json g = rpc(QStringLiteral("mutfak_grup_performansi"), a);
      QVERIFY2(g.is_object() && g["gruplar"].empty() && sayi(g, "genelDk") == 0, g.dump().c_str());
      return;
    }
    const qint64 bas = gunBasi(gunMetni(1 - gun));
    int beklenen = 0, gec = 0;
    double sure = 0;
    for (const Json &o : sunucu->denetim("GET", QStringLiteral("tablo?ad=mutfak_olcumleri")))
      if (o.value("firma", Json()) == f && ms(o["zaman"]) >= bas) {
        ++beklenen;
        gec += int(sayi(o, "gec"));
        sure += sayi(o, "dk");
      }
    // Today's orders marked ready with a line the kitchen makes (a drink is
    // not measured).
    QSet<int> icecekler;
    for (const Json &u : sunucu->denetim("GET", QStringLiteral("tablo?ad=urunler")))
      if (u.value("kategori", Json()) == "İçecekler") icecekler.insert(int(sayi(u, "id")));
    int hazir = 0;
    for (const Json &s : sunucu->denetim("GET", QStringLiteral("tablo?ad=siparisler"))) {
      if (s.value("firma", Json()) != f || s.value("hazirZamani", Json()).is_null() ||
          s.value("durum", Json()) == "iptal")
        continue;
      bool mutfak = false;
      for (const Json &k : s.value("kalemler", Json::array()))
        mutfak = mutfak || !icecekler.contains(int(sayi(k, "urunId")));
      hazir += mutfak;
    }
    QVERIFY(beklenen > 0);

    const Json p = rpc(QStringLiteral("mutfak_performansi"), a);
    QCOMPARE(sayi(p, "adet"), double(beklenen + hazir));
    QCOMPARE(sayi(p, "erken") + sayi(p, "gec"), sayi(p, "adet"));
    QVERIFY2(sayi(p, "gec") >= gec, p.dump().c_str());
    QVERIFY(std::abs(sayi(p, "ortSure") - sure / beklenen) < 1.0);
    double saatAdet = 0, saatGec = 0;
    for (const Json &s : p["saatler"]) {
      saatAdet += sayi(s, "adet");
      saatGec += sayi(s, "gec");
      QCOMPARE(sayi(s, "erken") + sayi(s, "gec"), sayi(s, "adet"));
    }
    QCOMPARE(saatAdet, sayi(p, "adet"));
    QCOMPARE(saatGec, sayi(p, "gec"));

    // Each product's orders are among the period's; the restaurant's written
    // time and station are those of the product record.
    const Json urunler = rpc(QStringLiteral("mutfak_urun_performansi"), a);
    QVERIFY(urunler.is_array() && urunler.size() >= 5);
    for (const Json &u : urunler) {
      QVERIFY(sayi(u, "siparis") <= sayi(p, "adet"));
      QVERIFY(sayi(u, "enKotuDk") >= sayi(u, "ortalamaDk"));
      if (firma == QLatin1String("DEMO01"))
        QVERIFY2(u["istasyon"].is_string() && u["yazili"].is_number(), u.dump().c_str());
    }
    const Json grup = rpc(QStringLiteral("mutfak_grup_performansi"), a);
    QVERIFY(grup["gruplar"].size() >= 2);
    QCOMPARE(sayi(grup, "genelDk"), sayi(p, "ortSure"));
    for (const Json &g : grup["gruplar"]) {
      QVERIFY(sayi(g, "siparis") <= sayi(p, "adet"));
      QCOMPARE(std::round(sayi(g, "farkDk") * 100),
               std::round((sayi(g, "ortalamaDk") - sayi(g, "digerDk")) * 100));
    }
    if (firma != QLatin1String("DEMO01")) return;
    QCOMPARE(json::metin(adli(urunler, QStringLiteral("Künefe"))["istasyon"]), QStringLiteral("Izgara"));

    // Künefe is in the kitchen for order 9006; marked ready, it is measured,
    // in the restaurant's kitchen alone.
    const Json market = rpc(QStringLiteral("mutfak_performansi"), Json{{"f", "DEMO02"}, {"gun", gun}});
    QVERIFY(cagir(QStringLiteral("siparis_hazir"), Json{{"f", "DEMO01"}, {"siparis", 9006}, {"hazir", true}})
                .durum < 300);
    const Json sonra = rpc(QStringLiteral("mutfak_performansi"), a);
    QCOMPARE(sayi(sonra, "adet"), sayi(p, "adet") + 1);
    const Json urunSonra = rpc(QStringLiteral("mutfak_urun_performansi"), a);
    QCOMPARE(sayi(adli(urunSonra, QStringLiteral("Künefe")), "siparis"),
             sayi(adli(urunler, QStringLiteral("Künefe")), "siparis") + 1);
    QCOMPARE(rpc(QStringLiteral("mutfak_performansi"), Json{{"f", "DEMO02"}, {"gun", gun}}), market);
  }

  // The e-documents of a period are the kept ones made within it; the sales
  // of the last three days without a document are the kept bills, and a
  // document drafted for one takes it off that list and is in today's.
  void eBelgeDonemi_data() {
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::newRow("bugün") << 0 << 0;
    QTest::newRow("son 7 gün") << -6 << 0;
    QTest::newRow("son 30 gün") << -29 << 0;
    QTest::newRow("geçen hafta") << -13 << -7;
  }
  void eBelgeDonemi() {
    QFETCH(int, ilk);
    QFETCH(int, son);
    const Json a{{"f", "DEMO01"}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni(son).toStdString()}};
    const qint64 bas = gunBasi(gunMetni(ilk)), bit = gunBasi(gunMetni(son + 1));
    QSet<qint64> beklenen;
    for (const Json &b : sunucu->denetim("GET", QStringLiteral("tablo?ad=e_belgeleri")))
      if (b.value("firma", Json()) == "DEMO01" && ms(b["olusturma"]) >= bas && ms(b["olusturma"]) < bit)
        beklenen.insert(qint64(sayi(b, "id")));
    const Json c = rpc(QStringLiteral("e_belgelerim"), a);
    QSet<qint64> gelen;
    for (const Json &b : c["belgeler"]) gelen.insert(qint64(sayi(b, "id")));
    QCOMPARE(gelen, beklenen);
    QCOMPARE(c.value("bagli", Json()), Json(false));

    const Json kesilmemis = c["kesilmemis"];
    QVERIFY2(kesilmemis.is_array() && !kesilmemis.empty(), c.dump().c_str());
    for (const Json &k : kesilmemis) QVERIFY(ms(k["zaman"]) >= gunBasi(gunMetni(-2)));
    const Json satis = kesilmemis[0];
    const Json taslak = rpc(QStringLiteral("e_belge_taslak_olustur"),
                            Json{{"f", "DEMO01"},
                                 {"kaynak", satis["kaynak"]},
                                 {"kaynak_id", satis["kaynakId"]},
                                 {"alici", Json{{"tur", "bireysel"}, {"ad", "Elif Demir"}}},
                                 {"tur", nullptr}});
    QCOMPARE(taslak.value("durum", Json()), Json("taslak"));
    const Json sonra = rpc(QStringLiteral("e_belgelerim"), a);
    for (const Json &k : sonra["kesilmemis"]) QVERIFY(k["kaynakId"] != satis["kaynakId"]);
    QCOMPARE(sonra["kesilmemis"].size(), kesilmemis.size() - 1);
    Json yeni;
    for (const Json &b : sonra["belgeler"])
      if (b["id"] == taslak["id"]) yeni = b;
    QCOMPARE(yeni.is_object(), son == 0);
    if (son == 0) QCOMPARE(sayi(yeni, "toplam"), sayi(satis, "toplam"));

    // A cancelled document gives its sale back to the list.
    QVERIFY(cagir(QStringLiteral("e_belge_iptal"),
                  Json{{"f", "DEMO01"}, {"id", taslak["id"]}, {"neden", nullptr}})
                .durum < 300);
    QCOMPARE(rpc(QStringLiteral("e_belgelerim"), a)["kesilmemis"].size(), kesilmemis.size());
  }

  // The headquarters' accounting is each branch's own accounting summary of
  // the same days: income, expenses, staff and what is left.
  void merkezMuhasebesiSubelerden_data() {
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::newRow("bu ay") << 1 - QDate::fromString(gunMetni(), Qt::ISODate).day() << 0;
    QTest::newRow("dün") << -1 << -1;
    QTest::newRow("son 14 gün") << -13 << 0;
  }
  void merkezMuhasebesiSubelerden() {
    QFETCH(int, ilk);
    QFETCH(int, son);
    const Json a{{"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni(son).toStdString()}};
    const Json c = rpc(QStringLiteral("merkez_muhasebe"), a);
    QVERIFY2(c["isletmeler"].size() == 3, c.dump().c_str());
    for (const auto &[kod, ad] : {std::pair{"DEMO01", "Demo Restoran"}, std::pair{"DEMO02", "Demo Market"}}) {
      Json oz = Json{{"f", kod}};
      oz.update(a);
      const Json o = rpc(QStringLiteral("muhasebe_ozeti"), oz);
      const Json s = adli(c["isletmeler"], QString::fromUtf8(ad));
      QVERIFY2(s.is_object(), c.dump().c_str());
      QCOMPARE(sayi(s, "gelir"), sayi(o["gelir"], "toplam"));
      QCOMPARE(sayi(s, "gider"), sayi(o, "giderToplam"));
      QCOMPARE(sayi(s, "personel"), sayi(o, "personelToplam"));
      QCOMPARE(std::round(sayi(s, "net") * 100),
               std::round((sayi(s, "gelir") - sayi(s, "gider") - sayi(s, "personel")) * 100));
    }
    QCOMPARE(adli(c["isletmeler"], QStringLiteral("Demo Restoran")).value("ana", Json()), Json(true));
  }

  // The product sales of any week back to the oldest day-end are the sales of
  // those days: each day's products add up to that day's day-end report, and
  // a week's to its seven reports. A week before the oldest report sold
  // nothing: no products and no day-end.
  void urunSatislariGunSonlarindan_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("son");
    QTest::addColumn<bool>("satildi");
    QTest::newRow("geçen hafta") << "DEMO01" << -1 << true;
    QTest::newRow("üç hafta önce") << "DEMO01" << -15 << true;
    QTest::newRow("beş hafta önce") << "DEMO01" << -29 << true;
    QTest::newRow("altı hafta önce") << "DEMO01" << -36 << true;
    QTest::newRow("yedi hafta önce") << "DEMO01" << -42 << true;
    QTest::newRow("sekiz hafta önce") << "DEMO01" << -50 << true;
    QTest::newRow("üç ay önce") << "DEMO01" << -88 << true;
    QTest::newRow("en eski gün sonları") << "DEMO01" << -119 << true;
    QTest::newRow("gün sonlarından önce") << "DEMO01" << -126 << false;
    QTest::newRow("market geçen hafta") << "DEMO02" << -1 << true;
    QTest::newRow("market altı hafta önce") << "DEMO02" << -36 << true;
    QTest::newRow("market üç ay önce") << "DEMO02" << -90 << true;
    QTest::newRow("market gün sonlarından önce") << "DEMO02" << -130 << false;
  }
  void urunSatislariGunSonlarindan() {
    QFETCH(QString, firma);
    QFETCH(int, son);
    QFETCH(bool, satildi);
    const std::string f = firma.toStdString();
    double hafta = 0;
    for (int gun = son - 6; gun <= son; ++gun) {
      const QString g = gunMetni(gun);
      const Json gs = gunSonu(firma, g);
      if (satildi)
        QVERIFY2(gs.is_object() && sayi(gs, "net") > 0, qPrintable(g));
      else
        QVERIFY2(sayi(gs, "net") == 0, qPrintable(g));
      const Json c =
          rpc(QStringLiteral("cok_satanlar"),
              Json{{"f", f}, {"ilk", g.toStdString()}, {"son", g.toStdString()}, {"butun", false}});
      QVERIFY2(sayi(c["toplamTutar"]) == sayi(gs, "net"),
               qPrintable(g + QLatin1Char(' ') + QString::number(sayi(c["toplamTutar"]))));
      QCOMPARE(c["urunler"].empty(), !satildi);
      hafta += sayi(gs, "net");
    }
    const Json c = rpc(QStringLiteral("cok_satanlar"), Json{{"f", f},
                                                            {"ilk", gunMetni(son - 6).toStdString()},
                                                            {"son", gunMetni(son).toStdString()},
                                                            {"butun", false}});
    QCOMPARE(sayi(c["toplamTutar"]), std::round(hafta * 100) / 100);
  }

  // The kept history is one business's: every past day-end, however old,
  // is at the level of the last four weeks in money and in sales, and its
  // day's product sales and VAT record give the same money and sales.
  void gunSonlariBirDuzeyde_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("market") << "DEMO02";
  }
  void gunSonlariBirDuzeyde() {
    QFETCH(QString, firma);
    const std::string f = firma.toStdString();
    const QString bugun = gunMetni();
    QMap<QString, std::pair<double, double>> gunSonlari, kdv, urunler;
    for (const Json &g : sunucu->denetim("GET", QStringLiteral("tablo?ad=gun_sonlari")))
      if (g.value("firma", Json()) == f && json::metin(g["gun"]) < bugun)
        gunSonlari[json::metin(g["gun"])] = {sayi(g, "net"), sayi(g, "adet")};
    for (const Json &k : sunucu->denetim("GET", QStringLiteral("tablo?ad=kdv_kayitlari")))
      if (k.value("firma", Json()) == f && k.value("cins", Json()) == "satis") {
        auto &e = kdv[json::metin(k["gun"])];
        e.first += sayi(k, "satis");
        e.second += sayi(k, "adet");
      }
    for (const Json &u : sunucu->denetim("GET", QStringLiteral("tablo?ad=urun_satislari")))
      if (u.value("firma", Json()) == f) urunler[json::metin(u["gun"])].first += sayi(u, "tutar");
    QVERIFY(gunSonlari.size() > 60);

    // The middle of the last four weeks' days.
    QList<double> net, adet;
    for (auto it = gunSonlari.cbegin(); it != gunSonlari.cend(); ++it)
      if (it.key() >= gunMetni(-28)) {
        net << it->first;
        adet << it->second;
      }
    QVERIFY(net.size() >= 20);
    std::sort(net.begin(), net.end());
    std::sort(adet.begin(), adet.end());
    const double ortaNet = net[net.size() / 2], ortaAdet = adet[adet.size() / 2];
    for (auto it = gunSonlari.cbegin(); it != gunSonlari.cend(); ++it) {
      const QString ne = it.key() + QStringLiteral(": ") + QString::number(it->first) +
                         QStringLiteral(" TL, ") + QString::number(it->second) + QStringLiteral(" satış");
      QVERIFY2(it->first >= ortaNet * 0.5 && it->first <= ortaNet * 1.6, qPrintable(ne));
      QVERIFY2(it->second >= ortaAdet * 0.5 && it->second <= ortaAdet * 1.6, qPrintable(ne));
      QVERIFY2(std::abs(kdv.value(it.key()).first - it->first) < 0.01, qPrintable(ne));
      QVERIFY2(kdv.value(it.key()).second == it->second, qPrintable(ne));
      QVERIFY2(std::abs(urunler.value(it.key()).first - it->first) < 0.01, qPrintable(ne));
    }
  }

  // The restaurant's month is a busy restaurant's: dozens of sales a day and
  // a staff cost well under its sales; its accounting, its VAT summary and
  // its headquarters row speak of the same money.
  void restoranDonemi_data() {
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::newRow("bu ay") << 1 - QDate::fromString(gunMetni(), Qt::ISODate).day() << 0;
    QTest::newRow("son 30 gün") << -29 << 0;
    QTest::newRow("geçen hafta") << -13 << -7;
  }
  void restoranDonemi() {
    QFETCH(int, ilk);
    QFETCH(int, son);
    const Json a{{"f", "DEMO01"}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni(son).toStdString()}};
    const Json m = rpc(QStringLiteral("muhasebe_ozeti"), a);
    const double gun = son - ilk + 1;
    const double gelir = sayi(m["gelir"], "toplam");
    // Today is under way: the days before it make the average.
    const double gecmisGun = son == 0 ? std::max(1.0, gun - 1) : gun;
    QVERIFY2(sayi(m["gelir"], "adet") / gecmisGun >= 40, m["gelir"].dump().c_str());
    QVERIFY2(sayi(m, "personelToplam") < gelir * 0.5,
             qPrintable(QString::number(sayi(m, "personelToplam")) + QStringLiteral(" / ") +
                        QString::number(gelir)));
    QVERIFY(sayi(m, "giderToplam") + sayi(m, "personelToplam") < gelir);
    const Json v = rpc(QStringLiteral("vergi_ozeti"), a);
    // The income is the sales and the delivery fees charged with them.
    const double satis = sayi(v["satis"], "toplam");
    QVERIFY2(satis <= gelir && gelir - satis < gelir * 0.05, qPrintable(QString::number(satis)));
    QCOMPARE(sayi(v["satis"], "adet"), sayi(m["gelir"], "adet"));
    const Json merkez = rpc(QStringLiteral("merkez_muhasebe"), Json{{"ilk", a["ilk"]}, {"son", a["son"]}});
    QCOMPARE(sayi(adli(merkez["isletmeler"], QStringLiteral("Demo Restoran")), "gelir"), gelir);
  }
};

QTEST_MAIN(TstDemoRakamlar)
#include "tst_demo_rakamlar.moc"
