// The team's figures agree, over the demo's own scenario: the payroll's
// rate is the employee's own record and an hourly one is paid the minutes
// of the kept shifts, in the payroll, the accounting page's staff list and
// the staff history alike; the couriers' periods, earnings and packages,
// the shifts and attendance, the staff places and the vehicles' and
// machines' records are the kept ones. The sales' figures are in
// tst_demo_rakamlar.
#include <QtTest>

#include "demo_rakamlari.h"

class TstDemoEkipRakamlari : public QObject, protected DemoRakamlari {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    baslat();
    QVERIFY(sunucu->calisiyor());
  }
  void init() { yenidenYukle(); }

  // The payroll's daily rate follows the employee's record: a salary saved
  // through the staff page's procedure changes the period's earnings.
  void bordroCalisanKaydindan_data() {
    QTest::addColumn<QString>("ucretTuru");
    QTest::addColumn<double>("ucret");
    QTest::addColumn<double>("hafta");
    QTest::newRow("aylık") << "aylik" << 36000.0 << 8400.0;
    // 28.000 / 30 is 933,333…: the week is 6.533,33, not 7 × 933,33.
    QTest::newRow("aylık, güne bölünmeyen") << "aylik" << 28000.0 << 6533.33;
    QTest::newRow("günlük") << "gunluk" << 950.0 << 6650.0;
  }
  void bordroCalisanKaydindan() {
    QFETCH(QString, ucretTuru);
    QFETCH(double, ucret);
    QFETCH(double, hafta);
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
    // Before the edit the pay is the record's monthly salary prorated by the
    // days of the period, rounded once to the kuruş.
    QCOMPARE(hakedis("101"), std::round(sayi(calisan["ucret"]) * 7 / 30 * 100) / 100);
    const double kurye = hakedis("905321110001");
    calisan["ucretTuru"] = ucretTuru.toStdString();
    calisan["ucret"] = ucret;
    const HttpYaniti y = cagir(QStringLiteral("calisan_kaydet"), Json{{"f", "DEMO01"}, {"c", calisan}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    QCOMPARE(hakedis("101"), hafta);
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
      const double gun = tur == QLatin1String("aylik") ? 30 : 1;
      return std::round(sayi(c, "ucret") * gunSayisi / gun * 100) / 100;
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
    // Every pay is exact: the hourly one by the minutes, a monthly one by the
    // days of the period, each rounded once to the kuruş.
    QVERIFY(!bordro.isEmpty());
    QCOMPARE(ozet.keys(), bordro.keys());
    QCOMPARE(gecmis.keys(), bordro.keys());
    for (auto it = bordro.cbegin(); it != bordro.cend(); ++it) {
      QVERIFY2(calisanlar.contains(it.key()), qPrintable(it.key()));
      for (const double v : {it.value(), ozet[it.key()], gecmis[it.key()]})
        QVERIFY2(std::round(v * 100) == std::round(beklenen(it.key()) * 100),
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
    QTest::addColumn<double>("hafta");
    QTest::addColumn<double>("yirmiGun");
    QTest::newRow("restoran, aylık") << "DEMO01"
                                     << "aylik" << 27000.0 << 6300.0 << 18000.0;
    QTest::newRow("restoran, güne bölünmeyen aylık") << "DEMO01"
                                                     << "aylik" << 25000.0 << 5833.33 << 16666.67;
    QTest::newRow("market, günlük") << "DEMO02"
                                    << "gunluk" << 1100.0 << 7700.0 << 22000.0;
  }
  void yeniCalisanBordroda() {
    QFETCH(QString, firma);
    QFETCH(QString, ucretTuru);
    QFETCH(double, ucret);
    QFETCH(double, hafta);
    QFETCH(double, yirmiGun);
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
    beklenen[ad] = hafta;
    QCOMPARE(bordro(), beklenen);
    const QMap<QString, Json> sonra = personel();
    QVERIFY(sonra.contains(ad));
    QCOMPARE(sonra[ad].value("kisi", Json()), Json(QString::number(qint64(sayi(yeni, "id"))).toStdString()));
    QCOMPARE(sonra[ad].value("tur", Json()), Json("calisan"));
    QCOMPARE(sayi(sonra[ad], "hakedis"), yirmiGun);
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
        QVERIFY(sayi(m, "baslangic") < double(arkaUcSimdi()));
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
      QVERIFY(z <= double(arkaUcSimdi()));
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
      if (ms < bas || ms > arkaUcSimdi()) continue;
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
          // A start still to come is a plan, not a moment that happened:
          // of one awaited, or of one who came before it.
          if (k.contains(a) &&
              !(k.contains("durum") &&
                (k["durum"] == "bekleniyor" || (k["durum"] == "erken" && std::string(a) == "planBas"))))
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
      // Awaited: not come, and his start still to come or passed by less
      // than an hour; one who came is so from his arrival, whatever the hour.
      QCOMPARE(durum == QLatin1String("bekleniyor"), !k.contains("gelis") && plan + 3600000 > double(simdi));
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
};

QTEST_MAIN(TstDemoEkipRakamlari)
#include "tst_demo_ekip_rakamlari.moc"
