// A second shift of a courier of the demo courier firm (Hızlı Kurye,
// HIZLI01) placed from his programme: at a linked firm it becomes that
// firm's request, which the firm's list of shift requests shows and the firm
// answers once; in one of the courier firm's pools, or on the package
// listings, the courier is added to the pool at once. A firm that is not
// linked, the courier's own first firm, an unknown pool, courier or kind of
// work, and the same request twice are refused and write nothing.
#include <QtTest>

#include "demo_sunucusu.h"

namespace {
const char *kCem = "905551230012";  // Cem Öztürk, whose first firm is Moda Burger
const char *kProgram = R"({"program":{"Pazartesi":{"baslangic":"18:00","bitis":"22:00","izin":false},)"
                       R"("Salı":{"baslangic":"09:00","bitis":"18:00","izin":true}}})";
}  // namespace

class TstDemoIkinciMesai : public QObject, DemoSunucusu {
  Q_OBJECT

  HttpYaniti gonder(const QByteArray &h, const QByteArray &t, const QByteArray &tur) {
    return cagir(QStringLiteral("kurye_ikinci_mesai"), Json{{"f", "HIZLI01"},
                                                            {"h", h.constData()},
                                                            {"t", t.constData()},
                                                            {"tur", tur.constData()},
                                                            {"veri", Json::parse(kProgram)}});
  }
  Json firmaninIstekleri() {
    return rpc(QStringLiteral("firma_mesai_istekleri"), Json{{"f", "DEMO01"}, {"h", "HIZLI01"}});
  }
  Json havuzdakiler() { return sunucu->denetim("GET", QStringLiteral("tablo?ad=ikinci_mesai_havuzlari")); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  void gonderilir_data() {
    QTest::addColumn<QByteArray>("h");
    QTest::addColumn<QByteArray>("t");
    QTest::addColumn<QByteArray>("tur");
    QTest::addColumn<bool>("ikiKez");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("havuz");
    QTest::newRow("bağlı firmaya düzenli") << QByteArray("DEMO01") << QByteArray(kCem)
                                           << QByteArray("mesaiProgrami") << false << QString() << QString();
    QTest::newRow("havuza süreli") << QByteArray("havuz:DEMO-KURUM") << QByteArray(kCem)
                                   << QByteArray("geciciCalisma") << false << QString() << "Moda havuzu";
    QTest::newRow("paket ilanları") << QByteArray("havuz:ILAN") << QByteArray(kCem)
                                    << QByteArray("mesaiProgrami") << false << QString() << "Paket ilanları";
    QTest::newRow("ilk firması") << QByteArray("MODA-BURGER") << QByteArray(kCem)
                                 << QByteArray("mesaiProgrami") << false
                                 << "MESAI: Kurye bu firmada zaten ilk mesaisinde çalışıyor." << QString();
    QTest::newRow("bağlı olmayan firma")
        << QByteArray("FENER-PIDE") << QByteArray(kCem) << QByteArray("mesaiProgrami") << false
        << "MESAI: Bağlı firma ya da havuz bulunamadı." << QString();
    QTest::newRow("bilinmeyen havuz")
        << QByteArray("havuz:YOK") << QByteArray(kCem) << QByteArray("mesaiProgrami") << false
        << "MESAI: Bağlı firma ya da havuz bulunamadı." << QString();
    QTest::newRow("bilinmeyen kurye")
        << QByteArray("DEMO01") << QByteArray("905550000000") << QByteArray("mesaiProgrami") << false
        << "KURYE: Kurye bulunamadı." << QString();
    QTest::newRow("bilinmeyen tür") << QByteArray("DEMO01") << QByteArray(kCem) << QByteArray("ekMesai")
                                    << false << "MESAI: Bilinmeyen çalışma türü." << QString();
    QTest::newRow("firmada bekleyen istek")
        << QByteArray("DEMO01") << QByteArray(kCem) << QByteArray("geciciCalisma") << true
        << "MESAI: Bu kurye için firmada yanıt bekleyen bir istek var." << QString();
    QTest::newRow("havuza ikinci kez")
        << QByteArray("havuz:USKUDAR") << QByteArray(kCem) << QByteArray("mesaiProgrami") << true
        << "MESAI: Kurye bu havuza zaten eklendi."
        << "Üsküdar";
  }
  void gonderilir() {
    QFETCH(QByteArray, h);
    QFETCH(QByteArray, t);
    QFETCH(QByteArray, tur);
    QFETCH(bool, ikiKez);
    QFETCH(QString, hata);
    QFETCH(QString, havuz);
    if (ikiKez) QCOMPARE(gonder(h, t, tur).durum, 204);
    const Json istekOnce = firmaninIstekleri();
    const Json havuzOnce = havuzdakiler();
    const HttpYaniti y = gonder(h, t, tur);
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(y.json()["message"], Json(hata.toStdString()));
      QCOMPARE(firmaninIstekleri(), istekOnce);
      QCOMPARE(havuzdakiler(), havuzOnce);
      return;
    }
    QVERIFY2(y.durum == 204, y.govde.constData());
    if (havuz.isEmpty()) {
      QCOMPARE(havuzdakiler(), havuzOnce);
      const Json i = firmaninIstekleri()[0];
      QCOMPARE(i["ad"], Json("Cem Öztürk"));
      QCOMPARE(i["isteyen"], Json("araci"));
      QCOMPARE(i["bekleyen"], Json("firma"));
      QCOMPARE(i["tur"], Json(tur.toStdString()));
      QCOMPARE(i["veri"], Json::parse(kProgram));
      return;
    }
    QCOMPARE(firmaninIstekleri(), istekOnce);
    const Json l = havuzdakiler();
    QCOMPARE(l.size(), havuzOnce.size() + 1);
    QCOMPARE(l[0]["ad"], Json("Cem Öztürk"));
    QCOMPARE(l[0]["havuzAd"], Json(havuz.toStdString()));
    QCOMPARE(l[0]["firma"], Json("HIZLI01"));
  }

  // The firm answers the request once; afterwards it waits for nobody, and
  // the courier firm may ask again.
  void firmaBirKezYanitlar() {
    QCOMPARE(gonder("DEMO01", kCem, "mesaiProgrami").durum, 204);
    const Json id = firmaninIstekleri()[0]["id"];
    const auto yanitla = [&] {
      return cagir(QStringLiteral("firma_mesai_istegi_yanitla"),
                   Json{{"f", "DEMO01"}, {"iid", id}, {"onay", true}});
    };
    QCOMPARE(yanitla().durum, 204);
    QCOMPARE(firmaninIstekleri()[0]["durum"], Json("onaylandi"));
    const HttpYaniti ikinci = yanitla();
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(ikinci.json()["message"], Json("ISTEK: Bu istek sizin yanıtınızı beklemiyor."));
    QCOMPARE(gonder("DEMO01", kCem, "geciciCalisma").durum, 204);
  }
};

QTEST_GUILESS_MAIN(TstDemoIkinciMesai)
#include "tst_demo_ikinci_mesai.moc"
