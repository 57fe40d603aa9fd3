// A past package's timeline in the demo is its own record's: when it came
// and from which platform, its courier, its delivery or cancellation, and
// the minutes it took. A key the business's history does not hold, or
// another business's, is refused.
#include <QtTest>

#include "demo_sunucusu.h"

// Runs each row of cizelge_data through the paket_zaman_cizelgesi call and checks the answer in
// two ways. The events and the closing state are flattened to "kind: text" strings and compared
// with the row's, and the first event's time is compared with the stored record read straight from
// the server's tree. Rows expecting a refusal stop after the status and message checks.
class TstDemoPaketCizelgesi : public QObject, DemoSunucusu {
  Q_OBJECT

 private Q_SLOTS:
  // A failed QVERIFY here makes Qt Test skip the test functions, so no row runs without a
  // successful kur().
  void initTestCase() { QVERIFY(kur()); }
  // Qt Test calls init before each data row, not once per test function, so yeniden() runs five
  // times here.
  void init() { yeniden(); }

  void cizelge_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QStringList>("olaylar");
    QTest::addColumn<QString>("son");
    QTest::newRow("teslim edilen") << "DEMO01"
                                   << "-Dp005"
                                   << QStringList{"geldi: Paket geldi (Yemeksepeti)",
                                                  "atama: Mehmet Yılmaz kuryesine atandı",
                                                  "teslimEdildi: Teslim edildi"}
                                   << "teslim: Paket teslim edildi · 20 dk";
    QTest::newRow("iptal edilen") << "DEMO01"
                                  << "-Dp004"
                                  << QStringList{"geldi: Paket geldi (Yemeksepeti)",
                                                 "atama: Ali Kara kuryesine atandı",
                                                 "iptal: Sipariş iptal edildi"}
                                  << "iptal: Paket iptal edildi";
    QTest::newRow("başka paket") << "DEMO01"
                                 << "-Dp001"
                                 << QStringList{"geldi: Paket geldi (Trendyol)",
                                                "atama: Mehmet Yılmaz kuryesine atandı",
                                                "teslimEdildi: Teslim edildi"}
                                 << "teslim: Paket teslim edildi · 25 dk";
    QTest::newRow("olmayan") << "DEMO01"
                             << "-Yok" << QStringList{} << QString();
    // The same key succeeds for DEMO01 in the first row, so only the business can cause this
    // refusal.
    QTest::newRow("başka işletmenin") << "DEMO02"
                                      << "-Dp005" << QStringList{} << QString();
  }
  void cizelge() {
    QFETCH(QString, firma);
    QFETCH(QString, anahtar);
    QFETCH(QStringList, olaylar);
    QFETCH(QString, son);
    const HttpYaniti y = cagir(QStringLiteral("paket_zaman_cizelgesi"),
                               Json{{"f", firma.toStdString()}, {"anahtar", anahtar.toStdString()}});
    // An empty son marks a row that expects refusal; a new successful row must therefore fill it,
    // or it is checked for status 400.
    if (son.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(y.govde.contains("Paket geçmişte bulunamadı"), y.govde.constData());
      return;
    }
    QCOMPARE(y.durum, 200);
    const Json c = y.json();
    QStringList l;
    // Starting at 0 lets any non-negative first time pass; equal neighbouring times pass too,
    // since only a step backwards fails.
    qint64 once = 0;
    for (const Json &o : c.value("olaylar", Json::array())) {
      l << json::metin(o["tur"]) + QStringLiteral(": ") + json::metin(o["metin"]);
      // In the order they happened.
      QVERIFY(o["zaman"].is_number());
      QVERIFY(o["zaman"].get<qint64>() >= once);
      once = o["zaman"].get<qint64>();
    }
    // Comparing whole lists also catches a missing, extra or reordered event.
    QCOMPARE(l, olaylar);
    QCOMPARE(json::metin(c["son"]["durum"]) + QStringLiteral(": ") + json::metin(c["son"]["metin"]), son);
    // Its first event is when the record says it came.
    const Json kayit = sunucu->agac(QStringLiteral("firmalar/DEMO01/paketGecmisi/") + anahtar);
    // Reading the record under DEMO01 suits each row that gets here, as the DEMO02 row has already
    // returned.
    QCOMPARE(c["olaylar"][0]["zaman"], kayit["alinmaZamani"]);
  }
};

QTEST_MAIN(TstDemoPaketCizelgesi)
#include "tst_demo_paket_cizelgesi.moc"
