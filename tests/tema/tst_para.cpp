/*
 * Checks how money amounts are rounded, written as text and read back from text. The table tests
 * name a format in each row, and paraBicimi turns that name into the function to call, so one slot
 * covers all the formats. A sweep over many amounts compares the rounding and two of the formats
 * with the reference text from referansKurus. Amounts that are not finite have to come out as
 * zero, and texts that give no finite number have to be refused.
 */
#include <QTest>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "kurus_referansi.h"
#include "tema/para.h"
#include "tema/tema.h"

namespace {

constexpr double kParaNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kParaSonsuz = std::numeric_limits<double>::infinity();

using ParaBicimi = std::function<QString(double)>;

// An unknown name gives an empty function, and calling that throws, so a new format must be added
// here before a row uses it.
ParaBicimi paraBicimi(const QString &ad) {
  if (ad == QLatin1String("paraMetni")) return [](double x) { return tema::paraMetni(x); };
  // tl2 can be called with one argument or two, so a lambda fixes the call; functions that take
  // just the amount go in by name.
  if (ad == QLatin1String("tl2")) return [](double x) { return para::tl2(x); };
  if (ad == QLatin1String("tl2 eksi")) return [](double x) { return para::tl2(x, para::EksiSifir::Yaz); };
  if (ad == QLatin1String("tlYazi")) return para::tlYazi;
  if (ad == QLatin1String("tl0")) return para::tl0;
  if (ad == QLatin1String("virgullu")) return para::virgullu;
  if (ad == QLatin1String("virgulluLira")) return para::virgulluLira;
  if (ad == QLatin1String("tlKisa")) return para::tlKisa;
  if (ad == QLatin1String("kisaLira")) return para::kisaLira;
  if (ad == QLatin1String("sayiTr")) return [](double x) { return para::sayiTr(x); };
  return {};
}

}  // namespace

