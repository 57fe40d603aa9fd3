// The short money text, the pad, the number readers, the text form, the
// phone digits and the outside link shared by the delivery and order screens.
#include <QDesktopServices>
#include <QLabel>
#include <QtTest>
#include <limits>

#include "bekle.h"
#include "json_degeri.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "zemvar/para.h"

// Catches the links handed to the system.
class LinkYakalayici : public QObject {
  Q_OBJECT
 public:
  // Links in the order they arrived, so the test can see both the address and that it came exactly
  // once.
  QList<QUrl> acilan;
  // QDesktopServices calls its handler by method name through the meta-object system. Without
  // Q_INVOKABLE, or after a rename that leaves the text "ac" behind, the link would not arrive
  // here.
  Q_INVOKABLE void ac(const QUrl &u) { acilan << u; }
};

class TstTeslimOrtak : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Whole amounts drop their decimals and others show two. Whether an amount is whole is decided
  // before rounding: 2.999 is not whole, so it becomes "3,00 TL" and not "3 TL".
  void tl_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam") << 1500.0 << "1500 TL";
    QTest::newRow("tam ondalik") << 12.0 << "12 TL";
    QTest::newRow("yarim") << 12.5 << "12,50 TL";
    // 0.125 is exact in binary, so this is a true tie and shows that ties go up.
    QTest::newRow("gercek esitlik yukari") << 0.125 << "0,13 TL";
    QTest::newRow("tama yuvarlanan") << 2.999 << "3,00 TL";
    QTest::newRow("eksi tam") << -3.0 << "-3 TL";
    QTest::newRow("eksi") << -3.5 << "-3,50 TL";
    QTest::newRow("sifir") << 0.0 << "0 TL";
    // Negative zero loses its sign, but -0.001 below keeps it, since it is a real negative amount
    // that only rounds to zero.
    QTest::newRow("eksi sifir") << -0.0 << "0 TL";
    QTest::newRow("0.005") << 0.005 << "0,01 TL";
    // The nearest double to 1.005 lies slightly below it, so it rounds down. The double for 0.005
    // lies slightly above, so the row before goes up.
    QTest::newRow("1.005 altta") << 1.005 << "1,00 TL";
    QTest::newRow("eksi kucuk") << -0.001 << "-0,00 TL";
    QTest::newRow("binlik yok") << 1000.5 << "1000,50 TL";
  }
  void tl() {
    QFETCH(double, tutar);
    QFETCH(QString, metin);
    QCOMPARE(para::tlKisa(tutar), metin);
  }

  // Reads values from answers: numbers pass as they are and texts are trimmed and parsed.
  // Booleans, lists and unreadable texts become null, never 0.
  void sayi_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<Json>("beklenen");
    QTest::newRow("null") << Json(nullptr) << Json(nullptr);
    QTest::newRow("bos") << Json("") << Json(nullptr);
    QTest::newRow("bosluklu tam") << Json(" 42 ") << Json(42);
    // The exponent form gives a real number even though its value is whole; only plain digits with
    // an optional sign give an integer.
    QTest::newRow("us") << Json("1e3") << Json(1000.0);
    QTest::newRow("ondalik kalir") << Json(7.0) << Json(7.0);
    QTest::newRow("tam kalir") << Json(7) << Json(7);
    // The decimal comma is refused here, unlike in sayiGirdi(), which reads what a person types.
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
    // 7 and 7.0 are equal as JSON numbers, so the kind is checked on its own; the text comparison
    // above tells them apart as well.
    QCOMPARE(s.is_number_integer(), beklenen.is_number_integer());
  }

  void sayiGirdi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Json>("beklenen");
    QTest::newRow("bosluklar") << QStringLiteral("   ") << Json(nullptr);
    QTest::newRow("bosluklu 7") << QStringLiteral(" 7 ") << Json(7);
    QTest::newRow("eksi") << QStringLiteral("-3") << Json(-3);
    QTest::newRow("virgul") << QStringLiteral("50,5") << Json(50.5);
    // A written decimal part keeps the number real: "50,0" gives 50.0, not 50.
    QTest::newRow("virgul sifir") << QStringLiteral("50,0") << Json(50.0);
    // A dot for thousands together with a comma is not interpreted; the result is null, not a
    // wrong amount.
    QTest::newRow("binlik") << QStringLiteral("1.234,50") << Json(nullptr);
    QTest::newRow("harf") << QStringLiteral("abc") << Json(nullptr);
  }
  void sayiGirdi() {
    QFETCH(QString, metin);
    QFETCH(Json, beklenen);
    const Json s = teslim_ilan_ayarlari::sayiGirdi(metin);
    QCOMPARE(QString::fromStdString(s.dump()), QString::fromStdString(beklenen.dump()));
    QCOMPARE(s.is_number_integer(), beklenen.is_number_integer());
  }

  void kisaYardimcilar() {
    QCOMPARE(teslim_ilan_ayarlari::ikiH(9), QStringLiteral("09"));
    QCOMPARE(teslim_ilan_ayarlari::ikiH(10), QStringLiteral("10"));
    // Padding to two characters only adds and never cuts. "-5" already has two characters, so it
    // gets no zero.
    QCOMPARE(teslim_ilan_ayarlari::ikiH(123), QStringLiteral("123"));
    QCOMPARE(teslim_ilan_ayarlari::ikiH(-5), QStringLiteral("-5"));
    QCOMPARE(teslim_ortak::yazi(nullptr), QString());
    QCOMPARE(teslim_ortak::yazi(0), QStringLiteral("0"));
    QCOMPARE(teslim_ortak::yazi(""), QString());
    QCOMPARE(teslim_ortak::yazi(12.0), QStringLiteral("12.0"));
    QCOMPARE(teslim_ortak::yazi(12.5), QStringLiteral("12.5"));
    // What cannot be read as a text is missing: no "true", no JSON.
    QCOMPARE(teslim_ortak::yazi(true), QString());
    QCOMPARE(teslim_ortak::yazi(Json::parse(R"({"deger":6})")), QString());
    QCOMPARE(teslim_ortak::yazi(Json::parse("[6]")), QString());
    // JSON has no form for NaN, so it counts as missing like the other unreadable values.
    QCOMPARE(teslim_ortak::yazi(std::numeric_limits<double>::quiet_NaN()), QString());
    QCOMPARE(teslim_ortak::yazi("Moda"), QStringLiteral("Moda"));
    QCOMPARE(teslim_bolge::sadeTel(QStringLiteral("+90 (532) 111-22-33")), QStringLiteral("905321112233"));
    QCOMPARE(teslim_bolge::sadeTel(QStringLiteral("yok")), QString());
    // Parent of the box made below, so the box is deleted together with it at the end of the test.
    QWidget ust;
    auto *k = qobject_cast<QLabel *>(teslim_ortak::hataKutusu(QStringLiteral("Kaydedilemedi."), &ust));
    QVERIFY(k);
    QCOMPARE(k->text(), QStringLiteral("Kaydedilemedi."));
    QCOMPARE(ogeler::rolu(k), QStringLiteral("hataKutusu"));
  }

  // Links go to the system's handler; a text that is no link fails.
  void disariAc() {
    LinkYakalayici y;
    // The handler is registered for the whole process, so it is taken away again before the local
    // catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &y, "ac");
    QVERIFY(bekle(teslim_bolge::ac(QStringLiteral("tel:+905321112233"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    QCOMPARE(y.acilan, QList<QUrl>{QUrl(QStringLiteral("tel:+905321112233"))});
    // The failure arrives as an exception from the awaited task, so a caller has to catch it
    // there.
    QVERIFY(hataYakala<std::runtime_error>(teslim_bolge::ac(QStringLiteral("bu bir bağlantı değil"))));
  }
};

QTEST_MAIN(TstTeslimOrtak)
#include "tst_teslim_ortak.moc"
