// Parsing backend answers: the same values as nlohmann's own parser (key
// order, repeated keys, integers against decimals, malformed text), also for
// objects large enough to use the key index, and a bound on nesting; the
// tolerant readers: whole and real numbers with range checks, instants in
// ms, texts, lists, maps, "exactly true" and "exactly false".
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "json_degeri.h"
#include "platform/json.h"

// Table-driven checks of json::ayristir and of the readers that turn a parsed value into a C++
// type. Most tests parse a row's text and pass the result to a reader, once in its form that
// returns an optional and often once in the form with a fallback value. Values that JSON text
// cannot express, such as NaN, are built directly as Json. The optional types are declared as
// metatypes because QTest data columns accept only such types.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<int>)

class JsonTesti : public QObject {
  Q_OBJECT

  static QByteArray buyukNesne(int adet, bool tekrarli) {
    // Builds an object of `adet` members with shuffled keys: for 100 they run k0, k19, k38 and so
    // on. 7919 is prime, so the keys are distinct as long as `adet` is not a multiple of it. The
    // first key is k0.
    std::string s = "{";
    for (int i = 0; i < adet; ++i) {
      if (i) s += ',';
      // Member i = 1 holds {"n":1,"d":1.5,"l":[1,2.0,"ü",null,true]}: an integer, a real and a
      // mixed list.
      s += "\"k" + std::to_string((i * 7919) % adet) + "\":{\"n\":" + std::to_string(i) +
           ",\"d\":" + std::to_string(i) + ".5,\"l\":[1,2.0,\"ü\",null,true]}";
    }
    // Repeats two keys at the end with values of another shape, k3 as a text and the
    // highest-numbered key as an object; for 100 that is k99.
    if (tekrarli) s += ",\"k3\":\"son\",\"k" + std::to_string(adet - 1) + "\":{\"yeni\":[{}]}";
    s += "}";
    return QByteArray::fromStdString(s);
  }

  // Gives `derinlik` opening characters, then as many closing ones: 3 with brackets is [[[]]].
  static QByteArray icIce(int derinlik, char ac, char kapa) {
    return QByteArray(derinlik, ac) + QByteArray(derinlik, kapa);
  }

 private Q_SLOTS:
  void nlohmannIleAyni_data() {
    QTest::addColumn<QByteArray>("metin");
    // The keys are not in alphabetical order, so sorting them would show in the dump.
    QTest::newRow("sira") << QByteArray(R"({"z":1,"a":2,"m":{"y":[],"b":{}}})");
    // The repeated key keeps its first place and takes the last value: {"a":3,"b":2}.
    QTest::newRow("kucuk-tekrar") << QByteArray(R"({"a":1,"b":2,"a":3})");
    // The later value has another type, so nothing of the earlier object or number may remain in
    // it.
    QTest::newRow("tekrar-tur-degisir")
        << QByteArray(R"({"a":{"x":[1,2]},"b":2,"a":[{"y":1}],"b":{"c":null}})");
    // Covers the edges of the number types: 18446744073709551615 is the largest unsigned 64-bit
    // integer, one more has to become a real, and -9223372036854775808 is the smallest signed one.
    // 2 and 2.0 must stay integer and real.
    QTest::newRow("sayi-turleri") << QByteArray(
        R"([2,2.0,-3,18446744073709551615,18446744073709551616,-9223372036854775808,1e3,0.1,-0,1.5e-3])");
    // Not a raw literal: moc's tokenizer loses its way in this one.
    QTest::newRow("kacislar") << QByteArray("{\"\\u00e7ay\\n\":\"\\\"\\\\\\/\\ud83d\\ude00\",\"\":\"\"}");
    QTest::newRow("bosluklu") << QByteArray(" \r\n\t{ \"a\" : [ 1 , { } ] }\n");
    QTest::newRow("kok-metin") << QByteArray(R"("çay")");
    QTest::newRow("kok-null") << QByteArray("null");
    QTest::newRow("ic-ice-dizi") << QByteArray(R"([[[{"a":[{"b":1}]}]],{}])");
    // Exactly the permitted depth, which must still parse; one level more is among the malformed
    // texts.
    QTest::newRow("sinirda-ic-ice") << icIce(int(json::ic::Kurucu::kEnDerin), '[', ']');
    QTest::newRow("buyuk") << buyukNesne(3000, false);
    QTest::newRow("buyuk-tekrar") << buyukNesne(3000, true);
    // Seventeen keys, of which k3 and k16 come a second time.
    QTest::newRow("dizin-siniri") << buyukNesne(17, true);
  }
  void nlohmannIleAyni() {
    QFETCH(QByteArray, metin);
    // This parser throws on malformed text by default, so the table holds valid JSON only; broken
    // texts belong to bozukMetin.
    const Json beklenen = Json::parse(metin.constBegin(), metin.constEnd());
    const Json j = json::ayristir(metin);
    QVERIFY(!j.is_discarded());
    // The dumps reveal what == can pass over: 2 and 2.0 compare equal as numbers but are written
    // differently. Key order shows here as well.
    QCOMPARE(QByteArray::fromStdString(j.dump()), QByteArray::fromStdString(beklenen.dump()));
    QVERIFY(j == beklenen);
  }

