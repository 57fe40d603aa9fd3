// The managers' shifts of the demo restaurant on the shop's device: a
// manager's day code starts his shift, the shift is ended from the device or
// from the owner's list of open shifts, and each answer is the state the next
// read of the device gives. A wrong code is told inside that answer and
// starts nothing. The day codes are asked with the account's own session:
// the day code of a business only by one of its managers or by one who owns
// or manages it (his own code), the owner's code only by the latter.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoMudurVardiyalari : public QObject, DemoSunucusu {
  Q_OBJECT

  static QStringList adlar(const Json &l) {
    QStringList a;
    for (const Json &e : l) a << json::metin(e.value("ad", Json()));
    return a;
  }
  Json cihaz(const char *f = "DEMO01") { return rpc(QStringLiteral("vardiya_mudurleri"), Json{{"f", f}}); }
  HttpYaniti gir(const char *kod, const char *f = "DEMO01") {
    return cagir(QStringLiteral("vardiya_muduru_gir"), Json{{"f", f}, {"kod", kod}});
  }
  // The device's answer without its message: what a read of it gives.
  static Json hatasiz(Json c) {
    c.erase("hata");
    return c;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // A day code typed on the device: Ayşe Kaya's starts her shift, however
  // it is spaced; a wrong one, or hers on another business's device, is told
  // and starts nothing. The answer is what the device reads next, and the
  // owner's list of open shifts shows the same.
  void kodlaGirilir_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<QByteArray>("kod");
    QTest::addColumn<QStringList>("vardiyada");
    QTest::addColumn<QString>("hata");
    const QString yanlis = QStringLiteral("Kod geçersiz ya da süresi dolmuş.");
    QTest::newRow("müdürün kodu") << QByteArray("DEMO01") << QByteArray("482913") << QStringList{"Ayşe Kaya"}
                                  << QString();
    QTest::newRow("boşluklu yazılmış")
        << QByteArray("DEMO01") << QByteArray("482 913") << QStringList{"Ayşe Kaya"} << QString();
    QTest::newRow("yanlış kod") << QByteArray("DEMO01") << QByteArray("111111") << QStringList{} << yanlis;
    QTest::newRow("patronun kodu müdür kodu değil")
        << QByteArray("DEMO01") << QByteArray("730215") << QStringList{} << yanlis;
    QTest::newRow("başka işletmenin cihazı")
        << QByteArray("DEMO02") << QByteArray("482913") << QStringList{} << yanlis;
  }
  void kodlaGirilir() {
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, kod);
    QFETCH(QStringList, vardiyada);
    QFETCH(QString, hata);
    QVERIFY(cihaz(f.constData())["vardiyada"].empty());
    const HttpYaniti y = gir(kod.constData(), f.constData());
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(y.json().value("hata", Json()), hata.isEmpty() ? Json() : Json(hata.toStdString()));
    const Json sonra = cihaz(f.constData());
    QCOMPARE(hatasiz(y.json()), sonra);
    QCOMPARE(adlar(sonra["vardiyada"]), vardiyada);
    QCOMPARE(sonra["cihazTanindi"], Json(true));
    // The managers not on shift are the others.
    for (const QString &ad : adlar(sonra["digerleri"])) QVERIFY(!vardiyada.contains(ad));
    QCOMPARE(adlar(rpc(QStringLiteral("acik_mudur_vardiyalari"), Json{{"f", f.constData()}})), vardiyada);
    if (vardiyada.isEmpty()) return;
    const Json v = sonra["vardiyada"][0];
    QVERIFY(v["baslangic"].is_number() && v["bitis"].is_number());
    QVERIFY(v["bitis"].get<qint64>() > v["baslangic"].get<qint64>());
  }

  // A shift ended from the device, or from the owner's list of open shifts
  // (the same shift's id): the manager is among the others again, his last
  // shift the one just ended. A shift ended twice, an unknown one and a
  // second start of a manager already on shift are refused and change
  // nothing.
  void vardiyaBiter_data() {
    QTest::addColumn<bool>("sahiptenMi");
    QTest::newRow("cihazdan") << false;
    QTest::newRow("patronun açık vardiyalarından") << true;
  }
  void vardiyaBiter() {
    QFETCH(bool, sahiptenMi);
    const Json girdi = gir("482913").json();
    const Json id = sahiptenMi ? rpc(QStringLiteral("acik_mudur_vardiyalari"), Json{{"f", "DEMO01"}})[0]["id"]
                               : girdi["vardiyada"][0]["id"];
    QVERIFY(!id.is_null());
    const qint64 basladi = girdi["vardiyada"][0]["baslangic"].get<qint64>();

    const Json ikinci = gir("482913").json();
    QCOMPARE(ikinci.value("hata", Json()), Json("Ayşe Kaya zaten vardiyada."));
    QCOMPARE(adlar(cihaz()["vardiyada"]), QStringList{"Ayşe Kaya"});

    const HttpYaniti bitti = cagir(QStringLiteral("vardiya_muduru_bitir"), Json{{"f", "DEMO01"}, {"id", id}});
    QVERIFY2(bitti.durum == 200, bitti.govde.constData());
    const Json sonra = cihaz();
    QCOMPARE(bitti.json(), sonra);
    QVERIFY(sonra["vardiyada"].empty());
    QVERIFY(rpc(QStringLiteral("acik_mudur_vardiyalari"), Json{{"f", "DEMO01"}}).empty());
    const Json ayse = sonra["digerleri"][0];
    QCOMPARE(ayse["ad"], Json("Ayşe Kaya"));
    QVERIFY(ayse["sonVardiya"].get<qint64>() >= basladi);

    const struct {
      Json id;
      const char *mesaj;
    } reddedilenler[] = {{id, "MUDUR: Bu vardiya zaten bitmiş."}, {99, "MUDUR: Vardiya bulunamadı."}};
    for (const auto &r : reddedilenler) {
      const HttpYaniti y = cagir(QStringLiteral("vardiya_muduru_bitir"), Json{{"f", "DEMO01"}, {"id", r.id}});
      QCOMPARE(y.durum, 400);
      QCOMPARE(y.json()["message"], Json(r.mesaj));
      QCOMPARE(cihaz(), sonra);
    }
    // Another business's device does not end this one's shift.
    const Json yeniId = gir("482913").json()["vardiyada"][0]["id"];
    QCOMPARE(cagir(QStringLiteral("vardiya_muduru_bitir"), Json{{"f", "DEMO02"}, {"id", yeniId}}).durum, 400);
    QCOMPARE(adlar(cihaz()["vardiyada"]), QStringList{"Ayşe Kaya"});
  }

  // The day codes an account is shown: the owner's of the business it owns,
  // never a manager's code for one who is no manager; the headquarters sees
  // its branches' codes.
  void gunKodlari_data() {
    QTest::addColumn<QString>("eposta");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beklenen");
    // The owner is shown his own code where a manager's would be.
    QTest::newRow("patronun günlük kodu") << "demo@velnora.test"
                                          << "mudur_gun_kodum" << QByteArray(R"({"f":"DEMO01"})") << 200
                                          << QByteArray(R"({"kod":"730215","firmaAdi":"Demo Restoran"})");
    QTest::newRow("marketin günlük kodu") << "market@velnora.test"
                                          << "mudur_gun_kodum" << QByteArray(R"({"f":"DEMO02"})") << 200
                                          << QByteArray(R"({"kod":"918406","firmaAdi":"Demo Market"})");
    QTest::newRow("müdürü olmadığı işletme") << "market@velnora.test"
                                             << "mudur_gun_kodum" << QByteArray(R"({"f":"DEMO01"})") << 400
                                             << QByteArray(R"("MUDUR: Bu işletmede müdür değilsiniz.")");
    QTest::newRow("restoranın patronu") << "demo@velnora.test"
                                        << "patron_gun_kodum" << QByteArray(R"({"f":"DEMO01"})") << 200
                                        << QByteArray(R"({"kod":"730215","firmaAdi":"Demo Restoran"})");
    QTest::newRow("marketin patronu") << "market@velnora.test"
                                      << "patron_gun_kodum" << QByteArray(R"({"f":"DEMO02"})") << 200
                                      << QByteArray(R"({"kod":"918406","firmaAdi":"Demo Market"})");
    QTest::newRow("yönettiği market") << "demo@velnora.test"
                                      << "patron_gun_kodum" << QByteArray(R"({"f":"DEMO02"})") << 200
                                      << QByteArray(R"({"kod":"918406","firmaAdi":"Demo Market"})");
    QTest::newRow("başkasının işletmesi") << "market@velnora.test"
                                          << "patron_gun_kodum" << QByteArray(R"({"f":"DEMO01"})") << 400
                                          << QByteArray(R"("MUDUR: Bu işletmenin patronu değilsiniz.")");
    QTest::newRow("merkezin kendi kodu") << "merkez@velnora.test"
                                         << "patron_gun_kodum" << QByteArray(R"({"f":"MERKEZ01"})") << 200
                                         << QByteArray(R"({"kod":"605118","firmaAdi":"Demo Holding"})");
    QTest::newRow("merkezin şubeleri")
        << "merkez@velnora.test"
        << "patron_gun_kodum" << QByteArray("{}") << 200
        << QByteArray(R"({"liste":[{"firmaAdi":"Demo Restoran","kod":"730215"},)"
                      R"({"firmaAdi":"Demo Market","kod":"918406"},)"
                      R"({"firmaAdi":"Lezzet Durağı Ataşehir","kod":"264817"}]})");
    QTest::newRow("oturumsuz") << QString() << "patron_gun_kodum" << QByteArray(R"({"f":"DEMO01"})") << 401
                               << QByteArray("null");
  }
  void gunKodlari() {
    QFETCH(QString, eposta);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QByteArray, beklenen);
    QByteArray j;
    if (!eposta.isEmpty()) {
      j = jeton(eposta, eposta.section(u'@', 0, 0) + QStringLiteral("1234"));
      QVERIFY(!j.isEmpty());
    }
    const HttpYaniti y = sunucu->rpc(yordam, Json::parse(arguman.toStdString()), j);
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json b = Json::parse(beklenen.toStdString());
    if (durum == 401) return;
    if (durum != 200) {
      QCOMPARE(y.json()["message"], b);
      return;
    }
    Json c = y.json();
    if (c.contains("bitis")) {
      QVERIFY(c["bitis"].is_number());
      c.erase("bitis");
    }
    QCOMPARE(c, b);
  }
};

QTEST_GUILESS_MAIN(TstDemoMudurVardiyalari)
#include "tst_demo_mudur_vardiyalari.moc"
