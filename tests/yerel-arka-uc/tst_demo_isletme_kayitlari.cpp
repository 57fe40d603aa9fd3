// Records of a business that the demo keeps: a car or a machine deleted from
// its page is gone from the next list (only the business's own), the working
// hours set on the shift planner are what the planner reads back, the shop
// card's figures follow the shop's details as they are saved and the month
// asked for, and the
// purchasing settings, a supplier's site and a contract text are kept, and
// so are a person's invoices on the payroll, a person added to the staff
// by his number and the referral number entered once.
#include <QDateTime>
#include <QTimeZone>
#include <QtTest>
#include <cmath>

#include "demo_sunucusu.h"

class TstDemoIsletmeKayitlari : public QObject, DemoSunucusu {
  Q_OBJECT

  QByteArray jeton_;

  bool listede(const QString &liste, const char *firma, int id) {
    for (const Json &k : rpc(liste, Json{{"f", firma}}))
      if (k.value("id", Json()) == Json(id)) return true;
    return false;
  }
  // The month of today in Turkey ("2026-12"), or N months before it.
  static std::string ay(int once = 0) {
    return QDateTime::currentDateTimeUtc()
        .toTimeZone(QTimeZone("Europe/Istanbul"))
        .date()
        .addMonths(-once)
        .toString(QStringLiteral("yyyy-MM"))
        .toStdString();
  }
  Json kart(const char *f, const std::string &hangiAy = ay()) {
    return rpc(QStringLiteral("dukkan_karti"), Json{{"f", f}, {"ay", hangiAy}});
  }
  static double sayi(const Json &k, const char *a) { return k.value(a, Json(0)).get<double>(); }
  static double yuvarla(double t, int basamak) {
    const double k = std::pow(10.0, basamak);
    return std::round(t * k) / k;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(kur());
    jeton_ = jeton(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QVERIFY(!jeton_.isEmpty());
  }
  void init() { yeniden(); }

  // The restaurant's owner deletes: his own car or machine goes; one the
  // business does not have, or another business's, is refused and stays.
  void silinir_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QByteArray>("firma");
    QTest::addColumn<int>("id");
    const QString araclar = QStringLiteral("araclarim"), makineler = QStringLiteral("makinelerim");
    QTest::newRow("arac") << "arac_sil" << QByteArray(R"({"id":61})") << 204 << araclar
                          << QByteArray("DEMO01") << 61;
    QTest::newRow("baskasinin araci")
        << "arac_sil" << QByteArray(R"({"id":161})") << 400 << araclar << QByteArray("KRL01") << 161;
    QTest::newRow("bilinmeyen arac") << "arac_sil" << QByteArray(R"({"id":999})") << 400 << araclar
                                     << QByteArray("DEMO01") << 62;
    QTest::newRow("makine") << "makine_sil" << QByteArray(R"({"f":"DEMO01","id":42})") << 204 << makineler
                            << QByteArray("DEMO01") << 42;
    QTest::newRow("baskasinin makinesi") << "makine_sil" << QByteArray(R"({"f":"DEMO01","id":141})") << 400
                                         << makineler << QByteArray("KRL01") << 141;
  }
  void silinir() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QString, liste);
    QFETCH(QByteArray, firma);
    QFETCH(int, id);
    QVERIFY(listede(liste, firma.constData(), id));
    const HttpYaniti y = sunucu->rpc(yordam, Json::parse(arguman.toStdString()), jeton_);
    QVERIFY2(y.durum == durum, y.govde.constData());
    QCOMPARE(listede(liste, firma.constData(), id), durum != 204);
  }

  // The planner's working hours are the business's node in the tree; an
  // unknown business or a missing hour writes nothing.
  void calismaSaatleri_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<QByteArray>("acilis");
    QTest::addColumn<QByteArray>("kapanis");
    QTest::addColumn<int>("durum");
    QTest::newRow("restoran") << QByteArray("DEMO01") << QByteArray("09:30") << QByteArray("22:00") << 204;
    QTest::newRow("kiralama") << QByteArray("KRL01") << QByteArray("08:00") << QByteArray("19:30") << 204;
    QTest::newRow("kapanissiz") << QByteArray("DEMO01") << QByteArray("09:30") << QByteArray("") << 400;
    QTest::newRow("bilinmeyen isletme")
        << QByteArray("YOK01") << QByteArray("09:30") << QByteArray("22:00") << 400;
  }
  void calismaSaatleri() {
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, acilis);
    QFETCH(QByteArray, kapanis);
    QFETCH(int, durum);
    const QString yol =
        QStringLiteral("firmalar/") + QString::fromUtf8(f) + QStringLiteral("/calismaSaatleri");
    const Json once = sunucu->agac(yol);
    const HttpYaniti y = cagir(
        QStringLiteral("calisma_saatleri_yaz"),
        Json{{"f", f.toStdString()}, {"acilis", acilis.toStdString()}, {"kapanis", kapanis.toStdString()}});
    QVERIFY2(y.durum == durum, y.govde.constData());
    if (durum != 204) {
      QCOMPARE(sunucu->agac(yol), once);
      QCOMPARE(sunucu->agac(QStringLiteral("firmalar/YOK01")), Json());
      return;
    }
    QCOMPARE(sunucu->agac(yol), (Json{{"acilis", acilis.toStdString()}, {"kapanis", kapanis.toStdString()}}));
  }

  // The shop card: its fixed costs, their share of the turnover, the profit
  // and the visitors follow the details saved; the answer of the save is
  // the card the next read gives.
  void dukkanKarti() {
    const Json once = kart("DEMO01");
    QVERIFY(sayi(once, "ciro") > 0);
    QCOMPARE(once.value("sabitGider", Json()), Json(59250));
    QCOMPARE(sayi(once, "kar"), sayi(once, "ciro") - sayi(once, "gider") - sayi(once, "personel") - 59250);
    Json v = once.value("bilgiler", Json());
    v["kira"] = "50000";
    v["gunlukMusteri"] = "1000";
    v["m2"] = "100";
    const HttpYaniti y = cagir(QStringLiteral("dukkan_kaydet"), Json{{"f", "DEMO01"}, {"v", v}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = kart("DEMO01");
    QCOMPARE(y.json(), sonra);
    const double ciro = sayi(sonra, "ciro");
    QCOMPARE(sonra.value("bilgiler", Json()), v);
    QCOMPARE(sonra.value("sabitGider", Json()).get<double>(), 64250.0);
    QCOMPARE(sayi(sonra, "kar"), ciro - sayi(sonra, "gider") - sayi(sonra, "personel") - 64250);
    QCOMPARE(sayi(sonra, "kiraYuzde"), yuvarla(50000 * 100 / ciro, 1));
    QCOMPARE(sayi(sonra, "sabitYuzde"), yuvarla(64250 * 100 / ciro, 2));
    QCOMPARE(sayi(sonra, "m2BasiCiro"), std::round(ciro / 100));
    QCOMPARE(sayi(sonra, "tahminiMusteri"), 1000 * sayi(sonra, "gun"));
    QCOMPARE(sayi(sonra, "donusum"), yuvarla(sayi(sonra, "satis") * 100 / (1000 * sayi(sonra, "gun")), 1));
    QCOMPARE(sonra.value("ciro", Json()), once.value("ciro", Json()));
    // Another business's card is its own: nothing saved, nothing to count.
    const Json kiralama = kart("KRL01");
    QCOMPARE(kiralama.value("bilgiler", Json()), Json::object());
    QCOMPARE(kiralama.value("sabitGider", Json()).get<double>(), 0.0);
  }

  // The card's figures are the month asked for: its days' sales (a sale at
  // the register today is in this month's and in no other), a month of no
  // sales reads nothing.
  void dukkanKartiAyi() {
    const Json buAy = kart("DEMO02");
    const Json gecenAy = kart("DEMO02", ay(1));
    QVERIFY(sayi(buAy, "gun") >= 1);
    QVERIFY(sayi(gecenAy, "gun") >= 28);
    QVERIFY(sayi(buAy, "ciro") != sayi(gecenAy, "ciro"));
    QCOMPARE(sayi(buAy, "gunlukCiro"), std::round(sayi(buAy, "ciro") / sayi(buAy, "gun")));
    const HttpYaniti s =
        cagir(QStringLiteral("kasa_satisi_tekil"),
              Json::parse(R"({"istemci_id":"ay1","f":"DEMO02","kalemler":[{"urunId":2014,"adet":2}],
                                               "odeme":"Nakit"})"));
    QVERIFY2(s.durum == 200, s.govde.constData());
    const double tutar = s.json().value("toplam", 0.0);
    QVERIFY(tutar > 0);
    const Json sonra = kart("DEMO02");
    QCOMPARE(sayi(sonra, "ciro"), sayi(buAy, "ciro") + tutar);
    QCOMPARE(sayi(sonra, "satis"), sayi(buAy, "satis") + 1);
    QCOMPARE(sayi(sonra, "gun"), sayi(buAy, "gun"));
    QCOMPARE(kart("DEMO02", ay(1)), gecenAy);
    const Json bos = kart("DEMO02", "2031-01");
    QCOMPARE(sayi(bos, "ciro"), 0.0);
    QCOMPARE(sayi(bos, "gun"), 0.0);
    QCOMPARE(sayi(bos, "satisBasiCiro"), 0.0);
  }

  // The purchasing box: the settings saved are the next read's; a mode the
  // page does not offer or a ceiling below zero is refused and changes
  // nothing. Another business keeps its own.
  void tedarikAyari_data() {
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beklenen");
    const QByteArray ilk = R"({"kip":"onayli","siparisTavani":2500,"gunlukTavan":6000,"onayliIlk":2})";
    QTest::newRow("tam otomatik")
        << QByteArray(
               R"({"f":"DEMO01","kip":"tam","siparis_tavani":3000,"gunluk_tavan":8000.5,"onayli_ilk":3})")
        << 204 << QByteArray(R"({"kip":"tam","siparisTavani":3000,"gunlukTavan":8000.5,"onayliIlk":3})");
    QTest::newRow("kapali")
        << QByteArray(R"({"f":"DEMO01","kip":"kapali","siparis_tavani":0,"gunluk_tavan":0,)"
                      R"("onayli_ilk":0})")
        << 204 << QByteArray(R"({"kip":"kapali","siparisTavani":0,"gunlukTavan":0,"onayliIlk":0})");
    QTest::newRow("bilinmeyen kip")
        << QByteArray(R"({"f":"DEMO01","kip":"hepsi","siparis_tavani":1,"gunluk_tavan":1,"onayli_ilk":1})")
        << 400 << ilk;
    QTest::newRow("eksi tavan")
        << QByteArray(R"({"f":"DEMO01","kip":"tam","siparis_tavani":-5,"gunluk_tavan":1,"onayli_ilk":1})")
        << 400 << ilk;
  }
  void tedarikAyari() {
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QByteArray, beklenen);
    const HttpYaniti y = cagir(QStringLiteral("tedarik_ayari_kaydet"), Json::parse(arguman.toStdString()));
    QVERIFY2(y.durum == durum, y.govde.constData());
    QCOMPARE(rpc(QStringLiteral("tedarik_ayarim"), Json{{"f", "DEMO01"}}),
             Json::parse(beklenen.toStdString()));
    QCOMPARE(rpc(QStringLiteral("tedarik_ayarim"), Json{{"f", "DEMO02"}}).value("kip", Json()),
             Json("onayli"));
  }

  // A supplier's site is on its purchasing card; an unknown supplier is refused.
  void tedarikciSitesi() {
    const HttpYaniti y = cagir(QStringLiteral("tedarikci_site_kaydet"),
                               Json{{"f", "DEMO01"}, {"id", 12}, {"site", "https://halmanav.test"}});
    QVERIFY2(y.durum == 204, y.govde.constData());
    Json kart;
    for (const Json &k : rpc(QStringLiteral("tedarikci_kartlari"), Json{{"f", "DEMO01"}}))
      if (k.value("id", Json()) == Json(12)) kart = k;
    QCOMPARE(kart.value("site", Json()), Json("https://halmanav.test"));
    QCOMPARE(kart.value("kanal", Json()), Json("site"));
    QCOMPARE(cagir(QStringLiteral("tedarikci_site_kaydet"), Json{{"f", "DEMO01"}, {"id", 99}, {"site", "x"}})
                 .durum,
             400);
    for (const Json &k : rpc(QStringLiteral("tedarikci_kartlari"), Json{{"f", "DEMO02"}}))
      if (k.value("id", Json()) == Json(12)) QCOMPARE(k.value("site", Json()), Json());
  }

  // The courier contract's text of its owner: the saved text is read back,
  // an empty one is refused, another owner keeps the standard text.
  void sozlesmeSablonu() {
    const Json standart = rpc(QStringLiteral("sozlesme_sablonu"), Json{{"sahip", "DEMO01"}});
    QVERIFY(json::metin(standart).contains(QStringLiteral("{KURYE}")));
    const std::string metin = "{FIRMA} ve {KURYE} arasında paket dağıtım sözleşmesi, {TARIH}.";
    QCOMPARE(
        cagir(QStringLiteral("sozlesme_sablonu_kaydet"), Json{{"sahip", "DEMO01"}, {"metin", metin}}).durum,
        204);
    QCOMPARE(rpc(QStringLiteral("sozlesme_sablonu"), Json{{"sahip", "DEMO01"}}), Json(metin));
    QCOMPARE(cagir(QStringLiteral("sozlesme_sablonu_kaydet"), Json{{"sahip", "DEMO01"}, {"metin", ""}}).durum,
             400);
    QCOMPARE(rpc(QStringLiteral("sozlesme_sablonu"), Json{{"sahip", "DEMO01"}}), Json(metin));
    QCOMPARE(rpc(QStringLiteral("sozlesme_sablonu"), Json{{"sahip", "HIZLI01"}}), standart);
  }

  // A self-employed courier's invoices: one uploaded is listed and reads
  // back as sent; booked, it carries its amount and the books an expense of
  // that amount; deleted, it is gone. Booking twice, a booking of nothing
  // and an unknown invoice are refused.
  void kisiFaturalari() {
    const Json kisi{{"f", "DEMO01"}, {"kisi_tur", "kurye"}, {"kisi", "905321110003"}};
    auto liste = [&] { return rpc(QStringLiteral("kisi_faturalari_listesi"), kisi); };
    QCOMPARE(liste().size(), std::size_t(3));
    QCOMPARE(rpc(QStringLiteral("kisi_faturalari_listesi"),
                 Json{{"f", "DEMO01"}, {"kisi_tur", "kurye"}, {"kisi", "905321110001"}}),
             Json::array());
    Json ekle = kisi;
    ekle.update(Json{{"ad", "aralik-yakit.pdf"}, {"medya", "application/pdf"}, {"veri", "JVBERi0xLjQK"}});
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_ekle"), ekle).durum, 204);
    const Json yeni = liste()[0];
    QCOMPARE(yeni.value("ad", Json()), Json("aralik-yakit.pdf"));
    QCOMPARE(yeni.value("yukleyen", Json()), Json("firma"));
    QVERIFY(!yeni.contains("veri"));
    const Json id = yeni.value("id", Json());
    QCOMPARE(rpc(QStringLiteral("kisi_faturasi"), Json{{"f", "DEMO01"}, {"id", id}}),
             (Json{{"ad", "aralik-yakit.pdf"}, {"veri", "JVBERi0xLjQK"}}));
    Json bos = ekle;
    bos["veri"] = "";
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_ekle"), bos).durum, 400);
    QCOMPARE(liste().size(), std::size_t(4));

    const Json kaydet{{"f", "DEMO01"}, {"id", 501}, {"tutar", 4180.5}, {"belge_no", "DF-1207"}, {"kdv", 0}};
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_kaydet"), kaydet).durum, 204);
    Json kayitli;
    for (const Json &f : liste())
      if (f.value("id", Json()) == Json(501)) kayitli = f;
    QCOMPARE(kayitli.value("kayit", Json()), (Json{{"tutar", 4180.5}, {"belgeNo", "DF-1207"}, {"kdv", 0}}));
    QCOMPARE(kayitli.value("yeni", Json()), Json(false));
    const Json tablo = sunucu->denetim("GET", QStringLiteral("tablo?ad=muhasebe_kayitlari"));
    Json gider;
    for (const Json &g : tablo)
      if (g.value("belgeNo", Json()) == Json("DF-1207")) gider = g;
    QCOMPARE(gider.value("tur", Json()), Json("gider"));
    QCOMPARE(gider.value("tutar", Json()), Json(4180.5));
    QCOMPARE(gider.value("firma", Json()), Json("DEMO01"));
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_kaydet"), kaydet).durum, 400);
    Json sifir = kaydet;
    sifir["id"] = 502;
    sifir["tutar"] = 0;
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_kaydet"), sifir).durum, 400);
    // Refused: no second expense, nothing else booked.
    QCOMPARE(sunucu->denetim("GET", QStringLiteral("tablo?ad=muhasebe_kayitlari")), tablo);

    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_sil"), Json{{"f", "DEMO01"}, {"id", 502}}).durum, 204);
    for (const Json &f : liste()) QVERIFY(f.value("id", Json()) != Json(502));
    QCOMPARE(cagir(QStringLiteral("kisi_faturasi_sil"), Json{{"f", "DEMO01"}, {"id", 502}}).durum, 400);
    QCOMPARE(rpc(QStringLiteral("kisi_faturasi"), Json{{"f", "DEMO01"}, {"id", 502}}), Json());
  }

  // The staff page adds a person of the platform by the number on his
  // profile: he is then an employee with his name and phone, and the answer
  // is the staff list. An unknown number, or one of a person already on the
  // staff, is refused and adds nobody.
  void numarayleCalisanEklenir_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<QByteArray>("no");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("ad");
    QTest::newRow("yeni kisi") << QByteArray("DEMO01") << QByteArray("736105") << 200
                               << QByteArray("Gizem Aksoy");
    QTest::newRow("baska isletmenin calisani")
        << QByteArray("DEMO02") << QByteArray("517204") << 200 << QByteArray("Mehmet Demir");
    QTest::newRow("zaten calisan") << QByteArray("DEMO01") << QByteArray("517204") << 400 << QByteArray();
    QTest::newRow("bilinmeyen numara") << QByteArray("DEMO01") << QByteArray("999999") << 400 << QByteArray();
  }
  void numarayleCalisanEklenir() {
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, no);
    QFETCH(int, durum);
    QFETCH(QByteArray, ad);
    const auto calisanlar = [&] {
      return rpc(QStringLiteral("calisanlarim"), Json{{"f", f.toStdString()}})
          .value("calisanlar", Json::array());
    };
    const Json once = calisanlar();
    const HttpYaniti y =
        cagir(QStringLiteral("calisan_no_ile_ekle"), Json{{"f", f.toStdString()}, {"no", no.toStdString()}});
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json sonra = calisanlar();
    if (durum != 200) {
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("EKIP: ")));
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.json().is_object(), y.govde.constData());
    QCOMPARE(y.json().value("calisanlar", Json()), sonra);
    Json yeni;
    for (const Json &c : sonra)
      if (json::metin(Json(c.value("no", Json()).dump())) == QString::fromUtf8(no)) yeni = c;
    QCOMPARE(yeni.value("adSoyad", Json()), Json(ad.toStdString()));
    QVERIFY(!json::metin(yeni.value("telefon", Json())).isEmpty());
    QCOMPARE(yeni.value("ayrilma", Json("?")), Json());
  }

  // A business enters the number of the one who referred it once: a
  // number no one holds is refused and leaves it open, a known one is kept
  // with its holder's name and read back, and a second is refused.
  void referansBirKezGirilir_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<QString>("ad");
    QTest::newRow("kurye firmasının numarası") << "HK-2041" << 200 << "Hızlı Kurye Ltd.";
    QTest::newRow("bilinmeyen numara") << "HK-9999" << 400 << "";
  }
  void referansBirKezGirilir() {
    QFETCH(QString, kod);
    QFETCH(int, beklenen);
    QFETCH(QString, ad);
    const auto durumu = [&] {
      return rpc(QStringLiteral("referans_durumum_isletme"), Json{{"f", "DEMO01"}});
    };
    QCOMPARE(durumu().value("girilebilir", Json()), Json(true));
    const HttpYaniti y =
        cagir(QStringLiteral("referans_kaydet"), Json{{"f", "DEMO01"}, {"kod", kod.toStdString()}});
    QVERIFY2(y.durum == beklenen, y.govde.constData());
    const Json d = durumu();
    if (beklenen >= 400) {
      QVERIFY2(y.json().value("message", Json()).is_string(), y.govde.constData());
      QCOMPARE(d.value("girilebilir", Json()), Json(true));
      QVERIFY(!d.contains("referans"));
      return;
    }
    QCOMPARE(y.json(), d);
    QCOMPARE(d.value("girilebilir", Json()), Json(false));
    QCOMPARE(json::metin(d["referans"].value("ad", Json())), ad);
    QCOMPARE(json::metin(d["referans"].value("kod", Json())), kod);
    // From today for a year, as the page shows a day.
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date();
    QCOMPARE(json::metin(d["referans"].value("baslangic", Json())),
             bugun.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(json::metin(d["referans"].value("bitis", Json())),
             bugun.addDays(365).toString(QStringLiteral("dd.MM.yyyy")));
    // Once entered it stays: another number is refused.
    QCOMPARE(cagir(QStringLiteral("referans_kaydet"), Json{{"f", "DEMO01"}, {"kod", "VR-20418"}}).durum, 400);
    QCOMPARE(durumu(), d);
    // Another business's is its own.
    QCOMPARE(
        rpc(QStringLiteral("referans_durumum_isletme"), Json{{"f", "DEMO02"}}).value("girilebilir", Json()),
        Json(true));
  }
  // The profile wizard's connections are kept, and the plan it answers
  // follows them: the register program's step only with a program named,
  // the platforms' only with one ticked, the products and the stock always.
  void baglantiPlani_data() {
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QStringList>("platformlar");
    QTest::addColumn<QStringList>("eylemler");
    const QString urun = QStringLiteral("/panel/urunler"), stok = QStringLiteral("/panel/stok#sayim");
    QTest::newRow("ikisi de") << "Adisyo" << QStringList{QStringLiteral("Yemeksepeti")}
                              << QStringList{QStringLiteral("api_anahtari"), QStringLiteral("platform_kayit"),
                                             urun, stok};
    QTest::newRow("yalniz program") << "Adisyo" << QStringList()
                                    << QStringList{QStringLiteral("api_anahtari"), urun, stok};
    QTest::newRow("yalniz platform") << ""
                                     << QStringList{QStringLiteral("Getir"), QStringLiteral("Trendyol Yemek")}
                                     << QStringList{QStringLiteral("platform_kayit"), urun, stok};
    QTest::newRow("hicbiri") << "" << QStringList() << QStringList{urun, stok};
  }
  void baglantiPlani() {
    QFETCH(QString, pos);
    QFETCH(QStringList, platformlar);
    QFETCH(QStringList, eylemler);
    Json p = Json::array();
    for (const QString &k : platformlar) p.push_back(k.toStdString());
    const HttpYaniti y =
        cagir(QStringLiteral("baglanti_profili_kaydet"),
              Json{{"f", "DEMO01"}, {"pos", pos.toStdString()}, {"platformlar", p}, {"site", ""}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    QStringList adimlar;
    for (const Json &a : y.json().value("plan", Json::array()))
      adimlar << json::metin(a.value("eylem", a.value("git", Json())));
    QCOMPARE(adimlar, eylemler);
    const Json kayit = sunucu->denetim("GET", QStringLiteral("tablo?ad=baglanti_profilleri"));
    QVERIFY2(kayit.dump().find(pos.toStdString()) != std::string::npos, kayit.dump().c_str());
  }
};

QTEST_MAIN(TstDemoIsletmeKayitlari)
#include "tst_demo_isletme_kayitlari.moc"
