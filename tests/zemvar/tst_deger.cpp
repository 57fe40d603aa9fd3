/*
 * Checks how JSON values become text, from plain conversion to trimmed, numeric, on-screen and
 * whole-number forms. Most tests come in pairs: a slot ending in _data fills a table, and QtTest
 * runs the slot of the same name once per row. Rows usually hold JSON source that coz parses just
 * before the call, while tables with NaN or infinity hold ready values, since JSON has no literal
 * for those. Functions that return an optional are compared through goster, which turns a missing
 * result into a visible marker.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "json_degeri.h"
#include "zemvar/deger.h"

namespace {

// An optional text as a row value: "<yok>" for nothing.
QString goster(const std::optional<QString> &s) { return s ? *s : QStringLiteral("<yok>"); }

// Parsing signals bad input with a discarded value, so it is checked here. qFatal ends the whole
// run, which keeps a typo in a row from passing as a wrong conversion.
Json coz(const QByteArray &metin) {
  Json j = json::ayristir(metin);
  if (j.is_discarded()) qFatal("test satırı JSON değil: %s", metin.constData());
  return j;
}

}  // namespace

class DegerTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void yaziDegeri_data() {
    QTest::addColumn<QByteArray>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("metin") << QByteArray("\"Kafe\"") << "Kafe";
    QTest::newRow("boş metin") << QByteArray("\"\"") << "";
    QTest::newRow("boşluklu metin aynen") << QByteArray("\" a \"") << " a ";
    QTest::newRow("tam") << QByteArray("12") << "12";
    QTest::newRow("eksi tam") << QByteArray("-3") << "-3";
    // This is 2^64-1, beyond the signed 64-bit range; going through a double would round it to
    // 18446744073709551616. The exact digits therefore need the unsigned integer to be kept as
    // such.
    QTest::newRow("büyük işaretsiz") << QByteArray("18446744073709551615") << "18446744073709551615";
    QTest::newRow("en küçük tam") << QByteArray("-9223372036854775808") << "-9223372036854775808";
    // A real with no fraction loses its ".0" here; sayiMetni below keeps it. The same goes for the
    // sign of -0.0.
    QTest::newRow("tam gerçek") << QByteArray("12.0") << "12";
    QTest::newRow("eksi sıfır") << QByteArray("-0.0") << "0";
    QTest::newRow("kesirli") << QByteArray("12.5") << "12.5";
    QTest::newRow("eksi kesirli") << QByteArray("-0.25") << "-0.25";
    // This double is a close neighbour of 0.3 and needs all 17 digits, so rounding to fewer would
    // name a different number.
    QTest::newRow("en kısa gösterim") << QByteArray("0.30000000000000004") << "0.30000000000000004";
    QTest::newRow("0.1") << QByteArray("0.1") << "0.1";
    // Small reals are written out without an exponent: 1e-7 gives six zeros after the point and
    // then the 1.
    QTest::newRow("üssüz küçük") << QByteArray("1e-7") << "0.0000001";
    QTest::newRow("büyük tam gerçek") << QByteArray("1e21") << "1000000000000000000000";
    // 2^53+1 has no double of its own. The parser already rounds it to the even neighbour 2^53, so
    // the text ends in 992, not 993.
    QTest::newRow("2^53 + kesir yok") << QByteArray("9007199254740993.0") << "9007199254740992";
    QTest::newRow("doğru") << QByteArray("true") << "<yok>";
    QTest::newRow("yanlış") << QByteArray("false") << "<yok>";
    QTest::newRow("null") << QByteArray("null") << "<yok>";
    QTest::newRow("liste") << QByteArray("[1]") << "<yok>";
    QTest::newRow("nesne") << QByteArray("{\"a\":1}") << "<yok>";
  }
  void yaziDegeri() {
    QFETCH(QByteArray, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(goster(deger::yaziDegeri(coz(girdi))), beklenen);
  }

  void sonsuzlar_data() {
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("artı sonsuz") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("eksi sonsuz") << -std::numeric_limits<double>::infinity() << "-Infinity";
    // The largest double is a whole number of 309 digits. Its exact digits are expected, not the
    // shortest 17 padded with zeros.
    QTest::newRow("en büyük")
        << std::numeric_limits<double>::max()
        << QStringLiteral(
               "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632"
               "766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090"
               "389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180"
               "919299881250404026184124858368");
    // The smallest positive double is about 4.94e-324, and the single digit 5 is enough to name
    // it: 323 zeros after the point, then 5.
    QTest::newRow("en küçük") << std::numeric_limits<double>::denorm_min()
                              << QStringLiteral("0.") + QString(323, QLatin1Char('0')) + QStringLiteral("5");
  }
  void sonsuzlar() {
    QFETCH(double, sayi);
    QFETCH(QString, beklenen);
    QCOMPARE(goster(deger::yaziDegeri(Json(sayi))), beklenen);
  }

  void gidisDonus() {
    // The shortest text of any real reads back as the very same number.
    const double ornekler[] = {0.1, 1.0 / 3, 2.0 / 3, 123456.789, 1e-300, 5e-324, 4.35, 0.07, -1e-5};
    for (double d : ornekler) {
      // Dereferencing the optional relies on finite reals having a text; the samples are all
      // finite.
      const QString s = *deger::yaziDegeri(Json(d));
      QVERIFY2(!s.contains(QLatin1Char('e')), qPrintable(s));
      QCOMPARE(s.toDouble(), d);
      // Shortest: one digit fewer no longer reads back.
      if (s.size() > 3) QVERIFY(s.chopped(1).toDouble() != d);
    }
  }

  void doluYazi_data() {
    QTest::addColumn<QByteArray>("girdi");
    QTest::addColumn<QString>("beklenen");
    // Text of blanks only counts as missing, just like empty text, because the check comes after
    // trimming.
    QTest::newRow("boşluklar") << QByteArray("\"   \"") << "<yok>";
    QTest::newRow("boş") << QByteArray("\"\"") << "<yok>";
    QTest::newRow("kırpılır") << QByteArray("\" Kafe \"") << "Kafe";
    // The doubled backslashes leave JSON escapes in the source, so the parsed text holds a real
    // tab and a real line break around the word.
    QTest::newRow("sekme ve satır") << QByteArray("\"\\tKafe\\n\"") << "Kafe";
    QTest::newRow("sayı") << QByteArray("12") << "12";
    QTest::newRow("tam gerçek") << QByteArray("7.0") << "7";
    QTest::newRow("null") << QByteArray("null") << "<yok>";
    QTest::newRow("doğru") << QByteArray("true") << "<yok>";
    QTest::newRow("nesne") << QByteArray("{}") << "<yok>";
  }
  void doluYazi() {
    QFETCH(QByteArray, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(goster(deger::doluYazi(coz(girdi))), beklenen);
  }

  void sayiMetni_data() {
    QTest::addColumn<QByteArray>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("tam") << QByteArray("2") << "2";
    // The ".0" tells a real from an integer: 2 gives "2" but 2.0 gives "2.0". Even 1e21 is written
    // in full with ".0" at its end.
    QTest::newRow("tam gerçek") << QByteArray("2.0") << "2.0";
    QTest::newRow("eksi tam gerçek") << QByteArray("-40.0") << "-40.0";
    QTest::newRow("eksi sıfır") << QByteArray("-0.0") << "-0.0";
    QTest::newRow("sıfır") << QByteArray("0.0") << "0.0";
    QTest::newRow("kesirli") << QByteArray("12.5") << "12.5";
    QTest::newRow("en kısa") << QByteArray("0.30000000000000004") << "0.30000000000000004";
    QTest::newRow("büyük") << QByteArray("1e21") << "1000000000000000000000.0";
    QTest::newRow("işaretsiz") << QByteArray("18446744073709551615") << "18446744073709551615";
    // Text that looks like a number is still text here, unlike in adetMetni, which reads " 6 " as
    // 6.
    QTest::newRow("metin sayı değil") << QByteArray("\"2\"") << "<yok>";
    QTest::newRow("mantık") << QByteArray("true") << "<yok>";
    QTest::newRow("null") << QByteArray("null") << "<yok>";
  }
  void sayiMetni() {
    QFETCH(QByteArray, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(goster(deger::sayiMetni(coz(girdi))), beklenen);
  }

  // What a screen shows of a value: a value that cannot be read as a text
  // is missing, never its JSON or "true" inside a sentence.
  void metinHali_data() {
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("metin") << Json("Kafe") << "Kafe";
    QTest::newRow("tam") << coz("6") << "6";
    QTest::newRow("kesirli") << coz("12.5") << "12.5";
    QTest::newRow("tam gerçek") << coz("12.0") << "12";
    // The result is a plain QString, so a missing value comes back as empty text and a caller
    // cannot tell it from text that was empty.
    QTest::newRow("null") << Json() << "";
    QTest::newRow("doğru") << coz("true") << "";
    QTest::newRow("yanlış") << coz("false") << "";
    QTest::newRow("nesne") << coz(R"({"deger":6})") << "";
    // A key that looks like a list index does not turn the object into something readable.
    QTest::newRow("sayı anahtarlı nesne") << coz(R"({"0":1})") << "";
    QTest::newRow("liste") << coz("[6]") << "";
    QTest::newRow("iç içe") << coz(R"([[{"a":[1]}]])") << "";
    // Here non-finite reals are missing, although yaziDegeri gives them the texts "NaN" and
    // "Infinity".
    QTest::newRow("NaN") << Json(std::numeric_limits<double>::quiet_NaN()) << "";
    QTest::newRow("sonsuz") << Json(std::numeric_limits<double>::infinity()) << "";
    QTest::newRow("eksi sonsuz") << Json(-std::numeric_limits<double>::infinity()) << "";
  }
  void metinHali() {
    QFETCH(Json, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(deger::metinHali(girdi), beklenen);
  }

  // A count or a duration reads only as a whole number a screen can show.
  void adetMetni_data() {
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("tam") << coz("6") << "6";
    QTest::newRow("sıfır") << coz("0") << "0";
    QTest::newRow("eksi") << coz("-3") << "-3";
    QTest::newRow("tam gerçek") << coz("6.0") << "6";
    QTest::newRow("sayı yazan metin") << Json(" 6 ") << "6";
    // 2147483647 is 2^31-1, the largest 32-bit int. The next row is one higher and must be
    // refused, not wrapped to a negative count.
    QTest::newRow("int sınırı") << coz("2147483647") << "2147483647";
    QTest::newRow("int sınırı dışı") << coz("2147483648") << "<yok>";
    // 2^63 is one past the signed 64-bit range and would turn negative if forced into it. Of the
    // next two rows, -2^63 cut to its low 32 bits would read as 0, and 2^64-1 as -1.
    QTest::newRow("2^63") << coz("9223372036854775808") << "<yok>";
    QTest::newRow("-2^63") << coz("-9223372036854775808") << "<yok>";
    QTest::newRow("2^64-1") << coz("18446744073709551615") << "<yok>";
    // A real this large has no int counterpart, and C++ leaves such a cast undefined, so the range
    // has to be settled before converting.
    QTest::newRow("büyük gerçek") << coz("1e300") << "<yok>";
    QTest::newRow("kesirli") << coz("1.5") << "<yok>";
    // These are the texts yaziDegeri writes for non-finite reals; read back as text they are still
    // no count.
    QTest::newRow("NaN metni") << Json("NaN") << "<yok>";
    QTest::newRow("sonsuz metni") << Json("Infinity") << "<yok>";
    QTest::newRow("NaN") << Json(std::numeric_limits<double>::quiet_NaN()) << "<yok>";
    QTest::newRow("harf") << Json("abc") << "<yok>";
    QTest::newRow("boş metin") << Json("") << "<yok>";
    QTest::newRow("doğru") << coz("true") << "<yok>";
    QTest::newRow("null") << Json() << "<yok>";
    QTest::newRow("nesne") << coz(R"({"deger":6})") << "<yok>";
    QTest::newRow("liste") << coz("[6]") << "<yok>";
  }
  void adetMetni() {
    QFETCH(Json, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(goster(deger::adetMetni(girdi)), beklenen);
  }
};

QTEST_GUILESS_MAIN(DegerTesti)
#include "tst_deger.moc"
