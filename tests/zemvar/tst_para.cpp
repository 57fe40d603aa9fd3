/*
 * Checks how amounts are rounded, written and read back, against fixed texts and against an exact
 * decimal reference. referansKurus gives the amount rounded to kuruş as text, and referansPara
 * dresses that text the way para::metin writes it. The tables of metinler name a format as a
 * string, which paraBicimi turns into the function to call, so one slot covers the whole family.
 * The later slots cover missing amounts, number texts from the wire, positions and the two
 * parsers.
 */
#include <QRandomGenerator>
#include <QTest>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "kurus_referansi.h"
#include "zemvar/para.h"

namespace {

constexpr double kParaNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kParaSonsuz = std::numeric_limits<double>::infinity();

using ParaBicimi = std::function<QString(double)>;

// The lambdas settle which call is meant: tl2 is used with and without its EksiSifir argument,
// which a bare function name could not express here. A new format needs a line here before a row
// can name it.
ParaBicimi paraBicimi(const QString &ad) {
  if (ad == QLatin1String("metin")) return para::metin;
  if (ad == QLatin1String("tl2")) return [](double x) { return para::tl2(x); };
  if (ad == QLatin1String("tl2 eksi")) return [](double x) { return para::tl2(x, para::EksiSifir::Yaz); };
  if (ad == QLatin1String("tlYazi")) return para::tlYazi;
  if (ad == QLatin1String("tl0")) return para::tl0;
  if (ad == QLatin1String("tlIki")) return para::tlIki;
  if (ad == QLatin1String("liraYazi")) return para::liraYazi;
  if (ad == QLatin1String("tlSade")) return para::tlSade;
  if (ad == QLatin1String("tlTam")) return para::tlTam;
  if (ad == QLatin1String("tlTamGruplu")) return para::tlTamGruplu;
  if (ad == QLatin1String("varsa tlYazi")) return [](double x) { return para::varsa(x, para::tlYazi); };
  if (ad == QLatin1String("virgullu")) return para::virgullu;
  if (ad == QLatin1String("virgulluLira")) return para::virgulluLira;
  if (ad == QLatin1String("tlKisa")) return para::tlKisa;
  if (ad == QLatin1String("kisaLira")) return para::kisaLira;
  if (ad == QLatin1String("sayiTr")) return [](double x) { return para::sayiTr(x); };
  // An unknown name gives an empty function, which metinler checks before calling.
  return {};
}

// Reference: the exact decimal value rounded to kuruş by hand, written as
// paraMetni writes it: groups of thousands behind ".", the kuruş behind ",".
QString referansPara(double x) {
  QString r = QString::fromStdString(referansKurus(x));
  // The sign comes off first, so that the grouping below counts digits only; it goes back in front
  // at the end. An amount such as -0.001 keeps its sign this way and reads "-0,00 ₺".
  const bool eksi = r.startsWith(QLatin1Char('-'));
  if (eksi) r.remove(0, 1);
  const qsizetype nokta = r.indexOf(QLatin1Char('.'));
  QString tam = r.left(nokta);
  // Works from the right, so an inserted dot does not shift the places still to come: "1234567"
  // becomes "1234.567" at 4, then "1.234.567" at 1. Stopping above 0 keeps a dot from landing in
  // front of "123".
  for (qsizetype i = tam.size() - 3; i > 0; i -= 3) tam.insert(i, QLatin1Char('.'));
  return (eksi ? QStringLiteral("-") : QString()) + tam + QLatin1Char(',') + r.mid(nokta + 1) +
         QStringLiteral(" ₺");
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
    QTest::newRow("8.345 üstte") << 8.345 << 2 << 8.35;
    // The sum is stored as 0.30000000000000004; rounding takes the excess away.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << 2 << 0.3;
    QTest::newRow("99.999") << 99.999 << 2 << 100.0;
    QTest::newRow("küçük eksi sıfır olur") << -0.001 << 2 << 0.0;
    QTest::newRow("tam lira yarım") << 2.5 << 0 << 3.0;
    QTest::newRow("tam lira eksi yarım") << -2.5 << 0 << -3.0;
    // 0.0625 is 1/16 and stored exactly, so this is a true tie at three decimals and goes away
    // from zero.
    QTest::newRow("üç basamak tam yarım") << 0.0625 << 3 << 0.063;
    // In kuruş this would be 1e19, more than a signed 64-bit integer holds (about 9.2e18). A
    // double of this size has no fraction, so it has to come back unchanged.
    QTest::newRow("büyük") << 1e17 << 2 << 1e17;
    // What is no finite number counts as 0, so no NaN or infinity leaves the rounding.
    QTest::newRow("NaN") << kParaNaN << 2 << 0.0;
    QTest::newRow("sonsuz") << kParaSonsuz << 2 << 0.0;
    QTest::newRow("eksi sonsuz") << -kParaSonsuz << 2 << 0.0;
  }
  void yuvarla() {
    QFETCH(double, tutar);
    QFETCH(int, basamak);
    QFETCH(double, beklenen);
    const double y = para::yuvarla(tutar, basamak);
    // QCOMPARE on doubles allows a tiny relative difference; turlerAyniYuvarlar below compares
    // with != and so demands the same double.
    QCOMPARE(y, beklenen);
    // QCOMPARE takes -0 and 0 as equal, so the sign bit has to be asked for separately.
    QVERIFY(!(y == 0 && std::signbit(y)));  // no -0 to send on
  }

