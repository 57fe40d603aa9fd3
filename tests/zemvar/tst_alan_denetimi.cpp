/*
 * Checks the rules for text typed into form fields: amounts, counts, quantities, phone numbers,
 * required text, tax numbers and dates, plus the text that shows a limit. The rows of a table give
 * the input, the settings and the exact Turkish message expected, where an empty message means the
 * input is accepted. The number rules return a result with an error and an optional value, and
 * share their columns and their check. For phones and dates a separate function gives the
 * normalised or parsed form, and it is tested beside the message. Where a rule also exists as a
 * ready-made validator, both must give the same message.
 */
#include <QTest>

#include "zemvar/alan_denetimi.h"

namespace ad = alan_denetimi;

// The tables do not depend on each other and keep no state between rows, so a new case is just a
// new row with its exact message.
class AlanDenetimiTesti : public QObject {
  Q_OBJECT

  // The columns every number rule's table shares.
  static void sayiSutunlari() {
    // Names and types must match the QFETCH calls in the number tests and in sayiDenetle, since a
    // mismatch shows up at run time and not when compiling.
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gerekli");
    QTest::addColumn<double>("enFazla");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<double>("deger");  // NaN: no value
  }
  // QFETCH reads the current row of whichever test is running, so this helper can fetch the
  // expected columns itself. A failed comparison returns from the helper alone; the calling test
  // goes on to its next line.
  static void sayiDenetle(const ad::Sonuc &s) {
    QFETCH(QString, hata);
    QFETCH(double, deger);
    QCOMPARE(s.hata, hata);
    QCOMPARE(s.gecerli(), hata.isEmpty());
    // A double column cannot be empty, so NaN stands for "no value". That is not the same as an
    // error: an optional field left blank is valid and still has no value, so users of a result
    // must check both.
    if (std::isnan(deger)) {
      QVERIFY(!s.deger);
    } else {
      QVERIFY(s.deger);
      QCOMPARE(*s.deger, deger);
    }
  }

