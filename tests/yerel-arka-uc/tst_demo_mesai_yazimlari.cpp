// The demo's courier shifts as a working business: time-limited work written,
// extended by a day and taken off (the weekly programme it stood in for comes
// back), a running shift made longer, and an employee's shift started and
// ended from the staff page. The courier's page reads them from
// the tree, so the tree shows each write; a write the backend would refuse
// is a clear Turkish message and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

// Drives shift procedures on the demo server and compares what is read back before and after each
// call. Both tests are table driven: a row names the procedure, its JSON arguments, the place to
// read and the expected result, and one body runs the rows. Accepted calls are judged by the later
// read, refused ones by status 400, a message prefix and an unchanged read. Rows reuse the same
// couriers and employees, so they count on the seeded state being back before each one.
class TstDemoMesaiYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

 private Q_SLOTS:
  // When this check fails, Qt Test runs none of the test functions.
  void initTestCase() { QVERIFY(kur()); }
  // Qt Test calls this before each data row, not once per function. The "sureli calismasiz" rows
  // need it: they expect no timed work on the courier that earlier rows gave some to.
  void init() { yeniden(); }

  // `hazirlik` [[procedure, arguments], …] runs first; then the tree at
  // `yol` is read, the write made and the tree read again. A taken write
  // leaves `deger` there (for a map: each of its fields; a number is added
  // to what stood there); a refused one answers a message that begins with
  // `onek` and leaves the tree as it was.
  void agactaGorulur_data() {
    QTest::addColumn<QByteArray>("hazirlik");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<QString>("onek");
    // The two couriers sit under different branches, kuryeler and yanKuryeler, while the procedure
    // gets just the number; the tree path shows which branch was written.
    const QString ali = QStringLiteral("firmalar/DEMO01/kuryeler/905321110002/mesaiProgrami");
    const QString hakan = QStringLiteral("firmalar/DEMO01/yanKuryeler/905449990011/mesaiProgrami");
    // Shared argument of the timed-work rows. Rows that vary it copy it first, because
    // QByteArray::replace edits in place.
    const QByteArray sureli =
        R"({"f":"DEMO01","t":"905321110002","bas_gun":"2026-12-22","bit_gun":"2026-12-28",)"
        R"("program":{"Pazartesi":{"baslangic":"10:00","bitis":"16:00"}},)"
        R"("hakedis":{"tur":"gunluk","gunlukUcret":900,"paketBasiUcret":0}})";
    // One preparation step as [procedure, arguments], for rows that need timed work to exist
    // already.
    const QByteArray hazir = "[[\"sureli_calisma_yaz\"," + sureli + "]]";
    // The days and the pay are expected inside "gecici", beside the weekday entries. Fields that
    // stand next to these are ignored, but "gecici" itself must match exactly.
    QTest::newRow("sureli calisma") << QByteArray("[]") << "sureli_calisma_yaz" << sureli << ali
                                    << QByteArray(R"({"Pazartesi":{"baslangic":"10:00","bitis":"16:00"},)"
                                                  R"("gecici":{"bas":"2026-12-22","bit":"2026-12-28",)"
                                                  R"("bitti":false,"hakedis":{"tur":"gunluk",)"
                                                  R"("gunlukUcret":900,"paketBasiUcret":0}}})")
                                    << QString();
    QTest::newRow("yan kuryenin sureli calismasi")
        << QByteArray("[]") << "sureli_calisma_yaz"
        << QByteArray(sureli).replace("905321110002", "905449990011") << hakan
        << QByteArray(R"({"gecici":{"bas":"2026-12-22","bit":"2026-12-28","bitti":false,)"
                      R"("hakedis":{"tur":"gunluk","gunlukUcret":900,"paketBasiUcret":0}}})")
        << QString();
    // One day more moves the end from 2026-12-28 to 2026-12-29; the first day must stay. Reading
    // at "gecici" lets the row leave out the pay.
    QTest::newRow("bir gun uzar") << hazir << "gecici_calisma_uzat"
                                  << QByteArray(R"({"f":"DEMO01","t":"905321110002","gun":1})")
                                  << ali + "/gecici"
                                  << QByteArray(R"({"bas":"2026-12-22","bit":"2026-12-29","bitti":false})")
                                  << QString();
    // Monday goes from the timed 10:00-16:00 back to 14:00-23:00. The null for "gecici" also
    // matches a missing key, since the body reads absent fields as null.
    QTest::newRow("haftalik program geri gelir")
        << hazir << "gecici_calisma_kaldir" << QByteArray(R"({"f":"DEMO01","t":"905321110002"})") << ali
        << QByteArray(R"({"Pazartesi":{"baslangic":"14:00","bitis":"23:00"},"Salı":{"baslangic":"izin",)"
                      R"("bitis":"izin"},"gecici":null})")
        << QString();
    // 30 minutes are 30 × 60 × 1000 = 1800000 ms. A bare number is compared as the increase, so
    // the row need not know the seeded end.
    QTest::newRow("mesai uzar") << QByteArray("[]") << "mesai_artir"
                                << QByteArray(R"({"f":"DEMO01","t":"905321110001","dakika":30})")
                                << "firmalar/DEMO01/kuryeler/905321110001/mesaiGecmisi/-Dm003/planliBitis"
                                << QByteArray("1800000") << QString();
    QTest::newRow("bilinmeyen kurye")
        << QByteArray("[]") << "sureli_calisma_yaz"
        << QByteArray(sureli).replace("905321110002", "905000000000") << ali << QByteArray() << "MESAI: ";
    // The last day becomes 2026-12-20, two days before the first, 2026-12-22.
    QTest::newRow("son gun once") << QByteArray("[]") << "sureli_calisma_yaz"
                                  << QByteArray(sureli).replace("2026-12-28", "2026-12-20") << ali
                                  << QByteArray() << "MESAI: ";
    QTest::newRow("sureli calismasiz uzatma")
        << QByteArray("[]") << "gecici_calisma_uzat"
        << QByteArray(R"({"f":"DEMO01","t":"905321110002","gun":1})") << ali << QByteArray() << "MESAI: ";
    QTest::newRow("sureli calismasiz kaldirma")
        << QByteArray("[]") << "gecici_calisma_kaldir" << QByteArray(R"({"f":"DEMO01","t":"905321110002"})")
        << ali << QByteArray() << "MESAI: ";
    // The work is written under DEMO01 and the extension asked under DEMO02, so the courier's
    // number alone must not be enough.
    QTest::newRow("baska isletmede uzatma")
        << hazir << "gecici_calisma_uzat" << QByteArray(R"({"f":"DEMO02","t":"905321110002","gun":1})")
        << ali + "/gecici" << QByteArray() << "MESAI: ";
    // Reads the whole history, so a shift added by mistake would show as well.
    QTest::newRow("acik mesaisi olmayan")
        << QByteArray("[]") << "mesai_artir" << QByteArray(R"({"f":"DEMO01","t":"905321110003","dakika":30})")
        << "firmalar/DEMO01/kuryeler/905321110003/mesaiGecmisi" << QByteArray() << "MESAI: ";
    QTest::newRow("sifir dakika") << QByteArray("[]") << "mesai_artir"
                                  << QByteArray(R"({"f":"DEMO01","t":"905321110001","dakika":0})")
                                  << "firmalar/DEMO01/kuryeler/905321110001/mesaiGecmisi/-Dm003"
                                  << QByteArray() << "MESAI: ";
  }
  void agactaGorulur() {
    QFETCH(QByteArray, hazirlik);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, yol);
    QFETCH(QByteArray, deger);
    QFETCH(QString, onek);
    // An empty "[]" makes no calls. A failed step stops the row here; otherwise a refusal row
    // could pass merely because its preparation was missing.
    for (const Json &h : Json::parse(hazirlik.toStdString())) {
      const HttpYaniti y = cagir(json::metin(h[0]), h[1]);
      QVERIFY2(y.durum < 300, y.govde.constData());
    }
    // Read after the preparation, so the comparison covers the tested call alone.
    const Json once = sunucu->agac(yol);
    const HttpYaniti y = cagir(yordam, Json::parse(arguman.toStdString()));
    const Json sonra = sunucu->agac(yol);
    // A non-empty prefix marks a row whose write must be refused.
    if (!onek.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(onek), y.govde.constData());
      QCOMPARE(sonra, once);
      return;
    }
    // These procedures answer 204, with no body to compare, so the result is looked up in the
    // tree.
    QVERIFY2(y.durum == 204, y.govde.constData());
    const Json beklenen = Json::parse(deger.toStdString());
    if (beklenen.is_number()) {
      QVERIFY2(once.is_number(), once.dump().c_str());
      QCOMPARE(sonra.get<double>() - once.get<double>(), beklenen.get<double>());
      return;
    }
    QVERIFY2(sonra.is_object(), sonra.dump().c_str());
    // Walks the expected keys, so further fields in the tree do not fail the row.
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
      QVERIFY2(sonra.value(it.key(), Json()) == it.value(), (it.key() + ": " + sonra.dump()).c_str());
  }
  // An employee's shift started and ended from the staff page: the answer is
  // the staff list the next read gives, the open shift on his row, and the
  // history keeps the shift with its end. The shared-device password reset
  // is kept too. An employee the business does not have, one who left, a
  // shift already open or none open are refused.
  void calisanMesaisi_data() {
    QTest::addColumn<QString>("okuma");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<bool>("reddedilir");
    const QString liste = QStringLiteral("calisanlarim");
    const QString gecmis = QStringLiteral("tablo:calisan_mesaileri");
    // Employee 103 is third in the list, hence index 2; a shift just started shows 0.
    QTest::newRow("mesai baslar") << liste << "calisan_mesai"
                                  << QByteArray(R"({"f":"DEMO01","calisan":103,"islem":"baslat"})")
                                  << QByteArray("/calisanlar/2/mesai/dk") << QByteArray("0") << false;
    QTest::newRow("mesai biter") << liste << "calisan_mesai"
                                 << QByteArray(R"({"f":"DEMO01","calisan":101,"islem":"bitir"})")
                                 << QByteArray("/calisanlar/0/mesai") << QByteArray("null") << false;
    // The row is found by position: shift 146 must come first in the table and keep its id once
    // ended.
    QTest::newRow("gecmiste biter") << gecmis << "calisan_mesai"
                                    << QByteArray(R"({"f":"DEMO01","calisan":101,"islem":"bitir"})")
                                    << QByteArray("/0/id") << QByteArray("146") << false;
    QTest::newRow("gecmiste baslar") << gecmis << "calisan_mesai"
                                     << QByteArray(R"({"f":"DEMO01","calisan":103,"islem":"baslat"})")
                                     << QByteArray("/0/calisan") << QByteArray("103") << false;
    QTest::newRow("sifre sifirlanir")
        << "tablo:vardiya_sifre_sifirlamalari"
        << "calisan_vardiya_sifre_sifirla" << QByteArray(R"({"f":"DEMO01","calisan":101})")
        << QByteArray("/0/calisan") << QByteArray("101") << false;
    QTest::newRow("mesai zaten acik")
        << liste << "calisan_mesai" << QByteArray(R"({"f":"DEMO01","calisan":101,"islem":"baslat"})")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("ayrilanin mesaisi")
        << liste << "calisan_mesai" << QByteArray(R"({"f":"DEMO01","calisan":105,"islem":"baslat"})")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("acik mesai yok") << liste << "calisan_mesai"
                                    << QByteArray(R"({"f":"DEMO01","calisan":103,"islem":"bitir"})")
                                    << QByteArray() << QByteArray() << true;
    // The list read is still DEMO01's, where employee 101 has his open shift, so it shows that the
    // call from DEMO02 did not end it.
    QTest::newRow("baska isletmenin calisani")
        << liste << "calisan_mesai" << QByteArray(R"({"f":"DEMO02","calisan":101,"islem":"bitir"})")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("bilinmeyen calisanin sifresi")
        << "tablo:vardiya_sifre_sifirlamalari"
        << "calisan_vardiya_sifre_sifirla" << QByteArray(R"({"f":"DEMO01","calisan":999})") << QByteArray()
        << QByteArray() << true;
  }
  void calisanMesaisi() {
    QFETCH(QString, okuma);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    QFETCH(bool, reddedilir);
    // A "tablo:" prefix, six characters cut by mid(6), reads a raw table; another name is called
    // as a procedure for DEMO01, whatever business the row's write names.
    const auto oku = [&] {
      return okuma.startsWith(QLatin1String("tablo:"))
                 ? sunucu->denetim("GET", QStringLiteral("tablo?ad=") + okuma.mid(6))
                 : rpc(okuma, Json{{"f", "DEMO01"}});
    };
    const Json once = oku();
    const HttpYaniti y = cagir(yordam, Json::parse(arguman.toStdString()));
    const Json sonra = oku();
    if (reddedilir) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("CALISAN: ")),
               y.govde.constData());
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json::json_pointer p(yol.toStdString());
    // Checked before at(), which throws on a path that does not resolve. It also tells a field
    // that is null, as after an ended shift, from one that is absent.
    QVERIFY2(sonra.contains(p), sonra.dump().c_str());
    QCOMPARE(sonra.at(p), Json::parse(deger.toStdString()));
    if (okuma == QLatin1String("calisanlarim")) QCOMPARE(y.json(), sonra);
    // Leaves out the staff list and the password reset, whose records are not rows of the shift
    // history.
    if (yordam == QLatin1String("calisan_mesai") && okuma != QLatin1String("calisanlarim")) {
      // The parent of "/0/id" is "/0", the whole shift record.
      const Json kayit = sonra.at(Json::json_pointer(yol.toStdString()).parent_pointer());
      // An ended shift must carry "bitis" and a started one must lack the key altogether; a null
      // there would count as present.
      QCOMPARE(kayit.contains("bitis"), arguman.contains("bitir"));
    }
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(TstDemoMesaiYazimlari)
#include "tst_demo_mesai_yazimlari.moc"
