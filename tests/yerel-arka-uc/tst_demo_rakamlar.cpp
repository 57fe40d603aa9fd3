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

double sayi(const Json &v) { return v.is_number() ? v.get<double>() : 0; }
// A number field of a map; 0 for a missing map or field.
double sayi(const Json &m, const char *alan) { return m.is_object() ? sayi(m.value(alan, Json())) : 0; }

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
  // included), and the summary's best sellers by the same units; a
  // cancelled order moves nothing.
  void satisRakamlaraGirer_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QStringList>("yordamlar");
    QTest::addColumn<QStringList>("govdeler");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<double>("adet");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<double>("oran");
    QTest::newRow("market kasa satışı")
        << "DEMO02" << QStringList{"kasa_satisi_tekil"}
        << QStringList{R"({"istemci_id":"r1","f":"DEMO02","kalemler":[{"urunId":2005,"adet":4}],"odeme":"Nakit"})"}
        << "Tam Buğday Ekmek" << 4.0 << 70.0 << 1.0;
    QTest::newRow("market iadesi")
        << "DEMO02" << QStringList{"kasa_iadesi"}
        << QStringList{R"({"f":"DEMO02","kalemler":[{"urunId":2001,"adet":2}],"odeme":"Nakit"})"}
        << "Pınar Süt 1 L" << -2.0 << -65.0 << 1.0;
    QTest::newRow("restoran masa siparişi")
        << "DEMO01" << QStringList{"siparis_gir_tekil"}
        << QStringList{R"({"istemci_id":"r2","f":"DEMO01","masa":12,"kalemler":[{"urunId":141,"adet":3}]})"}
        << "Künefe" << 3.0 << 420.0 << 10.0;
    QTest::newRow("restoran kasa satışı")
        << "DEMO01" << QStringList{"kasa_satisi_tekil"}
        << QStringList{R"({"istemci_id":"r3","f":"DEMO01","kalemler":[{"urunId":142,"adet":2}],"odeme":"Kart"})"}
        << "Sütlaç" << 2.0 << 160.0 << 10.0;
    QTest::newRow("iptal edilen satış")
        << "DEMO02" << QStringList{"kasa_satisi_tekil", "kasa_satisi_iptal"}
        << QStringList{R"({"istemci_id":"r4","f":"DEMO02","kalemler":[{"urunId":2005,"adet":3}],"odeme":"Nakit"})",
                       R"({"f":"DEMO02","id":null})"}
        << "Tam Buğday Ekmek" << 0.0 << 0.0 << 1.0;
  }
  void satisRakamlaraGirer() {
    QFETCH(QString, firma);
    QFETCH(QStringList, yordamlar);
    QFETCH(QStringList, govdeler);
    QFETCH(QString, urun);
    QFETCH(double, adet);
    QFETCH(double, tutar);
    QFETCH(double, oran);
    const Json cokOnce = cokSatanlar(firma);
    const Json vergiOnce = vergiOzeti(firma);
    const Json ozetOnce = gosterge(firma);
    QVERIFY(vergiOnce.is_object() && ozetOnce.is_object());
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

    // The summary's best sellers are today's units of the same records.
    const Json enCok = gosterge(firma)["enCok"];
    QVERIFY(enCok.is_array() && !enCok.empty());
    for (const Json &e : enCok)
      QCOMPARE(sayi(e["adet"]), sayi(adli(cok["urunler"], json::metin(e["ad"])), "adet"));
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

  // "butun" covers every branch of the asking business's headquarters; a
  // business of none, and "butun" false, read the asking business alone.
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
  // accounting summary's list and total.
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
  }
};

QTEST_MAIN(TstDemoRakamlar)
#include "tst_demo_rakamlar.moc"
