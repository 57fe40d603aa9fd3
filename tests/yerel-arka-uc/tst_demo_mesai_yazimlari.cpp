// The demo's courier shifts as a working business: time-limited work written,
// extended by a day and taken off (the weekly programme it stood in for comes
// back), and a running shift made longer. The courier's page reads them from
// the tree, so the tree shows each write; a write the backend would refuse
// is a clear Turkish message and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoMesaiYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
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
    const QString ali = QStringLiteral("firmalar/DEMO01/kuryeler/905321110002/mesaiProgrami");
    const QString hakan = QStringLiteral("firmalar/DEMO01/yanKuryeler/905449990011/mesaiProgrami");
    const QByteArray sureli = R"({"f":"DEMO01","t":"905321110002","bas_gun":"2026-12-22","bit_gun":"2026-12-28",)"
                              R"("program":{"Pazartesi":{"baslangic":"10:00","bitis":"16:00"}},)"
                              R"("hakedis":{"tur":"gunluk","gunlukUcret":900,"paketBasiUcret":0}})";
    const QByteArray hazir = "[[\"sureli_calisma_yaz\"," + sureli + "]]";
    QTest::newRow("sureli calisma") << QByteArray("[]") << "sureli_calisma_yaz" << sureli << ali
                                    << QByteArray(R"({"Pazartesi":{"baslangic":"10:00","bitis":"16:00"},)"
                                                  R"("gecici":{"bas":"2026-12-22","bit":"2026-12-28",)"
                                                  R"("bitti":false,"hakedis":{"tur":"gunluk",)"
                                                  R"("gunlukUcret":900,"paketBasiUcret":0}}})")
                                    << QString();
    QTest::newRow("yan kuryenin sureli calismasi")
        << QByteArray("[]") << "sureli_calisma_yaz" << QByteArray(sureli).replace("905321110002", "905449990011")
        << hakan << QByteArray(R"({"gecici":{"bas":"2026-12-22","bit":"2026-12-28","bitti":false,)"
                               R"("hakedis":{"tur":"gunluk","gunlukUcret":900,"paketBasiUcret":0}}})")
        << QString();
    QTest::newRow("bir gun uzar") << hazir << "gecici_calisma_uzat"
                                  << QByteArray(R"({"f":"DEMO01","t":"905321110002","gun":1})") << ali + "/gecici"
                                  << QByteArray(R"({"bas":"2026-12-22","bit":"2026-12-29","bitti":false})")
                                  << QString();
    QTest::newRow("haftalik program geri gelir")
        << hazir << "gecici_calisma_kaldir" << QByteArray(R"({"f":"DEMO01","t":"905321110002"})") << ali
        << QByteArray(R"({"Pazartesi":{"baslangic":"14:00","bitis":"23:00"},"Salı":{"baslangic":"izin",)"
                      R"("bitis":"izin"},"gecici":null})")
        << QString();
    QTest::newRow("mesai uzar") << QByteArray("[]") << "mesai_artir"
                                << QByteArray(R"({"f":"DEMO01","t":"905321110001","dakika":30})")
                                << "firmalar/DEMO01/kuryeler/905321110001/mesaiGecmisi/-Dm003/planliBitis"
                                << QByteArray("1800000") << QString();
    QTest::newRow("bilinmeyen kurye") << QByteArray("[]") << "sureli_calisma_yaz"
                                      << QByteArray(sureli).replace("905321110002", "905000000000") << ali
                                      << QByteArray() << "MESAI: ";
    QTest::newRow("son gun once") << QByteArray("[]") << "sureli_calisma_yaz"
                                  << QByteArray(sureli).replace("2026-12-28", "2026-12-20") << ali << QByteArray()
                                  << "MESAI: ";
    QTest::newRow("sureli calismasiz uzatma")
        << QByteArray("[]") << "gecici_calisma_uzat" << QByteArray(R"({"f":"DEMO01","t":"905321110002","gun":1})")
        << ali << QByteArray() << "MESAI: ";
    QTest::newRow("sureli calismasiz kaldirma")
        << QByteArray("[]") << "gecici_calisma_kaldir" << QByteArray(R"({"f":"DEMO01","t":"905321110002"})") << ali
        << QByteArray() << "MESAI: ";
    QTest::newRow("baska isletmede uzatma")
        << hazir << "gecici_calisma_uzat" << QByteArray(R"({"f":"DEMO02","t":"905321110002","gun":1})")
        << ali + "/gecici" << QByteArray() << "MESAI: ";
    QTest::newRow("acik mesaisi olmayan") << QByteArray("[]") << "mesai_artir"
                                          << QByteArray(R"({"f":"DEMO01","t":"905321110003","dakika":30})")
                                          << "firmalar/DEMO01/kuryeler/905321110003/mesaiGecmisi" << QByteArray()
                                          << "MESAI: ";
    QTest::newRow("sifir dakika") << QByteArray("[]") << "mesai_artir"
                                  << QByteArray(R"({"f":"DEMO01","t":"905321110001","dakika":0})")
                                  << "firmalar/DEMO01/kuryeler/905321110001/mesaiGecmisi/-Dm003" << QByteArray()
                                  << "MESAI: ";
  }
  void agactaGorulur() {
    QFETCH(QByteArray, hazirlik);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, yol);
    QFETCH(QByteArray, deger);
    QFETCH(QString, onek);
    for (const Json &h : Json::parse(hazirlik.toStdString())) {
      const HttpYaniti y = cagir(json::metin(h[0]), h[1]);
      QVERIFY2(y.durum < 300, y.govde.constData());
    }
    const Json once = sunucu->agac(yol);
    const HttpYaniti y = cagir(yordam, Json::parse(arguman.toStdString()));
    const Json sonra = sunucu->agac(yol);
    if (!onek.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(onek), y.govde.constData());
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.durum == 204, y.govde.constData());
    const Json beklenen = Json::parse(deger.toStdString());
    if (beklenen.is_number()) {
      QVERIFY2(once.is_number(), once.dump().c_str());
      QCOMPARE(sonra.get<double>() - once.get<double>(), beklenen.get<double>());
      return;
    }
    QVERIFY2(sonra.is_object(), sonra.dump().c_str());
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
      QVERIFY2(sonra.value(it.key(), Json()) == it.value(), (it.key() + ": " + sonra.dump()).c_str());
  }
};

QTEST_MAIN(TstDemoMesaiYazimlari)
#include "tst_demo_mesai_yazimlari.moc"
