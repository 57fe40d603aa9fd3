// An employee's weekly programme checked before it is saved: the hours of
// the same person (by phone) at another business of the platform that
// overlap it, as the staff page warns of them. Hasan Çelik works at Demo
// Market from 12:00 to 20:00, Monday to Saturday.
#include <QtTest>

#include "demo_sunucusu.h"

// Each row sends one weekly programme and compares the whole answer. An overlap is reported with
// the other business's full hours for that day, not with the shared part.
class TstDemoProgramCakismalari : public QObject, DemoSunucusu {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  // Qt Test calls this before each data row, not once per test function.
  void init() { yeniden(); }

  void cakismalar_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<QByteArray>("telefon");
    QTest::addColumn<QByteArray>("prg");
    QTest::addColumn<bool>("gorevlendirildi");
    QTest::addColumn<QByteArray>("beklenen");
    // Monday 09:00-13:00 shares 12:00-13:00 with the market. Tuesday starts at 20:00, just as the
    // market's hours end, and Sunday is not worked there, so only Monday comes back.
    QTest::newRow("marketteki saatleriyle")
        << QByteArray("DEMO01") << QByteArray("05443332211")
        << QByteArray(R"({"Pazartesi":{"bas":"09:00","bit":"13:00"},)"
                      R"("Salı":{"bas":"20:00","bit":"23:00"},)"
                      R"("Pazar":{"bas":"10:00","bit":"18:00"}})")
        << false << QByteArray(R"([{"gun":"Pazartesi","bas":"12:00","bit":"20:00"}])");
    // An end earlier than the start means the next day: 19:30 to 02:00 meets 12:00-20:00 for half
    // an hour.
    QTest::newRow("gece yarısını geçen")
        << QByteArray("DEMO01") << QByteArray("05443332211")
        << QByteArray(R"({"Cumartesi":{"bas":"19:30","bit":"02:00"}})") << false
        << QByteArray(R"([{"gun":"Cumartesi","bas":"12:00","bit":"20:00"}])");
    // The other edge: ending at 12:00, when the market's hours begin, is no overlap.
    QTest::newRow("uç uca değen") << QByteArray("DEMO01") << QByteArray("05443332211")
                                  << QByteArray(R"({"Cuma":{"bas":"08:00","bit":"12:00"}})") << false
                                  << QByteArray("[]");
    // 08:00-13:00 would overlap the market's hours, but the market itself is asking, and its own
    // hours are not a conflict.
    QTest::newRow("yalnız kendi işletmesinde")
        << QByteArray("DEMO02") << QByteArray("0544 333 22 11")
        << QByteArray(R"({"Cuma":{"bas":"08:00","bit":"13:00"}})") << false << QByteArray("[]");
    QTest::newRow("başka yerde çalışmayan")
        << QByteArray("DEMO01") << QByteArray("05000000000")
        << QByteArray(R"({"Cuma":{"bas":"08:00","bit":"13:00"}})") << false << QByteArray("[]");
    // Assigned to the restaurant from its own profile, he works at both.
    QTest::newRow("restorana görevlendirilmiş")
        << QByteArray("DEMO02") << QByteArray("0544 333 22 11")
        << QByteArray(R"({"Salı":{"bas":"19:00","bit":"23:00"}})") << true
        << QByteArray(R"([{"gun":"Salı","bas":"12:00","bit":"20:00"}])");
  }
  void cakismalar() {
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, telefon);
    QFETCH(QByteArray, prg);
    QFETCH(bool, gorevlendirildi);
    QFETCH(QByteArray, beklenen);
    // The assignment has to come before the query: it gives him hours at DEMO01, so his market
    // hours count as another business's when DEMO02 asks.
    if (gorevlendirildi)
      QCOMPARE(cagir(QStringLiteral("profil_calisan_gorevlendir"),
                     Json{{"f", "DEMO01"}, {"h", "DEMO02"}, {"idler", Json::array({122})}})
                   .durum,
               200);
    // The programme is parsed first so that it travels as a JSON object, not as quoted text.
    const HttpYaniti y =
        cagir(QStringLiteral("calisan_program_cakismalari"), Json{{"f", f.constData()},
                                                                  {"telefon", telefon.constData()},
                                                                  {"prg", Json::parse(prg.toStdString())}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    // Comparing parsed values ignores spacing, while a missing or additional entry still fails.
    QCOMPARE(y.json(), Json::parse(beklenen.toStdString()));
  }
};

// No window is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TstDemoProgramCakismalari)
#include "tst_demo_program_cakismalari.moc"
