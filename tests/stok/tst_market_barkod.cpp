// The barcode look-up of the shelf stock's new-item form in the open product
// databases, against a loopback server of the test's own that stands for the
// three of them: a product, a 200 with status 0, a 404, a body that is no
// JSON or no UTF-8, a field of the wrong kind and an answer held past the
// time limit each give way to the next database; the form takes a proposal
// only into empty fields and says where it came from.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "bekle.h"
#include "oturumlu_ortam.h"
#include "stok/market_stok.h"
#include "stok/stok_arka.h"
#include "yol_sunucusu.h"

using namespace destek;

namespace {

// The catalogue knows one code, 86912345; the entry without an argument answers null for other
// codes, which sends the form on to the outside databases. The empty shelf and stock answers let
// the screen load.
Json barkodSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "raflarim": {"cevap": []},
      "stok_ara": {"cevap": {"toplam": 0, "azalan": 0, "kalemler": []}},
      "barkod_bilgisi": [{"arguman": {"barkod": "86912345"}, "cevap": {"katalog": {"ad": "Katalog adı"}}},
                         {"cevap": null}]}})");
}

// Each field needs some work before it fits the form: blanks around the Turkish name, a second
// name to pass over, two brands, and a language prefix on the last category only.
const QByteArray barkodUrunu = R"({"status": 1, "product": {"product_name_tr": " Tam Yağlı Süt ",
  "product_name": "Whole milk", "brands": "Pınar, Sütaş", "quantity": "1 L",
  "categories": "Süt ürünleri, tr:Sütler"}})";

// What one database answers: "urun", "durum0", "404", "html", "utf8", "tur",
// "bekle" or "adsiz".
YolYaniti barkodYaniti(const QString &tur) {
  if (tur == QLatin1String("urun")) return {200, barkodUrunu, false};
  // The product has a name here, so only the status can be the reason to pass it over.
  if (tur == QLatin1String("durum0"))
    return {200, R"({"status": 0, "product": {"product_name": "X"}})", false};
  if (tur == QLatin1String("html")) return {200, "<html>bakım</html>", false};
  // The bytes ff and fe never occur in UTF-8, while the rest of the body is well-formed with
  // status 1. An ordinary literal is needed because a raw string would keep the escapes as plain
  // characters.
  if (tur == QLatin1String("utf8"))
    return {200, "{\"status\": 1, \"product\": {\"product_name\": \"\xff\xfe\"}}", false};
  if (tur == QLatin1String("tur")) return {200, R"({"status": 1, "product": {"product_name": 5}})", false};
  // The third field holds the answer back, so the look-up gets past this database only through its
  // own time limit.
  if (tur == QLatin1String("bekle")) return {200, {}, true};
  // The name consists of blanks alone; a product without a usable name counts as not found even
  // with status 1.
  if (tur == QLatin1String("adsiz"))
    return {200, R"({"status": 1, "product": {"product_name_tr": "  "}})", false};
  // Any other key ends up here as well, so a misspelt one in a row acts as a 404.
  return {404, "{}", false};
}

}  // namespace

