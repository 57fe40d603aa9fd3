// The demo's balance, couriers lent to a linked firm, couriers' location
// requests, a branch's details at the headquarters and the operation log
// as a working business: what a screen writes is what its next read
// gives back, and a write the backend would refuse changes nothing.
#include <QTimeZone>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoGonderimYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json argumanlar(const QByteArray &metin) { return Json::parse(metin.toStdString()); }
  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  // The courier records between the business and a firm, as the firm's
  // courier pages read them.
  Json kayitlar(const char *f, const char *h) {
    return rpc(QStringLiteral("firma_kurye_kayitlari"), Json{{"f", f}, {"h", h}});
  }
  // The record of a courier in a list, an empty map when there is none.
  static Json telIle(const Json &liste, const char *tel) {
    if (liste.is_array())
      for (const Json &k : liste)
        if (k.is_object() && k.value("tel", Json()) == Json(tel)) return k;
    return Json::object();
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // A bank transfer reported on the balance page is a pending top-up at the
  // head of the movements, counted in the pending amount, and stays for the
  // next read; an amount that is not above zero or does not read, or one too
  // large for a report, is refused and changes nothing.
  void havaleBildirilir_data() {
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("hata");
    QTest::newRow("bildirilir") << QByteArray(R"({"f":"DEMO01","tutar":250.5,"aciklama":"Dekont 5120"})")
                                << QString();
    QTest::newRow("aciklamasiz") << QByteArray(R"({"f":"DEMO02","tutar":100,"aciklama":""})") << QString();
    QTest::newRow("sifir") << QByteArray(R"({"f":"DEMO01","tutar":0,"aciklama":"x"})")
                           << QStringLiteral("BAKIYE: Tutar sıfırdan büyük olmalı.");
    QTest::newRow("eksi") << QByteArray(R"({"f":"DEMO01","tutar":-40,"aciklama":"x"})")
                          << QStringLiteral("BAKIYE: Tutar sıfırdan büyük olmalı.");
    QTest::newRow("sayi degil") << QByteArray(R"({"f":"DEMO01","tutar":"çok","aciklama":"x"})")
                                << QStringLiteral("BAKIYE: Tutar sıfırdan büyük olmalı.");
    QTest::newRow("cok buyuk") << QByteArray(R"({"f":"DEMO01","tutar":5000000,"aciklama":"x"})")
                               << QStringLiteral(
                                      "BAKIYE: Bir bildirimde en çok 1.000.000 TL bildirilebilir.");
  }
  void havaleBildirilir() {
    QFETCH(QByteArray, arguman);
    QFETCH(QString, hata);
    const Json a = argumanlar(arguman);
    const Json f = a["f"];
    const Json once = rpc(QStringLiteral("bakiyem"), Json{{"f", f}});
    QCOMPARE(once.value("bekleyen", Json()), Json(500));
    const HttpYaniti y = cagir(QStringLiteral("havale_bildir"), a);
    const Json sonra = rpc(QStringLiteral("bakiyem"), Json{{"f", f}});
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), hata);
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(y.json(), sonra);
    QCOMPARE(sonra.value("bekleyen", Json()).get<double>(), 500 + a["tutar"].get<double>());
    QCOMPARE(sonra["hareketler"].size(), once["hareketler"].size() + 1);
    const Json ilk = sonra["hareketler"][0];
    QCOMPARE(ilk.value("tur", Json()), Json("yukleme_havale"));
    QCOMPARE(ilk.value("durum", Json()), Json("bekliyor"));
    QCOMPARE(ilk.value("tutar", Json()), a["tutar"]);
    QCOMPARE(ilk.value("aciklama", Json()), a["aciklama"]);
    // Another business's balance does not see it.
    const char *diger = f == Json("DEMO01") ? "DEMO02" : "DEMO01";
    QCOMPARE(rpc(QStringLiteral("bakiyem"), Json{{"f", diger}}).value("bekleyen", Json()), Json(500));
  }

  // Couriers sent to a linked firm are the business's outgoing records with
  // that firm at once, offered to the firm (or asked of the couriers first)
  // until the end given; the firm sees the sharing among its own. A firm not
  // linked, no courier, a courier who is not one of the business's own main
  // couriers or is lent already, and an end that has passed or does not read
  // are refused and change nothing.
  void kuryeGonderilir_data() {
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("hata");
    QTest::newRow("sureasiz") << QByteArray(R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905321110001"],)"
                                            R"("bit_":null,"sor":false,"kes":false})")
                              << "firmada" << QString();
    QTest::newRow("kuryelere sorulur")
        << QByteArray(R"({"f":"DEMO01","h":"MODA-BURGER","teller":["905321110001","905321110002"],)"
                      R"("bit_":"2036-01-01T09:00:00.000Z","sor":true,"kes":true})")
        << "kuryede" << QString();
    QTest::newRow("kurye firmasi") << QByteArray(R"({"f":"HIZLI01","h":"DEMO01","teller":["905551230011"],)"
                                                 R"("bit_":null,"sor":false,"kes":false})")
                                   << "firmada" << QString();
    QTest::newRow("bagli olmayan firma")
        << QByteArray(R"({"f":"DEMO01","h":"CADDE-MARKET","teller":["905321110001"],"bit_":null,)"
                      R"("sor":false,"kes":false})")
        << "" << QStringLiteral("PAYLASIM: Bu firma ile bağlantınız yok.");
    QTest::newRow("kurye yok") << QByteArray(R"({"f":"DEMO01","h":"FENER-PIDE","teller":[],"bit_":null,)"
                                             R"("sor":false,"kes":false})")
                               << "" << QStringLiteral("PAYLASIM: Göndereceğiniz kuryeleri seçin.");
    QTest::newRow("yan kurye") << QByteArray(R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905449990011"],)"
                                             R"("bit_":null,"sor":false,"kes":false})")
                               << ""
                               << QStringLiteral("PAYLASIM: Seçilen kurye işletmenin ana kuryesi değil.");
    QTest::newRow("baskasinin kuryesi")
        << QByteArray(R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905551230011"],"bit_":null,)"
                      R"("sor":false,"kes":false})")
        << "" << QStringLiteral("PAYLASIM: Seçilen kurye işletmenin ana kuryesi değil.");
    QTest::newRow("zaten paylasimda")
        << QByteArray(R"({"f":"DEMO01","h":"MODA-BURGER","teller":["905321110003"],"bit_":null,)"
                      R"("sor":false,"kes":false})")
        << "" << QStringLiteral("PAYLASIM: Seçilen kurye başka bir paylaşımda.");
    QTest::newRow("gecmis bitis") << QByteArray(
                                         R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905321110001"],)"
                                         R"("bit_":"2020-01-01T09:00:00.000Z","sor":false,"kes":true})")
                                  << "" << QStringLiteral("PAYLASIM: Bitiş zamanı ileride olmalı.");
    QTest::newRow("okunmaz bitis") << QByteArray(
                                          R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905321110001"],)"
                                          R"("bit_":"yarın akşam","sor":false,"kes":true})")
                                   << "" << QStringLiteral("PAYLASIM: Bitiş zamanı okunamadı.");
  }
  void kuryeGonderilir() {
    QFETCH(QByteArray, arguman);
    QFETCH(QString, durum);
    QFETCH(QString, hata);
    const Json a = argumanlar(arguman);
    const std::string f = a["f"].get<std::string>(), h = a["h"].get<std::string>();
    const Json once = kayitlar(f.c_str(), h.c_str());
    const Json firmadaOnce = rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", h}});
    const HttpYaniti y = cagir(QStringLiteral("kurye_gonder"), a);
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), hata);
      QCOMPARE(kayitlar(f.c_str(), h.c_str()), once);
      QCOMPARE(rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", h}}), firmadaOnce);
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json id = y.json().value("id", Json());
    const Json sonra = kayitlar(f.c_str(), h.c_str());
    QCOMPARE(sonra.size(), once.size() + a["teller"].size());
    for (const Json &tel : a["teller"]) {
      const Json k = telIle(sonra, tel.get<std::string>().c_str());
      QCOMPARE(k.value("yon", Json()), Json("giden"));
      QCOMPARE(k.value("paylasim", Json()), id);
      QVERIFY(k.value("ad", Json()).is_string());
      QCOMPARE(k.value("bitis", Json()).is_null(), a["bit_"].is_null());
    }
    // The firm sees the sharing offered by the business, by its name.
    Json paylasim = Json::object();
    for (const Json &p : rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", h}}).value("giden", Json()))
      if (p.value("id", Json()) == id) paylasim = p;
    QCOMPARE(paylasim.value("durum", Json()), Json(durum.toStdString()));
    QCOMPARE(paylasim.value("firma", Json()), Json(f));
    QVERIFY(paylasim.value("firmaAdi", Json()) != Json(f));
    // A courier lent is not lent a second time.
    const HttpYaniti ikinci = cagir(QStringLiteral("kurye_gonder"), a);
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(mesaj(ikinci), QStringLiteral("PAYLASIM: Seçilen kurye başka bir paylaşımda."));
  }

  // A firm that blocked the business takes no courier from it, though their
  // link stands.
  void engelleyenFirmayaGonderilmez() {
    const Json a = argumanlar(R"({"f":"DEMO01","h":"HIZLI01","teller":["905321110001"],"bit_":null,)"
                              R"("sor":false,"kes":false})");
    Json d = demo;
    d["kayitlar"]["firma_engelleri"]["satirlar"]["HIZLI01"].push_back(Json::parse(
        R"({"id": 9, "hedefTur": "isletme", "kod": "DEMO01", "no": "100245", "ad": "Demo Restoran",)"
        R"( "tur": "engel", "sebep": "Ödemeler gecikiyor."})"));
    sunucu->senaryoYukle(d);
    const HttpYaniti y = cagir(QStringLiteral("kurye_gonder"), a);
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), QStringLiteral("PAYLASIM: Bu firma işletmenizi engelledi; kurye gönderemezsiniz."));
    QVERIFY(kayitlar("DEMO01", "HIZLI01").empty());
    // Unblocked, the same couriers go.
    yeniden();
    QCOMPARE(cagir(QStringLiteral("kurye_gonder"), a).durum, 200);
    QCOMPARE(telIle(kayitlar("DEMO01", "HIZLI01"), "905321110001").value("yon", Json()), Json("giden"));
  }

  // The records of one pair of businesses: the couriers each lends the other
  // that are working there, and a courier taken back leaves them.
  void kuryeKayitlariIkiYonlu() {
    const Json moda = kayitlar("DEMO01", "MODA-BURGER");
    QCOMPARE(telIle(moda, "905321110007").value("yon", Json()), Json("gelen"));
    QCOMPARE(telIle(moda, "905321110007").value("tur", Json()), Json("yan"));
    QCOMPARE(telIle(moda, "905321110008").value("tur", Json()), Json("ortak"));
    // The lent courier is outgoing for the giver and incoming for the firm;
    // an offer the firm has not taken is neither's.
    QCOMPARE(telIle(kayitlar("DEMO01", "FENER-PIDE"), "905321110003").value("yon", Json()), Json("giden"));
    QCOMPARE(telIle(kayitlar("FENER-PIDE", "DEMO01"), "905321110003").value("yon", Json()), Json("gelen"));
    QVERIFY(telIle(kayitlar("DEMO01", "FENER-PIDE"), "905449990021").empty());
    QVERIFY(kayitlar("DEMO01", "HIZLI01").empty());
    const Json paylasim = telIle(kayitlar("DEMO01", "FENER-PIDE"), "905321110003").value("paylasim", Json());
    QCOMPARE(cagir(QStringLiteral("kurye_paylasim_bitir"), Json{{"f", "DEMO01"}, {"id", paylasim}}).durum,
             204);
    QVERIFY(telIle(kayitlar("DEMO01", "FENER-PIDE"), "905321110003").empty());
    QVERIFY(telIle(kayitlar("FENER-PIDE", "DEMO01"), "905321110003").empty());
    QCOMPARE(cagir(QStringLiteral("firma_kurye_kayitlari"), Json{{"f", "DEMO01"}}).durum, 404);
  }

  // A branch's details at the headquarters: its devices approved, opened,
  // given a till number or screen kinds and deleted, its employees given
  // extra duties; the answer is the detail the next read gives, the figures
  // counted from the branch's own records. The main device, an unknown
  // device, employee, duty or screen kind, a till number that is not a whole
  // number above zero, and a business that is no branch are refused and
  // change nothing.
  void subeAyrintisiYazilir_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<QString>("hata");
    const QString cihaz = QStringLiteral("merkez_sube_cihaz");
    const QString gorev = QStringLiteral("merkez_calisan_gorev");
    auto islem = [](const char *f, const char *c, const char *i, const char *d) {
      const Json a{{"f", f}, {"uid", c}, {"cihaz", c}, {"islem", i}, {"deger", Json::parse(d)}};
      return QByteArray::fromStdString(a.dump());
    };
    QTest::newRow("onaylanir") << cihaz << islem("DEMO01", "demo-salon-tableti", "onayla", "null")
                               << QByteArray("/cihazlar/3/durum") << QByteArray(R"("onayli")") << QString();
    QTest::newRow("acilir") << cihaz << islem("DEMO01", "demo-salon-tableti", "ac", "null")
                            << QByteArray("/cihazlar/3/ayarlanmadi") << QByteArray("false") << QString();
    QTest::newRow("kasa numarasi") << cihaz << islem("DEMO01", "demo-mutfak", "kasa", "3")
                                   << QByteArray("/cihazlar/1/kasaNo") << QByteArray("3") << QString();
    QTest::newRow("kasa numarasi kalkar")
        << cihaz << islem("DEMO01", "demo-kasa-2", "kasa", "null") << QByteArray("/cihazlar/2/kasaNo")
        << QByteArray("null") << QString();
    QTest::newRow("ekran turleri") << cihaz << islem("DEMO01", "demo-mutfak", "gorev", R"(["mutfak","kasa"])")
                                   << QByteArray("/cihazlar/1/kullanimlar")
                                   << QByteArray(R"(["mutfak","kasa"])") << QString();
    QTest::newRow("kasa ekrani acik kasadir")
        << cihaz << islem("DEMO01", "demo-mutfak", "gorev", R"(["kasa"])") << QByteArray("/ozet/acikKasa")
        << QByteArray("3") << QString();
    QTest::newRow("silinir") << cihaz << islem("DEMO01", "demo-mutfak", "sil", "null")
                             << QByteArray("/cihazlar/1/cihaz") << QByteArray(R"("demo-kasa-2")")
                             << QString();
    QTest::newRow("ek gorev") << gorev
                              << QByteArray(R"({"f":"DEMO01","id":101,"gorev":"Garson","ek":["Kasiyer"]})")
                              << QByteArray("/calisanlar/0/ekGorevler") << QByteArray(R"(["Kasiyer"])")
                              << QString();
    QTest::newRow("ek gorev kalkar") << gorev
                                     << QByteArray(R"({"f":"DEMO01","id":102,"gorev":"Aşçı","ek":[]})")
                                     << QByteArray("/calisanlar/1/ekGorevler") << QByteArray("[]")
                                     << QString();
    QTest::newRow("onayli cihaz") << cihaz << islem("DEMO01", "demo-mutfak", "onayla", "null") << QByteArray()
                                  << QByteArray() << QStringLiteral("MERKEZ: Cihaz onay beklemiyor.");
    QTest::newRow("ana cihaz ayarlanmaz")
        << cihaz << islem("DEMO01", "demo-kasa", "kasa", "5") << QByteArray() << QByteArray()
        << QStringLiteral("MERKEZ: Ana cihaz şubeden yönetilir.");
    QTest::newRow("ana cihaz silinmez")
        << cihaz << islem("DEMO01", "demo-kasa", "sil", "null") << QByteArray() << QByteArray()
        << QStringLiteral("MERKEZ: Cihaz bulunamadı ya da şubeden silinemez.");
    QTest::newRow("sifir kasa") << cihaz << islem("DEMO01", "demo-mutfak", "kasa", "0") << QByteArray()
                                << QByteArray() << QStringLiteral("MERKEZ: Kasa numarası geçersiz.");
    QTest::newRow("yazi kasa") << cihaz << islem("DEMO01", "demo-mutfak", "kasa", R"("iki")") << QByteArray()
                               << QByteArray() << QStringLiteral("MERKEZ: Kasa numarası geçersiz.");
    QTest::newRow("bilinmeyen ekran")
        << cihaz << islem("DEMO01", "demo-mutfak", "gorev", R"(["mutfak","uzay"])") << QByteArray()
        << QByteArray() << QStringLiteral("MERKEZ: Bilinmeyen ekran türü.");
    QTest::newRow("bilinmeyen islem") << cihaz << islem("DEMO01", "demo-mutfak", "uc", "null") << QByteArray()
                                      << QByteArray() << QStringLiteral("MERKEZ: Geçersiz işlem.");
    QTest::newRow("bilinmeyen cihaz") << cihaz << islem("DEMO01", "yok", "onayla", "null") << QByteArray()
                                      << QByteArray() << QStringLiteral("MERKEZ: Cihaz bulunamadı.");
    QTest::newRow("sube olmayan") << cihaz << islem("HIZLI01", "demo-kasa", "kasa", "4") << QByteArray()
                                  << QByteArray()
                                  << QStringLiteral("MERKEZ: İşletme bu merkezin şubesi değil.");
    QTest::newRow("bilinmeyen gorev")
        << gorev << QByteArray(R"({"f":"DEMO01","id":101,"gorev":"Garson","ek":["Pilot"]})") << QByteArray()
        << QByteArray() << QStringLiteral("MERKEZ: Bilinmeyen görev.");
    QTest::newRow("bilinmeyen calisan")
        << gorev << QByteArray(R"({"f":"DEMO01","id":999,"gorev":"Garson","ek":[]})") << QByteArray()
        << QByteArray() << QStringLiteral("MERKEZ: Çalışan bulunamadı.");
  }
  void subeAyrintisiYazilir() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    QFETCH(QString, hata);
    const Json a = argumanlar(arguman);
    const auto ayrinti = [this](const Json &f) {
      return rpc(QStringLiteral("merkez_sube_ayrintisi"), Json{{"f", f}});
    };
    const Json once = ayrinti("DEMO01");
    QCOMPARE(once.value("yonetir", Json()), Json(true));
    QCOMPARE(once["ozet"].value("acikKasa", Json()), Json(2));
    QCOMPARE(once["ozet"].value("calisan", Json()), Json(4));
    const HttpYaniti y = cagir(yordam, a);
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), hata);
      QCOMPARE(ayrinti("DEMO01"), once);
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = ayrinti("DEMO01");
    QCOMPARE(y.json(), sonra);
    const Json::json_pointer p(yol.toStdString());
    QVERIFY(sonra.contains(p));
    QCOMPARE(sonra.at(p), Json::parse(deger.toStdString()));
  }
  // The details of a business that is no branch of the headquarters are not
  // given; a branch's summary is its own day of orders.
  void subeAyrintisiOkunur() {
    QCOMPARE(rpc(QStringLiteral("merkez_sube_ayrintisi"), Json{{"f", "HIZLI01"}}), Json());
    const Json ozet = rpc(QStringLiteral("siparis_ozeti"), Json{{"f", "DEMO02"}}).value("siparis", Json());
    const Json market = rpc(QStringLiteral("merkez_sube_ayrintisi"), Json{{"f", "DEMO02"}});
    QCOMPARE(market["ozet"].value("net", Json()), ozet.value("ciro", Json()));
    QCOMPARE(market["ozet"].value("adet", Json()), ozet.value("toplam", Json()));
    QCOMPARE(market["ozet"].value("bekleyen", Json()), ozet.value("bekleyen", Json()));
    QCOMPARE(rpc(QStringLiteral("merkez_sube_ayrintisi"), Json{{"f", "DEMO03"}}).value("yonetir", Json()),
             Json(false));
  }

  // The operation log answers the range asked: the entries kept for the
  // business and one for each of its kept orders, oldest first, within the
  // bounds; an order taken is in it at once.
  void islemGunluguAraliktan() {
    const auto iso = [](qint64 ms) {
      return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
    };
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const auto gunluk = [&](const char *f, qint64 bas) {
      return rpc(QStringLiteral("firma_islem_gunlugu_oku"),
                 Json{{"f", f}, {"baslangic", iso(bas)}, {"bitis", iso(simdi + 600000)}});
    };
    const auto ozetler = [](const Json &l) {
      QStringList s;
      for (const Json &e : l) s << json::metin(e.value("ozet", Json()));
      return s;
    };
    const Json yakin = gunluk("DEMO01", simdi - 7200000);
    QVERIFY(ozetler(yakin).contains(QStringLiteral("Lahmacun")));
    QVERIFY(!ozetler(yakin).contains(QStringLiteral("Kış çorbası")));
    qint64 onceki = 0;
    for (const Json &e : yakin) {
      const qint64 z = e.value("zaman", Json(0)).get<qint64>();
      QVERIFY(z >= simdi - 7200000 && z <= simdi + 600000);
      QVERIFY(z >= onceki);
      onceki = z;
    }
    QVERIFY(ozetler(gunluk("DEMO01", simdi - 3 * 86400000LL)).contains(QStringLiteral("Kış çorbası")));
    QVERIFY(!ozetler(gunluk("DEMO02", simdi - 7200000)).contains(QStringLiteral("Lahmacun")));
    QVERIFY(ozetler(gunluk("DEMO02", simdi - 7200000)).contains(QStringLiteral("Pınar Süt 1 L")));
    QVERIFY(gunluk("HIZLI01", simdi - 7200000).empty());

    const HttpYaniti y = cagir(QStringLiteral("siparis_ekle"),
                               Json{{"f", "DEMO01"},
                                    {"kaynak", "whatsapp"},
                                    {"musteri", {{"ad", "Deniz Ak"}, {"telefon", "05321234567"}}},
                                    {"metin", "İki lahmacun"},
                                    {"odeme", "nakit"}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const QString beklenen =
        QStringLiteral("#%1 · Deniz Ak").arg(QString::fromStdString(y.json().value("id", Json()).dump()));
    Json yeni = Json::object();
    for (const Json &e : gunluk("DEMO01", simdi - 7200000))
      if (json::metin(e.value("ozet", Json())) == beklenen) yeni = e;
    QCOMPARE(yeni.value("islem", Json()), Json("ekle"));
    QCOMPARE(yeni.value("etiket", Json()), Json("Sipariş"));
    QCOMPARE(yeni.value("kimTur", Json()), Json("musteri"));
    QCOMPARE(cagir(QStringLiteral("firma_islem_gunlugu_oku"), Json{{"f", "DEMO01"}}).durum, 404);
  }

  // The business's couriers at a firm now are those of its sharings the firm
  // took: an offer is not there until the firm accepts it, and a courier
  // taken back leaves; each with his place and state of the business's
  // couriers.
  void firmadakiKuryeler() {
    const auto durum = [this] {
      return rpc(QStringLiteral("firma_kurye_durumu"), Json{{"f", "DEMO01"}, {"h", "FENER-PIDE"}});
    };
    const auto kuryeler = [&] { return durum().value("kuryeler", Json::array()); };
    QCOMPARE(durum()["firma"].value("ad", Json()), Json("Fener Pide"));
    QVERIFY(!telIle(kuryeler(), "905321110003").empty());
    const HttpYaniti y = cagir(QStringLiteral("kurye_gonder"),
                               argumanlar(R"({"f":"DEMO01","h":"FENER-PIDE","teller":["905321110001"],)"
                                          R"("bit_":null,"sor":false,"kes":false})"));
    QCOMPARE(y.durum, 200);
    const Json id = y.json().value("id", Json());
    QVERIFY(telIle(kuryeler(), "905321110001").empty());
    QCOMPARE(
        cagir(QStringLiteral("kurye_teklifi_yanitla"), Json{{"f", "FENER-PIDE"}, {"id", id}, {"kabul", true}})
            .durum,
        204);
    const Json mehmet = telIle(kuryeler(), "905321110001");
    QCOMPARE(mehmet.value("ad", Json()), Json("Mehmet Yılmaz"));
    QCOMPARE(mehmet.value("lat", Json()),
             sunucu->agac(QStringLiteral("firmalar/DEMO01/kuryeler/905321110001/konum/lat")));
    QCOMPARE(mehmet.value("mesaide", Json()), Json(true));
    QCOMPARE(cagir(QStringLiteral("kurye_paylasim_bitir"), Json{{"f", "DEMO01"}, {"id", id}}).durum, 204);
    QVERIFY(telIle(kuryeler(), "905321110001").empty());
    QVERIFY(rpc(QStringLiteral("firma_kurye_durumu"), Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}})
                .value("kuryeler", Json::array())
                .empty());
  }

  // The headquarters' contracted firms are its branches' suppliers and
  // linked firms (the branches themselves left out), each once with the
  // branches that work with it: a supplier saved at a branch is there at
  // once. Another account reads none; no session, no answer.
  void anlasmaliFirmalar() {
    const QByteArray merkez = jeton("merkez@velnora.test", "merkez1234");
    const auto firmalar = [&](const QByteArray &j) {
      const HttpYaniti y = sunucu->rpc(QStringLiteral("merkez_anlasmali_firmalar"), Json::object(), j);
      return y.durum == 200 ? y.json() : Json(y.durum);
    };
    const auto adli = [](const Json &l, const char *ad) {
      if (l.is_array())
        for (const Json &f : l)
          if (f.value("ad", Json()) == Json(ad)) return f;
      return Json::object();
    };
    const Json once = firmalar(merkez);
    QCOMPARE(adli(once, "Hızlı Kurye").value("isletmeler", Json()), Json::parse(R"(["Demo Restoran"])"));
    QCOMPARE(adli(once, "Hızlı Kurye").value("tur", Json()), Json("kurye_firma"));
    QCOMPARE(adli(once, "Anadolu Süt Ürünleri").value("tedarikci", Json()), Json(true));
    QVERIFY(adli(once, "Demo Market").empty());
    QVERIFY(adli(once, "Yeldeğirmeni Cafe").empty());
    const HttpYaniti y = cagir(QStringLiteral("tedarikci_kaydet"), Json{{"f", "DEMO02"},
                                                                        {"id", nullptr},
                                                                        {"ad", "Parlak Temizlik"},
                                                                        {"telefon", "0216 333 22 11"},
                                                                        {"eposta", nullptr},
                                                                        {"teslim_gun", 2},
                                                                        {"en_az_tutar", 0},
                                                                        {"bagli_firma", nullptr}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json yeni = adli(firmalar(merkez), "Parlak Temizlik");
    QCOMPARE(yeni.value("isletmeler", Json()), Json::parse(R"(["Demo Market"])"));
    QCOMPARE(yeni.value("telefon", Json()), Json("0216 333 22 11"));
    QCOMPARE(firmalar(jeton("demo@velnora.test", "demo1234")), Json::array());
    QCOMPARE(firmalar(QByteArray()), Json(401));
  }

  // The shared pools a linked firm set up, with how many businesses are in
  // each and the asking business's own standing in it: a request to join is
  // there at once.
  void firmaninKurduguHavuzlar() {
    const auto havuzlar = [this](const char *f, const char *h) {
      return rpc(QStringLiteral("firma_kurdugu_havuzlar"), Json{{"f", f}, {"h", h}});
    };
    const Json once = havuzlar("HIZLI01", "DEMO01");
    QCOMPARE(once.size(), std::size_t(1));
    QCOMPARE(once[0].value("havuz", Json()), Json("OH-KADIKOY"));
    QCOMPARE(once[0].value("uye", Json()), Json(3));
    QCOMPARE(once[0].value("durum", Json()), Json());
    QCOMPARE(havuzlar("MODA-BURGER", "DEMO01")[0].value("durum", Json()), Json("uye"));
    QVERIFY(havuzlar("DEMO01", "FENER-PIDE").empty());
    QCOMPARE(cagir(QStringLiteral("ortak_havuza_katil"), Json{{"f", "HIZLI01"}, {"h", "OH-KADIKOY"}}).durum,
             204);
    QCOMPARE(havuzlar("HIZLI01", "DEMO01")[0].value("durum", Json()), Json("istek"));
  }

  // A courier's work history is worked out from his kept shifts at every
  // business: the days and hours in all, those at the asking business, and
  // each business he worked for since his first day there; a shift kept at
  // another business is in it at once. A courier with no shift has none.
  void kuryeCalismaGecmisi() {
    const auto gecmis = [this](const char *tel) {
      return rpc(QStringLiteral("kurye_calisma_gecmisi"), Json{{"sahip", "DEMO01"}, {"tel", tel}});
    };
    const Json once = gecmis("905321110001");
    QVERIFY(once.value("toplamGun", Json(0)).get<int>() > 20);
    QCOMPARE(once.value("bolgeGun", Json()), once.value("toplamGun", Json()));
    QCOMPARE(once["firmalar"].size(), std::size_t(1));
    QCOMPARE(once["firmalar"][0].value("ad", Json()), Json("Demo Restoran"));
    QCOMPARE(once["firmalar"][0].value("gun", Json()), once.value("toplamGun", Json()));
    // Two hours at the courier firm forty days ago, before any other shift.
    const qint64 bas = QDateTime::currentMSecsSinceEpoch() - 40 * 86400000LL;
    sunucu->gercekZamanliEkle(Json{{"tablo", "mesai_oturumlari"},
                                   {"tur", "INSERT"},
                                   {"kayit",
                                    {{"oturum", "eski-1"},
                                     {"sahip_turu", "firma"},
                                     {"sahip_kod", "HIZLI01"},
                                     {"kurye_tel", "905321110001"},
                                     {"tur", "ana"},
                                     {"baslangic", bas},
                                     {"bitis", bas + 7200000},
                                     {"son_gorulme", bas + 7200000}}}});
    const Json sonra = gecmis("905321110001");
    QCOMPARE(sonra.value("toplamGun", Json()).get<int>(), once.value("toplamGun", Json()).get<int>() + 1);
    QCOMPARE(sonra.value("toplamSaat", Json()).get<int>(), once.value("toplamSaat", Json()).get<int>() + 2);
    QCOMPARE(sonra.value("bolgeGun", Json()), once.value("bolgeGun", Json()));
    QCOMPARE(sonra.value("ilkGun", Json()), Json(QDateTime::fromMSecsSinceEpoch(bas, QTimeZone(3 * 3600))
                                                     .date()
                                                     .toString(Qt::ISODate)
                                                     .toStdString()));
    QCOMPARE(sonra["firmalar"].size(), std::size_t(2));
    QCOMPARE(sonra["firmalar"][0].value("ad", Json()), Json("Hızlı Kurye"));
    QCOMPARE(sonra["firmalar"][0].value("giris", Json()), Json(bas));
    QCOMPARE(sonra["firmalar"][0].value("gun", Json()), Json(1));
    QCOMPARE(gecmis("905000000000"), Json());
  }

  // A courier's location request is answered once: it leaves the open
  // requests, whichever way it was answered. Started remotely only where the
  // courier allows it; unknown, another business's, answered already or with
  // an unknown answer, refused and left as it was.
  void konumTalebiYanitlanir_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<int>("talep");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("hata");
    QTest::newRow("kapat") << QByteArray("DEMO01") << 1 << "kapat" << QString();
    QTest::newRow("sifirla") << QByteArray("DEMO01") << 2 << "sifirla" << QString();
    QTest::newRow("baslat") << QByteArray("DEMO01") << 1 << "baslat" << QString();
    QTest::newRow("baslatilamaz") << QByteArray("DEMO01") << 2 << "baslat"
                                  << QStringLiteral("KONUM: Bu kuryenin mesaisi uzaktan başlatılamaz.");
    QTest::newRow("yanitlanmis") << QByteArray("DEMO01") << 3 << "kapat"
                                 << QStringLiteral("KONUM: Bu talep zaten yanıtlandı.");
    QTest::newRow("bilinmeyen islem")
        << QByteArray("DEMO01") << 1 << "sil" << QStringLiteral("KONUM: Geçersiz işlem.");
    QTest::newRow("bilinmeyen talep")
        << QByteArray("DEMO01") << 99 << "kapat" << QStringLiteral("KONUM: Talep bulunamadı.");
    QTest::newRow("baska isletmenin")
        << QByteArray("HIZLI01") << 1 << "kapat" << QStringLiteral("KONUM: Talep bulunamadı.");
  }
  void konumTalebiYanitlanir() {
    QFETCH(QByteArray, f);
    QFETCH(int, talep);
    QFETCH(QString, islem);
    QFETCH(QString, hata);
    Json d = demo;
    d["kayitlar"]["konum_talepleri"]["satirlar"]["DEMO01"] = Json::parse(R"([
      {"id": 1, "ad": "Mehmet Yılmaz", "tel": "905321110001", "zaman": 2000, "mesafe": 850, "dogruluk": 35,
       "baslatabilir": true},
      {"id": 2, "ad": "Ali Kara", "tel": "905321110002", "zaman": 1000, "mesafe": 1400, "baslatabilir": false},
      {"id": 3, "ad": "Burak Çelik", "tel": "905321110003", "zaman": 500, "durum": "kapat"}])");
    sunucu->senaryoYukle(d);
    const auto acik = [this](const char *firma) {
      QList<int> l;
      for (const Json &t : rpc(QStringLiteral("konum_taleplerim"), Json{{"f", firma}})) l << t.value("id", 0);
      return l;
    };
    QCOMPARE(acik("DEMO01"), (QList<int>{2, 1}));
    QVERIFY(acik("HIZLI01").isEmpty());
    const Json a{{"f", f.constData()}, {"talep", talep}, {"islem", islem.toStdString()}};
    const HttpYaniti y = cagir(QStringLiteral("konum_talebi_yanitla"), a);
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), hata);
      QCOMPARE(acik("DEMO01"), (QList<int>{2, 1}));
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    QList<int> kalan{2, 1};
    kalan.removeAll(talep);
    QCOMPARE(acik("DEMO01"), kalan);
    QCOMPARE(y.json(), rpc(QStringLiteral("konum_taleplerim"), Json{{"f", "DEMO01"}}));
    // Answered, it is not answered again.
    const HttpYaniti ikinci = cagir(QStringLiteral("konum_talebi_yanitla"), a);
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(mesaj(ikinci), QStringLiteral("KONUM: Bu talep zaten yanıtlandı."));
  }
};

QTEST_MAIN(TstDemoGonderimYazimlari)
#include "tst_demo_gonderim_yazimlari.moc"
