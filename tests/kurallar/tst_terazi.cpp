/*
 * Runs table-driven checks on three rules for shop scales: reading a weight in kilograms out of
 * the raw text a scale sends, taking a 13-digit scale label apart, and matching a product's
 * barcode with the code found in such a label. Each slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name once per row, which fetches its columns by name and type.
 * The rows share no state, so their order does not matter. In the number columns -1 stands for an
 * empty optional.
 */
#include <QTest>

#include "kurallar/terazi.h"

Q_DECLARE_METATYPE(std::optional<double>)

class TstTerazi : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void agirlik_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("beklenen");  // -1: nothing
    QTest::newRow("kg-satiri") << QStringLiteral("ST,GS,+001.234kg\r\n") << 1.234;
    QTest::newRow("virgul-bosluk") << QStringLiteral("W: 12,5 kg") << 12.5;
    QTest::newRow("gram") << QStringLiteral("N 1234 g") << 1.234;
    // With no unit the separator decides: a whole number is grams (1234 gives 1.234), one with
    // decimals is kilograms (1.5 stays 1.5).
    QTest::newRow("cipla-tam-gram") << QStringLiteral("1234") << 1.234;
    QTest::newRow("cipla-ondalik-kg") << QStringLiteral("1.5") << 1.5;
    // A negative weight is refused, not clamped to zero.
    QTest::newRow("eksi") << QStringLiteral("-0.5kg") << -1.0;
    QTest::newRow("buyuk-KG") << QStringLiteral("2.5KG") << 2.5;
    QTest::newRow("buyuk-G") << QStringLiteral("500 G") << 0.5;
    // The last reading in the buffer wins; a tail without digits, as in the next row, does not
    // hide it.
    QTest::newRow("son-satir") << QStringLiteral("1.000kg\r\n2.000kg\r\n") << 2.0;
    QTest::newRow("rakamsiz-kuyruk") << QStringLiteral("1.000kg\r\n2.000kg\r\nST") << 2.0;
    QTest::newRow("iki-ayirac") << QStringLiteral("1.234,5") << 1.234;
    // Frames may follow each other without line ends. The space after \x02 also ends the hex
    // escape, which would otherwise swallow the digits behind it.
    QTest::newRow("stx-etx") << QStringLiteral("\x02 0.750kg\x03\x02 0.800kg\x03") << 0.8;
    // Weights are rounded to whole grams, with a half going up.
    QTest::newRow("yarim-yukari") << QStringLiteral("0.0005kg") << 0.001;
    QTest::newRow("bos") << QString() << -1.0;
    QTest::newRow("cop") << QStringLiteral("ST,GS,kg\r\n??") << -1.0;
    QTest::newRow("yarim-satir") << QStringLiteral("1.000kg\r\n2.0") << 2.0;
  }
  void agirlik() {
    QFETCH(QString, metin);
    QFETCH(double, beklenen);
    const std::optional<double> a = terazi::agirlikOku(metin);
    if (beklenen < 0) {
      // On failure the message shows the weight that was read where none was expected.
      QVERIFY2(!a, qPrintable(QString::number(a.value_or(0))));
    } else {
      // QVERIFY leaves the slot on failure, so an empty optional is never dereferenced below.
      QVERIFY(a);
      QCOMPARE(*a, beklenen);
    }
  }

  void etiket_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QString>("urunKodu");
    QTest::addColumn<double>("agirlik");  // -1: none
    QTest::addColumn<double>("fiyat");    // -1: none
    // 27 marks a weight: 27 | 00123 | 01234 | 5 is product 00123, 1234 g, check digit 5. The
    // weighted sum of the first twelve digits is 55, and 5 more make 60.
    QTest::newRow("agirlik") << "2700123012345" << true << "00123" << 1.234 << -1.0;
    QTest::newRow("yanlis-denetim") << "2700123012344" << false << "" << -1.0 << -1.0;
    // 29 marks a price in hundredths: 01250 gives 12.5, and the weight stays empty.
    QTest::newRow("fiyat") << "2900123012509" << true << "00123" << -1.0 << 12.5;
    QTest::newRow("bosluklu") << "  2700123012345 \n" << true << "00123" << 1.234 << -1.0;
    QTest::newRow("12-hane") << "270012301234" << false << "" << -1.0 << -1.0;
    QTest::newRow("14-hane") << "27001230123455" << false << "" << -1.0 << -1.0;
    // The check digits of this row and the next are right, so the prefix alone refuses them.
    QTest::newRow("26-ile") << "2600123012348" << false << "" << -1.0 << -1.0;
    QTest::newRow("20-ile") << "2000123012346" << false << "" << -1.0 << -1.0;
    QTest::newRow("harfli") << "27001230123A5" << false << "" << -1.0 << -1.0;
    // Digits that are not ASCII are not barcode digits.
    QTest::newRow("arap-rakami") << QString::fromUtf8("270012301234\u0665") << false << "" << -1.0 << -1.0;
  }
  void etiket() {
    QFETCH(QString, kod);
    QFETCH(bool, gecerli);
    QFETCH(QString, urunKodu);
    QFETCH(double, agirlik);
    QFETCH(double, fiyat);
    const auto e = terazi::teraziEtiketi(kod);
    QCOMPARE(bool(e), gecerli);
    if (!e) return;
    QCOMPARE(e->urunKodu, urunKodu);
    QCOMPARE(bool(e->agirlik), agirlik >= 0);
    QCOMPARE(bool(e->fiyat), fiyat >= 0);
    if (e->agirlik) QCOMPARE(*e->agirlik, agirlik);
    if (e->fiyat) QCOMPARE(*e->fiyat, fiyat);
  }

  void kodEsit_data() {
    QTest::addColumn<bool>("barkodVar");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("urunKodu");
    QTest::addColumn<bool>("esit");
    QTest::newRow("yok") << false << ""
                         << "00123" << false;
    QTest::newRow("ayni") << true << "00123"
                          << "00123" << true;
    QTest::newRow("bosluklu") << true << " 00123 "
                              << "00123" << true;
    QTest::newRow("sifirsiz") << true << "123"
                              << "00123" << true;
    // A short barcode may carry the 27 or 29 prefix before the product code; 26 is not stripped.
    QTest::newRow("kisa-27") << true << "2700123"
                             << "00123" << true;
    QTest::newRow("kisa-29") << true << "2900123"
                             << "00123" << true;
    QTest::newRow("kisa-26") << true << "2600123"
                             << "00123" << false;
    QTest::newRow("sifir") << true << "0"
                           << "00000" << true;
    QTest::newRow("farkli") << true << "124"
                            << "00123" << false;
    // A whole label is not cut down to its product code here.
    QTest::newRow("tam-ean") << true << "2700123012345"
                             << "00123" << false;
    // Only the barcode is trimmed; a space in the product code makes the two differ.
    QTest::newRow("kod-kirpilmaz") << true << "00123"
                                   << " 00123" << false;
  }
  void kodEsit() {
    QFETCH(bool, barkodVar);
    QFETCH(QString, barkod);
    QFETCH(QString, urunKodu);
    QFETCH(bool, esit);
    QCOMPARE(terazi::teraziKoduEsit(barkodVar ? std::optional<QString>(barkod) : std::nullopt, urunKodu),
             esit);
  }
};

QTEST_GUILESS_MAIN(TstTerazi)
#include "tst_terazi.moc"