  // Every amount with three decimals up to 200 lira: the rounded value and
  // the texts agree with the exact expansion, so no variant rounds a half
  // its own way.
  void turlerAyniYuvarlar() {
    // Runs from -20 to 200 lira in thousandths. The division gives the double nearest to the
    // decimal, so k = 1115 is the same value as the literal 1.115. The first mismatch ends the
    // slot, with k in its message.
    for (int k = -20000; k <= 200000; ++k) {
      const double x = k / 1000.0;
      const std::string ref = referansKurus(x);
      double refDeger = 0;
      // Reads the digits after a possible minus and puts the sign back from x: for k = -5 the text
      // "-0.01" gives 0.01, then -0.01. from_chars expects "." whatever the locale.
      std::from_chars(ref.data() + (ref[0] == '-'), ref.data() + ref.size(), refDeger);
      if (x < 0) refDeger = -refDeger;
      if (refDeger == 0) refDeger = 0;
      const QString refMetin = QString::fromStdString(ref);
      if (para::yuvarla(x) != refDeger) QFAIL(qPrintable(QStringLiteral("yuvarla %1").arg(k)));
      // The copy matters, as replace changes the string in place and refMetin is needed again
      // below. No grouping is added, because the amounts here stay below 1000.
      if (para::metin(x) !=
          QString(refMetin).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" ₺"))
        QFAIL(qPrintable(QStringLiteral("metin %1").arg(k)));
      QString virgul = refMetin;
      virgul.replace(QLatin1Char('.'), QLatin1Char(','));
      // virgullu writes no minus before a zero, while metin above keeps it: for k = -1 the
      // reference "-0.00" has to become "0,00" here.
      if (refDeger == 0 && virgul.startsWith(QLatin1Char('-'))) virgul.remove(0, 1);
      if (para::virgullu(x) != virgul) QFAIL(qPrintable(QStringLiteral("virgullu %1").arg(k)));
    }
  }

  // The usual money text against the exact decimal value.
  void metin_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("sıfır") << 0.0 << "0,00 ₺";
    // A stored -0.0 has no sign to show, unlike the -0.001 further down, which is below zero and
    // keeps its minus after rounding.
    QTest::newRow("eksi sıfır işaretsiz") << -0.0 << "0,00 ₺";
    QTest::newRow("-3.5") << -3.5 << "-3,50 ₺";
    QTest::newRow("1234.5 gruplu") << 1234.5 << "1.234,50 ₺";
    QTest::newRow("tam yarım yukarı") << 0.125 << "0,13 ₺";
    QTest::newRow("tam yarım eksi") << -0.125 << "-0,13 ₺";
    // This tie gives 0,38 whether halves go to the even digit or away from zero. The rows for
    // 0.125 and 2.625 tell the two rules apart: to even they would read 0,12 and 2,62.
    QTest::newRow("tam yarım çifte doğru") << 0.375 << "0,38 ₺";
    QTest::newRow("x.625") << 2.625 << "2,63 ₺";
    QTest::newRow("x.875") << 10.875 << "10,88 ₺";
    QTest::newRow("1.005 aşağıda") << 1.005 << "1,00 ₺";
    QTest::newRow("2.675 aşağıda") << 2.675 << "2,67 ₺";
    QTest::newRow("0.005 yukarıda") << 0.005 << "0,01 ₺";
    QTest::newRow("1.015 aşağıda") << 1.015 << "1,01 ₺";
    QTest::newRow("9.995 aşağıda") << 9.995 << "9,99 ₺";
    QTest::newRow("99.999") << 99.999 << "100,00 ₺";
    QTest::newRow("büyük") << 1234567.891 << "1.234.567,89 ₺";
    // Far beyond the 64-bit integers, yet still written in full digits and groups, not with an
    // exponent.
    QTest::newRow("çok büyük") << 1e21 << "1.000.000.000.000.000.000.000,00 ₺";
    QTest::newRow("küçük eksi işaret kalır") << -0.001 << "-0,00 ₺";
    QTest::newRow("en küçük pozitif") << std::numeric_limits<double>::denorm_min() << "0,00 ₺";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0,00 ₺";
    QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << "0,00 ₺";
    QTest::newRow("eksi sonsuz") << -std::numeric_limits<double>::infinity() << "0,00 ₺";
  }
  void metin() {
    QFETCH(double, tutar);
    QFETCH(QString, beklenen);
    QCOMPARE(para::metin(tutar), beklenen);
    // Zero, NaN and the infinities are left out, since their texts are rules of metin and not a
    // matter of rounding a decimal value.
    if (std::isfinite(tutar) && tutar != 0) QCOMPARE(referansPara(tutar), beklenen);
  }

  void metinTamSayilar() {
    QCOMPARE(para::metin(7), QStringLiteral("7,00 ₺"));
    QCOMPARE(para::metin(-12), QStringLiteral("-12,00 ₺"));
    // A double holds whole numbers exactly up to 2^53, about 9.0e15, so no digit of this one is
    // lost on the way.
    QCOMPARE(para::metin(qint64(123456789012)), QStringLiteral("123.456.789.012,00 ₺"));
  }

  void metinKesinDegerle() {
    // Every odd multiple of 1/8 is an exact tie; random amounts are not.
    for (int i = -4000; i <= 4000; ++i) {
      const double x = i / 8.0;
      QCOMPARE(para::metin(x), referansPara(x));
    }
    // The global generator is seeded by the system, so each run tries other amounts and a failure
    // may not come back on the next one.
    auto *r = QRandomGenerator::global();
    for (int i = 0; i < 20000; ++i) {
      // A factor from -0.5 to 0.5 times a power of ten from -4 to 11, as the upper bound of
      // bounded is exclusive. Amounts thus range from fractions of a kuruş to billions, with both
      // signs.
      const double x = (r->generateDouble() - 0.5) * std::pow(10.0, r->bounded(-4, 12));
      QCOMPARE(para::metin(x), referansPara(x));
      const double kurus = std::round(r->bounded(2000000)) / 1000.0;  // x.xx5 cases, as stored
      QCOMPARE(para::metin(kurus), referansPara(kurus));
    }
  }

  void metinler_data() {
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("beklenen");
    // The order has to match the rows of yarimlar below: the loop takes name and texts by the same
    // index. A format added to one needs its entry in the other, and the limit of 7 raised.
    const char *const hepsi[] = {"tl2",    "tl2 eksi", "virgullu", "virgulluLira",
                                 "tlKisa", "kisaLira", "tlYazi"};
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
    QTest::newRow("metin 1.115") << "metin" << 1.115 << "1,11 ₺";
    QTest::newRow("metin 2.675") << "metin" << 2.675 << "2,67 ₺";
    QTest::newRow("metin -0.005") << "metin" << -0.005 << "-0,01 ₺";
    QTest::newRow("metin 0.005") << "metin" << 0.005 << "0,01 ₺";
    QTest::newRow("metin 1.005") << "metin" << 1.005 << "1,00 ₺";
    // Whole lira follow the same rule for halves: 2.5 goes to 3 and -2.5 to -3. -0.4 rounds to
    // zero and, unlike in metin, loses its minus.
    QTest::newRow("tl0 2.5") << "tl0" << 2.5 << "3 ₺";
    QTest::newRow("tl0 -2.5") << "tl0" << -2.5 << "-3 ₺";
    QTest::newRow("tl0 -0.4") << "tl0" << -0.4 << "0 ₺";

    // grouping and signs: 1250.5 reads one way in each variant
    QTest::newRow("metin 1250.5") << "metin" << 1250.5 << "1.250,50 ₺";
    QTest::newRow("metin eksi 1250.5") << "metin" << -1250.5 << "-1.250,50 ₺";
    QTest::newRow("metin tam") << "metin" << 12.0 << "12,00 ₺";
    QTest::newRow("metin küçük eksi işaret kalır") << "metin" << -0.001 << "-0,00 ₺";
    QTest::newRow("metin eksi sıfır") << "metin" << -0.0 << "0,00 ₺";
    QTest::newRow("metin büyük toplam") << "metin" << 98765432.105 << "98.765.432,11 ₺";
    QTest::newRow("metin milyar") << "metin" << 1e12 << "1.000.000.000.000,00 ₺";
    QTest::newRow("metin çok büyük") << "metin" << 1e21 << "1.000.000.000.000.000.000.000,00 ₺";
    QTest::newRow("tl0 büyük toplam") << "tl0" << 98765432.5 << "98.765.433 ₺";
    // tlYazi groups the thousands and drops zeros at the end of the decimals, hence ",1" and not
    // ",10".
    QTest::newRow("tlYazi büyük toplam") << "tlYazi" << 98765432.1 << "98.765.432,1 TL";
    // tlKisa does not group, and it writes both decimals as soon as there is a fraction.
    QTest::newRow("tlKisa 1250.5") << "tlKisa" << 1250.5 << "1250,50 TL";
    QTest::newRow("liraYazi 1250.5") << "liraYazi" << 1250.5 << "1.250,5 ₺";
    QTest::newRow("liraYazi sıfır") << "liraYazi" << 0.0 << "0 ₺";
    QTest::newRow("tlIki 1250.5") << "tlIki" << 1250.5 << "1.250,50 TL";
    QTest::newRow("tlIki eksi") << "tlIki" << -1234.5 << "-1.234,50 TL";
    QTest::newRow("tlIki sıfır") << "tlIki" << 0.0 << "0,00 TL";
    // tlSade neither groups nor pads: 1250.5 gives "1250,5" and 12 gives "12".
    QTest::newRow("tlSade 1250.5") << "tlSade" << 1250.5 << "1250,5 TL";
    QTest::newRow("tlSade kesirli") << "tlSade" << 12.25 << "12,25 TL";
    QTest::newRow("tlSade tam") << "tlSade" << 12.0 << "12 TL";
    QTest::newRow("tlSade milyon") << "tlSade" << 1234567.0 << "1234567 TL";
    QTest::newRow("tlSade 0.005") << "tlSade" << 0.005 << "0,01 TL";
    QTest::newRow("tlTam yukarı") << "tlTam" << 1234.5 << "1235 TL";
    QTest::newRow("tlTam aşağı") << "tlTam" << 1234.4 << "1234 TL";
    QTest::newRow("tlTam eksi yarım") << "tlTam" << -2.5 << "-3 TL";
    QTest::newRow("tlTam milyon") << "tlTam" << 1234567.0 << "1234567 TL";
    QTest::newRow("tlTamGruplu yukarı") << "tlTamGruplu" << 1234.5 << "1.235 TL";
    // Rounding comes before grouping: -999.5 becomes -1000, and only then does the dot find its
    // place.
    QTest::newRow("tlTamGruplu eksi") << "tlTamGruplu" << -999.5 << "-1.000 TL";
    QTest::newRow("tlTamGruplu küçük eksi") << "tlTamGruplu" << -0.4 << "0 TL";
    QTest::newRow("tlTamGruplu milyon") << "tlTamGruplu" << 1234567.891 << "1.234.568 TL";
    QTest::newRow("varsa") << "varsa tlYazi" << 12.5 << "12,5 TL";
    QTest::newRow("varsa NaN eksik") << "varsa tlYazi" << kParaNaN << "—";
    QTest::newRow("varsa sonsuz eksik") << "varsa tlYazi" << kParaSonsuz << "—";
    QTest::newRow("tl2 gruplu") << "tl2" << 1234.5 << "1.234,50 ₺";
    QTest::newRow("tl2 milyon") << "tl2" << -1234567.891 << "-1.234.567,89 ₺";
    // tl2 drops the minus of an amount that rounds to zero unless EksiSifir::Yaz asks for it. Even
    // then a plain -0.0 gets none, as the third row shows.
    QTest::newRow("tl2 eksi sıfır yok") << "tl2" << -0.001 << "0,00 ₺";
    QTest::newRow("tl2 eksi sıfır yazılır") << "tl2 eksi" << -0.001 << "-0,00 ₺";
    QTest::newRow("tl2 eksi işaretsiz sıfır") << "tl2 eksi" << -0.0 << "0,00 ₺";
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
    // Whether the decimals are left out depends on the amount as given, not as rounded: 2.999 is
    // no whole number, so it reads "3,00 TL", while 12 reads "12 TL".
    QTest::newRow("tlKisa tama yuvarlanan") << "tlKisa" << 2.999 << "3,00 TL";
    QTest::newRow("tlKisa eksi tam") << "tlKisa" << -12.0 << "-12 TL";
    QTest::newRow("tlKisa eksi sıfır") << "tlKisa" << -0.0 << "0 TL";
    QTest::newRow("tlKisa küçük eksi işaret kalır") << "tlKisa" << -0.001 << "-0,00 TL";
    // A whole amount too large for a 64-bit integer, so the short form must not depend on
    // converting to one.
    QTest::newRow("tlKisa çok büyük tam") << "tlKisa" << 1e20 << "100000000000000000000 TL";
    QTest::newRow("kisaLira") << "kisaLira" << 300.0 << "300 ₺";

    // no number: the fallback, never a crash
    for (const char *b : {"metin", "tl2", "virgullu", "virgulluLira", "tlKisa", "kisaLira", "tlYazi", "tl0",
                          "liraYazi", "tlIki", "tlSade", "tlTam", "tlTamGruplu"}) {
      // The expected text comes from the format itself at 0, because the formats write zero
      // differently, such as "0,00 ₺" and "0 TL". The row "varsa tlYazi" is not in this list,
      // since it gives "—" for these inputs.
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
    // Calling an empty std::function throws; a misspelt format name fails here instead.
    QVERIFY(f);
    QCOMPARE(f(tutar), beklenen);
  }

  // A missing amount: nothing, NaN and the infinities give the text for none.
  void varsaYok() {
    // The default text for a missing amount is "—", and a third argument replaces it. A finite
    // amount goes through the given format, as the last line of this slot shows.
    QCOMPARE(para::varsa(std::nullopt, para::metin), QStringLiteral("—"));
    QCOMPARE(para::varsa(std::nullopt, para::tlKisa, QStringLiteral("-")), QStringLiteral("-"));
    QCOMPARE(para::varsa(-kParaSonsuz, para::tl0), QStringLiteral("—"));
    QCOMPARE(para::varsa(-0.005, para::metin), QStringLiteral("-0,01 ₺"));
  }

  // A stored value as received, with its unit.
  void ham() {
    // The text is not read as a number: the dot stays a dot, where ondalikTr below would make it a
    // comma.
    QCOMPARE(para::ham(QStringLiteral("7.5"), para::Birim::Tl), QStringLiteral("7.5 TL"));
    QCOMPARE(para::ham(QStringLiteral("12"), para::Birim::Lira), QStringLiteral("12 ₺"));
  }

  // A number text from the wire in Turkish separators, its decimals as
  // given; what is no plain decimal stays as it came.
  void ondalikTr_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("ondalık") << "6.4"
                             << "6,4";
    // The zero at the end survives, which it would not if the text went through a double and back.
    QTest::newRow("basamaklar korunur") << "66.30"
                                        << "66,30";
    QTest::newRow("tam") << "12"
                         << "12";
    QTest::newRow("gruplu") << "1234567.05"
                            << "1.234.567,05";
    QTest::newRow("eksi") << "-7.5"
                          << "-7,5";
    QTest::newRow("boş") << ""
                         << "";
    QTest::newRow("harf") << "abc"
                          << "abc";
    // Digits with an exponent are a number to a parser but no plain decimal, so the text stays.
    QTest::newRow("üstel") << "1e3"
                           << "1e3";
    QTest::newRow("zaten Türkçe") << "6,4"
                                  << "6,4";
  }
  void ondalikTr() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(para::ondalikTr(girdi), beklenen);
  }

  // A position a person reads: a decimal comma, "; " between the two.
  void konumTr_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<int>("basamak");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("beş basamak") << 41.0082 << 29.0 << 5 << "41,00820; 29,00000";
    // The number of decimals is fixed and the rest rounded: 28.97849 gives 28,978 at three, and 29
    // is padded to 29,00000 at five.
    QTest::newRow("üç basamak") << 41.01234 << 28.97849 << 3 << "41,012; 28,978";
    QTest::newRow("eksi") << -33.86786 << 151.20732 << 4 << "-33,8679; 151,2073";
    // A coordinate that is no number reads as zero and leaves the other one as it is.
    QTest::newRow("NaN") << qQNaN() << 29.0 << 2 << "0,00; 29,00";
  }
  void konumTr() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(int, basamak);
    QFETCH(QString, beklenen);
    QCOMPARE(para::konumTr(lat, lng, basamak), beklenen);
  }

  void virgulluOku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("var");
    QTest::addColumn<double>("beklenen");
    // Comma and dot both serve as the decimal sign, and blanks around the number are ignored.
    QTest::newRow("virgül") << "12,5" << true << 12.5;
    QTest::newRow("nokta boşluklu") << " 12.5 " << true << 12.5;
    QTest::newRow("eksi") << "-3" << true << -3.0;
    QTest::newRow("üslü") << "1e3" << true << 1000.0;
    QTest::newRow("noktayla biten") << "5," << true << 5.0;
    QTest::newRow("boş") << "" << false << 0.0;
    QTest::newRow("harf") << "abc" << false << 0.0;
    // Grouped amounts are refused here; tutarOku below is the one that reads them.
    QTest::newRow("iki ayırıcı") << "1.234,5" << false << 0.0;
    // Number parsers commonly accept "nan" and "inf" as words, and 1e400 is past the largest
    // double (about 1.8e308). None of them may come back as an amount.
    QTest::newRow("NaN") << "nan" << false << 0.0;
    QTest::newRow("sonsuz") << "inf" << false << 0.0;
    QTest::newRow("taşan") << "1e400" << false << 0.0;
    QTest::newRow("onaltılık") << "0x10" << false << 0.0;
  }
  void virgulluOku() {
    QFETCH(QString, metin);
    QFETCH(bool, var);
    QFETCH(double, beklenen);
    const auto d = para::virgulluOku(metin);
    QCOMPARE(d.has_value(), var);
    // QCOMPARE leaves the slot when it fails, so d is known to hold a value once this line reads
    // it.
    if (var) QCOMPARE(*d, beklenen);
  }

  void tutarOku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("var");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("düz") << "1500" << true << 1500.0;
    // With a comma present the dots are grouping and go: "1.234,50" gives 1234.5. Several dots
    // without a comma are grouping too, while the single dot in "12.5" is the decimal sign.
    QTest::newRow("türkçe") << "1.234,50" << true << 1234.5;
    QTest::newRow("gruplu tam") << "1.234.567" << true << 1234567.0;
    QTest::newRow("ondalık nokta") << "12.5" << true << 12.5;
    QTest::newRow("lira işareti") << "₺ 1.250,75" << true << 1250.75;
    QTest::newRow("TL") << "99,9 tl" << true << 99.9;
    QTest::newRow("boş") << "  " << false << 0.0;
    QTest::newRow("harf") << "on lira" << false << 0.0;
    // 400 digits exceed the range of a double, so the result is no amount at all.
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
