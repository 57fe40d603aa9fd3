// Parsing backend answers: the same values as nlohmann's own parser (key
// order, repeated keys, integers against decimals, malformed text), also for
// objects large enough to use the key index, and a bound on nesting.
#include "platform/json.h"

#include <QTest>
#include <string>

class JsonTesti : public QObject {
  Q_OBJECT

  static QByteArray buyukNesne(int adet, bool tekrarli) {
    std::string s = "{";
    for (int i = 0; i < adet; ++i) {
      if (i) s += ',';
      s += "\"k" + std::to_string((i * 7919) % adet) + "\":{\"n\":" + std::to_string(i) + ",\"d\":" +
           std::to_string(i) + ".5,\"l\":[1,2.0,\"ü\",null,true]}";
    }
    if (tekrarli) s += ",\"k3\":\"son\",\"k" + std::to_string(adet - 1) + "\":{\"yeni\":[{}]}";
    s += "}";
    return QByteArray::fromStdString(s);
  }

  static QByteArray icIce(int derinlik, char ac, char kapa) {
    return QByteArray(derinlik, ac) + QByteArray(derinlik, kapa);
  }

 private Q_SLOTS:
  void nlohmannIleAyni_data() {
    QTest::addColumn<QByteArray>("metin");
    QTest::newRow("sira") << QByteArray(R"({"z":1,"a":2,"m":{"y":[],"b":{}}})");
    QTest::newRow("kucuk-tekrar") << QByteArray(R"({"a":1,"b":2,"a":3})");
    QTest::newRow("tekrar-tur-degisir") << QByteArray(R"({"a":{"x":[1,2]},"b":2,"a":[{"y":1}],"b":{"c":null}})");
    QTest::newRow("sayi-turleri") << QByteArray(R"([2,2.0,-3,18446744073709551615,18446744073709551616,-9223372036854775808,1e3,0.1,-0,1.5e-3])");
    // Not a raw literal: moc's tokenizer loses its way in this one.
    QTest::newRow("kacislar") << QByteArray("{\"\\u00e7ay\\n\":\"\\\"\\\\\\/\\ud83d\\ude00\",\"\":\"\"}");
    QTest::newRow("bosluklu") << QByteArray(" \r\n\t{ \"a\" : [ 1 , { } ] }\n");
    QTest::newRow("kok-metin") << QByteArray(R"("çay")");
    QTest::newRow("kok-null") << QByteArray("null");
    QTest::newRow("ic-ice-dizi") << QByteArray(R"([[[{"a":[{"b":1}]}]],{}])");
    QTest::newRow("sinirda-ic-ice") << icIce(int(json::ic::Kurucu::kEnDerin), '[', ']');
    QTest::newRow("buyuk") << buyukNesne(3000, false);
    QTest::newRow("buyuk-tekrar") << buyukNesne(3000, true);
    QTest::newRow("dizin-siniri") << buyukNesne(17, true);
  }
  void nlohmannIleAyni() {
    QFETCH(QByteArray, metin);
    const Json beklenen = Json::parse(metin.constBegin(), metin.constEnd());
    const Json j = json::ayristir(metin);
    QVERIFY(!j.is_discarded());
    QCOMPARE(QByteArray::fromStdString(j.dump()), QByteArray::fromStdString(beklenen.dump()));
    QVERIFY(j == beklenen);
  }

  void tekrarIlkYerdeSonDeger() {
    const Json j = json::ayristir(buyukNesne(100, true));
    QCOMPARE(j.size(), size_t(100));
    QVERIFY(j["k3"] == Json("son"));
    QCOMPARE(j["k99"]["yeni"].size(), size_t(1));
    QCOMPARE(j.begin().key(), std::string("k0"));
    // The key index answers lookups after the parse, too.
    QVERIFY(j.contains("k42"));
    QVERIFY(j["k42"]["l"][2] == Json("ü"));
  }

  void bozukMetin_data() {
    QTest::addColumn<QByteArray>("metin");
    QTest::newRow("bos") << QByteArray();
    QTest::newRow("yarim") << QByteArray(R"({"a":[1,2)");
    QTest::newRow("yarim-buyuk") << buyukNesne(200, false).chopped(3);
    QTest::newRow("fazla") << QByteArray(R"({"a":1} x)");
    QTest::newRow("iki-kok") << QByteArray("{} {}");
    QTest::newRow("html") << QByteArray("<html>502</html>");
    QTest::newRow("bozuk-utf8") << QByteArray("\"\xff\xfe\"");
    QTest::newRow("bozuk-utf8-anahtar") << QByteArray("{\"\xc3\":1}");
    QTest::newRow("yalniz-vekil") << QByteArray(R"("\ud800")");
    QTest::newRow("tasan-sayi") << QByteArray("[1e400]");
    QTest::newRow("bastaki-sifir") << QByteArray("[01]");
    QTest::newRow("anahtarsiz") << QByteArray(R"({1:2})");
    QTest::newRow("sondaki-virgul") << QByteArray(R"([1,])");
    QTest::newRow("sinir-asimi") << icIce(int(json::ic::Kurucu::kEnDerin) + 1, '[', ']');
    QTest::newRow("cok-derin") << icIce(200000, '[', ']');
    QTest::newRow("cok-derin-nesne") << QByteArray(100000 * 5, 'x').replace("xxxxx", "{\"a\":") + QByteArray(100000, '}');
  }
  void bozukMetin() {
    QFETCH(QByteArray, metin);
    QVERIFY(json::ayristir(metin).is_discarded());
  }
};

QTEST_GUILESS_MAIN(JsonTesti)
#include "tst_json.moc"
