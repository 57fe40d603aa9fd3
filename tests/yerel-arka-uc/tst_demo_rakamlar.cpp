// One business's figures agree, over the demo's own scenario: an order, a
// counter sale or a return is counted at once in the day's best sellers, the
// period's VAT summary and the summary's best sellers; "all branches" covers
// every branch of the headquarters; the payroll's daily rate is the
// employee's own record.
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {
QString gunMetni(int fark = 0) {
  return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(fark).toString(Qt::ISODate);
}

// The start of a day key in Turkey time, epoch ms.
qint64 gunBasi(const QString &gun) {
  return QDateTime(QDate::fromString(gun, Qt::ISODate), QTime(0, 0), QTimeZone(3 * 3600)).toMSecsSinceEpoch();
}

double sayi(const Json &v) { return v.is_number() ? v.get<double>() : 0; }
// A number field of a map; 0 for a missing map or field.
double sayi(const Json &m, const char *alan) { return m.is_object() ? sayi(m.value(alan, Json())) : 0; }

// A kept moment, epoch ms or an ISO text, as epoch ms.
qint64 ms(const Json &v) {
  if (v.is_number()) return qint64(v.get<double>());
  return QDateTime::fromString(json::metin(v), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// The entry named `ad` of a list of {"ad", …}, or null.
Json adli(const Json &liste, const QString &ad) {
  if (liste.is_array())
    for (const Json &e : liste)
      if (json::metin(e.value("ad", Json())) == ad) return e;
  return nullptr;
}
}  // namespace

class TstDemoRakamlar : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;
  Json demo;

  // Lays the demo again with the stand-in's clock at `dakika` minutes of the
  // day in Turkey; its now, epoch ms.
  qint64 saatteYukle(int dakika) {
    Json s = demo;
    const QTime yerel = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).time();
    s["ayarlar"]["saat_farki_s"] = dakika * 60 - yerel.msecsSinceStartOfDay() / 1000;
    sunucu->senaryoYukle(s);
    return (QDateTime::currentSecsSinceEpoch() + s["ayarlar"]["saat_farki_s"].get<qint64>()) * 1000;
  }

  HttpYaniti cagir(const QString &ad, const Json &govde) {
    return sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/") + ad, json::yaz(govde),
                        {{"Content-Type", "application/json"}});
  }
  Json rpc(const QString &ad, const Json &govde) {
    const HttpYaniti y = cagir(ad, govde);
    if (y.durum >= 300) qWarning("%s: %d %s", qPrintable(ad), y.durum, y.govde.constData());
    return y.json();
  }
  Json cokSatanlar(const QString &firma, bool butun = false, int gun = 1) {
    return rpc(QStringLiteral("cok_satanlar"), Json{{"f", firma.toStdString()},
                                                    {"ilk", gunMetni(1 - gun).toStdString()},
                                                    {"son", gunMetni().toStdString()},
                                                    {"butun", butun}});
  }
  // This month's VAT summary.
  Json vergiOzeti(const QString &firma) {
    const QDate bugun = QDate::fromString(gunMetni(), Qt::ISODate);
    const QDate ilk(bugun.year(), bugun.month(), 1);
    return rpc(QStringLiteral("vergi_ozeti"),
               Json{{"f", firma.toStdString()},
                    {"ilk", ilk.toString(Qt::ISODate).toStdString()},
                    {"son", ilk.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString()}});
  }
  // This month's accounting summary, today included.
  Json muhasebeOzeti(const QString &firma) {
    const QDate bugun = QDate::fromString(gunMetni(), Qt::ISODate);
    return rpc(QStringLiteral("muhasebe_ozeti"),
               Json{{"f", firma.toStdString()},
                    {"ilk", QDate(bugun.year(), bugun.month(), 1).toString(Qt::ISODate).toStdString()},
                    {"son", gunMetni().toStdString()}});
  }
  Json gunSonu(const QString &firma, const QString &gun, bool butun = false) {
    return rpc(QStringLiteral("gun_sonu_raporu"),
               Json{{"f", firma.toStdString()}, {"gun", gun.toStdString()}, {"butun", butun}});
  }
  // The heat map's money and sales over all its cells.
  std::pair<double, double> isiToplami(const QString &firma, bool butun = false) {
    const Json h =
        rpc(QStringLiteral("satis_isi_haritasi"), Json{{"f", firma.toStdString()}, {"butun", butun}});
    double tutar = 0, adet = 0;
    for (const Json &c : h.value("hucreler", Json::array())) {
      tutar += sayi(c, "tutar");
      adet += sayi(c, "adet");
    }
    return {std::round(tutar * 100) / 100, adet};
  }
  Json gosterge(const QString &firma) {
    return rpc(QStringLiteral("isletme_gostergesi"), Json{{"f", firma.toStdString()}});
  }

 private Q_SLOTS:
  void initTestCase() {
    demo = YerelArkaUc::demoSenaryosu();
    sunucu = std::make_unique<YerelArkaUc>(demo);
    QVERIFY(sunucu->calisiyor());
  }
  void init() { sunucu->senaryoYukle(demo); }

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
      const QDateTime simdi = QDateTime::currentDateTimeUtc().addSecs(3 * 3600);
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

  // The payroll's daily rate follows the employee's record: a salary saved
  // through the staff page's procedure changes the period's earnings.
  void bordroCalisanKaydindan_data() {
    QTest::addColumn<QString>("ucretTuru");
    QTest::addColumn<double>("ucret");
    QTest::addColumn<double>("gunluk");
    QTest::newRow("aylık") << "aylik" << 36000.0 << 1200.0;
    QTest::newRow("günlük") << "gunluk" << 950.0 << 950.0;
  }
  void bordroCalisanKaydindan() {
    QFETCH(QString, ucretTuru);
    QFETCH(double, ucret);
    QFETCH(double, gunluk);
    const auto hakedis = [&](const char *kisi) {
      const Json l = rpc(QStringLiteral("hakedis_donem_listesi"),
                         Json{{"sahip", "DEMO01"}, {"ilk", "2026-12-14"}, {"son", "2026-12-20"}});
      if (!l.is_object()) return -1.0;
      for (const Json &k : l.value("kisiler", Json::array()))
        if (json::metin(k["kisi"]) == QLatin1String(kisi)) return sayi(k["hakedis"]);
      return -1.0;
    };
    Json calisan;
    const Json ekip = rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}});
    QVERIFY(ekip.is_object());
    for (const Json &c : ekip.value("calisanlar", Json::array()))
      if (c.value("id", Json()) == Json(101)) calisan = c;
    QVERIFY(calisan.is_object());
    // Before the edit the rate is the record's monthly salary by the day.
    QCOMPARE(hakedis("101"), std::round(sayi(calisan["ucret"]) / 30 * 100) / 100 * 7);
    const double kurye = hakedis("905321110001");
    calisan["ucretTuru"] = ucretTuru.toStdString();
    calisan["ucret"] = ucret;
    const HttpYaniti y = cagir(QStringLiteral("calisan_kaydet"), Json{{"f", "DEMO01"}, {"c", calisan}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    QCOMPARE(hakedis("101"), gunluk * 7);
    QCOMPARE(hakedis("905321110001"), kurye);
  }
  // An hourly employee earns the minutes of the shifts kept for the period
  // at the hourly rate, the same in the payroll, the accounting page's staff
  // list and the staff history; the people paid by the month keep the rate
  // of the day.
  void saatlikUcretMesailerden_data() {
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::newRow("son 7 gün") << -6 << 0;
    QTest::newRow("geçen hafta") << -13 << -7;
    QTest::newRow("son 30 gün") << -29 << 0;
    QTest::newRow("bu ay") << 1 - QDate::fromString(gunMetni(), Qt::ISODate).day() << 0;
  }
  void saatlikUcretMesailerden() {
    QFETCH(int, ilk);
    QFETCH(int, son);
    const QString ilkGun = gunMetni(ilk), sonGun = gunMetni(son);
    QMap<QString, Json> calisanlar;
    for (const Json &c :
         rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}}).value("calisanlar", Json::array()))
      calisanlar[QString::number(sayi(c, "id"))] = c;
    QMap<QString, double> dakika;
    for (const Json &m : sunucu->denetim("GET", QStringLiteral("tablo?ad=calisan_mesaileri")))
      if (m.value("firma", Json()) == "DEMO01" && json::metin(m["gun"]) >= ilkGun &&
          json::metin(m["gun"]) <= sonGun)
        dakika[QString::number(sayi(m, "calisan"))] += sayi(m, "dk");
    const double gunSayisi = son - ilk + 1;
    const auto beklenen = [&](const QString &kisi) {
      const Json &c = calisanlar[kisi];
      const QString tur = json::metin(c["ucretTuru"]);
      if (tur == QLatin1String("saatlik"))
        return std::round(sayi(c, "ucret") * dakika.value(kisi) / 60 * 100) / 100;
      const double gunluk = tur == QLatin1String("aylik") ? sayi(c, "ucret") / 30 : sayi(c, "ucret");
      return std::round(gunluk * gunSayisi * 100) / 100;
    };
    const auto yuvarla = [](double v) { return std::round(v * 100) / 100; };
    QVERIFY2(calisanlar.contains(QStringLiteral("103")) &&
                 calisanlar[QStringLiteral("103")]["ucretTuru"] == "saatlik",
             "saatlik çalışan yok");
    QVERIFY2(dakika.value(QStringLiteral("103")) > 0, qPrintable(ilkGun));

    QMap<QString, double> bordro, ozet, gecmis;
    const Json l =
        rpc(QStringLiteral("hakedis_donem_listesi"),
            Json{{"sahip", "DEMO01"}, {"ilk", ilkGun.toStdString()}, {"son", sonGun.toStdString()}});
    for (const Json &k : l.value("kisiler", Json::array()))
      if (k["tur"] == "calisan") bordro[json::metin(k["kisi"])] = yuvarla(sayi(k, "hakedis"));
    const Json donem{{"f", "DEMO01"}, {"ilk", ilkGun.toStdString()}, {"son", sonGun.toStdString()}};
    for (const Json &k : rpc(QStringLiteral("muhasebe_ozeti"), donem).value("personel", Json::array()))
      if (k["tur"] == "calisan") {
        ozet[json::metin(k["kisi"])] = yuvarla(sayi(k, "hakedis"));
        QCOMPARE(sayi(k, "mesaiDk"), dakika.value(json::metin(k["kisi"])));
      }
    for (const char *bolum : {"salon", "mutfak"}) {
      Json g = donem;
      g["bolum"] = bolum;
      for (const Json &e : rpc(QStringLiteral("calisan_gecmisi"), g)) {
        gecmis[QString::number(sayi(e, "id"))] = yuvarla(sayi(e, "hakedis"));
        QCOMPARE(sayi(e, "dk"), dakika.value(QString::number(sayi(e, "id"))));
      }
    }
    // The hourly pay is exact; a day's rate may be rounded to the kuruş
    // before it is taken by the days.
    QVERIFY(!bordro.isEmpty());
    QCOMPARE(ozet.keys(), bordro.keys());
    QCOMPARE(gecmis.keys(), bordro.keys());
    for (auto it = bordro.cbegin(); it != bordro.cend(); ++it) {
      QVERIFY2(calisanlar.contains(it.key()), qPrintable(it.key()));
      const bool saatlik = calisanlar[it.key()]["ucretTuru"] == "saatlik";
      const double pay = saatlik ? 0 : gunSayisi * 0.005 + 0.001;
      for (const double v : {it.value(), ozet[it.key()], gecmis[it.key()]})
        QVERIFY2(std::abs(v - beklenen(it.key())) <= pay,
                 qPrintable(it.key() + QStringLiteral(": ") + QString::number(v) + QStringLiteral(" / ") +
                            QString::number(beklenen(it.key()))));
    }
  }

  // An employee added on the staff page is in the period's payroll and in the
  // accounting page's staff list at once, earning the daily rate of the new
  // record; the people there before keep theirs.
  void yeniCalisanBordroda_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("ucretTuru");
    QTest::addColumn<double>("ucret");
    QTest::addColumn<double>("gunluk");
    QTest::newRow("restoran, aylık") << "DEMO01"
                                     << "aylik" << 27000.0 << 900.0;
    QTest::newRow("market, günlük") << "DEMO02"
                                    << "gunluk" << 1100.0 << 1100.0;
  }
  void yeniCalisanBordroda() {
    QFETCH(QString, firma);
    QFETCH(QString, ucretTuru);
    QFETCH(double, ucret);
    QFETCH(double, gunluk);
    const std::string f = firma.toStdString();
    const auto bordro = [&] {
      QMap<QString, double> m;
      const Json l = rpc(QStringLiteral("hakedis_donem_listesi"),
                         Json{{"sahip", f}, {"ilk", "2026-12-14"}, {"son", "2026-12-20"}});
      for (const Json &k : l.value("kisiler", Json::array())) m[json::metin(k["ad"])] = sayi(k["hakedis"]);
      return m;
    };
    const auto personel = [&] {
      QMap<QString, Json> m;
      const Json o =
          rpc(QStringLiteral("muhasebe_ozeti"), Json{{"f", f}, {"ilk", "2026-12-01"}, {"son", "2026-12-20"}});
      for (const Json &k : o.value("personel", Json::array())) m[json::metin(k["ad"])] = k;
      return m;
    };
    const QMap<QString, double> once = bordro();
    const QMap<QString, Json> personelOnce = personel();
    const QString ad = QStringLiteral("Derya Kılıç");
    QVERIFY(!once.contains(ad) && !personelOnce.contains(ad));
    const Json c{{"adSoyad", ad.toStdString()},
                 {"tur", "Kasiyer"},
                 {"telefon", "05321234567"},
                 {"ucretTuru", ucretTuru.toStdString()},
                 {"ucret", ucret},
                 {"calisma", "sigortali"},
                 {"iseBaslama", "2026-12-14"}};
    const HttpYaniti y = cagir(QStringLiteral("calisan_kaydet"), Json{{"f", f}, {"c", c}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    Json yeni;
    for (const Json &k : y.json().value("calisanlar", Json::array()))
      if (json::metin(k["adSoyad"]) == ad) yeni = k;
    QVERIFY2(yeni.is_object(), y.govde.constData());

    QMap<QString, double> beklenen = once;
    beklenen[ad] = gunluk * 7;
    QCOMPARE(bordro(), beklenen);
    const QMap<QString, Json> sonra = personel();
    QVERIFY(sonra.contains(ad));
    QCOMPARE(sonra[ad].value("kisi", Json()), Json(QString::number(qint64(sayi(yeni, "id"))).toStdString()));
    QCOMPARE(sonra[ad].value("tur", Json()), Json("calisan"));
    QCOMPARE(sayi(sonra[ad], "hakedis"), gunluk * 20);
    QCOMPARE(sonra.size(), personelOnce.size() + 1);
  }

  // The couriers of the accounting page's staff list and of the payroll are
  // the business's own (a market or a rental firm has none), and the
  // couriers' payments card sums those of its staff list.
  void kuryelerIsletmenin_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QStringList>("personel");
    QTest::addColumn<QStringList>("bordro");
    QTest::newRow("restoran") << "DEMO01"
                              << QStringList{"905321110001", "905321110002", "905321110003", "905449990011"}
                              << QStringList{"905321110001", "905321110002", "905321110003", "905321119009",
                                             "905449990011"};
    const QStringList hizli{"905551230011", "905551230012", "905551230013", "905551230014"};
    QTest::newRow("kurye firması") << "HIZLI01" << hizli << hizli;
    QTest::newRow("market") << "DEMO02" << QStringList{} << QStringList{};
    QTest::newRow("kiralama") << "KRL01" << QStringList{} << QStringList{};
  }
  void kuryelerIsletmenin() {
    QFETCH(QString, firma);
    QFETCH(QStringList, personel);
    QFETCH(QStringList, bordro);
    const std::string f = firma.toStdString();
    const auto kuryeler = [](const Json &l) {
      QStringList k;
      for (const Json &p : l)
        if (p.value("tur", Json()) == "kurye") k << json::metin(p["kisi"]);
      k.sort();
      return k;
    };
    const Json o =
        rpc(QStringLiteral("muhasebe_ozeti"), Json{{"f", f}, {"ilk", "2026-12-01"}, {"son", "2026-12-20"}});
    QVERIFY(o.is_object());
    QCOMPARE(kuryeler(o.value("personel", Json::array())), personel);
    const Json h = rpc(QStringLiteral("hakedis_donem_listesi"),
                       Json{{"sahip", f}, {"ilk", "2026-12-14"}, {"son", "2026-12-20"}});
    QVERIFY(h.is_object());
    QCOMPARE(kuryeler(h.value("kisiler", Json::array())), bordro);
    double sigortali = 0, esnaf = 0, nakit = 0;
    for (const Json &p : o["personel"]) {
      if (p.value("tur", Json()) != "kurye") continue;
      if (p.value("calisma", Json()) == "sigortali") sigortali += sayi(p, "hakedis");
      if (p.value("calisma", Json()) == "sabitEsnaf") esnaf += sayi(p, "hakedis");
      nakit += sayi(p, "eldeNakit");
    }
    QCOMPARE(sayi(o["kuryeOdemeleri"], "sigortali"), sigortali);
    QCOMPARE(sayi(o["kuryeOdemeleri"], "sabitEsnaf"), esnaf);
    QCOMPARE(sayi(o["kuryeOdemeleri"], "eldeNakit"), nakit);
  }

  // However early or late the demo is started, nothing seeded lies after
  // that moment: the day's counter sales come after the register opened and
  // before now, a closed bill was opened before it closed, and deliveries,
  // calls, notices and tasks are done.
  void tohumlarSimdidenSonraDegil_data() {
    QTest::addColumn<int>("dakika");  // the stand-in's time of day in Turkey, minutes
    QTest::newRow("sabah erken") << 7 * 60 + 30;
    QTest::newRow("öğleden önce") << 11 * 60;
    QTest::newRow("gece yarısına doğru") << 23 * 60 + 50;
  }
  void tohumlarSimdidenSonraDegil() {
    QFETCH(int, dakika);
    const qint64 simdi = saatteYukle(dakika);
    const auto satirlar = [&](const char *tablo) {
      return sunucu->denetim("GET", QStringLiteral("tablo?ad=") + QLatin1String(tablo));
    };
    const QList<std::pair<const char *, const char *>> olaylar{
        {"kasa_satislari", "zaman"},        {"restoran_hesaplari", "kapanis"},
        {"paket_gecmisi", "teslim_zamani"}, {"kasa_vardiyalari", "acilis"},
        {"merkez_cagrilari", "zaman"},      {"onemli_uyarilar", "zaman"},
        {"gorev_kayitlari", "yapilma"},     {"siparisler", "zaman"}};
    for (const auto &[tablo, alan] : olaylar) {
      const Json l = satirlar(tablo);
      QVERIFY2(!l.empty(), tablo);
      for (const Json &r : l)
        if (r.contains(alan)) QVERIFY2(ms(r[alan]) <= simdi, (std::string(tablo) + " " + r.dump()).c_str());
    }
    for (const Json &h : satirlar("restoran_hesaplari"))
      if (h.contains("acilis") && h.contains("kapanis"))
        QVERIFY2(ms(h["acilis"]) <= ms(h["kapanis"]), h.dump().c_str());
    // The market's sales of today lie within its open register shift.
    qint64 acilis = -1;
    for (const Json &v : satirlar("kasa_vardiyalari"))
      if (v.value("firma", Json()) == "DEMO02" && v.value("kapanis", Json()).is_null())
        acilis = ms(v["acilis"]);
    QVERIFY(acilis > 0);
    int bugunku = 0;
    for (const Json &k : satirlar("kasa_satislari"))
      if (k.value("firma", Json()) == "DEMO02" && ms(k["zaman"]) >= gunBasi(gunMetni())) {
        QVERIFY2(ms(k["zaman"]) >= acilis, k.dump().c_str());
        ++bugunku;
      }
    QVERIFY(bugunku > 0);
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

  // The couriers' figures of a period are worked out from the business's
  // kept shifts and deliveries: the accounting page's staff rows and the
  // couriers' earnings history (asked in epoch ms, as the couriers page asks)
  // give each courier the same work time, packages and earnings, which are
  // the shifts begun and the packages delivered in the period; the payments
  // card sums them by way of working, and what is owed to a courier's firm is
  // its packages at the firm's fee. The courier's own statement and the
  // payroll of the same days agree.
  void kuryeDonemi_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("ilk");  // days from today
    QTest::addColumn<int>("son");
    const int ayBasi = 1 - QDate::fromString(gunMetni(), Qt::ISODate).day();
    for (const char *f : {"DEMO01", "HIZLI01"}) {
      QTest::addRow("%s bugün", f) << f << 0 << 0;
      QTest::addRow("%s bu hafta", f) << f << -6 << 0;
      QTest::addRow("%s bu ay", f) << f << ayBasi << 0;
      QTest::addRow("%s seçilen aralık", f) << f << -20 << -10;
    }
  }
  void kuryeDonemi() {
    QFETCH(QString, firma);
    QFETCH(int, ilk);
    QFETCH(int, son);
    const std::string f = firma.toStdString();
    const qint64 bas = gunBasi(gunMetni(ilk)), bit = gunBasi(gunMetni(son)) + 86399999;
    const Json liste =
        rpc(QStringLiteral("firma_hakedis_listesi"), Json{{"f", f}, {"bas", bas}, {"bit_ms", bit}});
    const Json o =
        rpc(QStringLiteral("muhasebe_ozeti"),
            Json{{"f", f}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni(son).toStdString()}});
    QVERIFY(liste.is_array() && !liste.empty());
    QVERIFY(o.is_object());
    const Json paketler = sunucu->denetim("GET", QStringLiteral("tablo?ad=paket_gecmisi"));
    const Json oturumlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=mesai_oturumlari"));
    const Json bordro =
        rpc(QStringLiteral("hakedis_donem_listesi"),
            Json{{"sahip", f}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni(son).toStdString()}});
    double sigortali = 0, esnaf = 0, firmalara = 0;
    for (const Json &k : liste) {
      const Json tel = k.value("tel", Json());
      double paket = 0, ms = 0;
      for (const Json &p : paketler)
        if (p.value("firma_kod", Json()) == f && p.value("kurye_tel", Json()) == tel &&
            sayi(p, "teslim_zamani") >= bas && sayi(p, "teslim_zamani") <= bit)
          ++paket;
      for (const Json &s : oturumlar)
        if (s.value("sahip_kod", Json()) == f && s.value("kurye_tel", Json()) == tel &&
            sayi(s, "baslangic") >= bas && sayi(s, "baslangic") <= bit)
          ms += (s.value("bitis", Json()).is_number() ? sayi(s, "bitis") : sayi(s, "son_gorulme")) -
                sayi(s, "baslangic");
      const QByteArray ad = json::metin(k["ad"]).toUtf8();
      QVERIFY2(sayi(k, "paket") == paket, ad.constData());
      QVERIFY2(sayi(k, "mesaiMs") == ms, ad.constData());
      Json satir;
      for (const Json &p : o.value("personel", Json::array()))
        if (p.value("tur", Json()) == "kurye" && p.value("kisi", Json()) == tel) satir = p;
      QVERIFY2(satir.is_object(), ad.constData());
      QCOMPARE(sayi(satir, "paket"), paket);
      QCOMPARE(sayi(satir, "mesaiDk"), std::round(ms / 600) / 100);
      QCOMPARE(satir.value("hakedis", Json()), k.value("kazanc", Json()));
      // The courier's statement unfolded under his row: the same figures, its
      // work periods the shifts of the range.
      const Json dokum =
          rpc(QStringLiteral("hakedis_araligi"),
              Json{{"f", f}, {"t", tel}, {"sifat", k.value("sifat", Json())}, {"bas", bas}, {"bit_ms", bit}});
      QCOMPARE(sayi(dokum, "paket"), paket);
      QCOMPARE(sayi(dokum, "mesaiMs"), ms);
      QCOMPARE(dokum.value("kazanc", Json()), k.value("kazanc", Json()));
      double sure = 0;
      for (const Json &o : dokum.value("oturumlar", Json::array())) sure += sayi(o, "sureMs");
      QCOMPARE(sure, ms);
      // The payroll of the same days pays a courier with an arrangement what
      // he earned.
      if (k.value("kazanc", Json()).is_number()) {
        Json kisi;
        for (const Json &b : bordro.value("kisiler", Json::array()))
          if (b.value("kisi", Json()) == tel) kisi = b;
        QVERIFY2(kisi.is_object(), ad.constData());
        QCOMPARE(kisi.value("hakedis", Json()), k.value("kazanc", Json()));
      }
      if (satir.value("calisma", Json()) == "sigortali") sigortali += sayi(satir, "hakedis");
      if (satir.value("calisma", Json()) == "sabitEsnaf") esnaf += sayi(satir, "hakedis");
      firmalara += sayi(k, "firmaUcreti");
    }
    const Json &ko = o["kuryeOdemeleri"];
    QCOMPARE(sayi(ko, "sigortali"), std::round(sigortali * 100) / 100);
    QCOMPARE(sayi(ko, "sabitEsnaf"), std::round(esnaf * 100) / 100);
    QCOMPARE(sayi(ko, "firmalara"), std::round(firmalara * 100) / 100);
    QCOMPARE(sayi(o["firmaKuryeGideri"]), sayi(ko, "firmalara"));
    double borc = 0;
    for (const Json &d : ko.value("firmaDokumu", Json::array()))
      if (d.value("yon", Json()) == "borc") borc += sayi(d, "kalan");
    QCOMPARE(std::round(borc * 100) / 100, sayi(ko, "firmalara"));
    // The staff card's paid and earned totals are those of its rows, of the
    // same days.
    double odenen = 0, hakedis = 0;
    for (const Json &p : o.value("personel", Json::array())) {
      odenen += sayi(p, "odenen");
      hakedis += sayi(p, "hakedis");
    }
    QCOMPARE(std::round(sayi(o["odenenToplam"]) * 100) / 100, std::round(odenen * 100) / 100);
    QCOMPARE(std::round(sayi(o["personelToplam"]) * 100) / 100, std::round(hakedis * 100) / 100);
  }

  // The courier's page's earnings summary (today, the last seven days, the
  // month, which is the earnings period) is his row of the accounting page
  // for those days.
  void kuryeHakedisOzeti_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("sifat");
    QTest::newRow("sigortalı") << "DEMO01"
                               << "905321110001"
                               << "ana";
    QTest::newRow("sabit esnaf") << "DEMO01"
                                 << "905321110003"
                                 << "ana";
    QTest::newRow("firmadan gelen") << "DEMO01"
                                    << "905449990011"
                                    << "yan";
    QTest::newRow("kurye firmasının") << "HIZLI01"
                                      << "905551230012"
                                      << "ana";
  }
  void kuryeHakedisOzeti() {
    QFETCH(QString, firma);
    QFETCH(QString, tel);
    QFETCH(QString, sifat);
    const std::string f = firma.toStdString(), t = tel.toStdString();
    const Json o =
        rpc(QStringLiteral("hakedis_ozeti"), Json{{"f", f}, {"t", t}, {"sifat", sifat.toStdString()}});
    QVERIFY(o.is_object());
    const auto satir = [&](int ilk) {
      const Json m =
          rpc(QStringLiteral("muhasebe_ozeti"),
              Json{{"f", f}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni().toStdString()}});
      for (const Json &p : m.value("personel", Json::array()))
        if (p.value("kisi", Json()) == t) return p;
      return Json();
    };
    const int ayBasi = 1 - QDate::fromString(gunMetni(), Qt::ISODate).day();
    const Json ay = satir(ayBasi);
    QVERIFY(ay.is_object());
    QCOMPARE(o["bugun"].value("kazanc", Json()), satir(0).value("hakedis", Json()));
    QCOMPARE(o["hafta"].value("kazanc", Json()), satir(-6).value("hakedis", Json()));
    QCOMPARE(o["ay"].value("kazanc", Json()), ay.value("hakedis", Json()));
    QCOMPARE(o["donem"].value("kazanc", Json()), ay.value("hakedis", Json()));
    QCOMPARE(sayi(o["donem"], "paket"), sayi(ay, "paket"));
    QCOMPARE(std::round(sayi(o["donem"], "mesaiMs") / 600) / 100, sayi(ay, "mesaiDk"));
    QCOMPARE(qint64(sayi(o["donem"], "baslangic")), gunBasi(gunMetni(ayBasi)));
    QVERIFY(sayi(ay, "paket") > 0);
  }

  // Another period gives other figures: the month holds more packages and
  // earnings than its last week and that week more than today; a package
  // delivered now is one more of today's packages of its courier on both
  // pages.
  void kuryeDonemiDegisir() {
    const auto toplam = [&](int ilk, const char *alan) {
      double t = 0;
      const Json o =
          rpc(QStringLiteral("muhasebe_ozeti"),
              Json{{"f", "DEMO01"}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni().toStdString()}});
      for (const Json &p : o.value("personel", Json::array()))
        if (p.value("tur", Json()) == "kurye") t += sayi(p, alan);
      return t;
    };
    for (const char *alan : {"paket", "hakedis", "mesaiDk"}) {
      QVERIFY2(toplam(-29, alan) > toplam(-6, alan), alan);
      QVERIFY2(toplam(-6, alan) > toplam(0, alan), alan);
    }
    const qint64 bas = gunBasi(gunMetni());
    const auto mehmet = [&] {
      for (const Json &k : rpc(QStringLiteral("firma_hakedis_listesi"),
                               Json{{"f", "DEMO01"}, {"bas", bas}, {"bit_ms", bas + 86399999}}))
        if (k.value("tel", Json()) == "905321110001") return sayi(k, "paket");
      return -1.0;
    };
    const double once = mehmet(), onceAy = toplam(0, "paket");
    const Json islem = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 204);
    QCOMPARE(mehmet(), once + 1);
    QCOMPARE(toplam(0, "paket"), onceAy + 1);
  }

  // The package history answers by its window, search text and page, and a
  // package delivered now is in it at once, in today's figures too.
  void paketGecmisiSayfasi_data() {
    QTest::addColumn<int>("basGun");  // the window's first day, days from today
    QTest::addColumn<int>("sonGun");
    QTest::addColumn<QString>("ara");
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<int>("adet");
    QTest::addColumn<int>("toplam");
    QTest::addColumn<int>("satir");
    QTest::newRow("son 30 gün") << -30 << 0 << QString() << 0 << 30 << 5 << 5;
    QTest::newRow("müşteri adıyla arama") << -30 << 0 << "tuna" << 0 << 30 << 1 << 1;
    QTest::newRow("adisyon numarasıyla arama") << -30 << 0 << "A-120" << 0 << 30 << 5 << 5;
    QTest::newRow("dünün penceresi") << -1 << -1 << QString() << 0 << 30 << 0 << 0;
    QTest::newRow("ikinci sayfa") << -30 << 0 << QString() << 1 << 2 << 5 << 2;
    QTest::newRow("son sayfa") << -30 << 0 << QString() << 2 << 2 << 5 << 1;
  }
  void paketGecmisiSayfasi() {
    QFETCH(int, basGun);
    QFETCH(int, sonGun);
    QFETCH(QString, ara);
    QFETCH(int, sayfa);
    QFETCH(int, adet);
    QFETCH(int, toplam);
    QFETCH(int, satir);
    const auto oku = [&] {
      return rpc(QStringLiteral("paket_gecmisi_sayfa"),
                 Json{{"firma", "DEMO01"},
                      {"sayfa", sayfa},
                      {"adet", adet},
                      {"ara", ara.isEmpty() ? Json() : Json(ara.toStdString())},
                      {"filtre", Json{{"bas", gunBasi(gunMetni(basGun))},
                                      {"son", gunBasi(gunMetni(sonGun)) + 86399999},
                                      {"platformlar", Json::array()},
                                      {"odemeler", Json::array()},
                                      {"durumlar", Json::array()},
                                      {"kuryeler", Json::array()}}}});
    };
    const Json once = oku();
    QVERIFY(once.is_object());
    QCOMPARE(sayi(once, "toplam"), double(toplam));
    QCOMPARE(once.value("kayitlar", Json::array()).size(), size_t(satir));
    for (const Json &k : once["kayitlar"])
      QVERIFY2(k.value("_anahtar", Json()).is_string(), k.dump().c_str());
    if (sonGun != 0 || !ara.isEmpty() || sayfa != 0) return;
    const Json islem = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 204);
    const Json sonra = oku();
    QCOMPARE(sayi(sonra, "toplam"), double(toplam + 1));
    QCOMPARE(sayi(sonra["bugun"], "teslim"), sayi(once["bugun"], "teslim") + 1);
    bool var = false;
    for (const Json &k : sonra["kayitlar"]) var = var || k.value("_anahtar", Json()) == "1043";
    QVERIFY2(var, sonra.dump().c_str());
  }

  // The history's status, platform, payment and courier choices narrow its
  // list: each choice holds a record when the record's label, platform,
  // payment or courier key is one of those chosen; several choices hold
  // together, an empty one narrows nothing.
  void paketGecmisiSecimleri_data() {
    QTest::addColumn<QStringList>("platformlar");
    QTest::addColumn<QStringList>("odemeler");
    QTest::addColumn<QStringList>("durumlar");
    QTest::addColumn<QStringList>("kuryeler");
    QTest::addColumn<QStringList>("musteriler");
    const QStringList yok;
    QTest::newRow("bir platform") << QStringList{"Getir"} << yok << yok << yok
                                  << QStringList{"Okan Tekin", "Elif Arslan"};
    QTest::newRow("iki platform") << QStringList{"Trendyol", "Getir"} << yok << yok << yok
                                  << QStringList{"Selin Aydın", "Okan Tekin", "Elif Arslan"};
    QTest::newRow("ödeme türü") << yok << QStringList{"Nakit"} << yok << yok
                                << QStringList{"Selin Aydın", "Elif Arslan"};
    QTest::newRow("geç teslim") << yok << yok << QStringList{"Geç Teslim"} << yok
                                << QStringList{"Okan Tekin"};
    QTest::newRow("iptal") << yok << yok << QStringList{"İptal"} << yok << QStringList{"Tuna Kılıç"};
    QTest::newRow("zamanında teslim") << yok << yok << QStringList{"Zamanında Teslim"} << yok
                                      << QStringList{"Selin Aydın", "Elif Arslan", "Derya Şahin"};
    QTest::newRow("yolda") << yok << yok << QStringList{"Yolda", "Bekliyor"} << yok << QStringList{};
    QTest::newRow("ana kurye") << yok << yok << yok << QStringList{"905321110002|ana", "905321110002|"}
                               << QStringList{"Elif Arslan", "Tuna Kılıç"};
    QTest::newRow("türsüz kurye") << yok << yok << yok << QStringList{"905321110001"}
                                  << QStringList{"Selin Aydın", "Okan Tekin", "Derya Şahin"};
    QTest::newRow("başka türden kurye")
        << yok << yok << yok << QStringList{"905321110001|firma"} << QStringList{};
    QTest::newRow("platform ve durum birlikte")
        << QStringList{"Yemeksepeti"} << yok << QStringList{"Zamanında Teslim"} << yok
        << QStringList{"Derya Şahin"};
    QTest::newRow("olmayan platform") << QStringList{"Migros Yemek"} << yok << yok << yok << QStringList{};
  }
  void paketGecmisiSecimleri() {
    QFETCH(QStringList, platformlar);
    QFETCH(QStringList, odemeler);
    QFETCH(QStringList, durumlar);
    QFETCH(QStringList, kuryeler);
    QFETCH(QStringList, musteriler);
    const auto liste = [](const QStringList &l) {
      Json a = Json::array();
      for (const QString &s : l) a.push_back(s.toStdString());
      return a;
    };
    const Json y = rpc(QStringLiteral("paket_gecmisi_sayfa"),
                       Json{{"firma", "DEMO01"},
                            {"sayfa", 0},
                            {"adet", 30},
                            {"ara", nullptr},
                            {"filtre", Json{{"bas", gunBasi(gunMetni(-30))},
                                            {"son", gunBasi(gunMetni()) + 86399999},
                                            {"platformlar", liste(platformlar)},
                                            {"odemeler", liste(odemeler)},
                                            {"durumlar", liste(durumlar)},
                                            {"kuryeler", liste(kuryeler)}}}});
    QVERIFY(y.is_object());
    QStringList bulunan;
    for (const Json &k : y.value("kayitlar", Json::array()))
      bulunan << json::metin(k.value("musteriAdi", Json()));
    bulunan.sort();
    musteriler.sort();
    QCOMPARE(bulunan, musteriler);
    QCOMPARE(sayi(y, "toplam"), double(musteriler.size()));
    // Today's figures stay those of the whole day.
    const Json hepsi =
        rpc(QStringLiteral("paket_gecmisi_sayfa"),
            Json{{"firma", "DEMO01"},
                 {"sayfa", 0},
                 {"adet", 30},
                 {"ara", nullptr},
                 {"filtre", Json{{"bas", gunBasi(gunMetni(-30))}, {"son", gunBasi(gunMetni()) + 86399999}}}});
    QCOMPARE(sayi(hepsi, "toplam"), 5.0);
    QCOMPARE(y.value("bugun", Json()), hepsi.value("bugun", Json()));
  }

  // The staff's history and monthly report are worked out from the kept
  // shifts of the days asked: each person of the section still working,
  // with the shifts that began in the range (or the month), their minutes,
  // late and extra minutes summed; another range gives other figures.
  void calisanMesaileriDonemi_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("bolum");  // empty: the monthly report
    QTest::addColumn<int>("ilk");        // days from today; the report: months from this one
    QTest::addColumn<int>("son");
    QTest::addColumn<QStringList>("kisiler");
    const QStringList salon{"Ayşe Kaya", "Elif Şahin", "Can Yıldız"};
    QTest::newRow("salon, son yedi gün") << "DEMO01"
                                         << "salon" << -7 << 0 << salon;
    QTest::newRow("salon, geçen hafta") << "DEMO01"
                                        << "salon" << -14 << -8 << salon;
    QTest::newRow("mutfak, iki gün önce") << "DEMO01"
                                          << "mutfak" << -2 << -2 << QStringList{"Mehmet Demir"};
    QTest::newRow("mutfak, son otuz gün") << "DEMO01"
                                          << "mutfak" << -30 << 0 << QStringList{"Mehmet Demir"};
    QTest::newRow("market, iki hafta") << "DEMO02"
                                       << "salon" << -14 << -1 << QStringList{"Zehra Koç", "Hasan Çelik"};
    QTest::newRow("rapor, bu ay") << "DEMO01" << QString() << 0 << 0
                                  << QStringList{"Ayşe Kaya", "Mehmet Demir", "Elif Şahin", "Can Yıldız"};
    QTest::newRow("rapor, geçen ay") << "DEMO01" << QString() << -1 << -1
                                     << QStringList{"Ayşe Kaya", "Mehmet Demir", "Elif Şahin", "Can Yıldız"};
    QTest::newRow("market raporu, geçen ay")
        << "DEMO02" << QString() << -1 << -1 << QStringList{"Zehra Koç", "Hasan Çelik"};
  }
  void calisanMesaileriDonemi() {
    QFETCH(QString, firma);
    QFETCH(QString, bolum);
    QFETCH(int, ilk);
    QFETCH(int, son);
    QFETCH(QStringList, kisiler);
    const bool rapor = bolum.isEmpty();
    const QDate bugun = QDate::fromString(gunMetni(), Qt::ISODate);
    const QString ay = bugun.addMonths(ilk).toString(QStringLiteral("yyyy-MM"));
    const Json y = rapor ? rpc(QStringLiteral("calisan_raporu"),
                               Json{{"f", firma.toStdString()}, {"ay", ay.toStdString()}})
                         : rpc(QStringLiteral("calisan_gecmisi"), Json{{"f", firma.toStdString()},
                                                                       {"ilk", gunMetni(ilk).toStdString()},
                                                                       {"son", gunMetni(son).toStdString()},
                                                                       {"bolum", bolum.toStdString()}});
    QVERIFY2(y.is_array(), y.dump().c_str());
    // The seeded shifts of each person inside the range, as the scenario keeps them.
    const Json &tohum = demo["kayitlar"]["calisan_mesaileri"]["satirlar"][firma.toStdString()];
    QStringList adlar;
    double toplamMesai = 0;
    for (const Json &k : y) {
      adlar << json::metin(k.value("adSoyad", Json()));
      double mesai = 0, dk = 0, gecDk = 0, gec = 0;
      for (const Json &t : tohum) {
        if (t["calisan"] != k["id"]) continue;
        const int fark = t["gun"]["$gun"].get<int>();
        const bool icinde = rapor ? gunMetni(fark).startsWith(ay) : fark >= ilk && fark <= son;
        if (!icinde) continue;
        ++mesai;
        dk += sayi(t, "dk");
        gecDk += sayi(t, "gecDk");
        gec += sayi(t, "gecDk") > 0 ? 1 : 0;
      }
      QCOMPARE(sayi(k, "mesai"), mesai);
      QCOMPARE(k.value("mesailer", Json::array()).size(), size_t(mesai));
      QCOMPARE(sayi(k, "dk"), dk);
      QCOMPARE(sayi(k, "gecDk"), gecDk);
      QCOMPARE(sayi(k, "gec"), gec);
      for (const Json &m : k["mesailer"]) {
        QVERIFY2(m.value("baslangic", Json()).is_number(), m.dump().c_str());
        QVERIFY(sayi(m, "baslangic") < double(QDateTime::currentMSecsSinceEpoch()));
      }
      toplamMesai += mesai;
    }
    QCOMPARE(adlar, kisiler);
    if (!rapor || ilk < 0) QVERIFY2(toplamMesai > 0, y.dump().c_str());
  }

  // A place of the staff card is kept: one added, filled, emptied or
  // removed is so in the change's answer and in the list read after it, and
  // the people of the business (its employees and couriers) carry the place
  // they hold.
  void kadroYerleriKalir_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("arguman");
    QTest::addColumn<QString>("yer");  // the place looked at, by name
    QTest::addColumn<bool>("var");
    QTest::addColumn<QString>("kim");   // who holds it; empty: nobody
    QTest::addColumn<QString>("kisi");  // a person and the place they hold now
    QTest::addColumn<QString>("kisininYeri");
    QTest::newRow("yer eklenir") << "kadro_ekle"
                                 << R"({"ad":"Kasa 2"})"
                                 << "Kasa 2" << true << QString() << "Mehmet Demir" << QString();
    QTest::newRow("çalışan atanır") << "kadro_ata"
                                    << R"({"id":203,"calisan":102,"kurye":null})"
                                    << "Şube depo sorumlusu" << true << "Mehmet Demir"
                                    << "Mehmet Demir"
                                    << "Şube depo sorumlusu";
    QTest::newRow("kurye atanır") << "kadro_ata"
                                  << R"({"id":203,"calisan":null,"kurye":"905321110002"})"
                                  << "Şube depo sorumlusu" << true << "Ali Kara"
                                  << "Ali Kara"
                                  << "Şube depo sorumlusu";
    QTest::newRow("yer boşaltılır") << "kadro_ata"
                                    << R"({"id":201,"calisan":null,"kurye":null})"
                                    << "Müdür" << true << QString() << "Ayşe Kaya" << QString();
    QTest::newRow("yer silinir") << "kadro_sil"
                                 << R"({"id":202})"
                                 << "Kasa" << false << QString() << "Can Yıldız" << QString();
  }
  void kadroYerleriKalir() {
    QFETCH(QString, yordam);
    QFETCH(QString, arguman);
    QFETCH(QString, yer);
    QFETCH(bool, var);
    QFETCH(QString, kim);
    QFETCH(QString, kisi);
    QFETCH(QString, kisininYeri);
    Json a = Json::parse(arguman.toStdString());
    a["f"] = "DEMO01";
    const Json cevap = rpc(yordam, a);
    const Json okunan = rpc(QStringLiteral("kadro_listesi"), Json{{"f", "DEMO01"}});
    for (const Json &l : {cevap, okunan}) {
      QVERIFY2(l.is_object(), l.dump().c_str());
      Json bulunan;
      for (const Json &y : l.value("yerler", Json::array()))
        if (json::metin(y.value("ad", Json())) == yer) bulunan = y;
      QCOMPARE(bulunan.is_object(), var);
      if (var) QCOMPARE(json::metin(bulunan.value("kim", Json())), kim);
      if (var && !kim.isEmpty())
        QCOMPARE(json::metin(bulunan.value("durum", Json())), QStringLiteral("teklif"));
      Json k = adli(l.value("kisiler", Json::array()), kisi);
      QVERIFY2(k.is_object(), l.dump().c_str());
      QCOMPARE(json::metin(k.value("yer", Json())), kisininYeri);
    }
  }

  // A courier's location history is the kept points of that courier and of
  // the day asked, in time order; a point of today never lies after now.
  void kuryeKonumGunu_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<int>("gun");  // days from today
    QTest::newRow("bugün") << "DEMO01"
                           << "905321110001" << 0;
    QTest::newRow("yan kurye, dün") << "DEMO01"
                                    << "905449990011" << -1;
    QTest::newRow("üç gün önce") << "DEMO01"
                                 << "905321110002" << -3;
    QTest::newRow("başka kurye, bugün") << "DEMO01"
                                        << "905321110002" << 0;
    QTest::newRow("kurye firması") << "HIZLI01"
                                   << "905551230011" << -2;
    QTest::newRow("kayıtsız gün") << "DEMO01"
                                  << "905321110001" << -20;
  }
  void kuryeKonumGunu() {
    QFETCH(QString, firma);
    QFETCH(QString, tel);
    QFETCH(int, gun);
    const qint64 bas = gunBasi(gunMetni(gun)), bugunBasi = gunBasi(gunMetni());
    const Json y = rpc(QStringLiteral("kurye_konum_gecmisi"), Json{{"sahip_turu", "firma"},
                                                                   {"sahip_kod", firma.toStdString()},
                                                                   {"t", tel.toStdString()},
                                                                   {"bas_ms", bas},
                                                                   {"bit_ms", bas + 86400000}});
    QVERIFY2(y.is_array(), y.dump().c_str());
    size_t beklenen = 0;
    for (const Json &t : demo["kayitlar"]["kurye_konum_kayitlari"]["satirlar"][firma.toStdString()]) {
      const qint64 z = bugunBasi + t["z"]["$bugun"].get<qint64>();
      if (t["kurye"] == tel.toStdString() && z >= bas && z < bas + 86400000) ++beklenen;
    }
    QCOMPARE(y.size(), beklenen);
    if (gun > -20) QVERIFY(beklenen > 0);
    double once = 0;
    for (const Json &n : y) {
      QVERIFY2(n.value("lat", Json()).is_number() && n.value("lng", Json()).is_number(), n.dump().c_str());
      const double z = sayi(n, "z");
      QVERIFY(z >= once && z >= double(bas) && z < double(bas + 86400000));
      QVERIFY(z <= double(QDateTime::currentMSecsSinceEpoch()));
      once = z;
    }
  }

  // The package load of the shift plan is the kept deliveries of the last
  // four weeks, by day of the week and hour, a week's average; a package
  // delivered now is in it at once.
  void paketYogunlugu_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("kurye firması") << "HIZLI01";
  }
  void paketYogunlugu() {
    QFETCH(QString, firma);
    const QTimeZone tr(3 * 3600);
    const qint64 bugunBasi = gunBasi(gunMetni()), bas = gunBasi(gunMetni(-27));
    std::map<std::pair<int, int>, double> beklenen;
    for (const Json &t : demo["tablolar"]["paket_gecmisi"]) {
      if (t.value("firma_kod", "") != firma.toStdString() || t.value("durum", "") != "teslimEdildi") continue;
      const Json &z = t.value("teslim_zamani", Json());
      if (!z.is_object()) continue;
      const qint64 ms = bugunBasi + z["$bugun"].get<qint64>();
      if (ms < bas || ms > QDateTime::currentMSecsSinceEpoch()) continue;
      const QDateTime an = QDateTime::fromMSecsSinceEpoch(ms, tr);
      beklenen[{an.date().dayOfWeek(), an.time().hour()}] += 0.25;
    }
    QVERIFY(!beklenen.empty());
    const auto hucre = [](const Json &y, int g, int s) {
      return sayi(y.value(std::to_string(g), Json::object()).value(std::to_string(s), Json()));
    };
    const Json y = rpc(QStringLiteral("paket_yogunlugu"), Json{{"f", firma.toStdString()}});
    QVERIFY2(y.is_object(), y.dump().c_str());
    for (int g = 1; g <= 7; ++g)
      for (int s = 0; s < 24; ++s) {
        const auto it = beklenen.find({g, s});
        QCOMPARE(hucre(y, g, s), it == beklenen.end() ? 0.0 : it->second);
      }
    if (firma != u"DEMO01") return;
    const Json islem = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 204);
    const Json sonra = rpc(QStringLiteral("paket_yogunlugu"), Json{{"f", "DEMO01"}});
    double once = 0, simdi = 0;
    for (int g = 1; g <= 7; ++g)
      for (int s = 0; s < 24; ++s) {
        once += hucre(y, g, s);
        simdi += hucre(sonra, g, s);
      }
    QCOMPARE(simdi, once + 0.25);
  }

  // The answers that carry what happened today (an arrival, a late order's
  // times, a courier's points) never show it after the stand-in's now,
  // whatever the time of day; what was planned keeps its own time.
  void bugunOlanlarSimdidenSonraDegil_data() {
    QTest::addColumn<int>("dakika");  // the stand-in's time of day in Turkey, minutes
    QTest::newRow("sabah erken") << 7 * 60 + 30;
    QTest::newRow("öğle") << 12 * 60;
    QTest::newRow("gece yarısına doğru") << 23 * 60 + 50;
  }
  void bugunOlanlarSimdidenSonraDegil() {
    QFETCH(int, dakika);
    const qint64 simdi = saatteYukle(dakika);
    const qint64 bugunBasi = (simdi + 3 * 3600000) / 86400000 * 86400000 - 3 * 3600000;
    const auto bak = [&](const Json &liste, std::initializer_list<const char *> alanlar, const char *ad) {
      QVERIFY2(liste.is_array() && !liste.empty(), ad);
      for (const Json &k : liste)
        for (const char *a : alanlar)
          if (k.contains(a) && !(k.contains("durum") && k["durum"] == "bekleniyor"))
            QVERIFY2(k[a].is_number() && k[a].get<double>() <= double(simdi) &&
                         k[a].get<double>() >= double(bugunBasi),
                     (std::string(ad) + " " + k.dump()).c_str());
    };
    bak(rpc(QStringLiteral("devam_raporu"), Json{{"f", "DEMO01"}})["kisiler"], {"gelis", "planBas"},
        "devam_raporu");
    bak(rpc(QStringLiteral("geciken_siparisler"), Json{{"f", "DEMO01"}}), {"zaman", "hedef", "hazir"},
        "geciken_siparisler");
    bak(rpc(QStringLiteral("kurye_konum_gecmisi"), Json{{"sahip_turu", "firma"},
                                                        {"sahip_kod", "DEMO01"},
                                                        {"t", "905321110001"},
                                                        {"bas_ms", bugunBasi},
                                                        {"bit_ms", bugunBasi + 86400000}}),
        {"z"}, "kurye_konum_gecmisi");
  }

  // A vehicle's record with a km reading moves the km the vehicles page reads
  // (a reading below it does not take it back); the monthly report is worked
  // out from the kept records of the month asked, the new one included; "gun"
  // keeps the records of that many last days.
  void aracKayitlari_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("arac");
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<double>("km");
    QTest::newRow("km okuması") << "DEMO01" << 61 << R"({"tur":"km","km":"84610","litre":"","tutar":""})"
                                << 84610.0;
    QTest::newRow("yakıt, km ile") << "KRL01" << 161
                                   << R"({"tur":"yakit","km":"61480","litre":"35.5","tutar":"1540"})"
                                   << 61480.0;
    QTest::newRow("eski km okuması") << "DEMO01" << 61 << R"({"tur":"km","km":"80000","litre":"","tutar":""})"
                                     << 84250.0;
    QTest::newRow("km'siz geçiş") << "HIZLI01" << 171 << R"({"tur":"hgs","km":"","litre":"","tutar":"95"})"
                                  << 18400.0;
  }
  void aracKayitlari() {
    QFETCH(QString, firma);
    QFETCH(int, arac);
    QFETCH(QString, kayit);
    QFETCH(double, km);
    const std::string f = firma.toStdString();
    Json v = json::ayristir(kayit.toUtf8());
    v["tarih"] = gunMetni().toStdString();
    const HttpYaniti y = cagir(QStringLiteral("arac_kaydi_ekle"), Json{{"arac", arac}, {"v", v}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json yeniId = y.json().value("id", Json());
    QVERIFY(yeniId.is_number());

    Json aracKaydi;
    for (const Json &a : rpc(QStringLiteral("araclarim"), Json{{"f", f}}))
      if (sayi(a, "id") == arac) aracKaydi = a;
    QVERIFY(aracKaydi.is_object());
    QCOMPARE(sayi(aracKaydi, "km"), km);

    // The vehicle's kept records, as the stand-in holds them.
    QList<Json> kayitlar;
    for (const Json &k : sunucu->denetim("GET", QStringLiteral("tablo?ad=arac_kayitlari")))
      if (sayi(k, "arac") == arac) kayitlar << k;
    const auto kmSayisi = [](const Json &k) {
      const Json v = k.value("km", Json());
      return v.is_number()                                ? std::optional<double>(v.get<double>())
             : v.is_string() && !json::metin(v).isEmpty() ? std::optional<double>(json::metin(v).toDouble())
                                                          : std::nullopt;
    };
    const auto sayiMetin = [](const Json &v) { return v.is_string() ? json::metin(v).toDouble() : sayi(v); };
    const QString ay = gunMetni().left(7);
    double litre = 0, toplam = 0;
    std::optional<double> enAz, enCok;
    QMap<QString, double> turler;
    for (const Json &k : kayitlar) {
      if (!json::metin(k["tarih"]).startsWith(ay)) continue;
      litre += sayiMetin(k.value("litre", Json()));
      toplam += sayiMetin(k.value("tutar", Json()));
      if (k["tur"] != "km") turler[json::metin(k["tur"])] += sayiMetin(k.value("tutar", Json()));
      if (const auto m = kmSayisi(k)) {
        enAz = enAz ? std::min(*enAz, *m) : *m;
        enCok = enCok ? std::max(*enCok, *m) : *m;
      }
    }
    Json satir;
    for (const Json &r : rpc(QStringLiteral("arac_raporu"), Json{{"f", f}, {"ay", ay.toStdString()}}))
      if (r.value("plaka", Json()) == aracKaydi.value("plaka", Json())) satir = r;
    QVERIFY2(satir.is_object(), qPrintable(firma));
    QCOMPARE(sayi(satir, "km"), enCok ? *enCok - *enAz : 0.0);
    QCOMPARE(sayi(satir, "litre"), std::round(litre * 100) / 100);
    QCOMPARE(sayi(satir, "toplam"), std::round(toplam * 100) / 100);
    QMap<QString, double> gelenTurler;
    for (auto it = satir["turler"].begin(); it != satir["turler"].end(); ++it)
      gelenTurler[QString::fromStdString(it.key())] = sayi(it.value());
    QCOMPARE(gelenTurler, turler);
    // Another month holds none of them.
    const QString gecenYil = QString::number(ay.left(4).toInt() - 1) + ay.mid(4);
    for (const Json &r : rpc(QStringLiteral("arac_raporu"), Json{{"f", f}, {"ay", gecenYil.toStdString()}}))
      QCOMPARE(sayi(r, "toplam"), 0.0);

    // The records list by its days: the new one is today's.
    const auto liste = [&](int gun) {
      QList<qint64> l;
      for (const Json &k : rpc(QStringLiteral("arac_kayitlari"), Json{{"arac", arac}, {"gun", gun}}))
        l << qint64(sayi(k, "id"));
      std::sort(l.begin(), l.end());
      return l;
    };
    QList<qint64> hepsi, sonIki;
    for (const Json &k : kayitlar) {
      hepsi << qint64(sayi(k, "id"));
      if (json::metin(k["tarih"]) >= gunMetni(-1)) sonIki << qint64(sayi(k, "id"));
    }
    std::sort(hepsi.begin(), hepsi.end());
    std::sort(sonIki.begin(), sonIki.end());
    QCOMPARE(liste(365), hepsi);
    QCOMPARE(liste(2), sonIki);
    QVERIFY(liste(1).contains(qint64(sayi(yeniId))));
    QVERIFY(liste(2).size() < hepsi.size());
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

  // A machine's history is its own kept records of the asked days, and the
  // month's report is worked out from the records of that month, a record
  // added since included.
  void makineKayitlariAylik_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("makine");
    QTest::addColumn<QString>("tur");
    QTest::newRow("restoran fırını, arıza") << "DEMO01" << 42 << "ariza";
    QTest::newRow("restoran fritözü, bakım") << "DEMO01" << 41 << "bakim";
    QTest::newRow("kiralama makinesi, parça") << "KRL01" << 142 << "parca";
  }
  void makineKayitlariAylik() {
    QFETCH(QString, firma);
    QFETCH(int, makine);
    QFETCH(QString, tur);
    const std::string f = firma.toStdString();
    const QString ay = gunMetni().left(7);
    const auto rapor = [&](const QString &a) {
      return rpc(QStringLiteral("makine_raporu"), Json{{"f", f}, {"ay", a.toStdString()}});
    };
    const auto satir = [&](const Json &r) {
      Json m;
      for (const Json &e : r)
        for (const Json &k : rpc(QStringLiteral("makinelerim"), Json{{"f", f}}))
          if (k["id"] == Json(makine) && e["ad"] == k["ad"]) m = e;
      return m;
    };
    const Json kayitlar =
        rpc(QStringLiteral("makine_kayitlari"), Json{{"f", f}, {"makine", makine}, {"gun", 730}});
    QVERIFY(kayitlar.is_array() && !kayitlar.empty());
    double ayToplam = 0;
    for (const Json &k : kayitlar) {
      QCOMPARE(k.value("makine", Json()), Json(makine));
      if (json::metin(k["tarih"]).startsWith(ay)) ayToplam += sayi(k, "tutar");
    }
    const Json once = satir(rapor(ay));
    QVERIFY2(once.is_object(), rapor(ay).dump().c_str());
    QCOMPARE(sayi(once, "toplam"), ayToplam);
    // Two days back keep only the records of those days.
    for (const Json &k :
         rpc(QStringLiteral("makine_kayitlari"), Json{{"f", f}, {"makine", makine}, {"gun", 2}}))
      QVERIFY(json::metin(k["tarih"]) >= gunMetni(-1));

    const QString gecenAy =
        QDate::fromString(gunMetni(), Qt::ISODate).addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    const Json gecenOnce = satir(rapor(gecenAy));
    const Json v{{"tur", tur.toStdString()}, {"tarih", gunMetni().toStdString()},
                 {"tutar", "1250.50"},       {"servis", "Yetkili servis"},
                 {"durusDk", "120"},         {"aciklama", "Deneme kaydı"},
                 {"onarildi", false}};
    QVERIFY(cagir(QStringLiteral("makine_kaydi_ekle"), Json{{"f", f}, {"makine", makine}, {"v", v}}).durum <
            300);
    const Json sonra = satir(rapor(ay));
    QCOMPARE(sayi(sonra, "toplam"), sayi(once, "toplam") + 1250.5);
    QCOMPARE(sayi(sonra["turler"], tur.toUtf8().constData()),
             sayi(once["turler"], tur.toUtf8().constData()) + 1250.5);
    QCOMPARE(sayi(sonra, "ariza"), sayi(once, "ariza") + (tur == QLatin1String("ariza")));
    QCOMPARE(sayi(sonra, "durusDk"), sayi(once, "durusDk") + 120);
    // Last month's report does not hold it.
    QCOMPARE(satir(rapor(gecenAy)), gecenOnce);
    Json yeni;
    for (const Json &k :
         rpc(QStringLiteral("makine_kayitlari"), Json{{"f", f}, {"makine", makine}, {"gun", 730}}))
      if (k.value("aciklama", Json()) == "Deneme kaydı") yeni = k;
    QVERIFY(yeni.is_object());
    // A failure left unrepaired puts the machine out of order.
    for (const Json &k : rpc(QStringLiteral("makinelerim"), Json{{"f", f}}))
      if (k["id"] == Json(makine) && tur == QLatin1String("ariza"))
        QCOMPARE(k.value("durum", Json()), Json("arizali"));
    QVERIFY(cagir(QStringLiteral("makine_kaydi_sil"), Json{{"f", f}, {"id", yeni["id"]}}).durum < 300);
    QCOMPARE(sayi(satir(rapor(ay)), "toplam"), sayi(once, "toplam"));
  }

  // A section's staff history speaks of the same people as the accounting
  // summary's staff rows for the same days: their minutes and extra minutes
  // from the kept shifts, their earnings, what was paid to them and what is
  // left; a payment recorded moves both.
  void personelGecmisiMuhasebeyle_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<int>("ilk");
    QTest::newRow("restoran salonu, bu ay")
        << "DEMO01"
        << "salon" << 1 - QDate::fromString(gunMetni(), Qt::ISODate).day();
    QTest::newRow("restoran mutfağı, son 7 gün") << "DEMO01"
                                                 << "mutfak" << -6;
    QTest::newRow("market, son 30 gün") << "DEMO02"
                                        << "salon" << -29;
  }
  void personelGecmisiMuhasebeyle() {
    QFETCH(QString, firma);
    QFETCH(QString, bolum);
    QFETCH(int, ilk);
    const std::string f = firma.toStdString();
    const Json donem{{"f", f}, {"ilk", gunMetni(ilk).toStdString()}, {"son", gunMetni().toStdString()}};
    Json g = donem;
    g["bolum"] = bolum.toStdString();
    const auto karsilastir = [&](const Json &gecmis, const Json &ozet) {
      QVERIFY2(gecmis.is_array() && !gecmis.empty(), gecmis.dump().c_str());
      for (const Json &e : gecmis) {
        Json satir;
        for (const Json &p : ozet["personel"])
          if (p["tur"] == "calisan" && json::metin(p["kisi"]) == QString::number(sayi(e, "id"))) satir = p;
        QVERIFY2(satir.is_object(), e.dump().c_str());
        QCOMPARE(json::metin(satir["bolum"]), bolum);
        QCOMPARE(sayi(satir, "mesaiDk"), sayi(e, "dk"));
        QCOMPARE(sayi(satir, "ekDk"), sayi(e, "ekDk"));
        QCOMPARE(sayi(satir, "hakedis"), sayi(e, "hakedis"));
        QVERIFY2(e.contains("odenen"), e.dump().c_str());
        QCOMPARE(sayi(satir, "odenen"), sayi(e, "odenen"));
        QCOMPARE(std::round(sayi(e, "kalan") * 100),
                 std::round((sayi(e, "hakedis") - sayi(e, "odenen") - sayi(e, "eldeNakit")) * 100));
      }
    };
    const Json gecmis = rpc(QStringLiteral("calisan_gecmisi"), g);
    karsilastir(gecmis, rpc(QStringLiteral("muhasebe_ozeti"), donem));

    const Json kisi = gecmis[0];
    const Json odeme{{"f", f},
                     {"id", nullptr},
                     {"tur", "odeme"},
                     {"kategori", "Personel"},
                     {"tutar", 1500},
                     {"tarih", gunMetni().toStdString()},
                     {"notu", "Avans"},
                     {"cari", nullptr},
                     {"belge_no", nullptr},
                     {"kdv", nullptr},
                     {"kisi_tur", "calisan"},
                     {"kisi", QString::number(sayi(kisi, "id")).toStdString()}};
    const HttpYaniti y = cagir(QStringLiteral("muhasebe_kaydi"), odeme);
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json sonra = rpc(QStringLiteral("calisan_gecmisi"), g);
    QCOMPARE(sayi(sonra[0], "odenen"), sayi(kisi, "odenen") + 1500);
    karsilastir(sonra, rpc(QStringLiteral("muhasebe_ozeti"), donem));
  }

  // Today's attendance is the weekly programs of today against the shifts
  // kept today, at any time of day: an arrival is never after now, a person
  // whose time has not come is awaited, one whose time has passed with no
  // shift did not come, and one who came late is late by the minutes kept;
  // the counts are the rows'. A courier starting his shift now is late.
  void devamRaporuKayitlardan_data() {
    QTest::addColumn<int>("dakika");
    QTest::newRow("sabah erken") << 7 * 60 + 30;
    QTest::newRow("öğle") << 12 * 60;
    QTest::newRow("gece yarısına doğru") << 23 * 60 + 50;
  }
  void devamRaporuKayitlardan() {
    QFETCH(int, dakika);
    const qint64 simdi = saatteYukle(dakika);
    const QString bugun =
        QDateTime::fromMSecsSinceEpoch(simdi, QTimeZone(3 * 3600)).date().toString(Qt::ISODate);
    const Json a{{"f", "DEMO01"}, {"baslangic", bugun.toStdString()}, {"bitis", bugun.toStdString()}};
    const Json r = rpc(QStringLiteral("devam_raporu"), a);
    const Json kisiler = r["kisiler"];
    QVERIFY2(kisiler.is_array() && !kisiler.empty(), r.dump().c_str());
    QMap<QString, int> sayilar;
    for (const Json &k : kisiler) {
      const QString durum = json::metin(k["durum"]);
      ++sayilar[durum];
      QCOMPARE(json::metin(k["gun"]), bugun);
      QVERIFY2(k["ad"].is_string() && k["planBas"].is_number(), k.dump().c_str());
      const double plan = sayi(k, "planBas");
      QCOMPARE(durum == QLatin1String("bekleniyor"), plan > double(simdi));
      if (k.contains("gelis")) QVERIFY2(sayi(k, "gelis") <= double(simdi), k.dump().c_str());
      if (durum == QLatin1String("gelmedi") || durum == QLatin1String("bekleniyor"))
        QVERIFY2(!k.contains("gelis"), k.dump().c_str());
      if (durum == QLatin1String("gec")) {
        QVERIFY(sayi(k, "gelis") > plan);
        QCOMPARE(sayi(k, "dk"), std::round((sayi(k, "gelis") - plan) / 60000));
      }
    }
    for (const char *d : {"zamaninda", "gec", "erken", "gelmedi", "bekleniyor"})
      QCOMPARE(sayi(r["ozet"], d), double(sayilar.value(QString::fromLatin1(d))));
    // The days before today are the kept shifts of those days.
    const Json dun = rpc(QStringLiteral("devam_raporu"), Json{{"f", "DEMO01"},
                                                              {"baslangic", gunMetni(-3).toStdString()},
                                                              {"bitis", gunMetni(-1).toStdString()}});
    int mesai = 0;
    for (const Json &m : sunucu->denetim("GET", QStringLiteral("tablo?ad=calisan_mesaileri")))
      mesai += m.value("firma", Json()) == "DEMO01" && json::metin(m["gun"]) >= gunMetni(-3) &&
               json::metin(m["gun"]) <= gunMetni(-1);
    QCOMPARE(int(dun["kisiler"].size()), mesai);

    // An own courier awaited earlier today who has not come starts now.
    for (const Json &k : kisiler) {
      if (k["kisiTur"] != "kurye" || k["tur"] != "ana" || k["durum"] != "gelmedi") continue;
      QString tel;
      const Json kuryeler = sunucu->denetim("GET", QStringLiteral("agac?yol=firmalar/DEMO01/kuryeler"));
      for (auto c = kuryeler.begin(); c != kuryeler.end(); ++c)
        if (c.value().value("adSoyad", Json()) == k["ad"]) tel = QString::fromStdString(c.key());
      QVERIFY(!tel.isEmpty());
      QVERIFY(cagir(QStringLiteral("mesai_baslat"), Json{{"f", "DEMO01"}, {"t", tel.toStdString()}}).durum <
              300);
      Json geldi;
      const Json sonra = rpc(QStringLiteral("devam_raporu"), a);
      for (const Json &s : sonra["kisiler"])
        if (s["ad"] == k["ad"]) geldi = s;
      QCOMPARE(geldi.value("durum", Json()), Json("gec"));
      QVERIFY(sayi(geldi, "gelis") >= double(simdi));
      break;
    }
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