 private Q_SLOTS:
  // A comma or a single dot marks the decimals, and grouping is refused rather than guessed at.
  // Spaces around the number are dropped, but a currency sign or "TL" makes it invalid.
  void tutar_data() {
    sayiSutunlari();
    const double yok = std::nan("");
    const double s = ad::kEnFazlaTutar;
    const QString sayiDegil = QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    const QString cokFazla = QStringLiteral("En fazla 10.000.000 TL olabilir.");
    QTest::newRow("virgüllü") << "1250,50" << true << s << "" << 1250.5;
    QTest::newRow("noktalı ondalık") << "12.5" << true << s << "" << 12.5;
    QTest::newRow("tek nokta ondalıktır") << "1.25" << true << s << "" << 1.25;
    // The dot is read as a decimal mark, so this is 1.25 with a third digit and not one thousand
    // two hundred and fifty. The message is therefore about the digits.
    QTest::newRow("nokta ve üç hane")
        << "1.250" << true << s << "Virgülden sonra en fazla 2 hane olur." << yok;
    QTest::newRow("boşluklu") << " 850 " << true << s << "" << 850.0;
    QTest::newRow("lira işaretli") << "850 ₺" << true << s << sayiDegil << yok;
    QTest::newRow("TL ekli") << "45,90 TL" << true << s << sayiDegil << yok;
    // Refused although its meaning seems clear: two separators are not accepted together, in
    // either order of grouping and decimals.
    QTest::newRow("binlik gruplu") << "1.250,50" << true << s << sayiDegil << yok;
    QTest::newRow("sıfır") << "0" << true << s << "" << 0.0;
    // The limit itself is allowed; one hundredth more, in the row "sınır üstü", is refused.
    QTest::newRow("tam sınır") << "10000000" << true << s << "" << 10000000.0;
    QTest::newRow("harf") << "abc" << true << s << sayiDegil << yok;
    QTest::newRow("Ücret: abc ₺") << "abc ₺" << true << s << sayiDegil << yok;
    QTest::newRow("harf karışık") << "12a" << true << s << sayiDegil << yok;
    QTest::newRow("iki virgül") << "1,2,3" << true << s << sayiDegil << yok;
    QTest::newRow("virgülle gruplu") << "99,999,999,999,999" << true << s << sayiDegil << yok;
    QTest::newRow("iki ayraç") << "1.25,5" << true << s << sayiDegil << yok;
    QTest::newRow("üslü") << "1e3" << true << s << sayiDegil << yok;
    QTest::newRow("sınır üstü") << "10000000,01" << true << s << cokFazla << yok;
    QTest::newRow("çok büyük") << "99999999999999" << true << s << cokFazla << yok;
    QTest::newRow("noktayla gruplu büyük") << "99.999.999.999" << true << s << sayiDegil << yok;
    // The limit passed in replaces the default and also appears in the message: 501 is well under
    // ten million but above 500.
    QTest::newRow("kendi sınırı") << "501" << true << 500.0 << "En fazla 500 TL olabilir." << yok;
    QTest::newRow("eksi") << "-5" << true << s << "Eksi olamaz." << yok;
    QTest::newRow("üç kuruş hanesi") << "12,345" << true << s << "Virgülden sonra en fazla 2 hane olur."
                                     << yok;
    QTest::newRow("boş gerekli") << "" << true << s << "Bu alan boş bırakılamaz." << yok;
    QTest::newRow("boşluk gerekli") << "   " << true << s << "Bu alan boş bırakılamaz." << yok;
    // Blank text in an optional field gives neither an error nor a value; it is not turned into
    // zero.
    QTest::newRow("boş seçimli") << "" << false << s << "" << yok;
  }
  void tutar() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(double, enFazla);
    sayiDenetle(ad::tutar(metin, gerekli, enFazla));
    // The validator keeps the settings and takes just the text. Comparing it with the direct call
    // keeps the message shown in a form in step with the result that is read from it.
    QCOMPARE(ad::tutarKurali(gerekli, enFazla)(metin), ad::tutar(metin, gerekli, enFazla).hata);
  }

  // A fraction is refused, not rounded, so "2,5" gets the same message as letters. The upper limit
  // is inclusive: 100000 passes.
  void adet_data() {
    sayiSutunlari();
    const double yok = std::nan("");
    const double s = ad::kEnFazlaAdet;
    const QString tamDegil = QStringLiteral("Tam sayı yazın (ör. 12).");
    QTest::newRow("tam") << "12" << true << s << "" << 12.0;
    QTest::newRow("sınır") << "100000" << true << s << "" << 100000.0;
    QTest::newRow("harf") << "abc" << true << s << tamDegil << yok;
    QTest::newRow("Toplam kurye harfle") << "beş" << true << s << tamDegil << yok;
    QTest::newRow("kesirli") << "2,5" << true << s << tamDegil << yok;
    QTest::newRow("dokuz yüz milyon") << "999999999" << true << s << "En fazla 100.000 olabilir." << yok;
    // Far below the default limit, so the refusal can come only from the 20 passed in.
    QTest::newRow("kendi sınırı 20") << "9999" << true << 20.0 << "En fazla 20 olabilir." << yok;
    QTest::newRow("eksi") << "-1" << true << s << "Eksi olamaz." << yok;
    QTest::newRow("boş gerekli") << "" << true << s << "Bu alan boş bırakılamaz." << yok;
    QTest::newRow("boş seçimli") << " " << false << s << "" << yok;
  }
  void adet() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(double, enFazla);
    sayiDenetle(ad::adet(metin, gerekli, enFazla));
    QCOMPARE(ad::adetKurali(gerekli, enFazla)(metin), ad::adet(metin, gerekli, enFazla).hata);
  }

  // The smallest value a count allows, when it is above zero.
  void adetEnAz() {
    // The fourth argument is the lower limit, and it is inclusive: with 1, the text "0" is refused
    // and "1" passes. Without it zero needs no special message, as negative input has its own.
    QCOMPARE(ad::adet(QStringLiteral("0"), true, 20, 1).hata, QStringLiteral("En az 1 olabilir."));
    QCOMPARE(ad::adet(QStringLiteral("1"), true, 20, 1).deger, std::optional<double>(1));
  }

  // Quantities allow three decimals where amounts allow two: "0,125" passes and "1,2345" does not.
  // The upper limit is the one for counts, so "100000,5" is too much by half.
  void miktar_data() {
    sayiSutunlari();
    const double yok = std::nan("");
    const double s = ad::kEnFazlaAdet;
    QTest::newRow("kesirli") << "2,5" << true << s << "" << 2.5;
    QTest::newRow("gram hanesi") << "0,125" << true << s << "" << 0.125;
    QTest::newRow("tam") << "40" << true << s << "" << 40.0;
    QTest::newRow("harf") << "abc" << true << s << "Miktarı rakamla yazın (ör. 2,5)." << yok;
    QTest::newRow("dört hane") << "1,2345" << true << s << "Virgülden sonra en fazla 3 hane olur." << yok;
    QTest::newRow("çok") << "100000,5" << true << s << "En fazla 100.000 olabilir." << yok;
    QTest::newRow("eksi") << "-0,5" << true << s << "Eksi olamaz." << yok;
    QTest::newRow("boş") << "" << true << s << "Bu alan boş bırakılamaz." << yok;
  }
  void miktar() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(double, enFazla);
    sayiDenetle(ad::miktar(metin, gerekli, enFazla));
  }

  // "hata" is the message and "hali" the normalised number: 11 digits with a leading zero, or
  // empty when the text cannot be read as a phone number.
  void telefon_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gerekli");
    QTest::addColumn<bool>("cep");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("hali");
    const QString bicim = QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33).");
    QTest::newRow("sıfırlı") << "05321110001" << true << false << ""
                             << "05321110001";
    QTest::newRow("boşluklu") << "0532 111 00 01" << true << false << ""
                              << "05321110001";
    // Without the sign and spaces this is 905321110001. The country code 90 is dropped and a zero
    // put in front, which gives 05321110001.
    QTest::newRow("+90") << "+90 532 111 00 01" << true << false << ""
                         << "05321110001";
    QTest::newRow("90 bitişik") << "905449990011" << true << false << ""
                                << "05449990011";
    QTest::newRow("sıfırsız") << "5321110001" << true << false << ""
                              << "05321110001";
    QTest::newRow("tireli sabit") << "(0212) 555-12-34" << true << false << ""
                                  << "02125551234";
    QTest::newRow("telefon yazısı") << "telefon" << true << false << bicim << "";
    QTest::newRow("abcdef") << "abcdef" << true << false << bicim << "";
    // Ten digits are enough only when the leading zero is the one left out. This text already
    // starts with zero, so a digit is missing.
    QTest::newRow("eksik hane") << "0532111000" << true << false << bicim << "";
    QTest::newRow("fazla hane") << "053211100011" << true << false << bicim << "";
    QTest::newRow("başka ülke") << "+44 20 7946 0958" << true << false << bicim << "";
    // The length is right, but the digit after the zero is 1, which does not start an area code.
    QTest::newRow("alan kodu yok") << "01234567890" << true << false << bicim << "";
    // A valid landline where a mobile is asked for. The message is about the 05 prefix, and the
    // normalised form is still given, because telefonHali is not told which kind is wanted.
    QTest::newRow("cep değil") << "02125551234" << true << true
                               << "Cep telefonu 05 ile başlar (ör. 0532 111 22 33)."
                               << "02125551234";
    QTest::newRow("cep") << "0544 999 00 11" << true << true << ""
                         << "05449990011";
    QTest::newRow("boş gerekli") << "" << true << false << "Bu alan boş bırakılamaz."
                                 << "";
    QTest::newRow("boş seçimli") << "" << false << false << ""
                                 << "";
  }
  void telefon() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(bool, cep);
    QFETCH(QString, hata);
    QFETCH(QString, hali);
    QCOMPARE(ad::telefon(metin, gerekli, cep), hata);
    QCOMPARE(ad::telefonKurali(gerekli, cep)(metin), hata);
    QCOMPARE(ad::telefonHali(metin), hali);
  }

  // Text counts as blank when it holds nothing but white space, tabs included. There is no minimum
  // length beyond that, so a single letter passes.
  void gerekliMetin_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("hata");
    QTest::newRow("dolu") << "Demo Restoran Merkez"
                          << "";
    QTest::newRow("tek harf") << "A"
                              << "";
    QTest::newRow("boş") << ""
                         << "Bu alan boş bırakılamaz.";
    QTest::newRow("boşluklar") << " \t "
                               << "Bu alan boş bırakılamaz.";
  }
  void gerekliMetin() {
    QFETCH(QString, metin);
    QFETCH(QString, hata);
    QCOMPARE(ad::gerekli(metin), hata);
    QCOMPARE(ad::gerekliKurali()(metin), hata);
  }

  // A tax number: a VKN of 10 digits, a TC number of 11 whose last two digits
  // check the others; the blanks a person types between groups are dropped.
  void vergiNo_data() {
    // Blank required input gets this message too, not the general one for empty fields used by the
    // other rules.
    const QString uzunluk =
        QStringLiteral("Vergi numarası 10 haneli olmalı (şahıs işletmesinde 11 haneli TC no).");
    const QString tc = QStringLiteral("TC kimlik numarası geçerli değil; rakamlarını kontrol edin.");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gerekli");
    QTest::addColumn<QString>("hata");
    QTest::newRow("VKN") << "1234567890" << true << "";
    QTest::newRow("VKN boşluklu") << " 123 456 7890 " << true << "";
    // The tenth digit is seven times the sum of digits 1, 3, 5, 7 and 9, less the sum of digits 2,
    // 4, 6 and 8, modulo 10: 7 x 2 - 0 = 14 gives 4. The eleventh is the sum of the first ten
    // modulo 10: 1 + 1 + 4 = 6.
    QTest::newRow("TC") << "10000000146" << true << "";
    // Here the odd places add up to 25 and the even ones to 20: 175 - 20 = 155 gives 5. The first
    // ten digits then add up to 50, which gives 0.
    QTest::newRow("TC ikinci") << "12345678950" << true << "";
    QTest::newRow("TC onuncu hane yanlış") << "10000000156" << true << tc;
    QTest::newRow("TC son hane yanlış") << "10000000147" << true << tc;
    QTest::newRow("TC sırayla") << "12345678901" << true << tc;
    QTest::newRow("TC sıfırla başlar") << "01000000146" << true << tc;
    QTest::newRow("dokuz hane") << "123456789" << true << uzunluk;
    QTest::newRow("on iki hane") << "123456789012" << true << uzunluk;
    // Ten characters, the length of a VKN, but the rule counts digits, so letters get the length
    // message.
    QTest::newRow("harfler") << "abcdefghij" << true << uzunluk;
    QTest::newRow("boş, gerekli") << "" << true << uzunluk;
    QTest::newRow("boş, seçimli") << "" << false << "";
  }
  void vergiNo() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(QString, hata);
    QCOMPARE(ad::vergiNo(metin, gerekli), hata);
    QCOMPARE(ad::vergiNoKurali(gerekli)(metin), hata);
  }

  // An invalid QDate means "no bound" in the two limit columns and "nothing could be read" in the
  // last one.
  void tarih_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gerekli");
    QTest::addColumn<QDate>("enErken");
    QTest::addColumn<QDate>("enGec");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QDate>("gun");
    const QString bicim = QStringLiteral("Tarihi gg.aa.yyyy biçiminde yazın.");
    const QDate yok;
    QTest::newRow("noktalı") << "05.12.2026" << true << yok << yok << "" << QDate(2026, 12, 5);
    QTest::newRow("tek haneli") << "5.1.2027" << true << yok << yok << "" << QDate(2027, 1, 5);
    QTest::newRow("tireli") << "2026-12-05" << true << yok << yok << "" << QDate(2026, 12, 5);
    QTest::newRow("artık gün") << "29.02.2028" << true << yok << yok << "" << QDate(2028, 2, 29);
    // The shape is right but the day does not exist, so the message is about the calendar and not
    // about the format. It must not roll over into March.
    QTest::newRow("olmayan gün") << "30.02.2027" << true << yok << yok << "Takvimde böyle bir gün yok."
                                 << yok;
    QTest::newRow("on üçüncü ay") << "01.13.2027" << true << yok << yok << "Takvimde böyle bir gün yok."
                                  << yok;
    QTest::newRow("harf") << "yarın" << true << yok << yok << bicim << yok;
    // A two-digit year is refused as a format error; no century is assumed.
    QTest::newRow("kısa yıl") << "05.12.26" << true << yok << yok << bicim << yok;
    // The day is outside the bound and still parsed, because tarihOku knows no bounds. A day that
    // can be read is therefore not yet an accepted one; tarih has to be asked as well.
    QTest::newRow("erken") << "01.01.2026" << true << QDate(2026, 12, 1) << yok
                           << "En erken 01.12.2026 olabilir." << QDate(2026, 1, 1);
    QTest::newRow("geç") << "01.01.2041" << true << yok << QDate(2040, 1, 1) << "En geç 01.01.2040 olabilir."
                         << QDate(2041, 1, 1);
    QTest::newRow("boş gerekli") << "" << true << yok << yok << "Bu alan boş bırakılamaz." << yok;
    QTest::newRow("boş seçimli") << "" << false << yok << yok << "" << yok;
  }
  void tarih() {
    QFETCH(QString, metin);
    QFETCH(bool, gerekli);
    QFETCH(QDate, enErken);
    QFETCH(QDate, enGec);
    QFETCH(QString, hata);
    QFETCH(QDate, gun);
    QCOMPARE(ad::tarih(metin, gerekli, enErken, enGec), hata);
    QCOMPARE(ad::tarihOku(metin), gun);
  }

  // Thousands are grouped with dots and decimals follow a comma, as in the limit messages above.
  // This form is for display: typed back into an amount field, "1.000" would be refused for having
  // three decimals.
  void sinirMetni_data() {
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("metin");
    QTest::newRow("on milyon") << 10000000.0 << "10.000.000";
    QTest::newRow("yüz bin") << 100000.0 << "100.000";
    QTest::newRow("yirmi") << 20.0 << "20";
    QTest::newRow("bin") << 1000.0 << "1.000";
    QTest::newRow("kesirli") << 2.5 << "2,5";
    // The sign is no part of the grouping: four digits get one dot, and the minus stays directly
    // in front.
    QTest::newRow("eksi") << -1500.0 << "-1.500";
  }
  void sinirMetni() {
    QFETCH(double, sayi);
    QFETCH(QString, metin);
    QCOMPARE(ad::sinirMetni(sayi), metin);
  }
};

// QTEST_MAIN chooses the application class from the Qt modules the test is built with.
QTEST_MAIN(AlanDenetimiTesti)
#include "tst_alan_denetimi.moc"
