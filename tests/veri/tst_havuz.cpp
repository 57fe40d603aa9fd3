/*
 * Checks how pool records are read when members are missing, of the wrong type or out of range,
 * and how businesses are tied to a shared pool. Table methods hand one JSON record per row to the
 * raw key readers, to the package classes built over hamKayit, or to the closed-delivery check,
 * and compare the answer with the row's expected value. The last test works on the registry of
 * pool codes instead. That registry is state kept between calls, so its steps depend on their
 * order and the test removes its own entries.
 */
#include <QTest>

#include "json_degeri.h"
#include "veri/havuz.h"

using destek::j;
using destek::yazi;

class HavuzTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row gives the answers of all three readers for one value. At most one of them differs
  // from its default (empty text, 0, false), which shows that no reader converts a value of
  // another kind.
  void okuyucular_data() {
    QTest::addColumn<Json>("veri");
    QTest::addColumn<QString>("metin");
    // The expected number is held as Json because a double column could not tell 12 from 12.0.
    QTest::addColumn<Json>("sayi");
    QTest::addColumn<bool>("mantik");
    // Every row reads the key "a".
    QTest::newRow("metin") << j(R"({"a":"12"})") << QStringLiteral("12") << Json(0) << false;
    QTest::newRow("bos metin") << j(R"({"a":""})") << QString() << Json(0) << false;
    QTest::newRow("tam sayi") << j(R"({"a":12})") << QString() << Json(12) << false;
    QTest::newRow("ondalik") << j(R"({"a":12.5})") << QString() << Json(12.5) << false;
    QTest::newRow("negatif") << j(R"({"a":-3})") << QString() << Json(-3) << false;
    QTest::newRow("dogru") << j(R"({"a":true})") << QString() << Json(0) << true;
    QTest::newRow("yanlis") << j(R"({"a":false})") << QString() << Json(0) << false;
    QTest::newRow("metin true") << j(R"({"a":"true"})") << QStringLiteral("true") << Json(0) << false;
    // A flag is true only for a JSON true; neither 1 nor the text "true" is enough.
    QTest::newRow("sayi 1") << j(R"({"a":1})") << QString() << Json(1) << false;
    QTest::newRow("liste") << j(R"({"a":[1,"x"]})") << QString() << Json(0) << false;
    QTest::newRow("harita") << j(R"({"a":{"b":"c"}})") << QString() << Json(0) << false;
    QTest::newRow("null") << j(R"({"a":null})") << QString() << Json(0) << false;
    QTest::newRow("anahtar yok") << j(R"({"b":"x"})") << QString() << Json(0) << false;
    // The list and the text below both contain "a", but only a map has keys, so every reader falls
    // back to its default.
    QTest::newRow("veri liste") << j(R"(["a"])") << QString() << Json(0) << false;
    QTest::newRow("veri metin") << j(R"("a")") << QString() << Json(0) << false;
    QTest::newRow("veri yok") << Json() << QString() << Json(0) << false;
  }
  void okuyucular() {
    QFETCH(Json, veri);
    QFETCH(QString, metin);
    QFETCH(Json, sayi);
    QFETCH(bool, mantik);
    QCOMPARE(havuz::str(veri, "a"), metin);
    const Json s = havuz::sayi(veri, "a");
    // Integer and real must stay apart: 12 and 12.0 are shown differently.
    QCOMPARE(s.is_number_float(), sayi.is_number_float());
    QVERIFY(s.is_number());
    // Comparing the written form keeps the types apart, since the JSON library treats the integer
    // 12 and the real 12.0 as equal.
    QCOMPARE(yazi(s), yazi(sayi));
    QCOMPARE(havuz::mantik(veri, "a"), mantik);
  }

  // The rows settle the fallbacks: zaman becomes 0, the ready and reserve times become nothing,
  // and the total becomes the integer 0.
  void bozukKayitlarVarsayilanVerir_data() {
    QTest::addColumn<Json>("veri");
    QTest::addColumn<qint64>("zaman");
    QTest::addColumn<qint64>("hazir");    // -1: nothing
    QTest::addColumn<qint64>("rezerve");  // -1: nothing
    QTest::addColumn<QString>("toplam");
    QTest::newRow("eksiksiz")
        << j(R"({"zaman":1500,"hazirZamani":1600,"rezerveZamani":1700,"genelToplam":12})") << qint64(1500)
        << qint64(1600) << qint64(1700) << QStringLiteral("12");
    // Fractions are cut towards zero, so -5.5 gives -5 and not -6. A negative reserve time is
    // kept, unlike a ready time, which must be above zero to count.
    QTest::newRow("ondalik zaman kesilir")
        << j(R"({"zaman":1500.9,"hazirZamani":1600.99,"rezerveZamani":-5.5})") << qint64(1500) << qint64(1600)
        << qint64(-5) << QStringLiteral("0");
    // Digits sent as text are not converted here: "1500" reads as 0 and "9.5" as a total of 0.
    QTest::newRow("metin sayilar")
        << j(R"({"zaman":"1500","hazirZamani":"1600","rezerveZamani":"1700","genelToplam":"9.5"})")
        << qint64(0) << qint64(-1) << qint64(-1) << QStringLiteral("0");
    QTest::newRow("hazir sifir") << j(R"({"hazirZamani":0})") << qint64(0) << qint64(-1) << qint64(-1)
                                 << QStringLiteral("0");
    QTest::newRow("hazir negatif") << j(R"({"hazirZamani":-10})") << qint64(0) << qint64(-1) << qint64(-1)
                                   << QStringLiteral("0");
    QTest::newRow("ondalik toplam korunur")
        << j(R"({"genelToplam":12.0})") << qint64(0) << qint64(-1) << qint64(-1) << QStringLiteral("12.0");
    // A real number beyond the 64-bit range is held at the nearest limit. A plain cast of 1e300 to
    // an integer would be undefined behaviour.
    QTest::newRow("asiri buyuk") << j(R"({"zaman":1e300,"rezerveZamani":-1e300})")
                                 << std::numeric_limits<qint64>::max() << qint64(-1)
                                 << std::numeric_limits<qint64>::min() << QStringLiteral("0");
    // The value fits an unsigned but not a signed 64-bit integer. Cast directly it would turn into
    // -1; the expected result is the signed maximum.
    QTest::newRow("isaretsiz buyuk") << j(R"({"zaman":18446744073709551615})")
                                     << std::numeric_limits<qint64>::max() << qint64(-1) << qint64(-1)
                                     << QStringLiteral("0");
    QTest::newRow("yanlis turler")
        << j(R"({"zaman":true,"hazirZamani":[1],"rezerveZamani":{"a":1},"genelToplam":null})") << qint64(0)
        << qint64(-1) << qint64(-1) << QStringLiteral("0");
    QTest::newRow("bos harita") << j("{}") << qint64(0) << qint64(-1) << qint64(-1) << QStringLiteral("0");
    QTest::newRow("harita degil") << j(R"([1,2])") << qint64(0) << qint64(-1) << qint64(-1)
                                  << QStringLiteral("0");
  }
  void bozukKayitlarVarsayilanVerir() {
    QFETCH(Json, veri);
    QFETCH(qint64, zaman);
    QFETCH(qint64, hazir);
    QFETCH(qint64, rezerve);
    QFETCH(QString, toplam);
    // Both classes are built over the same record because they must agree on zaman and
    // genelToplam. The ready time is then checked on one and the reserve time on the other.
    const HavuzPaketi h(QStringLiteral("k"), hamKayit(veri));
    const RezervePaketi r(QStringLiteral("k"), hamKayit(veri));
    QCOMPARE(h.zaman(), zaman);
    QCOMPARE(r.zaman(), zaman);
    // -1 stands for nothing in the table, so a row must not use -1 as a real time.
    QCOMPARE(h.hazirZamani().value_or(-1), hazir);
    QCOMPARE(r.rezerveZamani().value_or(-1), rezerve);
    QCOMPARE(QString::fromStdString(h.genelToplam().dump()), toplam);
    QCOMPARE(QString::fromStdString(r.genelToplam().dump()), toplam);
    // Text getters never throw on foreign types either.
    QCOMPARE(h.musteriAdi(), QString());
    QVERIFY(!h.platformKuryesi());
    QVERIFY(!h.ilan());
  }

  void metinVeBayrakOkuyuculari() {
    const Json veri = j(R"({"odemeTuru":"nakit","platform":7,"urunler":"2 x Lahmacun","musteriAdi":"Ayşe",
      "telefon":"555","mutfak":"hazir","alisTelefon":"444","alisAdresi":"Depo","aciklama":"zil yok",
      "kaynakFirmaKodu":"F1","platformKuryesi":"true","ilan":{"ucret":50},"_yabanci":"x","adres":"Cadde 1"})");
    // The courier's phone, his name and the picked-up flag are passed in beside the record; the
    // record itself holds none of them.
    const HavuzPaketi h(QStringLiteral("k1"), hamKayit(veri), QStringLiteral("5321"), QStringLiteral("Ali"),
                        true);
    QCOMPARE(h.odemeTuru(), QStringLiteral("nakit"));
    QCOMPARE(h.platform(), QString());
    QCOMPARE(h.urunler(), QStringLiteral("2 x Lahmacun"));
    QCOMPARE(h.musteriAdi(), QStringLiteral("Ayşe"));
    QCOMPARE(h.alisAdresi(), QStringLiteral("Depo"));
    QCOMPARE(h.kaynakFirmaKodu(), QStringLiteral("F1"));
    // The record carries the text "true" for platformKuryesi and "x" for _yabanci; both must read
    // as false.
    QVERIFY(!h.platformKuryesi());
    QCOMPARE(yazi(h.ilan().value()), QStringLiteral(R"({"ucret":50})"));
    QVERIFY(!h.yabanci());
    QCOMPARE(h.kuryeTel.value(), QStringLiteral("5321"));
    QVERIFY(h.teslimAlindi);

    const RezervePaketi r(QStringLiteral("k1"), hamKayit(veri));
    QCOMPARE(r.adres(), QStringLiteral("Cadde 1"));

    // Here the courier and the state flags come from the record itself. Of the three flags only
    // yolaCikti is a real true; hazir is 1 and teslimAlindi is a text, so both read as false.
    const DagitimPaketi d(
        QStringLiteral("k2"),
        hamKayit(j(R"({"kuryeTel":"5321","kuryeAd":3,"yolaCikti":true,"hazir":1,"teslimAlindi":"true"})")));
    QCOMPARE(d.kuryeTel(), QStringLiteral("5321"));
    QCOMPARE(d.kuryeAd(), QString());
    QVERIFY(d.yolaCikti());
    QVERIFY(!d.hazir());
    QVERIFY(!d.teslimAlindi());
    // The record shares its raw map; a null pointer reads as an empty map.
    const HavuzPaketi bos(QStringLiteral("x"), nullptr);
    QVERIFY(bos.ham().is_object());
  }

  // A non-empty text in kaynakFirmaKodu is required before the flags matter. After that uzak wins
  // over kapali, and a record with neither flag set to a real true is "acik".
  void ortak_data() {
    QTest::addColumn<Json>("veri");
    QTest::addColumn<QString>("beklenen");  // "" = nothing
    QTest::newRow("kaynaksiz uzak") << j(R"({"uzak":true})") << QString();
    QTest::newRow("bos kaynak") << j(R"({"kaynakFirmaKodu":"","uzak":true})") << QString();
    QTest::newRow("kaynak sayi") << j(R"({"kaynakFirmaKodu":5,"kapali":true})") << QString();
    QTest::newRow("ikisi de") << j(R"({"kaynakFirmaKodu":"A","uzak":true,"kapali":true})")
                              << QStringLiteral("uzak");
    QTest::newRow("kapali") << j(R"({"kaynakFirmaKodu":"A","kapali":true})") << QStringLiteral("kapali");
    QTest::newRow("metin bayrak") << j(R"({"kaynakFirmaKodu":"A","uzak":"true","kapali":1})")
                                  << QStringLiteral("acik");
    QTest::newRow("acik") << j(R"({"kaynakFirmaKodu":"A"})") << QStringLiteral("acik");
  }
  void ortak() {
    QFETCH(Json, veri);
    QFETCH(QString, beklenen);
    const auto o = HavuzPaketi(QStringLiteral("k"), hamKayit(veri)).ortak();
    QCOMPARE(o.value_or(QString()), beklenen);
  }

  // A delivery is closed by a true teslimEdildi, by a true iptalEdildi, or by the status
  // teslimEdildi or geriAlindi. Anything unreadable leaves it open.
  void canliKapali_data() {
    QTest::addColumn<Json>("canli");
    QTest::addColumn<bool>("kapali");
    QTest::newRow("bos") << j("{}") << false;
    QTest::newRow("teslim edildi bayragi") << j(R"({"teslimEdildi":true})") << true;
    QTest::newRow("teslim metin") << j(R"({"teslimEdildi":"true"})") << false;
    QTest::newRow("durum teslim") << j(R"({"durum":"teslimEdildi"})") << true;
    // The status closes the delivery even though yolaCikti is still true; with the status "yolda"
    // further down, the same flag leaves it open.
    QTest::newRow("geri alindi yolda") << j(R"({"durum":"geriAlindi","yolaCikti":true})") << true;
    QTest::newRow("iptal") << j(R"({"iptalEdildi":true})") << true;
    QTest::newRow("iptal 1") << j(R"({"iptalEdildi":1})") << false;
    QTest::newRow("baska durum") << j(R"({"durum":"yolda","yolaCikti":true})") << false;
    QTest::newRow("durum sayi") << j(R"({"durum":3})") << false;
    QTest::newRow("harita degil") << j(R"("teslimEdildi")") << false;
    QTest::newRow("null") << Json() << false;
  }
  void canliKapali() {
    QFETCH(Json, canli);
    QFETCH(bool, kapali);
    QCOMPARE(paketler::canliKapali(canli), kapali);
  }

  void havuzKoduUyeVeSahip() {
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // Puts B into A's pool. From here on B counts only packages whose source is B itself: those of
    // C, of the owner A and those without a source are all refused.
    havuz::havuzKoduKaydet(b, a);
    QCOMPARE(havuz::havuzKodu(b), a);
    QVERIFY(havuz::uyeFirmaMi(b));
    QVERIFY(!havuz::havuzPaketiBuFirmaninMi(b, c));
    QVERIFY(!havuz::havuzPaketiBuFirmaninMi(b, a));
    QVERIFY(!havuz::havuzPaketiBuFirmaninMi(b, QString()));
    QVERIFY(havuz::havuzPaketiBuFirmaninMi(b, b));
    // The owner is not registered: its pool is its own and all packages count.
    QCOMPARE(havuz::havuzKodu(a), a);
    QVERIFY(!havuz::uyeFirmaMi(a));
    QVERIFY(havuz::havuzPaketiBuFirmaninMi(a, b));
    QVERIFY(havuz::havuzPaketiBuFirmaninMi(a, c));
    QVERIFY(havuz::havuzPaketiBuFirmaninMi(a, QString()));
    // An empty code removes the entry. B falls back to its own code, is no member any more, and
    // packages from C count for it again.
    havuz::havuzKoduKaydet(b, std::nullopt);
    QCOMPARE(havuz::havuzKodu(b), b);
    QVERIFY(!havuz::uyeFirmaMi(b));
    QVERIFY(havuz::havuzPaketiBuFirmaninMi(b, c));
    // Registering a business as its own pool is no membership.
    havuz::havuzKoduKaydet(c, c);
    QVERIFY(!havuz::uyeFirmaMi(c));
    // C's entry is removed as well, so the registry holds none of this test's codes afterwards.
    havuz::havuzKoduKaydet(c, std::nullopt);
  }
};

// Only a core application is started, so the test runs without a display.
QTEST_GUILESS_MAIN(HavuzTesti)
#include "tst_havuz.moc"
