// The demo's customers as a working business: the order window's customer
// list keeps what is saved and deleted, the loyalty card of a number is that
// customer's, a person seeded under one number has one name wherever the
// demo seeds that number and is no one else's, and a seeded order's total is the sum
// of its lines, each at its catalogue price.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoMusteriler : public QObject, DemoSunucusu {
  Q_OBJECT

  Json ara(const char *f, const char *q) {
    return rpc(QStringLiteral("musteri_ara"), Json{{"f", f}, {"q", q}, {"n", 20}});
  }
  // The search's answer without the moment of the last order (a time of the
  // stand-in's clock).
  Json zamansiz(Json liste) {
    for (Json &k : liste) k.erase("son");
    return liste;
  }
  static Json telefonlu(const Json &liste, const char *tel) {
    for (const Json &k : liste)
      if (k.value("telefon", Json()) == Json(tel)) return k;
    return nullptr;
  }
  // Only the digits, less a leading 90 or 0: the same number however typed.
  static QString rakamlar(const Json &tel) {
    QString r;
    for (const QChar c : json::metin(tel))
      if (c.isDigit()) r += c;
    if (r.startsWith(QLatin1String("90")) && r.size() > 10) r.remove(0, 2);
    if (r.startsWith(QLatin1Char('0'))) r.remove(0, 1);
    return r;
  }
  static double sayi(const Json &v) { return v.is_number() ? v.get<double>() : 0; }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Saved from the order window (new, changed, a number changed, deleted):
  // the next search shows it. A number another customer has, an unknown old
  // number and an empty number are refused and change nothing.
  void musteriYazilir_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("yeni") << "musteri_kaydet"
                          << QByteArray(
                                 R"({"f":"DEMO01","eski_tel":null,"tel":"05447778899","ad":"Kaan Tekin",)"
                                 R"("adres":"Bahariye Cd. 30, Kadıköy","notu":"Kapıda kartla"})")
                          << 200 << QByteArray("Kaan")
                          << QByteArray(
                                 R"([{"ad":"Kaan Tekin","telefon":"05447778899","adres":"Bahariye Cd. 30, )"
                                 R"(Kadıköy","notu":"Kapıda kartla","sayi":0}])");
    QTest::newRow("degisir") << "musteri_kaydet"
                             << QByteArray(
                                    R"({"f":"DEMO01","eski_tel":"0533 444 55 66","tel":"0533 444 55 66",)"
                                    R"("ad":"Mehmet Demir","adres":"Bağdat Cad. 212, Maltepe","notu":""})")
                             << 200 << QByteArray("Maltepe")
                             << QByteArray(R"([{"ad":"Mehmet Demir","telefon":"0533 444 55 66","adres":)"
                                           R"("Bağdat Cad. 212, Maltepe","notu":"","sayi":2}])");
    QTest::newRow("numarasi degisir")
        << "musteri_kaydet"
        << QByteArray(R"({"f":"DEMO01","eski_tel":"05329876543","tel":"05329876500",)"
                      R"("ad":"Selin Aydın","adres":"Moda Cd. 88/2, Kadıköy","notu":""})")
        << 200 << QByteArray("Selin")
        << QByteArray(R"([{"ad":"Selin Aydın","telefon":"05329876500","adres":)"
                      R"("Moda Cd. 88/2, Kadıköy","notu":""}])");
    QTest::newRow("silinir") << "musteri_sil" << QByteArray(R"({"f":"DEMO01","tel":"0533 444 55 66"})") << 200
                             << QByteArray("Mehmet") << QByteArray("[]");
    QTest::newRow("baska musterinin numarasi")
        << "musteri_kaydet"
        << QByteArray(
               R"({"f":"DEMO01","eski_tel":null,"tel":"0532 123 45 67","ad":"Başka","adres":"","notu":""})")
        << 400 << QByteArray() << QByteArray();
    QTest::newRow("numarasi baskasininkine")
        << "musteri_kaydet"
        << QByteArray(R"({"f":"DEMO01","eski_tel":"05329876543","tel":"05321112233","ad":"Selin Aydın",)"
                      R"("adres":"","notu":""})")
        << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen eski numara")
        << "musteri_kaydet"
        << QByteArray(
               R"({"f":"DEMO01","eski_tel":"05000000000","tel":"05000000001","ad":"X","adres":"","notu":""})")
        << 400 << QByteArray() << QByteArray();
    QTest::newRow("bos numara")
        << "musteri_kaydet"
        << QByteArray(R"({"f":"DEMO01","eski_tel":null,"tel":"","ad":"X","adres":"","notu":""})") << 400
        << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen silinen")
        << "musteri_sil" << QByteArray(R"({"f":"DEMO01","tel":"05000000000"})") << 400 << QByteArray()
        << QByteArray();
  }
  void musteriYazilir() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QByteArray, q);
    QFETCH(QByteArray, beklenen);
    const Json once = ara("DEMO01", "");
    QCOMPARE(once.size(), std::size_t(5));
    const HttpYaniti y = cagir(yordam, Json::parse(arguman.toStdString()));
    QVERIFY2(y.durum == durum, y.govde.constData());
    if (durum != 200) {
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("MUSTERI: ")));
      QCOMPARE(ara("DEMO01", ""), once);
      return;
    }
    QCOMPARE(zamansiz(ara("DEMO01", q.constData())), Json::parse(beklenen.toStdString()));
    // The other business's customers are its own.
    QCOMPARE(ara("DEMO02", "").size(), std::size_t(2));
  }

  // The loyalty card of a number, however it is typed, is its customer's:
  // the business's programme, the customer's stamps, the customer's name; a
  // number of no customer has none.
  void sadakat_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QByteArray>("beklenen");
    const QByteArray program =
        R"("tur":"damga","damgaSayisi":10,"hediyeTuru":"urun","hediyeUrunAd":"Margarita Pizza")";
    QTest::newRow("Derya Şahin") << "0532 123 45 67"
                                 << "{" + program +
                                        R"(,"siparisSayisi":7,"damga":7,"hediye":0,"ad":"Derya Şahin"})";
    QTest::newRow("Ayşe Kaya") << "05321112233"
                               << "{" + program +
                                      R"(,"siparisSayisi":7,"damga":7,"hediye":1,"ad":"Ayşe Kaya"})";
    QTest::newRow("kartsiz musteri") << "05329876543" << QByteArray("null");
    QTest::newRow("musteri degil") << "05000000000" << QByteArray("null");
  }
  void sadakat() {
    QFETCH(QString, tel);
    QFETCH(QByteArray, beklenen);
    QCOMPARE(rpc(QStringLiteral("musteri_sadakati"), Json{{"f", "DEMO01"}, {"tel", tel.toStdString()}}),
             Json::parse(beklenen.toStdString()));
  }

  // One person under one number: every seeded record that names the holder
  // of a number names the same person, and so does the loyalty card.
  void birNumaraBirKisi_data() {
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("telAlani");
    QTest::addColumn<QString>("adAlani");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("kisi");
    const QString derya = QStringLiteral("Derya Şahin"), ayse = QStringLiteral("Ayşe Kaya");
    QTest::newRow("musteriler") << "isletme_musterileri"
                                << "telefon"
                                << "ad"
                                << "05321234567" << derya;
    QTest::newRow("cagri merkezi") << "merkez_musterileri"
                                   << "telefon"
                                   << "ad"
                                   << "05321234567" << derya;
    QTest::newRow("kiralama musterileri") << "kiralama_musterileri"
                                          << "telefon"
                                          << "ad"
                                          << "05321234567" << derya;
    QTest::newRow("kiralamalar") << "kiralamalar"
                                 << "musteriTel"
                                 << "musteriAd"
                                 << "05321234567" << derya;
    QTest::newRow("calisan musteri") << "isletme_musterileri"
                                     << "telefon"
                                     << "ad"
                                     << "05321112233" << ayse;
    QTest::newRow("calisanlar") << "calisanlar"
                                << "telefon"
                                << "adSoyad"
                                << "05321112233" << ayse;
  }
  void birNumaraBirKisi() {
    QFETCH(QString, tablo);
    QFETCH(QString, telAlani);
    QFETCH(QString, adAlani);
    QFETCH(QString, tel);
    QFETCH(QString, kisi);
    const Json kart =
        rpc(QStringLiteral("musteri_sadakati"), Json{{"f", "DEMO01"}, {"tel", tel.toStdString()}});
    QCOMPARE(json::metin(kart.value("ad", Json())), kisi);
    const Json satirlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=") + tablo);
    QVERIFY(satirlar.is_array() && !satirlar.empty());
    for (const Json &s : satirlar) {
      if (rakamlar(s.value(telAlani.toStdString(), Json())) != rakamlar(Json(tel.toStdString()))) continue;
      QCOMPARE(json::metin(s.value(adAlani.toStdString(), Json())), kisi);
    }
  }

  // A customer's number is no one else's: the applicants of the courier ad,
  // the couriers invited to the firm and the business's WhatsApp line are
  // each under a number of their own, not under that of a customer of
  // another name (a courier under a customer's number gets her calls).
  void baskasininNumarasiDegil_data() {
    QTest::addColumn<QString>("kaynak");
    QTest::newRow("ilan başvuruları") << "ilan";
    QTest::newRow("kurye davetleri") << "davet";
    QTest::newRow("site WhatsApp hattı") << "site";
  }
  void baskasininNumarasiDegil() {
    QFETCH(QString, kaynak);
    // {number, the name it is under}
    QList<QPair<QString, QString>> kisiler;
    if (kaynak == QLatin1String("ilan")) {
      const Json b = sunucu->agac(QStringLiteral("ilanlar/-DemoIlan0001/basvurular"));
      QVERIFY(b.is_object() && !b.empty());
      for (auto it = b.begin(); it != b.end(); ++it)
        kisiler.append({rakamlar(Json(it.key())), json::metin(it.value().value("kuryeAd", Json()))});
    } else if (kaynak == QLatin1String("davet")) {
      const Json d = rpc(QStringLiteral("kurye_davetlerim"), Json{{"f", "DEMO01"}});
      for (const Json &k : d.value("liste", Json::array()))
        kisiler.append({rakamlar(k.value("tel", Json())), json::metin(k.value("ad", Json()))});
    } else {
      const Json s = rpc(QStringLiteral("firma_sitem"), Json{{"f", "DEMO01"}});
      kisiler.append(
          {rakamlar(s.value("iletisim", Json()).value("whatsapp", Json())), QStringLiteral("Demo Restoran")});
    }
    QVERIFY(!kisiler.isEmpty());
    QMap<QString, QString> musteriler;
    for (const Json &m : sunucu->denetim("GET", QStringLiteral("tablo?ad=isletme_musterileri")))
      musteriler.insert(rakamlar(m.value("telefon", Json())), json::metin(m.value("ad", Json())));
    QVERIFY(!musteriler.isEmpty());
    for (const auto &[tel, ad] : kisiler) {
      QVERIFY2(!tel.isEmpty(), qPrintable(ad));
      QVERIFY2(!musteriler.contains(tel) || musteriler.value(tel) == ad,
               qPrintable(QStringLiteral("%1: %2 müşterisinin numarası").arg(ad, musteriler.value(tel))));
    }
  }

  // Each seeded order with lines costs what its lines, its delivery fee and
  // its extra charge come to (a line priced with its options and extras), and
  // a line with neither costs its product's price in the catalogue.
  void siparisTutarlari_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("market") << "DEMO02";
  }
  void siparisTutarlari() {
    QFETCH(QString, firma);
    const Json siparisler = rpc(QStringLiteral("siparislerim"), Json{{"f", firma.toStdString()}});
    QVERIFY(siparisler.is_array() && !siparisler.empty());
    QMap<qint64, double> katalog;
    for (const Json &u : sunucu->denetim("GET", QStringLiteral("tablo?ad=urunler")))
      if (json::metin(u.value("firma", Json())) == firma)
        katalog.insert(qint64(sayi(u.value("id", Json()))), sayi(u.value("fiyat", Json())));
    QVERIFY(!katalog.isEmpty());
    for (const Json &s : siparisler) {
      const Json kalemler = s.value("kalemler", Json());
      if (!kalemler.is_array() || kalemler.empty()) continue;
      for (const Json &k : kalemler) {
        const Json secim = k.value("secim", Json()), ekstra = k.value("ekstra", Json());
        if ((secim.is_object() && !secim.empty()) || (ekstra.is_array() && !ekstra.empty())) continue;
        const qint64 urun = qint64(sayi(k.value("urunId", Json())));
        if (!katalog.contains(urun)) continue;
        QVERIFY2(sayi(k.value("fiyat", Json())) == katalog.value(urun),
                 qPrintable(QStringLiteral("%1: %2 %3, katalogda %4")
                                .arg(json::metin(Json(s.value("id", Json()).dump())),
                                     json::metin(k.value("ad", Json())))
                                .arg(sayi(k.value("fiyat", Json())))
                                .arg(katalog.value(urun))));
      }
      double toplam = sayi(s.value("teslimUcreti", Json())) + sayi(s.value("ekUcret", Json()));
      for (const Json &k : kalemler) toplam += sayi(k.value("adet", Json())) * sayi(k.value("fiyat", Json()));
      QVERIFY2(qAbs(toplam - sayi(s.value("toplam", Json()))) < 0.005,
               qPrintable(QStringLiteral("%1: satırlar %2, toplam %3")
                              .arg(json::metin(Json(s.value("id", Json()).dump())))
                              .arg(toplam)
                              .arg(sayi(s.value("toplam", Json())))));
    }
  }
};

QTEST_MAIN(TstDemoMusteriler)
#include "tst_demo_musteriler.moc"