// One loopback server plays all three databases and tells them apart by the first part of the
// path. It is a member, so its address exists before initTestCase puts it into the environment.
class TstMarketBarkod : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  YolSunucusu sunucu;

  // The arguments stand in the order in which the databases are asked. Clearing first makes the
  // request counts in a test start from zero.
  void kaynaklar(const QString &gida, const QString &kozmetik, const QString &urun) {
    sunucu.temizle();
    sunucu.yanitla(QStringLiteral("/gida/"), barkodYaniti(gida));
    sunucu.yanitla(QStringLiteral("/kozmetik/"), barkodYaniti(kozmetik));
    sunucu.yanitla(QStringLiteral("/urun/"), barkodYaniti(urun));
  }

 private Q_SLOTS:
  void initTestCase() {
    // The look-up takes its addresses from the environment, so these must be set before the first
    // one runs.
    qputenv("VELNORA_ACIK_GIDA_ADRESI", (sunucu.adres() + QStringLiteral("/gida")).toUtf8());
    qputenv("VELNORA_ACIK_KOZMETIK_ADRESI", (sunucu.adres() + QStringLiteral("/kozmetik")).toUtf8());
    qputenv("VELNORA_ACIK_URUN_ADRESI", (sunucu.adres() + QStringLiteral("/urun")).toUtf8());
    ortam.kur(barkodSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void disKaynak_data() {
    QTest::addColumn<QString>("gida");
    QTest::addColumn<QString>("kozmetik");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("kaynak");  // "" for nothing found
    // The number of requests shows where the chain stopped: 1 means the later databases were not
    // asked at all, 3 that the first two gave way.
    QTest::addColumn<int>("istek");
    QTest::newRow("the first knows it") << "urun"
                                        << "404"
                                        << "404"
                                        << "Open Food Facts" << 1;
    QTest::newRow("status 0, then a product") << "durum0"
                                              << "urun"
                                              << "404"
                                              << "Open Beauty Facts" << 2;
    QTest::newRow("404 twice") << "404"
                               << "404"
                               << "urun"
                               << "Open Products Facts" << 3;
    QTest::newRow("no JSON, no UTF-8") << "html"
                                       << "utf8"
                                       << "urun"
                                       << "Open Products Facts" << 3;
    QTest::newRow("a field of the wrong kind") << "tur"
                                               << "urun"
                                               << "404"
                                               << "Open Beauty Facts" << 2;
    // The held first answer is given up after 300 ms and still counts as a request, so the second
    // database's product arrives with a count of 2.
    QTest::newRow("held past the limit") << "bekle"
                                         << "urun"
                                         << "404"
                                         << "Open Beauty Facts" << 2;
    // Three different misses in a row, a status 0, a blank name and a 404, must end in no
    // proposal, not in an error.
    QTest::newRow("nobody knows it") << "durum0"
                                     << "adsiz"
                                     << "404"
                                     << "" << 3;
  }
  void disKaynak() {
    QFETCH(QString, gida);
    QFETCH(QString, kozmetik);
    QFETCH(QString, urun);
    QFETCH(QString, kaynak);
    QFETCH(int, istek);
    kaynaklar(gida, kozmetik, urun);
    // A held answer gives way after the answer limit of this test.
    const std::optional<stok_arka::DisOneri> o =
        bekle(stok_arka::disKaynaktanBarkod(QStringLiteral("8690504012345"), 5000, 300));
    QCOMPARE(o.has_value(), !kaynak.isEmpty());
    QCOMPARE(sunucu.istekler().size(), istek);
    QCOMPARE(
        sunucu.istekler()[0].yol,
        QStringLiteral("/gida/api/v2/product/8690504012345.json?fields=product_name_tr,product_name,brands,"
                       "quantity,categories_tags_tr,categories"));
    // Without a proposal there is nothing to dereference, so the field checks below must not run.
    if (kaynak.isEmpty()) return;
    const stok_arka::DisOneri &d = *o;
    QCOMPARE(d.kaynak, kaynak);
    // The first brand, the Turkish name, the quantity; the last category
    // without its language prefix; the unit of the quantity.
    QCOMPARE(d.ad, QStringLiteral("Pınar Tam Yağlı Süt 1 L"));
    // "Süt ürünleri, tr:Sütler" is cut at the comma, the last part is taken and "tr:" dropped. A
    // missing category would compare as an empty text and fail here.
    QCOMPARE(d.kategori.value_or(QString()), QStringLiteral("Sütler"));
    QCOMPARE(d.birim.value_or(QString()), QStringLiteral("lt"));
  }

  // Seven digits are too few, and nobody is asked although all three databases would answer. Eight
  // are enough, as 11112222 shows in the form test.
  void kisaKodSormaz() {
    kaynaklar(QStringLiteral("urun"), QStringLiteral("urun"), QStringLiteral("urun"));
    const std::optional<stok_arka::DisOneri> o =
        bekle(stok_arka::disKaynaktanBarkod(QStringLiteral("1234567")));
    QVERIFY(!o.has_value());
    QVERIFY(sunucu.istekler().isEmpty());
  }

  void oneriler_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kategori");
    QTest::addColumn<QString>("birim");
    // The brand "Ülker" is already in the name as "ülker", so it is not put in front again; the
    // match has to ignore case for letters outside ASCII too. "36 g" gives the unit "gr".
    QTest::newRow("brand inside the name, any case")
        << QByteArray(
               R"({"status": 1, "product": {"product_name": "ülker Çikolatalı Gofret", "brands": "Ülker",
                          "quantity": "36 g"}})")
        << "ülker Çikolatalı Gofret 36 g"
        << ""
        << "gr";
    // An empty Turkish name falls back to the general one. Of the two brands only the first is
    // used, and the unit is found in "330ml" without a space before it.
    QTest::newRow("several brands, prefixed category")
        << QByteArray(R"({"status": 1, "product": {"product_name_tr": "", "product_name": "Ayran",
                          "brands": "Sütaş,Yörsan", "categories": "en:dairies,en:ayran", "quantity": "330ml"}})")
        << "Sütaş Ayran 330ml"
        << "ayran"
        << "ml";
    QTest::newRow("no quantity") << QByteArray(R"({"status": 1, "product": {"product_name": "Sabun"}})")
                                 << "Sabun"
                                 << ""
                                 << "";
  }
  void oneriler() {
    QFETCH(QByteArray, govde);
    QFETCH(QString, ad);
    QFETCH(QString, kategori);
    QFETCH(QString, birim);
    // The body goes straight into the parser, without server or time limit; the second argument is
    // the source name, which plays no part in these checks.
    const auto o = stok_arka::disOneri(govde, QStringLiteral("K"));
    QVERIFY(o);
    QCOMPARE(o->ad, ad);
    QCOMPARE(o->kategori.value_or(QString()), kategori);
    QCOMPARE(o->birim.value_or(QString()), birim);
  }

  // "+ Ürün ekle" with a code only an open database knows.
  void formDisKaynaktanDolar() {
    kaynaklar(QStringLiteral("404"), QStringLiteral("urun"), QStringLiteral("404"));
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    // The screen's first answer has to be in before the form is opened.
    QTRY_VERIFY(m.cevap());
    m.ekleDugmesi()->click();
    QCOMPARE(m.barkodZamanlayici()->interval(), 400);
    // The hyphen stays in the field as typed, but the request goes out with the digits alone,
    // 8690504012345; both are checked below.
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("8690504-012345"));
    QTRY_COMPARE(m.formAlani(QStringLiteral("ad"))->text(), QStringLiteral("Pınar Tam Yağlı Süt 1 L"));
    QCOMPARE(m.barkodIpucu()->text(), QStringLiteral("Open Beauty Facts'tan önerildi, kontrol edin"));
    QCOMPARE(m.formAlani(QStringLiteral("kategori"))->text(), QStringLiteral("Sütler"));
    QCOMPARE(m.formBirimi()->currentText(), QStringLiteral("lt"));
    QCOMPARE(m.formAlani(QStringLiteral("barkod"))->text(), QStringLiteral("8690504-012345"));
    QCOMPARE(sunucu.istekler().size(), 2);
    QVERIFY(
        sunucu.istekler()[1].yol.startsWith(QStringLiteral("/kozmetik/api/v2/product/8690504012345.json")));

    // A name typed first stays, and so does the unit; the empty category
    // takes the proposal.
    m.formVazgec()->click();
    m.ekleDugmesi()->click();
    m.formAlani(QStringLiteral("ad"))->setText(QStringLiteral("Benim sütüm"));
    // The count of outside look-ups runs on over the life of the screen, so later steps compare
    // against this value.
    const int arama = m.disArama();
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("8690504012346"));
    // The name is already filled and cannot signal the answer, so the wait is on the category,
    // which starts empty.
    QTRY_COMPARE(m.formAlani(QStringLiteral("kategori"))->text(), QStringLiteral("Sütler"));
    QCOMPARE(m.disArama(), arama + 1);
    QCOMPARE(m.formAlani(QStringLiteral("ad"))->text(), QStringLiteral("Benim sütüm"));
    // The product's quantity "1 L" would propose "lt"; the unit stays at "adet" all the same.
    QCOMPARE(m.formBirimi()->currentText(), QStringLiteral("adet"));

    // The catalogue answers: nobody outside is asked.
    m.formVazgec()->click();
    m.ekleDugmesi()->click();
    sunucu.temizle();
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("86912345"));
    QTRY_COMPARE(m.formAlani(QStringLiteral("ad"))->text(), QStringLiteral("Katalog adı"));
    // An empty request list proves something only once the pending answers are in and the pause
    // timer has stopped; checked earlier, it would pass merely because nothing had been sent yet.
    QVERIFY(bekleYanitlar());
    QVERIFY(!m.barkodZamanlayici()->isActive());
    QVERIFY(sunucu.istekler().isEmpty());

    // Nothing found anywhere: the hint line goes empty.
    kaynaklar(QStringLiteral("404"), QStringLiteral("durum0"), QStringLiteral("html"));
    m.formVazgec()->click();
    m.ekleDugmesi()->click();
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("11112222"));
    QTRY_COMPARE(sunucu.istekler().size(), 3);
    // The count is two above the saved value, not three: the code answered by the catalogue did
    // not start an outside look-up.
    QTRY_COMPARE(m.disArama(), arama + 2);
    QTRY_VERIFY(m.barkodIpucu()->text().isEmpty());
    QCOMPARE(m.formAlani(QStringLiteral("ad"))->text(), QString());
  }

  // Typing on restarts the pause: one look-up for the last code only.
  void yazarkenTekArama() {
    kaynaklar(QStringLiteral("urun"), QStringLiteral("404"), QStringLiteral("404"));
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    QTRY_VERIFY(m.cevap());
    m.ekleDugmesi()->click();
    const int arama = m.disArama();
    QLineEdit *b = m.formAlani(QStringLiteral("barkod"));
    // The three texts are set without returning to the event loop, so the timer cannot fire
    // between them. Each has at least eight digits and would be long enough for a look-up of its
    // own.
    for (const char *kod : {"12345678", "123456789", "1234567890"}) b->setText(QString::fromLatin1(kod));
    QTRY_COMPARE(m.disArama(), arama + 1);
    // Waiting for the name makes sure the answer has been handled before the requests are counted.
    QTRY_VERIFY(!m.formAlani(QStringLiteral("ad"))->text().isEmpty());
    QCOMPARE(sunucu.istekler().size(), 1);
    QVERIFY(sunucu.istekler()[0].yol.startsWith(QStringLiteral("/gida/api/v2/product/1234567890.json")));
  }
};

// The tests show real widgets and therefore need the application object this macro creates. The
// moc output is included because the class is defined in this source file.
QTEST_MAIN(TstMarketBarkod)
#include "tst_market_barkod.moc"