  void tekrarIlkYerdeSonDeger() {
    const Json j = json::ayristir(buyukNesne(100, true));
    // The two repeated keys replace values and add no members.
    QCOMPARE(j.size(), size_t(100));
    QVERIFY(j["k3"] == Json("son"));
    // The second value of k99 is {"yeni":[{}]}, a list with one element; the first one had no such
    // member.
    QCOMPARE(j["k99"]["yeni"].size(), size_t(1));
    QCOMPARE(j.begin().key(), std::string("k0"));
    // The key index answers lookups after the parse, too.
    QVERIFY(j.contains("k42"));
    // k42 is not repeated, so it still has its generated list, with "ü" at index 2.
    QVERIFY(j["k42"]["l"][2] == Json("ü"));
  }

  // Each of these must come back as a discarded value, neither an exception nor the part read so
  // far.
  void bozukMetin_data() {
    QTest::addColumn<QByteArray>("metin");
    QTest::newRow("bos") << QByteArray();
    QTest::newRow("yarim") << QByteArray(R"({"a":[1,2)");
    // Cuts off the last "]}}", so the text ends inside the list of the last member, after many
    // members were read well.
    QTest::newRow("yarim-buyuk") << buyukNesne(200, false).chopped(3);
    QTest::newRow("fazla") << QByteArray(R"({"a":1} x)");
    QTest::newRow("iki-kok") << QByteArray("{} {}");
    QTest::newRow("html") << QByteArray("<html>502</html>");
    // The bytes 0xFF and 0xFE do not occur in UTF-8 at all.
    QTest::newRow("bozuk-utf8") << QByteArray("\"\xff\xfe\"");
    // 0xC3 opens a two-byte character, but the closing quote follows; keys need the same check as
    // values.
    QTest::newRow("bozuk-utf8-anahtar") << QByteArray("{\"\xc3\":1}");
    // A high surrogate with no low one after it stands for no character.
    QTest::newRow("yalniz-vekil") << QByteArray(R"("\ud800")");
    // Above the largest double, about 1.8e308: rejected as malformed and not turned into infinity.
    QTest::newRow("tasan-sayi") << QByteArray("[1e400]");
    QTest::newRow("bastaki-sifir") << QByteArray("[01]");
    QTest::newRow("anahtarsiz") << QByteArray(R"({1:2})");
    QTest::newRow("sondaki-virgul") << QByteArray(R"([1,])");
    QTest::newRow("sinir-asimi") << icIce(int(json::ic::Kurucu::kEnDerin) + 1, '[', ']');
    // Deep enough to exhaust the stack if the parser followed the nesting by recursion without a
    // bound.
    QTest::newRow("cok-derin") << icIce(200000, '[', ']');
    // Every five x's become one {"a": opening, so this is 100000 nested objects, the counterpart
    // of the list above.
    QTest::newRow("cok-derin-nesne") << QByteArray(100000 * 5, 'x').replace("xxxxx", "{\"a\":") +
                                            QByteArray(100000, '}');
  }
  void bozukMetin() {
    QFETCH(QByteArray, metin);
    QVERIFY(json::ayristir(metin).is_discarded());
  }

