// The demo as a working business, over its own scenario: what a sale, a
// return, goods in, waste, a count or goods received do to the stock that the
// stock pages read; a purchase draft of any lines; a recipe line; a delivered
// package in the history; a shift in the sessions; the tour reset; a
// vehicle's records; a headquarters call under its branch's name; the disk
// archive of each business; the delay notices of a delivery on its way; the
// late orders of a business.
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoIsletme : public QObject, DemoSunucusu {
  Q_OBJECT

  HttpYaniti cagir(const QString &ad, const Json &govde, const QByteArray &jeton = {}) {
    return sunucu->rpc(ad, govde, jeton);
  }
  // The stock item with this id as the stock pages read it: the kitchen's
  // list ("stoklarim") or the market's search ("stok_ara" kalemler).
  Json stokKalemi(const QString &firma, qint64 id) {
    const Json l = firma == QLatin1String("DEMO02")
                       ? rpc(QStringLiteral("stok_ara"), Json{{"f", firma.toStdString()},
                                                              {"q", nullptr},
                                                              {"raf", nullptr},
                                                              {"azalan", false},
                                                              {"sayfa", 0}})
                             .value("kalemler", Json::array())
                       : rpc(QStringLiteral("stoklarim"), Json{{"f", firma.toStdString()}});
    for (const Json &k : l)
      if (k.value("id", Json()) == Json(id)) return k;
    return nullptr;
  }
  Json tablo(const QString &ad) { return sunucu->denetim("GET", QStringLiteral("tablo?ad=") + ad); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Each write changes the item's quantity in the read that lists it (and
  // whether it runs low), and is one movement of that item.
  void stokDegisir_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<qint64>("kalem");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<bool>("azaldi");
    QTest::newRow("mal girişi") << "DEMO01"
                                << "stok_alimi"
                                << R"({"f":"DEMO01","stok":6,"miktar":48,"tutar":432,"notu":null})"
                                << qint64(6) << 144.0 << false;
    QTest::newRow("fire, kritiğin altına")
        << "DEMO01"
        << "stok_hareketi"
        << R"({"f":"DEMO01","stok":6,"tur":"fire","miktar":80,"notu":null})" << qint64(6) << 16.0 << true;
    QTest::newRow("sayım") << "DEMO01"
                           << "stok_hareketi"
                           << R"({"f":"DEMO01","stok":2,"tur":"sayim","miktar":5,"notu":null})" << qint64(2)
                           << 5.0 << false;
    QTest::newRow("paket siparişi reçeteden düşer")
        << "DEMO01"
        << "siparis_gir_tekil"
        << R"({"istemci_id":"s1","f":"DEMO01","kalemler":[{"urunId":101,"adet":2},{"urunId":102,"adet":1}],
               "musteri":{"ad":"Selin Aydın","adres":"Moda Cd. 5, Kadıköy"}})"
        << qint64(2) << 2.86 << true;
    QTest::newRow("mal kabulü") << "DEMO01"
                                << "satin_alma_kabul"
                                << R"({"f":"DEMO01","id":61,"gelenler":[{"kalemId":6101,"gelen":10}]})"
                                << qint64(5) << 22.0 << false;
    QTest::newRow("market kasa satışı")
        << "DEMO02"
        << "kasa_satisi_tekil"
        << R"({"istemci_id":"k1","f":"DEMO02","kalemler":[{"urunId":2001,"adet":40}],"odeme":"Nakit"})"
        << qint64(201) << 8.0 << true;
    QTest::newRow("market iadesi")
        << "DEMO02"
        << "kasa_iadesi"
        << R"({"f":"DEMO02","kalemler":[{"urunId":2005,"adet":6}],"odeme":"Nakit"})" << qint64(205) << 31.0
        << false;
    QTest::newRow("market mal kabulü, koli")
        << "DEMO02"
        << "stok_islem"
        << R"({"f":"DEMO02","kalem":201,"tur":"giris","miktar":2,"koli":true,"raf":null})" << qint64(201)
        << 72.0 << false;
  }
  void stokDegisir() {
    QFETCH(QString, firma);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(qint64, kalem);
    QFETCH(double, miktar);
    QFETCH(bool, azaldi);
    const Json once = stokKalemi(firma, kalem);
    QVERIFY(!once.is_null());
    const size_t hareketler = tablo(QStringLiteral("stok_hareketleri")).size();
    const HttpYaniti y = cagir(yordam, json::ayristir(govde.toUtf8()));
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json sonra = stokKalemi(firma, kalem);
    QCOMPARE(sonra.value("miktar", Json()).get<double>(), miktar);
    QCOMPARE(sonra.value("azaldi", false), azaldi);
    // The same item is one movement more (a count, goods received and a sale
    // of several items included).
    Json son;
    for (const Json &h : tablo(QStringLiteral("stok_hareketleri")))
      if (h.value("stok", Json()) == Json(kalem) && h.value("firma", Json()) == Json(firma.toStdString()))
        son = h;
    QVERIFY(tablo(QStringLiteral("stok_hareketleri")).size() > hareketler || yordam == "satin_alma_kabul");
    if (yordam != "satin_alma_kabul") QVERIFY(!son.is_null());
  }

  // A cancelled order and a cancelled sale give back what they took.
  void iptalGeriVerir() {
    const Json s =
        rpc(QStringLiteral("siparis_gir_tekil"),
            Json::parse(R"({"istemci_id":"s2","f":"DEMO01","kalemler":[{"urunId":152,"adet":3}]})"));
    QCOMPARE(stokKalemi(QStringLiteral("DEMO01"), 7).value("miktar", Json()), Json(15));
    QVERIFY(
        cagir(QStringLiteral("siparis_iptal"), Json{{"f", "DEMO01"}, {"siparis", s["siparis"]["id"]}}).durum <
        300);
    QCOMPARE(stokKalemi(QStringLiteral("DEMO01"), 7).value("miktar", Json()), Json(18));
    const Json k = rpc(QStringLiteral("kasa_satisi_tekil"),
                       Json::parse(R"({"istemci_id":"k2","f":"DEMO02","kalemler":[{"urunId":2014,"adet":4}],
                                       "odeme":"Nakit"})"));
    QCOMPARE(stokKalemi(QStringLiteral("DEMO02"), 214).value("miktar", Json()), Json(12));
    QVERIFY(cagir(QStringLiteral("kasa_satisi_iptal"), Json{{"f", "DEMO02"}, {"id", k["id"]}}).durum < 300);
    QCOMPARE(stokKalemi(QStringLiteral("DEMO02"), 214).value("miktar", Json()), Json(16));
    // The shelf product's own count follows its stock.
    for (const Json &u : rpc(QStringLiteral("kasa_urunleri"), Json{{"f", "DEMO02"}}))
      if (u.value("id", Json()) == Json(2014)) QCOMPARE(u.value("stok", Json()), Json(16));
  }

  // A draft of any lines: each line named from the stock, the total the sum
  // of quantity × price, the order text from its lines.
  void satinAlmaTaslagi() {
    const HttpYaniti y =
        cagir(QStringLiteral("satin_alma_olustur"), Json::parse(R"({"f":"DEMO01","cari":12,"kalemler":[
                                 {"stokId":5,"miktar":8,"fiyat":27.5},{"stokId":3,"miktar":2.5,"fiyat":520}]})"));
    QCOMPARE(y.durum, 204);
    const Json l = rpc(QStringLiteral("satin_almalarim"), Json{{"f", "DEMO01"}});
    QVERIFY(l.is_array() && !l.empty());
    const Json t = l[0];
    QCOMPARE(t.value("durum", Json()), Json("taslak"));
    QCOMPARE(t.value("cariAd", Json()), Json("Hal Manav"));
    QCOMPARE(t.value("toplam", Json()), Json(8 * 27.5 + 2.5 * 520));
    QCOMPARE(t.value("gonderMetni", Json()), Json("Hal Manav siparişi: Domates 8 kg, Kıyma 2.5 kg"));
    QCOMPARE(t["kalemler"].size(), size_t(2));
    QCOMPARE(t["kalemler"][1].value("ad", Json()), Json("Kıyma"));
    QCOMPARE(t["kalemler"][1].value("birim", Json()), Json("kg"));
  }

  // A recipe line is added with the product's name, changed in place, and
  // removed by quantity 0.
  void receteSatiri_data() {
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("satir");
    QTest::newRow("eklenir") << 0.1 << 1;
    QTest::newRow("kaldırılır") << 0.0 << 0;
  }
  void receteSatiri() {
    QFETCH(double, miktar);
    QFETCH(int, satir);
    const Json l = rpc(QStringLiteral("stok_recetesi"),
                       Json{{"f", "DEMO01"}, {"stok", 4}, {"urun", 121}, {"miktar", miktar}});
    Json lavas;
    for (const Json &k : l)
      if (k.value("id", Json()) == Json(4)) lavas = k;
    QCOMPARE(int(lavas["receteler"].size()), satir);
    if (satir) {
      QCOMPARE(lavas["receteler"][0].value("urun", Json()), Json("Klasik Burger"));
      const Json iki = rpc(QStringLiteral("stok_recetesi"),
                           Json{{"f", "DEMO01"}, {"stok", 4}, {"urun", 121}, {"miktar", 0.2}});
      for (const Json &k : iki)
        if (k.value("id", Json()) == Json(4)) QCOMPARE(k["receteler"][0].value("miktar", Json()), Json(0.2));
    }
  }

  // The best sellers of a period: each product's "onceki" is what the period
  // of the same length before it sold, the products that sold only then are
  // "satmayanlar", the totals are the rows' sums.
  void cokSatanlarDonemeGore_data() {
    QTest::addColumn<int>("gun");
    QTest::newRow("bugün") << 1;
    QTest::newRow("7 gün") << 7;
    QTest::newRow("30 gün") << 30;
  }
  void cokSatanlarDonemeGore() {
    QFETCH(int, gun);
    const QDate bugun = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date();
    const auto oku = [&](const QDate &ilk, const QDate &son) {
      return rpc(QStringLiteral("cok_satanlar"), Json{{"f", "DEMO01"},
                                                      {"ilk", ilk.toString(Qt::ISODate).toStdString()},
                                                      {"son", son.toString(Qt::ISODate).toStdString()},
                                                      {"butun", false}});
    };
    const Json bu = oku(bugun.addDays(1 - gun), bugun);
    const Json once = oku(bugun.addDays(1 - 2 * gun), bugun.addDays(-gun));
    QCOMPARE(bu.value("gun", Json()), Json(gun));
    QVERIFY(!bu["urunler"].empty());
    QMap<QString, double> onceki;
    for (const Json &u : once["urunler"]) onceki[json::metin(u["ad"])] = u["adet"].get<double>();
    double toplam = 0;
    QStringList bununkiler;
    for (const Json &u : bu["urunler"]) {
      const QString ad = json::metin(u["ad"]);
      bununkiler << ad;
      toplam += u["adet"].get<double>();
      QCOMPARE(u["onceki"].get<double>(), onceki.value(ad));
    }
    QCOMPARE(bu["toplamAdet"].get<double>(), toplam);
    QStringList satmayan;
    for (const QString &ad : onceki.keys())
      if (!bununkiler.contains(ad)) satmayan << ad;
    QStringList gelen;
    for (const Json &a : bu["satmayanlar"]) gelen << json::metin(a);
    satmayan.sort();
    gelen.sort();
    QCOMPARE(gelen, satmayan);
    // Listed by units, most first.
    for (size_t i = 1; i < bu["urunler"].size(); ++i)
      QVERIFY(bu["urunler"][i - 1]["adet"].get<double>() >= bu["urunler"][i]["adet"].get<double>());
    // The month's old dessert sells no more.
    if (gun == 30) QVERIFY2(gelen.contains(QStringLiteral("Sütlaç")), qPrintable(gelen.join(u',')));
  }

  // The VAT summary of a month is that month's: its documents lie within it,
  // the month row is its sales, what is owed is the sales' VAT less the
  // documents'; two months give two answers.
  void vergiOzetiDonemeGore() {
    const QDate bugun = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date();
    QStringList satislar;
    for (int ay = 0; ay < 2; ++ay) {
      const QDate ilk = QDate(bugun.year(), bugun.month(), 1).addMonths(-ay);
      const QDate son = ilk.addMonths(1).addDays(-1);
      const Json v =
          rpc(QStringLiteral("vergi_ozeti"), Json{{"f", "DEMO01"},
                                                  {"ilk", ilk.toString(Qt::ISODate).toStdString()},
                                                  {"son", son.toString(Qt::ISODate).toStdString()}});
      QVERIFY(v.is_object());
      const double satisKdv = v["satis"]["kdv"].get<double>(), gelenKdv = v["gelen"]["kdv"].get<double>();
      QCOMPARE(v["odenecek"].get<double>(), std::round((satisKdv - gelenKdv) * 100) / 100);
      QCOMPARE(v["aylar"].size(), size_t(1));
      QCOMPARE(v["aylar"][0]["ay"], Json(ilk.toString(QStringLiteral("yyyy-MM")).toStdString()));
      QCOMPARE(v["aylar"][0]["satis"], v["satis"]["toplam"]);
      QCOMPARE(v["gelen"]["adet"], Json(v["belgeler"].size()));
      for (const Json &b : v["belgeler"]) {
        const QDate t = QDate::fromString(json::metin(b["tarih"]), Qt::ISODate);
        QVERIFY(t >= ilk && t <= son);
      }
      satislar << QString::number(v["satis"]["toplam"].get<double>());
    }
    QVERIFY2(satislar[0] != satislar[1], qPrintable(satislar.join(u',')));
  }

  // Payroll by period: the earnings are the period's, an approval or an
  // invoice request is kept for that person and period and no other.
  void hakedisDonemeGore_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("kisi");
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("alan");
    QTest::newRow("ödeme onayı") << "hakedis_odeme_onayla"
                                 << "calisan"
                                 << "101"
                                 << R"({"tutar": 3500})"
                                 << "onay";
    QTest::newRow("fatura isteği") << "hakedis_fatura_iste"
                                   << "kurye"
                                   << "905321110003"
                                   << R"({"tutar": 774.9, "kdv_orani": 20, "notu": null})"
                                   << "istek";
  }
  void hakedisDonemeGore() {
    QFETCH(QString, yordam);
    QFETCH(QString, tur);
    QFETCH(QString, kisi);
    QFETCH(QString, ek);
    QFETCH(QString, alan);
    const auto liste = [&](const char *ilk, const char *son) {
      QMap<QString, Json> m;
      for (const Json &k :
           rpc(QStringLiteral("hakedis_donem_listesi"), Json{{"sahip", "DEMO01"}, {"ilk", ilk}, {"son", son}})
               .value("kisiler", Json::array()))
        m[json::metin(k["kisi"])] = k;
      return m;
    };
    const QMap<QString, Json> hafta = liste("2026-12-14", "2026-12-20");
    const QMap<QString, Json> ay = liste("2026-11-01", "2026-11-30");
    QVERIFY(hafta.contains(kisi));
    QVERIFY(hafta[kisi]["hakedis"].get<double>() < ay[kisi]["hakedis"].get<double>());
    QVERIFY(hafta[kisi]["belge"].is_null());
    Json a = json::ayristir(ek.toUtf8());
    a["sahip"] = "DEMO01";
    a["kisi_tur"] = tur.toStdString();
    a["kisi"] = kisi.toStdString();
    a["ilk"] = "2026-12-14";
    a["son"] = "2026-12-20";
    QCOMPARE(cagir(yordam, a).durum, 204);
    const QMap<QString, Json> sonra = liste("2026-12-14", "2026-12-20");
    QVERIFY2(sonra[kisi]["belge"].value(alan.toStdString(), Json()).is_number(), sonra[kisi].dump().c_str());
    QVERIFY(liste("2026-12-07", "2026-12-13")[kisi]["belge"].is_null());
    for (auto it = sonra.cbegin(); it != sonra.cend(); ++it)
      if (it.key() != kisi) QVERIFY(it.value()["belge"].is_null());
  }

  // A delivered package leaves the live deliveries for the history, under its
  // order number, and is a row of the courier's package pages.
  void teslimGecmiseYazilir() {
    const Json islem = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 204);
    QVERIFY(sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/-DemoCanli1043")).is_null());
    const Json g = sunucu->agac(QStringLiteral("firmalar/DEMO01/paketGecmisi/1043"));
    QCOMPARE(g.value("durum", Json()), Json("teslimEdildi"));
    QCOMPARE(g.value("musteriAdi", Json()), Json("Murat Şahin"));
    QCOMPARE(g.value("kuryeTel", Json()), Json("905321110001"));
    QVERIFY(g.value("teslimZamani", Json()).is_number());
    const Json t = tablo(QStringLiteral("paket_gecmisi"));
    QCOMPARE(t.back().value("kurye_tel", Json()), Json("905321110001"));
    QCOMPARE(t.back().value("tutar", Json()), Json(500));
    // Delivered twice: the second has no delivery to close.
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 400);
  }

  // A shift started and ended is a session of the courier, open until ended.
  void mesaiOturumu() {
    const Json t = Json{{"f", "DEMO01"}, {"t", "905321110003"}};
    QCOMPARE(cagir(QStringLiteral("mesai_baslat"), t).durum, 204);
    const auto oturum = [&] {
      Json son;
      for (const Json &o : tablo(QStringLiteral("mesai_oturumlari")))
        if (o.value("kurye_tel", Json()) == Json("905321110003") && o.contains("oturum")) son = o;
      return son;
    };
    QVERIFY(oturum().value("baslangic", Json()).is_number());
    QVERIFY(oturum().value("bitis", Json()).is_null());
    QCOMPARE(oturum().value("sahip_kod", Json()), Json("DEMO01"));
    QCOMPARE(cagir(QStringLiteral("mesai_bitir"), t).durum, 204);
    QVERIFY(oturum().value("bitis", Json()).is_number());
    // Ending again writes nothing into an older session.
    const Json tablodaki = tablo(QStringLiteral("mesai_oturumlari"));
    QCOMPARE(cagir(QStringLiteral("mesai_bitir"), t).durum, 204);
    QCOMPARE(tablo(QStringLiteral("mesai_oturumlari")), tablodaki);
  }

  // A responsible person's account opened through the sign-in function is in
  // the business's list and can sign in; the same address again is refused;
  // deleting it by its id takes it off the list.
  void sorumluHesabiKalir() {
    const auto giris = [&](const Json &govde) {
      return sunucu->iste(
          "POST", QStringLiteral("/functions/v1/giris"), json::yaz(govde),
          {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + sunucu->anahtar().toUtf8()}});
    };
    const auto liste = [&] {
      const Json c = rpc(QStringLiteral("isletme_kullanicilarim"), Json{{"f", "DEMO01"}});
      return c.value("liste", Json::array());
    };
    const auto adlar = [&] {
      QStringList l;
      const Json kayitlar = liste();
      for (const Json &k : kayitlar) l << json::metin(k["ad"]);
      return l;
    };
    const Json ac = Json::parse(R"({"is": "sorumlu_hesabi", "jeton": "", "islem": "olustur", "f": "DEMO01",
                                    "ad": "Zeynep Kaya", "eposta": "zeynep@velnora.test", "sifre": "Zk4mP9rT2x"})");
    HttpYaniti y = giris(ac);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json().value("tamam", Json()), Json(true));
    QVERIFY(adlar().contains(QStringLiteral("Zeynep Kaya")));
    QVERIFY(!sunucu->girisYap(QStringLiteral("zeynep@velnora.test"), QStringLiteral("Zk4mP9rT2x")).is_null());
    y = giris(ac);
    QCOMPARE(y.json().value("tamam", Json()), Json(false));
    QCOMPARE(adlar().count(QStringLiteral("Zeynep Kaya")), 1);
    Json id;
    const Json kayitlar = liste();
    for (const Json &k : kayitlar)
      if (k["ad"] == "Zeynep Kaya") id = k["id"];
    QVERIFY(id.is_number());
    y = giris(Json{{"is", "sorumlu_hesabi"},
                   {"jeton", ""},
                   {"islem", "sil"},
                   {"id", std::to_string(id.get<qint64>())},
                   {"sifre", "------"}});
    QCOMPARE(y.durum, 200);
    QVERIFY(!adlar().contains(QStringLiteral("Zeynep Kaya")));
    // Its sign-in closed with it, and the address is free for a new account.
    QVERIFY(sunucu->girisYap(QStringLiteral("zeynep@velnora.test"), QStringLiteral("Zk4mP9rT2x")).is_null());
    y = giris(ac);
    QCOMPARE(y.json().value("tamam", Json()), Json(true));
    QVERIFY(!sunucu->girisYap(QStringLiteral("zeynep@velnora.test"), QStringLiteral("Zk4mP9rT2x")).is_null());
  }

  // A vehicle's record added is in that vehicle's list, first as the newest
  // day, and in no other vehicle's; an empty number is kept as none; a
  // deleted record leaves the list.
  void aracKaydiKalir() {
    const auto kayitlar = [&](qint64 arac) {
      return rpc(QStringLiteral("arac_kayitlari"), Json{{"arac", arac}, {"gun", 365}});
    };
    const size_t baska = kayitlar(61).size();
    QVERIFY(baska > 0);
    const Json v = Json::parse(R"({"tur": "bakim", "tarih": "2099-01-02", "km": "61400", "litre": "",
                                   "tutar": "1250.5", "aciklama": "Fren balatası", "fis": ""})");
    const Json c = rpc(QStringLiteral("arac_kaydi_ekle"), Json{{"arac", 161}, {"v", v}});
    QVERIFY(c.value("id", Json()).is_number());
    Json l = kayitlar(161);
    QVERIFY(!l.empty());
    QCOMPARE(l[0].value("id", Json()), c["id"]);
    QCOMPARE(l[0].value("aciklama", Json()), Json("Fren balatası"));
    QCOMPARE(l[0].value("km", Json()), Json("61400"));
    QVERIFY(l[0].value("litre", Json(1)).is_null());
    QCOMPARE(kayitlar(61).size(), baska);
    // The program's keys only: a business code is not one of them.
    QCOMPARE(cagir(QStringLiteral("arac_kayitlari"), Json{{"arac", 161}, {"gun", 365}, {"f", "KRL01"}}).durum,
             404);
    QCOMPARE(cagir(QStringLiteral("arac_kaydi_sil"), Json{{"id", c["id"]}}).durum, 204);
    l = kayitlar(161);
    for (const Json &k : l) QVERIFY(k.value("id", Json()) != c["id"]);
  }

  // A call recorded for a branch carries the branch's name in today's list.
  void cagriSubeAdiyla() {
    QCOMPARE(cagir(QStringLiteral("merkez_cagri_kaydet"), Json{{"tel", "05321234567"},
                                                               {"firma", "DEMO02"},
                                                               {"siparis", nullptr},
                                                               {"sonuc", "bilgi"},
                                                               {"notu", "Teslim saatini sordu"}})
                 .durum,
             204);
    Json bulunan;
    for (const Json &k : rpc(QStringLiteral("merkez_cagrilari_bugun"), Json::object()))
      if (k.value("not", Json()) == Json("Teslim saatini sordu")) bulunan = k;
    QCOMPARE(bulunan.value("firmaAd", Json()), Json("Demo Market"));
  }

  // The disk archive's waiting records are the signed-in business's own
  // kept orders, counter sales, returns, past sales and bookings, not one count for
  // every account; a counter sale is one more.
  void arsivBekleyeniIsletmeninKayitlari_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "demo@velnora.test"
                              << "demo1234"
                              << "DEMO01";
    QTest::newRow("market") << "market@velnora.test"
                            << "market1234"
                            << "DEMO02";
    QTest::newRow("kiralama") << "kiralama@velnora.test"
                              << "kiralama1234"
                              << "KRL01";
  }
  void arsivBekleyeniIsletmeninKayitlari() {
    QFETCH(QString, hesap);
    QFETCH(QString, parola);
    QFETCH(QString, firma);
    const QByteArray jeton = DemoSunucusu::jeton(hesap, parola);
    QVERIFY(!jeton.isEmpty());
    const auto bekleyen = [&] {
      const HttpYaniti y = cagir(QStringLiteral("arsiv_durumu"), Json{{"cihaz", "demo-cihaz"}}, jeton);
      return y.durum < 300 ? y.json().value("bekleyen", Json(-1)).get<qint64>() : -1;
    };
    qint64 kayit = 0;
    for (const char *t : {"siparisler", "kasa_satislari", "kasa_iadeleri", "eski_satislar", "kiralamalar"})
      for (const Json &r : tablo(QString::fromLatin1(t)))
        if (r.value("firma", Json()) == Json(firma.toStdString())) ++kayit;
    QCOMPARE(bekleyen(), kayit);
    QVERIFY(bekleyen() != 1284);
    if (firma != QLatin1String("DEMO02")) return;
    QVERIFY(cagir(QStringLiteral("kasa_satisi_tekil"),
                  Json::parse(R"({"istemci_id":"a1","f":"DEMO02","kalemler":[{"urunId":2014,"adet":1}],
                                  "odeme":"Nakit"})"))
                .durum < 300);
    QCOMPARE(bekleyen(), kayit + 1);
  }

  // The archive set up on one business's computer is that business's: its
  // notice is an archive written by that computer with nothing waiting, a
  // second computer of it joins as a writer, and another business's archive
  // is still not set up.
  void arsivKurulumuIsletmeninkidir() {
    const QByteArray restoran = jeton("demo@velnora.test", "demo1234");
    const QByteArray market = jeton("market@velnora.test", "market1234");
    QVERIFY(!restoran.isEmpty() && !market.isEmpty());
    const auto durum = [&](const QByteArray &jeton, const char *cihaz) {
      const HttpYaniti y = cagir(QStringLiteral("arsiv_durumu"), Json{{"cihaz", cihaz}}, jeton);
      return y.durum == 200 ? y.json() : Json();
    };
    const HttpYaniti kur = cagir(
        QStringLiteral("arsiv_kur"),
        Json{{"cihaz", "kasa-1"}, {"klasor", "/arsiv/velnora"}, {"ad", "Demo Kasa"}, {"tur", "windows"}},
        restoran);
    QCOMPARE(kur.durum, 200);
    const QString kimlik = json::metin(kur.json().value("kimlik", Json()));
    QVERIFY(!kimlik.isEmpty());

    Json d = durum(restoran, "kasa-1");
    QCOMPARE(d.value("kurulu", Json()), Json(true));
    QCOMPARE(d.value("buYazar", Json()), Json(true));
    QCOMPARE(d.value("bekleyen", Json()), Json(0));
    QCOMPARE(d.value("klasor", Json()), Json("/arsiv/velnora"));
    QVERIFY(d.value("sonYazim", Json()).is_number());
    QCOMPARE(durum(restoran, "mutfak-1").value("buYazar", Json()), Json(false));
    const Json m = durum(market, "kasa-m");
    QCOMPARE(m.value("kurulu", Json()), Json(false));
    QVERIFY(m.value("bekleyen", Json(0)).get<qint64>() > 0);

    QCOMPARE(cagir(QStringLiteral("arsiv_katil"),
                   Json{{"cihaz", "mutfak-1"},
                        {"kimlik", kimlik.toStdString()},
                        {"ad", "Mutfak"},
                        {"tur", "windows"}},
                   restoran)
                 .durum,
             204);
    d = durum(restoran, "mutfak-1");
    QCOMPARE(d.value("buYazar", Json()), Json(true));
    QStringList yazarlar;
    for (const Json &y : d.value("yazarlar", Json::array())) yazarlar << json::metin(y.value("ad", Json()));
    QCOMPARE(yazarlar, (QStringList{QStringLiteral("Demo Kasa"), QStringLiteral("Mutfak")}));
    QCOMPARE(durum(market, "kasa-m").value("kurulu", Json()), Json(false));
  }

  // A delivery on its way past the watch's limit is a delay notice of its
  // business, whose minutes follow the clock; delivered, it takes its notice
  // with it, and its order is delivered on the orders page too.
  void yoldaGecikmesiSaatleIlerler() {
    const auto metinler = [&] {
      QStringList l;
      const Json g = sunucu->agac(QStringLiteral("aktifGecikmeler/DEMO01"));
      if (g.is_object())
        for (auto it = g.begin(); it != g.end(); ++it) l << json::metin(it.value().value("metin", Json()));
      return l;
    };
    QCOMPARE(metinler(), QStringList{QStringLiteral("Adisyon 1043: kurye 25 dk'dır yolda")});
    sunucu->ayarla(Json{{"saat_farki_s", 600}});
    QCOMPARE(metinler(), QStringList{QStringLiteral("Adisyon 1043: kurye 35 dk'dır yolda")});
    const Json islem = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem).durum, 204);
    QCOMPARE(metinler(), QStringList());
    Json siparis;
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (s.value("id", Json()) == Json(9004)) siparis = s;
    QCOMPARE(siparis.value("paketDurum", Json()), Json("teslimEdildi"));
  }

  // The late orders are the business's own, of the days asked: its measured
  // orders ready past their target, and today's kept orders still not ready
  // past theirs, whose delay follows the clock until the kitchen marks them
  // ready.
  void gecikenSiparislerIsletmenin() {
    const QString bugun =
        QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date().toString(Qt::ISODate);
    const auto gun = [&](int fark) {
      return QDate::fromString(bugun, Qt::ISODate).addDays(fark).toString(Qt::ISODate).toStdString();
    };
    const auto gecikenler = [&](const char *f, int bas, int bit) {
      return rpc(QStringLiteral("geciken_siparisler"),
                 Json{{"f", f}, {"baslangic", gun(bas)}, {"bitis", gun(bit)}, {"tur_", nullptr}});
    };
    const auto bul = [](const Json &l, qint64 id) -> Json {
      for (const Json &s : l)
        if (s.value("id", Json()) == Json(id)) return s;
      return nullptr;
    };
    const Json restoran = gecikenler("DEMO01", -6, 0);
    const Json market = gecikenler("DEMO02", -6, 0);
    QVERIFY(restoran.is_array() && !restoran.empty());
    QVERIFY(market.is_array() && !market.empty());
    for (const Json &s : market) {
      QVERIFY(bul(restoran, s.value("id", Json(0)).get<qint64>()).is_null());
      QVERIFY(s.value("tur", Json()) != Json("masa"));
    }
    QCOMPARE(gecikenler("HIZLI01", -6, 0), Json::array());
    QCOMPARE(gecikenler("DEMO01", -200, -190), Json::array());
    // Around midnight the order of 35 minutes ago may be yesterday's: the
    // days around today hold it at any hour.
    QVERIFY(bul(gecikenler("DEMO01", -1, 1), 9002).is_null());

    // Salon 1's order is due in four minutes; half an hour on it is 26 late.
    sunucu->ayarla(Json{{"saat_farki_s", 1800}});
    Json s = bul(gecikenler("DEMO01", -1, 1), 9002);
    QCOMPARE(s.value("bekliyor", Json()), Json(true));
    QCOMPARE(s.value("tur", Json()), Json("masa"));
    QCOMPARE(s.value("masa", Json()), Json("S1"));
    QCOMPARE(s.value("gecikmeDk", Json()), Json(26));
    QCOMPARE(cagir(QStringLiteral("siparis_hazir"), Json{{"f", "DEMO01"}, {"siparis", 9002}, {"hazir", true}})
                 .durum,
             204);
    s = bul(gecikenler("DEMO01", -1, 1), 9002);
    QCOMPARE(s.value("bekliyor", Json()), Json(false));
    QVERIFY(s.value("hazir", Json()).is_number());
  }

  // The person's own profile (the settings' header) is each account's own,
  // and a change to it is that account's alone.
  void kisiProfiliHesabin() {
    const QByteArray restoran = jeton("demo@velnora.test", "demo1234");
    const QByteArray market = jeton("market@velnora.test", "market1234");
    const auto ad = [&](const QByteArray &jeton) {
      const HttpYaniti y = cagir(QStringLiteral("profil_ozetli"),
                                 Json{{"tur", "kurye_profilim"}, {"kod", nullptr}, {"ozet", nullptr}}, jeton);
      return y.durum == 200 ? json::metin(y.json().value("veri", Json()).value("adSoyad", Json()))
                            : QString();
    };
    QCOMPARE(ad(restoran), QStringLiteral("Demo Patron"));
    QCOMPARE(ad(market), QStringLiteral("Demo Market Sahibi"));
    QVERIFY(cagir(QStringLiteral("kurye_profil_kaydet"), Json{{"veri", {{"adSoyad", "Hülya Aksoy"}}}}, market)
                .durum < 300);
    QCOMPARE(ad(market), QStringLiteral("Hülya Aksoy"));
    QCOMPARE(ad(restoran), QStringLiteral("Demo Patron"));
  }

  // Every courier of a business's courier list has a profile, under the
  // name and phone the list gives him: the courier's card and a join
  // request show it instead of "Kurye profili okunamadı".
  void kuryeProfilleri_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("kurye firmasi") << "HIZLI01";
  }
  void kuryeProfilleri() {
    QFETCH(QString, firma);
    const Json kuryeler = sunucu->agac(QStringLiteral("firmalar/%1/kuryeler").arg(firma));
    QVERIFY2(kuryeler.is_object() && !kuryeler.empty(), kuryeler.dump().c_str());
    for (auto it = kuryeler.begin(); it != kuryeler.end(); ++it) {
      const Json p = rpc(QStringLiteral("profil_ozetli"),
                         Json{{"tur", "kurye_profili"}, {"kod", it.key()}, {"ozet", nullptr}});
      const Json veri = p.value("veri", Json());
      QVERIFY2(veri.is_object(), it.key().c_str());
      QCOMPARE(veri.value("adSoyad", Json()), it.value().value("adSoyad", Json()));
      QCOMPARE(veri.value("telefon", Json()), it.value().value("telefon", Json()));
    }
  }

  // One courier, one phone: no two courier profiles of the demo give the
  // same person under different numbers, so a courier is the same person
  // on every list that names him.
  void birKuryeBirTelefon() {
    QHash<QString, QString> teller;
    const Json profiller = demo["kayitlar"]["profil_ozetleri"]["satirlar"];
    QVERIFY(profiller.is_object() && !profiller.empty());
    for (auto it = profiller.begin(); it != profiller.end(); ++it) {
      // A courier's profile is keyed by his phone; the businesses' by their code.
      const QString tel = QString::fromStdString(it.key());
      if (!QRegularExpression(QStringLiteral("^\\d+$")).match(tel).hasMatch()) continue;
      const QString ad = json::metin(it.value().value("adSoyad", Json()));
      QVERIFY2(!teller.contains(ad) || teller.value(ad) == tel,
               qPrintable(ad + QStringLiteral(": ") + teller.value(ad) + QStringLiteral(", ") + tel));
      teller.insert(ad, tel);
    }
  }

  // The tour reset removes every mark it names by its prefix, and no other.
  void tanitimSifirlanir() {
    const QByteArray jeton = DemoSunucusu::jeton("demo@velnora.test", "demo1234");
    QVERIFY(!jeton.isEmpty());
    for (const char *a : {"tanitim:panel", "tanitim:kasa", "ipucu:stok"})
      QCOMPARE(
          cagir(QStringLiteral("ogretici_isaretle"), Json{{"anahtar", a}, {"isaret", true}}, jeton).durum,
          204);
    QCOMPARE(
        cagir(QStringLiteral("ogretici_isaretle"), Json{{"anahtar", "tanitim:%"}, {"isaret", false}}, jeton)
            .durum,
        204);
    const HttpYaniti y = cagir(QStringLiteral("ogretici_durumum"), Json::object(), jeton);
    QCOMPARE(y.durum, 200);
    QStringList kalan;
    for (const Json &a : y.json()) kalan << json::metin(a);
    QVERIFY2(
        !kalan.contains(QStringLiteral("tanitim:panel")) && !kalan.contains(QStringLiteral("tanitim:kasa")),
        qPrintable(kalan.join(u',')));
    QVERIFY(kalan.contains(QStringLiteral("ipucu:stok")));
  }
};

QTEST_GUILESS_MAIN(TstDemoIsletme)
#include "tst_demo_isletme.moc"
