// The short money text and the number reader shared by the delivery and
// order screens.
#include <QtTest>

#include "json_degeri.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"

class TstTeslimOrtak : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void tl_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam") << 1500.0 << "1500 TL";
    QTest::newRow("tam ondalik") << 12.0 << "12 TL";
    QTest::newRow("yarim") << 12.5 << "12,50 TL";
    QTest::newRow("gercek esitlik yukari") << 0.125 << "0,13 TL";
    QTest::newRow("tama yuvarlanan") << 2.999 << "3,00 TL";
    QTest::newRow("eksi tam") << -3.0 << "-3 TL";
    QTest::newRow("eksi") << -3.5 << "-3,50 TL";
    QTest::newRow("sifir") << 0.0 << "0 TL";
    QTest::newRow("eksi sifir") << -0.0 << "0 TL";
    QTest::newRow("0.005") << 0.005 << "0,01 TL";
    QTest::newRow("1.005 altta") << 1.005 << "1,00 TL";
    QTest::newRow("eksi kucuk") << -0.001 << "-0,00 TL";
    QTest::newRow("binlik yok") << 1000.5 << "1000,50 TL";
  }
  void tl() {
    QFETCH(double, tutar);
    QFETCH(QString, metin);
    QCOMPARE(teslim_ilan_ayarlari::tl(tutar), metin);
  }

  void sayi_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<Json>("beklenen");
    QTest::newRow("null") << Json(nullptr) << Json(nullptr);
    QTest::newRow("bos") << Json("") << Json(nullptr);
    QTest::newRow("bosluklu tam") << Json(" 42 ") << Json(42);
    QTest::newRow("us") << Json("1e3") << Json(1000.0);
    QTest::newRow("ondalik kalir") << Json(7.0) << Json(7.0);
    QTest::newRow("tam kalir") << Json(7) << Json(7);
    QTest::newRow("virgul") << Json("12,5") << Json(nullptr);
    QTest::newRow("nokta") << Json("12.5") << Json(12.5);
    QTest::newRow("isaret") << Json("-3") << Json(-3);
    QTest::newRow("harf") << Json("abc") << Json(nullptr);
    QTest::newRow("mantik") << Json(true) << Json(nullptr);
    QTest::newRow("liste") << Json::array({1}) << Json(nullptr);
  }
  void sayi() {
    QFETCH(Json, deger);
    QFETCH(Json, beklenen);
    const Json s = teslim_ortak::sayi(deger);
    QCOMPARE(QString::fromStdString(s.dump()), QString::fromStdString(beklenen.dump()));
    QCOMPARE(s.is_number_integer(), beklenen.is_number_integer());
  }
};

QTEST_GUILESS_MAIN(TstTeslimOrtak)
#include "tst_teslim_ortak.moc"