  // Every value is written as JSON text so that integers, reals and texts are
  // told apart as the backend sends them.
  void tamSayi_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<std::optional<qint64>>("sayi");        // numbers only
    QTest::addColumn<std::optional<qint64>>("metindenDe");  // numeric text too
    const std::optional<qint64> yok;
    const qint64 enBuyuk = std::numeric_limits<qint64>::max();
    const qint64 enKucuk = std::numeric_limits<qint64>::min();
    QTest::newRow("tam") << QByteArray("12") << std::optional<qint64>(12) << std::optional<qint64>(12);
    QTest::newRow("eksi") << QByteArray("-7") << std::optional<qint64>(-7) << std::optional<qint64>(-7);
    // The fraction is cut off, not rounded; the row below shows that negative numbers go toward
    // zero too, -12.9 to -12.
    QTest::newRow("ondalik") << QByteArray("12.5") << std::optional<qint64>(12) << std::optional<qint64>(12);
    QTest::newRow("eksi ondalik sifira dogru")
        << QByteArray("-12.9") << std::optional<qint64>(-12) << std::optional<qint64>(-12);
    QTest::newRow("en buyuk tam") << QByteArray("9223372036854775807") << std::optional<qint64>(enBuyuk)
                                  << std::optional<qint64>(enBuyuk);
    QTest::newRow("en kucuk tam") << QByteArray("-9223372036854775808") << std::optional<qint64>(enKucuk)
                                  << std::optional<qint64>(enKucuk);
    // The largest unsigned 64-bit value does not fit qint64; converting it blindly would give -1.
    QTest::newRow("isaretsiz tasan") << QByteArray("18446744073709551615") << yok << yok;
    // 2^63 is one past the largest qint64. That maximum itself rounds up to 2^63 as a double, so a
    // check against it with <= would let this value through.
    QTest::newRow("2^63 real") << QByteArray("9223372036854775808.0") << yok << yok;
    // -2^63 is exactly the smallest qint64, so the lower bound is included while the upper one is
    // not.
    QTest::newRow("eksi 2^63 real") << QByteArray("-9223372036854775808.0") << std::optional<qint64>(enKucuk)
                                    << std::optional<qint64>(enKucuk);
    QTest::newRow("kocaman real") << QByteArray("1e300") << yok << yok;
    QTest::newRow("eksi kocaman real") << QByteArray("-1e300") << yok << yok;
    QTest::newRow("metin tam") << QByteArray("\"12\"") << yok << std::optional<qint64>(12);
    QTest::newRow("metin bosluklu eksi") << QByteArray("\" -3 \"") << yok << std::optional<qint64>(-3);
    QTest::newRow("metin ondalik") << QByteArray("\"12.5\"") << yok << std::optional<qint64>(12);
    // Text may use an exponent: 1e3 is read as 1000.
    QTest::newRow("metin us") << QByteArray("\"1e3\"") << yok << std::optional<qint64>(1000);
    QTest::newRow("metin tasan tam") << QByteArray("\"99999999999999999999\"") << yok << yok;
    QTest::newRow("metin kocaman") << QByteArray("\"1e400\"") << yok << yok;
    QTest::newRow("metin NaN") << QByteArray("\"NaN\"") << yok << yok;
    QTest::newRow("metin Infinity") << QByteArray("\"-Infinity\"") << yok << yok;
    QTest::newRow("metin onaltilik") << QByteArray("\"0x10\"") << yok << yok;
    QTest::newRow("metin sayi degil") << QByteArray("\"12 adet\"") << yok << yok;
    QTest::newRow("metin bos") << QByteArray("\"\"") << yok << yok;
    // Booleans are not numbers here: true does not become 1.
    QTest::newRow("dogru") << QByteArray("true") << yok << yok;
    QTest::newRow("yanlis") << QByteArray("false") << yok << yok;
    QTest::newRow("bos") << QByteArray("null") << yok << yok;
    QTest::newRow("liste") << QByteArray("[1]") << yok << yok;
    QTest::newRow("ic ice harita") << QByteArray(R"({"a":{"b":1}})") << yok << yok;
  }
  void tamSayi() {
    QFETCH(QByteArray, deger);
    QFETCH(std::optional<qint64>, sayi);
    QFETCH(std::optional<qint64>, metindenDe);
    const Json j = json::ayristir(deger);
    QVERIFY(!j.is_discarded());
    QCOMPARE(json::tamSayiMi(j), sayi);
    QCOMPARE(json::tamSayiMi(j, json::Metinden::Evet), metindenDe);
    // The form with a fallback must agree with the optional one. No row has -99 as its value, so
    // the fallback cannot be mistaken for a number that was read.
    QCOMPARE(json::tamSayi(j, -99), sayi.value_or(-99));
  }

  // NaN and the infinities cannot be written in JSON text: they arrive as
  // built values (a cached preference, a computed record).
  void tamSayiSonsuzlar() {
    // Comparisons with NaN are false, so a range check written as "reject if too small or too
    // large" would let it pass. The three readers must return nothing for it.
    for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
      QCOMPARE(json::tamSayiMi(Json(d)), std::optional<qint64>());
      QCOMPARE(json::gercekMi(Json(d)), std::optional<double>());
      QCOMPARE(json::tamKisim(d), std::optional<qint64>());
    }
    // The clamping reader returns a number in all these cases: NaN gives 0, numbers out of range
    // give the nearest end of qint64, fractions are cut, and a text gives 0 even when it looks
    // like a number.
    QCOMPARE(json::kirpikTamSayi(Json(std::numeric_limits<double>::quiet_NaN())), qint64(0));
    QCOMPARE(json::kirpikTamSayi(Json(1e300)), std::numeric_limits<qint64>::max());
    QCOMPARE(json::kirpikTamSayi(Json(-1e300)), std::numeric_limits<qint64>::min());
    QCOMPARE(json::kirpikTamSayi(json::ayristir("18446744073709551615")), std::numeric_limits<qint64>::max());
    QCOMPARE(json::kirpikTamSayi(Json(-2.5)), qint64(-2));
    QCOMPARE(json::kirpikTamSayi(Json("5")), qint64(0));
    // An integer is accepted as a real, but without Metinden::Evet a numeric text is not.
    QCOMPARE(json::gercekMi(Json(3)), std::optional<double>(3.0));
    QCOMPARE(json::gercekMi(Json("3")), std::optional<double>());
  }

  // Reals: numbers only, or numeric text too; never NaN, an infinity, a
  // hexadecimal or a text with words around the number.
  void gercek_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<std::optional<double>>("sayi");
    QTest::addColumn<std::optional<double>>("metindenDe");
    const std::optional<double> yok;
    auto d = [](double x) { return std::optional<double>(x); };
    QTest::newRow("tam") << QByteArray("12") << d(12) << d(12);
    QTest::newRow("ondalik") << QByteArray("-0.5") << d(-0.5) << d(-0.5);
    QTest::newRow("kocaman") << QByteArray("1e300") << d(1e300) << d(1e300);
    // As a double this rounds to 2^64. It is a valid real although it is too large for qint64.
    QTest::newRow("isaretsiz") << QByteArray("18446744073709551615") << d(18446744073709551615.0)
                               << d(18446744073709551615.0);
    QTest::newRow("metin ondalik") << QByteArray("\"12.5\"") << yok << d(12.5);
    QTest::newRow("metin bosluklu") << QByteArray("\" -3 \"") << yok << d(-3);
    QTest::newRow("metin us") << QByteArray("\"1e3\"") << yok << d(1000);
    QTest::newRow("metin tasan") << QByteArray("\"1e400\"") << yok << yok;
    // Common C number parsers accept "nan", "inf" and "0x10", so these rows need an explicit
    // refusal.
    QTest::newRow("metin NaN") << QByteArray("\"nan\"") << yok << yok;
    QTest::newRow("metin inf") << QByteArray("\"inf\"") << yok << yok;
    QTest::newRow("metin onaltilik") << QByteArray("\"0x10\"") << yok << yok;
    // The decimal sign is the point; a comma must not be taken as one, nor may the reader stop at
    // it and return 1.
    QTest::newRow("metin virgul") << QByteArray("\"1,5\"") << yok << yok;
    QTest::newRow("metin sayi degil") << QByteArray("\"12 adet\"") << yok << yok;
    QTest::newRow("metin bos") << QByteArray("\"  \"") << yok << yok;
    QTest::newRow("dogru") << QByteArray("true") << yok << yok;
    QTest::newRow("bos") << QByteArray("null") << yok << yok;
    QTest::newRow("liste") << QByteArray("[1]") << yok << yok;
  }
  void gercek() {
    QFETCH(QByteArray, deger);
    QFETCH(std::optional<double>, sayi);
    QFETCH(std::optional<double>, metindenDe);
    const Json j = json::ayristir(deger);
    QVERIFY(!j.is_discarded());
    QCOMPARE(json::gercekMi(j), sayi);
    QCOMPARE(json::gercekMi(j, json::Metinden::Evet), metindenDe);
    // Takes numeric text as well, so it is compared with the second column, not the first.
    QCOMPARE(json::gercek(j, -99, json::Metinden::Evet), metindenDe.value_or(-99));
  }

  // Instants in epoch ms: within 10^8 days of the epoch, else nothing (a
  // date cannot show them, and their differences would overflow). A number
  // read as a real first gives the same.
  void zamanMs_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<std::optional<qint64>>("ms");
    const std::optional<qint64> yok;
    // 10^8 days of 86,400,000 ms each. This lies below 2^53, so the limit and the value one past
    // it are both exact as doubles, and reading through a real cannot blur the boundary.
    const qint64 sinir = 8'640'000'000'000'000;
    QTest::newRow("tam") << Json(1700000000123) << std::optional<qint64>(1700000000123);
    QTest::newRow("real kesilir") << Json(1700000000123.9) << std::optional<qint64>(1700000000123);
    QTest::newRow("eksi") << Json(-86400000) << std::optional<qint64>(-86400000);
    QTest::newRow("sinirda") << Json(sinir) << std::optional<qint64>(sinir);
    QTest::newRow("eksi sinirda") << Json(-sinir) << std::optional<qint64>(-sinir);
    QTest::newRow("sinir otesi") << Json(sinir + 1) << yok;
    QTest::newRow("kocaman real") << Json(1e300) << yok;
    // This value has no positive counterpart in qint64, so a check through its absolute value
    // would overflow.
    QTest::newRow("en kucuk tam") << Json(std::numeric_limits<qint64>::min()) << yok;
    QTest::newRow("NaN") << Json(std::numeric_limits<double>::quiet_NaN()) << yok;
    QTest::newRow("sonsuz") << Json(std::numeric_limits<double>::infinity()) << yok;
    // Unlike the number readers, this one is given no option to accept text.
    QTest::newRow("metin") << Json("1700000000123") << yok;
    QTest::newRow("bos") << Json() << yok;
    QTest::newRow("dogru") << Json(true) << yok;
  }
  void zamanMs() {
    QFETCH(Json, deger);
    QFETCH(std::optional<qint64>, ms);
    QCOMPARE(json::msMi(deger), ms);
    // Also checks the overload for a plain double. Rows that are not numbers are left out, since
    // get<double>() would not give a meaningful real for them.
    if (deger.is_number()) QCOMPARE(json::msMi(deger.get<double>()), ms);
  }

  // Halves go away from zero, 2.5 to 3 and -2.5 to -3, in contrast to tamSayiMi, which cuts the
  // fraction off.
  void enYakinTam_data() {
    QTest::addColumn<double>("d");
    QTest::addColumn<std::optional<qint64>>("tam");
    const std::optional<qint64> yok;
    QTest::newRow("yarim yukari") << 2.5 << std::optional<qint64>(3);
    QTest::newRow("eksi yarim asagi") << -2.5 << std::optional<qint64>(-3);
    QTest::newRow("yarimin alti") << 2.4999 << std::optional<qint64>(2);
    QTest::newRow("eksi sifir") << -0.4 << std::optional<qint64>(0);
    QTest::newRow("2^62") << 4611686018427387904.0 << std::optional<qint64>(4611686018427387904);
    // The first double past the range: 2^62 above still fits, 2^63 does not.
    QTest::newRow("2^63") << 9223372036854775808.0 << yok;
    QTest::newRow("kocaman") << 1e300 << yok;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << yok;
    QTest::newRow("eksi sonsuz") << -std::numeric_limits<double>::infinity() << yok;
  }
  void enYakinTam() {
    QFETCH(double, d);
    QFETCH(std::optional<qint64>, tam);
    QCOMPARE(json::enYakinTam(d), tam);
  }

  // Counts, hours and days that an int holds: a larger number is nothing, not
  // a wrapped value.
  void kisaTamSayi_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<std::optional<int>>("sayi");
    const std::optional<int> yok;
    QTest::newRow("en buyuk") << QByteArray("2147483647") << std::optional<int>(2147483647);
    // One past the int maximum; a plain narrowing would typically turn it into -2147483648.
    QTest::newRow("tasan") << QByteArray("2147483648") << yok;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    QTest::newRow("en kucuk") << QByteArray("-2147483648") << std::optional<int>(-2147483647 - 1);
    QTest::newRow("eksi tasan") << QByteArray("-2147483649") << yok;
    QTest::newRow("real kesilir") << QByteArray("12.9") << std::optional<int>(12);
    QTest::newRow("kocaman real") << QByteArray("1e300") << yok;
    QTest::newRow("metin") << QByteArray("\"7\"") << std::optional<int>(7);
    // 2^32: keeping just the low 32 bits would give a believable 0.
    QTest::newRow("metin tasan") << QByteArray("\"4294967296\"") << yok;
  }
  void kisaTamSayi() {
    QFETCH(QByteArray, deger);
    QFETCH(std::optional<int>, sayi);
    // Text is permitted for all rows, so one expected column serves both numbers and numeric
    // texts.
    QCOMPARE(json::kisaTamSayiMi(json::ayristir(deger), json::Metinden::Evet), sayi);
    QCOMPARE(json::kisaTamSayi(json::ayristir(deger), -1, json::Metinden::Evet), sayi.value_or(-1));
  }

  // "On unless switched off": only the boolean false switches off.
  void yanlisMi() {
    QVERIFY(json::yanlisMi(Json(false)));
    // The text "false", the number 0, null and an empty list all leave the setting on; there is no
    // conversion to a boolean.
    for (const Json &j : {Json(true), Json("false"), Json(0), Json(), Json::array()})
      QVERIFY(!json::yanlisMi(j));
  }

  void uyeVeTurler() {
    // One member of each kind, so that the readers can be tried on values of the wrong type.
    const Json j = json::ayristir(R"({"a":{"b":[1,2]},"d":true,"s":"x","n":1,"t":"true","l":[],"bos":null})");
    QCOMPARE(json::uye(json::uye(j, "a"), "b").size(), std::size_t(2));
    // A missing key gives null, as does asking a list or a text for a member. Lookups can
    // therefore be chained without checking each step.
    QVERIFY(json::uye(j, "yok").is_null());
    QVERIFY(json::uye(Json::array({1}), "a").is_null());
    QVERIFY(json::uye(json::uye(j, "s"), "x").is_null());
    QVERIFY(json::dogruMu(j, "d"));
    // The number 1 and the text "true" do not count as true. The key is passed as the message so
    // that a failure names the member.
    for (const char *ad : {"n", "t", "s", "bos", "yok", "l"}) QVERIFY2(!json::dogruMu(j, ad), ad);
    QCOMPARE(json::metin(json::uye(j, "s")), QStringLiteral("x"));
    // A number is not converted to text; the reader returns an empty string.
    QCOMPARE(json::metin(json::uye(j, "n")), QString());
    QVERIFY(json::liste(json::uye(j, "a")).is_array());
    // A value of the wrong type reads as an empty list, so a caller can loop over the result
    // without a check. `harita` below does the same with an empty object.
    QVERIFY(json::liste(json::uye(j, "a")).empty());
    QCOMPARE(json::liste(json::uye(json::uye(j, "a"), "b")).size(), std::size_t(2));
    QVERIFY(json::harita(json::uye(j, "l")).is_object());
    // A value that already is an object comes through with its members.
    QCOMPARE(json::harita(j).size(), j.size());
  }
};

QTEST_GUILESS_MAIN(JsonTesti)
#include "tst_json.moc"
