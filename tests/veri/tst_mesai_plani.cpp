// The shift planner's reads against the stand-in: arguments, tolerant row
// reading, and how long each cache spares the backend.
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/mesai_plani.h"
#include "veri/paketler_islem.h"

using namespace destek;

namespace {

// The time in milliseconds that the caches see. It lives at file level so that the capture-free
// function given to saatAyarla() can read it and tests can move it without waiting.
qint64 saat = 0;
constexpr qint64 kMesaiPlaniSimdi = 1'750'000'000'000;
constexpr qint64 kDk = 60000;

// Holds one value for each way a read can go wrong: session rows with wrong types, non-object
// rows, hours with only one side filled for F2, and densities given as numbers, text, null and a
// boolean.
Json mesaiPlaniSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] = j(R"([{"id":"u-p","email":"p@t.test","sifre":"sifre123","app_metadata":{}}])");
  s["agac"] = j(R"({"firmalar":{"F1":{"calismaSaatleri":{"acilis":"10:00","kapanis":"23:30"}},
                                  "F2":{"calismaSaatleri":{"acilis":"10:00","kapanis":""}}}})");
  s["rpc"] = j(R"({
    "mesai_plani_oturumlari":{"cevap":[
      {"acik":true,"ad":"Ali","baslangic":1000.9,"bitis":2000,"program":"09:00-18:00","tel":"5551","tur":"yan"},
      {"acik":"true","ad":5,"baslangic":"1000","tur":"ana"},
      {"tur":""},
      {"tur":"YAN","bitis":null},
      "bozuk", 7, null
    ]},
    "paket_yogunlugu":{"cevap":{"1":{"12":4,"13":"12","14":" 3.5 ","15":"yok","16":null,"17":2.25},"2":"bozuk","7":{"0":true}}},
    "calisma_saatleri_yaz":{"bos":true},
    "araci_kurye_talebi":{"bos":true}
  })");
  return s;
}

}  // namespace

class MesaiPlaniTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // Calls of a procedure that reached the backend. A read served from a cache does not raise it,
  // which is how the tests tell the two apart.
  int cagri(const char *ad) { return int(ortam.cagrilar(QString::fromLatin1(ad)).size()); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(mesaiPlaniSenaryosu(), QStringLiteral("p@t.test"));
    Paketler::saatAyarla([] { return saat; });
  }
  // The caches sit behind static calls and outlive a test, so they are emptied each time;
  // otherwise an entry from an earlier test could answer and the call counts would be too low. The
  // clock also returns to its start.
  void init() {
    ortam.hazirla();
    MesaiPlaniVerisi::_temizle();
    saat = kMesaiPlaniSimdi;
  }
  void cleanup() { ortam.bitir(); }
  // Takes the test clock out again by handing over an empty function.
  void cleanupTestCase() { Paketler::saatAyarla({}); }

  void oturumSatirlari() {
    const auto l = bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 100, 200));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("mesai_plani_oturumlari"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","bas_ms":100,"bit_ms":200})"));
    // Non-object elements are dropped; every field falls back on its own.
    QCOMPARE(l.size(), 4);
    QVERIFY(l[0].acik);
    QCOMPARE(l[0].ad, QStringLiteral("Ali"));
    // 1000.9 is cut to 1000; rounding would give 1001.
    QCOMPARE(l[0].baslangic, 1000);
    QCOMPARE(l[0].bitis, 2000);
    QCOMPARE(l[0].program, QStringLiteral("09:00-18:00"));
    QCOMPARE(l[0].tur, QStringLiteral("yan"));
    // Wrong types are not converted: the text "true" is not true, the number 5 is no name, and the
    // text "1000" gives 0.
    QVERIFY(!l[1].acik);
    QCOMPARE(l[1].ad, QString());
    QCOMPARE(l[1].baslangic, 0);
    // An empty kind and the upper-case "YAN" both become "ana", so the match with "yan" is exact.
    QCOMPARE((QStringList{l[1].tur, l[2].tur, l[3].tur}), (QStringList{"ana", "ana", "ana"}));
  }

  // A range that ended within the last hour may still change and is kept for less than two
  // minutes; an older one lasts at least a day. The 59 minute row reads again when the end is 62
  // minutes old and still expects a second call, so the lifetime follows from the age at the first
  // read.
  void oturumOnbellegi_data() {
    QTest::addColumn<qint64>("bitis");
    QTest::addColumn<qint64>("ikinciOkuma");  // minutes after the first
    QTest::addColumn<int>("cagrilar");
    const qint64 simdi = kMesaiPlaniSimdi;
    QTest::newRow("simdiye uzanan, 1 dk") << simdi << qint64(1) << 1;
    QTest::newRow("simdiye uzanan, 2 dk") << simdi << qint64(2) << 2;
    QTest::newRow("59 dk once biten, 3 dk") << simdi - 59 * kDk << qint64(3) << 2;
    QTest::newRow("61 dk once biten, 1 gun") << simdi - 61 * kDk << qint64(24 * 60) << 1;
  }
  void oturumOnbellegi() {
    QFETCH(qint64, bitis);
    QFETCH(qint64, ikinciOkuma);
    QFETCH(int, cagrilar);
    bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 0, bitis));
    saat += ikinciOkuma * kDk;
    bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 0, bitis));
    QCOMPARE(cagri("mesai_plani_oturumlari"), cagrilar);
    // Another range and another business have their own entries.
    bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 1, bitis));
    bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F2"), 0, bitis));
    QCOMPARE(cagri("mesai_plani_oturumlari"), cagrilar + 2);
  }

  // Three reads make two calls: the first fails and leaves no entry, the second fetches again and
  // is stored, the third comes from the cache.
  void basarisizOkumaOnbellegeGirmez() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"mesai_plani_oturumlari","hata":{"message":"dolu"}})"));
    QVERIFY_THROWS_EXCEPTION(std::exception, bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 0, 10)));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"mesai_plani_oturumlari","cevap":[{"ad":"x"}]})"));
    QCOMPARE(bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 0, 10)).size(), 1);
    QCOMPARE(bekle(MesaiPlaniVerisi::oturumlar(QStringLiteral("F1"), 0, 10)).size(), 1);
    QCOMPARE(cagri("mesai_plani_oturumlari"), 2);
  }

  void calismaSaatleri() {
    const auto s = bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F1")));
    QVERIFY(s);
    QCOMPARE(s->acilis, QStringLiteral("10:00"));
    QCOMPARE(s->kapanis, QStringLiteral("23:30"));
    // Half-filled hours give nothing, and that is remembered too.
    QVERIFY(!bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F2"))));
    // Clearing the record first lets the next check prove that no REST request of any sort was
    // made, not just that one procedure stayed unused.
    ortam.arka().istekleriTemizle();
    QVERIFY(!bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F2"))));
    QVERIFY(ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/")).empty());
    // A write fills the entry without a read.
    bekle(MesaiPlaniVerisi::calismaSaatleriYaz(QStringLiteral("F2"), QStringLiteral("08:00"),
                                               QStringLiteral("17:00")));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("calisma_saatleri_yaz"))[0]["govde"]),
             QStringLiteral(R"({"f":"F2","acilis":"08:00","kapanis":"17:00"})"));
    QCOMPARE(bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F2")))->kapanis,
             QStringLiteral("17:00"));
    // Since the record was cleared only the write went out, so the reads before and after it both
    // came from memory.
    QCOMPARE(ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/")).size(), 1u);
  }

  // The first read puts 10:00 into the cache. If a write updated the entry before the backend
  // accepted it, the last read would give 01:00.
  void basarisizYazmaOnbellegeDokunmaz() {
    QVERIFY(bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F1"))));
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"calisma_saatleri_yaz","hata":{"message":"yetki yok"}})"));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             bekle(MesaiPlaniVerisi::calismaSaatleriYaz(
                                 QStringLiteral("F1"), QStringLiteral("01:00"), QStringLiteral("02:00"))));
    QCOMPARE(bekle(MesaiPlaniVerisi::calismaSaatleri(QStringLiteral("F1")))->acilis, QStringLiteral("10:00"));
  }

  void yogunluk_data() {
    QTest::addColumn<QString>("saat");
    QTest::addColumn<QString>("deger");
    QTest::newRow("sayi") << "12"
                          << "4";
    QTest::newRow("metin tam sayi") << "13"
                                    << "12";
    // Surrounding spaces are ignored, so " 3.5 " counts as 3.5, while the word in the next row
    // gives 0.
    QTest::newRow("bosluklu ondalik") << "14"
                                      << "3.5";
    QTest::newRow("metin sayi degil") << "15"
                                      << "0";
    QTest::newRow("null") << "16"
                          << "0";
    QTest::newRow("ondalik") << "17"
                             << "2.25";
  }
  void yogunluk() {
    // This local hides the clock of the same name; here it is the hour key within day "1".
    QFETCH(QString, saat);
    QFETCH(QString, deger);
    const PaketYogunlugu y = bekle(MesaiPlaniVerisi::paketYogunlugu(QStringLiteral("F1")));
    // Compared as JSON text, so a whole number must stay whole: the text "12" has to give 12 and
    // not 12.0.
    QCOMPARE(yazi(y.value(QStringLiteral("1")).value(saat)), deger);
    // A day that is not an object is dropped entirely, whereas a bad value inside a proper day
    // becomes 0, as the boolean below shows.
    QVERIFY(!y.contains(QStringLiteral("2")));
    QCOMPARE(yazi(y.value(QStringLiteral("7")).value(QStringLiteral("0"))), QStringLiteral("0"));
  }

  void yogunlukOnbellegi() {
    bekle(MesaiPlaniVerisi::paketYogunlugu(QStringLiteral("F1")));
    saat += 59 * kDk;
    bekle(MesaiPlaniVerisi::paketYogunlugu(QStringLiteral("F1")));
    QCOMPARE(cagri("paket_yogunlugu"), 1);
    // 59 and 2 make 61 minutes since the first read. The entry answered at 59 and is out of date
    // now, and the hit in between did not extend its life.
    saat += 2 * kDk;
    bekle(MesaiPlaniVerisi::paketYogunlugu(QStringLiteral("F1")));
    QCOMPARE(cagri("paket_yogunlugu"), 2);
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("paket_yogunlugu"))[1]["govde"]),
             QStringLiteral(R"({"f":"F1"})"));
  }

  // The call gives no note, yet the body carries an empty one.
  void araciKuryeTalebi() {
    bekle(MesaiPlaniVerisi::araciKuryeTalebi(QStringLiteral("F1"), QStringLiteral("K1"), 10, 20, 3));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("araci_kurye_talebi"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","kurum":"K1","veri":{"bas":10,"bit":20,"adet":3,"not":""}})"));
  }
};

QTEST_GUILESS_MAIN(MesaiPlaniTesti)
#include "tst_mesai_plani.moc"