class TstPara : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The halves: 0.125 is exactly halfway and goes away from zero; 1.115,
  // 2.675 and 1.005 are stored a little below the halfway point and go down;
  // -0.005 is stored a little beyond it and goes to -0.01. Every money text
  // rounds them alike.
  void yuvarla_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<int>("basamak");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("1.115") << 1.115 << 2 << 1.11;
    QTest::newRow("2.675") << 2.675 << 2 << 2.67;
    QTest::newRow("-0.005") << -0.005 << 2 << -0.01;
    QTest::newRow("0.005") << 0.005 << 2 << 0.01;
    QTest::newRow("1.005") << 1.005 << 2 << 1.0;
    QTest::newRow("tam yarım") << 0.125 << 2 << 0.13;
    QTest::newRow("tam yarım eksi") << -0.125 << 2 << -0.13;
    // 8.345 is stored a little above the halfway point, so it goes up, unlike 2.675.
    QTest::newRow("8.345 üstte") << 8.345 << 2 << 8.35;
    // The sum is stored as about 0.30000000000000004, and rounding has to remove that tail.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << 2 << 0.3;
    // The carry runs through all the digits: 99.999 becomes 100.
    QTest::newRow("99.999") << 99.999 << 2 << 100.0;
    QTest::newRow("küçük eksi sıfır olur") << -0.001 << 2 << 0.0;
    QTest::newRow("tam lira yarım") << 2.5 << 0 << 3.0;
    QTest::newRow("tam lira eksi yarım") << -2.5 << 0 << -3.0;
    // 0.0625 is exactly 1/16, a true half between 0.062 and 0.063, so it goes away from zero.
    QTest::newRow("üç basamak tam yarım") << 0.0625 << 3 << 0.063;
    // In hundredths this is 1e19, more than a signed 64-bit integer holds (about 9.2e18), so
    // rounding through such an integer would overflow.
    QTest::newRow("büyük") << 1e17 << 2 << 1e17;
    QTest::newRow("NaN") << kParaNaN << 2 << 0.0;
    QTest::newRow("sonsuz") << kParaSonsuz << 2 << 0.0;
    QTest::newRow("eksi sonsuz") << -kParaSonsuz << 2 << 0.0;
  }
  void yuvarla() {
    QFETCH(double, tutar);
    QFETCH(int, basamak);
    QFETCH(double, beklenen);
    const double y = para::yuvarla(tutar, basamak);
    // QCOMPARE takes -0 and 0 as equal, so the sign needs the separate check below.
    QCOMPARE(y, beklenen);
    QVERIFY(!(y == 0 && std::signbit(y)));  // no -0 to send on
  }

  // Every amount with three decimals up to 200 lira: the rounded value and
  // the texts agree with the exact expansion, so no variant rounds a half
  // its own way.
  void turlerAyniYuvarlar() {
    for (int k = -20000; k <= 200000; ++k) {
      // Dividing a whole counter gives the double nearest to each three-decimal amount; adding
      // 0.001 step by step would pile up error. The range stays below 1000, so thousands grouping
      // plays no part.
      const double x = k / 1000.0;
      const std::string ref = referansKurus(x);
      double refDeger = 0;
      // Reading starts after a minus sign, if there is one, and the sign of x is put back below.
      std::from_chars(ref.data() + (ref[0] == '-'), ref.data() + ref.size(), refDeger);
      if (x < 0) refDeger = -refDeger;
      // Not idle: -0 equals 0, so this replaces a -0 left by the negation with a plain 0.
      if (refDeger == 0) refDeger = 0;
      const QString refMetin = QString::fromStdString(ref);
      if (para::yuvarla(x) != refDeger) QFAIL(qPrintable(QStringLiteral("yuvarla %1").arg(k)));
      // paraMetni has to match the reference with its sign, even for a negative amount that rounds
      // to zero; virgullu below must drop that minus.
      if (tema::paraMetni(x) !=
          QString(refMetin).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" ₺"))
        QFAIL(qPrintable(QStringLiteral("paraMetni %1").arg(k)));
      QString virgul = refMetin;
      virgul.replace(QLatin1Char('.'), QLatin1Char(','));
      if (refDeger == 0 && virgul.startsWith(QLatin1Char('-'))) virgul.remove(0, 1);
      if (para::virgullu(x) != virgul) QFAIL(qPrintable(QStringLiteral("virgullu %1").arg(k)));
    }
  }

  void metinler_data() {
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("beklenen");
    const char *const hepsi[] = {"tl2",    "tl2 eksi", "virgullu", "virgulluLira",
                                 "tlKisa", "kisaLira", "tlYazi"};
    // Row i here belongs to hepsi[i], so the two arrays must keep the same order and length, and
    // the loop bound of 7 must follow them.
    const QString yarimlar[][3] = {// 1.115, 2.675, -0.005 in each variant
                                   {"1,11 ₺", "2,67 ₺", "-0,01 ₺"},    {"1,11 ₺", "2,67 ₺", "-0,01 ₺"},
                                   {"1,11", "2,67", "-0,01"},          {"1,11 ₺", "2,67 ₺", "-0,01 ₺"},
                                   {"1,11 TL", "2,67 TL", "-0,01 TL"}, {"1,11 ₺", "2,67 ₺", "-0,01 ₺"},
                                   {"1,11 TL", "2,67 TL", "-0,01 TL"}};
    for (int i = 0; i < 7; ++i) {
      QTest::addRow("%s 1.115", hepsi[i]) << hepsi[i] << 1.115 << yarimlar[i][0];
      QTest::addRow("%s 2.675", hepsi[i]) << hepsi[i] << 2.675 << yarimlar[i][1];
      QTest::addRow("%s -0.005", hepsi[i]) << hepsi[i] << -0.005 << yarimlar[i][2];
    }
    QTest::newRow("paraMetni 1.115") << "paraMetni" << 1.115 << "1,11 ₺";
    QTest::newRow("paraMetni 2.675") << "paraMetni" << 2.675 << "2,67 ₺";
    QTest::newRow("paraMetni -0.005") << "paraMetni" << -0.005 << "-0,01 ₺";
    QTest::newRow("tl0 2.5") << "tl0" << 2.5 << "3 ₺";
    QTest::newRow("tl0 -2.5") << "tl0" << -2.5 << "-3 ₺";
    // Rounding to whole lira gives zero here, and the minus goes with it.
    QTest::newRow("tl0 -0.4") << "tl0" << -0.4 << "0 ₺";

    // grouping and signs
    QTest::newRow("tl2 gruplu") << "tl2" << 1234.5 << "1.234,50 ₺";
    QTest::newRow("tl2 milyon") << "tl2" << -1234567.891 << "-1.234.567,89 ₺";
    QTest::newRow("tl2 eksi sıfır yok") << "tl2" << -0.001 << "0,00 ₺";
    QTest::newRow("tl2 eksi sıfır yazılır") << "tl2 eksi" << -0.001 << "-0,00 ₺";
    // The minus is written for an amount below zero that rounds to zero, as in the row above, but
    // not for -0.0 itself.
    QTest::newRow("tl2 eksi işaretsiz sıfır") << "tl2 eksi" << -0.0 << "0,00 ₺";
    // tlYazi leaves out trailing zeros, so 1250.5 has one decimal, while 1.115 above has two.
    QTest::newRow("tlYazi gruplu") << "tlYazi" << 1250.5 << "1.250,5 TL";
    QTest::newRow("tlYazi tam") << "tlYazi" << 12.0 << "12 TL";
    QTest::newRow("tl0 gruplu") << "tl0" << 12345.5 << "12.346 ₺";
    QTest::newRow("sayiTr üç basamak") << "sayiTr" << 0.1234 << "0,123";
    QTest::newRow("virgullu gruplamasız") << "virgullu" << 1234.5 << "1234,50";
    QTest::newRow("virgullu eksi") << "virgullu" << -5.0 << "-5,00";
    QTest::newRow("virgullu eksi sıfır yok") << "virgullu" << -0.001 << "0,00";
    QTest::newRow("alan metni") << "virgullu" << 115.0 << "115,00";
    QTest::newRow("virgulluLira") << "virgulluLira" << 1234.5 << "1234,50 ₺";
    QTest::newRow("tlKisa tam") << "tlKisa" << 12.0 << "12 TL";
    QTest::newRow("tlKisa kesirli") << "tlKisa" << 45.5 << "45,50 TL";
    // tlKisa drops the decimals only when the amount itself is whole: 12 gives "12 TL", but 2.999
    // merely rounds to a whole number and keeps ",00".
    QTest::newRow("tlKisa tama yuvarlanan") << "tlKisa" << 2.999 << "3,00 TL";
    QTest::newRow("tlKisa eksi tam") << "tlKisa" << -12.0 << "-12 TL";
    QTest::newRow("tlKisa eksi sıfır") << "tlKisa" << -0.0 << "0 TL";
    QTest::newRow("tlKisa küçük eksi işaret kalır") << "tlKisa" << -0.001 << "-0,00 TL";
    // 1e20 does not fit a 64-bit integer, so the whole-number branch must not convert to one.
    QTest::newRow("tlKisa çok büyük tam") << "tlKisa" << 1e20 << "100000000000000000000 TL";
    QTest::newRow("kisaLira") << "kisaLira" << 300.0 << "300 ₺";

    // no number: the fallback, never a crash
    for (const char *b : {"tl2", "virgullu", "tlKisa", "tlYazi", "tl0"}) {
      // The expected text is the format's own text for zero, so these rows hold whatever unit or
      // decimals each format writes.
      const QString sifir = paraBicimi(QString::fromLatin1(b))(0);
      QTest::addRow("%s NaN", b) << b << kParaNaN << sifir;
      QTest::addRow("%s sonsuz", b) << b << kParaSonsuz << sifir;
      QTest::addRow("%s eksi sonsuz", b) << b << -kParaSonsuz << sifir;
    }
  }
  void metinler() {
    QFETCH(QString, bicim);
    QFETCH(double, tutar);
    QFETCH(QString, beklenen);
    const ParaBicimi f = paraBicimi(bicim);
    // A misspelt format name fails here instead of throwing in the call below.
    QVERIFY(f);
    QCOMPARE(f(tutar), beklenen);
  }

  void virgulluOku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("var");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("virgül") << "12,5" << true << 12.5;
    QTest::newRow("nokta boşluklu") << " 12.5 " << true << 12.5;
    QTest::newRow("eksi") << "-3" << true << -3.0;
    QTest::newRow("üslü") << "1e3" << true << 1000.0;
    QTest::newRow("noktayla biten") << "5," << true << 5.0;
    QTest::newRow("boş") << "" << false << 0.0;
    QTest::newRow("harf") << "abc" << false << 0.0;
    // This reader takes a comma or a point as the decimal sign but not both; tutarOku below does
    // read grouped amounts.
    QTest::newRow("iki ayırıcı") << "1.234,5" << false << 0.0;
    // Common number parsers accept nan and inf as numbers, so they have to be refused on purpose.
    QTest::newRow("NaN") << "nan" << false << 0.0;
    QTest::newRow("sonsuz") << "inf" << false << 0.0;
    // 1e400 is beyond the largest double, about 1.8e308, and must give no value instead of
    // infinity.
    QTest::newRow("taşan") << "1e400" << false << 0.0;
    QTest::newRow("onaltılık") << "0x10" << false << 0.0;
  }
  void virgulluOku() {
    QFETCH(QString, metin);
    QFETCH(bool, var);
    QFETCH(double, beklenen);
    const auto d = para::virgulluOku(metin);
    QCOMPARE(d.has_value(), var);
    // A failed QCOMPARE returns from the slot, so d holds a value whenever this line reads it.
    if (var) QCOMPARE(*d, beklenen);
  }

  void tutarOku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("var");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("düz") << "1500" << true << 1500.0;
    QTest::newRow("türkçe") << "1.234,50" << true << 1234.5;
    // Several points can only be grouping, so they are dropped; the single point in "12.5" below,
    // with one digit after it, is a decimal sign.
    QTest::newRow("gruplu tam") << "1.234.567" << true << 1234567.0;
    QTest::newRow("ondalık nokta") << "12.5" << true << 12.5;
    // The currency mark may stand before or after the number, and TL may be in small letters.
    QTest::newRow("lira işareti") << "₺ 1.250,75" << true << 1250.75;
    QTest::newRow("TL") << "99,9 tl" << true << 99.9;
    QTest::newRow("boş") << "  " << false << 0.0;
    QTest::newRow("harf") << "on lira" << false << 0.0;
    // 400 nines are only digits, yet the number is too large for a double, so the text is refused.
    QTest::newRow("taşan") << QString(400, QLatin1Char('9')) << false << 0.0;
  }
  void tutarOku() {
    QFETCH(QString, metin);
    QFETCH(bool, var);
    QFETCH(double, beklenen);
    const auto d = para::tutarOku(metin);
    QCOMPARE(d.has_value(), var);
    if (var) QCOMPARE(*d, beklenen);
  }
};

QTEST_MAIN(TstPara)
#include "tst_para.moc"
