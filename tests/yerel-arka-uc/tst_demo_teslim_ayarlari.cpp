// The delivery and listing settings of the demo kept as the screens write
// them: bulk delivery, the tracking link and proof of delivery, the listings'
// winner selection, a listing's vehicle kind, the stored package routes and
// a customer campaign (its cost taken from the balance). A write answers
// what the next read gives, for that business alone; one the backend would
// refuse answers a Turkish message and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

// Writes delivery and listing settings through the demo server's calls and checks them by fresh
// reads, comparing the reply too where it carries the new state. The settings share one pattern: a
// row names a read call and a write call, ayarKalir() sends valid arguments and yanlisAyar()
// refused ones. Listings, routes and campaigns have tests of their own, because their checks
// depend on several steps in sequence. init() calls yeniden() before every test and row, on which
// the expected starting values and the limit of one campaign a day rely.
class TstDemoTeslimAyarlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  Json oku(const QByteArray &ad, const char *firma = "DEMO01") {
    return rpc(QString::fromLatin1(ad), Json{{"f", firma}});
  }
  static Json arguman(const QByteArray &metin, const char *firma = "DEMO01") {
    Json a = Json::parse(metin.toStdString());
    a["f"] = firma;
    return a;
  }
  // One text for three sends, two by DEMO01 and one by DEMO02, so that the differing answers come
  // from the sender's state and not from the content.
  static const char *kampanya() {
    return R"({"baslik": "Kış çorbası", "metin": "Mercimek çorbası bugün yarı fiyat", "odul": 1.5})";
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Each box: the write's answer is the next read, with the fields written;
  // the market's box stays as it was.
  void ayarKalir_data() {
    QTest::addColumn<QByteArray>("okuma");
    QTest::addColumn<QByteArray>("yazma");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("beklenen");
    // The write says acik and km, the read says toplu and teslimKm; buAy is not written and has to
    // keep its 17.
    QTest::newRow("toplu kapali") << QByteArray("toplu_durumum") << QByteArray("toplu_ayarla")
                                  << QByteArray(R"({"acik": false, "km": 3})")
                                  << QByteArray(R"({"toplu": false, "buAy": 17, "teslimKm": 3})");
    // A partial write: teslimKaniti is not sent and must survive whole. The next row does the
    // reverse and expects takipBaglantisi still true.
    QTest::newRow("takip kapali")
        << QByteArray("takip_ve_kanit_ayarlari") << QByteArray("takip_ve_kanit_ayarla")
        << QByteArray(R"({"ayar": {"takipBaglantisi": false}})")
        << QByteArray(
               R"({"takipBaglantisi": false, "teslimKaniti": {"tur": "fotograf", "kapidaOdemede": true}})");
    QTest::newRow("kanit imza")
        << QByteArray("takip_ve_kanit_ayarlari") << QByteArray("takip_ve_kanit_ayarla")
        << QByteArray(R"({"ayar": {"teslimKaniti": {"tur": "fotografVeyaImza", "kapidaOdemede": false}}})")
        << QByteArray(
               R"({"takipBaglantisi": true, "teslimKaniti": {"tur": "fotografVeyaImza", "kapidaOdemede": false}})");
    // A null sure_dk must not store null: the read is expected to give 5 minutes beside the new
    // mode.
    QTest::newRow("secim modu dokunus")
        << QByteArray("paket_ilani_secim_modu") << QByteArray("paket_ilani_secim_modu_yaz")
        << QByteArray(R"({"mod": "puan", "sure_dk": null})")
        << QByteArray(R"({"mod": "puan", "sureDk": 5, "ilanVar": true})");
    QTest::newRow("secim suresi") << QByteArray("paket_ilani_secim_modu")
                                  << QByteArray("paket_ilani_secim_modu_yaz")
                                  << QByteArray(R"({"mod": "yakin", "sure_dk": 10})")
                                  << QByteArray(R"({"mod": "yakin", "sureDk": 10, "ilanVar": true})");
  }
  void ayarKalir() {
    QFETCH(QByteArray, okuma);
    QFETCH(QByteArray, yazma);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, beklenen);
    // Read before the write, so a setting kept in one place for all businesses would show up at
    // the end as a change of DEMO02.
    const Json market = oku(okuma, "DEMO02");
    // The expected state must differ from the starting one, or a write that does nothing would
    // pass the row.
    QVERIFY(oku(okuma) != Json::parse(beklenen.toStdString()));
    // The fetched variable arguman hides the static function of that name, hence the qualified
    // call.
    const HttpYaniti y = cagir(QString::fromLatin1(yazma), TstDemoTeslimAyarlari::arguman(arguman));
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(y.json(), oku(okuma));
    QCOMPARE(oku(okuma), Json::parse(beklenen.toStdString()));
    QCOMPARE(oku(okuma, "DEMO02"), market);
  }

  void yanlisAyar_data() {
    QTest::addColumn<QByteArray>("okuma");
    QTest::addColumn<QByteArray>("yazma");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("hata");
    // Zero lies just under the lowest distance, 0.1 km; text in the next row gets the same message
    // as a number out of range.
    QTest::newRow("toplu sifir km") << QByteArray("toplu_durumum") << QByteArray("toplu_ayarla")
                                    << QByteArray(R"({"acik": true, "km": 0})")
                                    << QStringLiteral(
                                           "TOPLU: Teslim mesafesi 0,1 ile 50 km arasında olmalı.");
    QTest::newRow("toplu km metin") << QByteArray("toplu_durumum") << QByteArray("toplu_ayarla")
                                    << QByteArray(R"({"acik": true, "km": "uzak"})")
                                    << QStringLiteral(
                                           "TOPLU: Teslim mesafesi 0,1 ile 50 km arasında olmalı.");
    QTest::newRow("toplu acik metin") << QByteArray("toplu_durumum") << QByteArray("toplu_ayarla")
                                      << QByteArray(R"({"acik": "evet", "km": 3})")
                                      << QStringLiteral("TOPLU: Açık ya da kapalı seçilmeli.");
    QTest::newRow("bilinmeyen kanit")
        << QByteArray("takip_ve_kanit_ayarlari") << QByteArray("takip_ve_kanit_ayarla")
        << QByteArray(R"({"ayar": {"teslimKaniti": {"tur": "parmak izi", "kapidaOdemede": false}}})")
        << QStringLiteral("TESLIM: Kanıt türü yok, fotograf ya da fotografVeyaImza olmalı.");
    // An unknown key is refused and not skipped, so a misspelt setting cannot look saved.
    QTest::newRow("bilinmeyen ayar") << QByteArray("takip_ve_kanit_ayarlari")
                                     << QByteArray("takip_ve_kanit_ayarla")
                                     << QByteArray(R"({"ayar": {"renk": "mavi"}})")
                                     << QStringLiteral(
                                            "TESLIM: Ayar takipBaglantisi ya da teslimKaniti olmalı.");
    QTest::newRow("bilinmeyen mod") << QByteArray("paket_ilani_secim_modu")
                                    << QByteArray("paket_ilani_secim_modu_yaz")
                                    << QByteArray(R"({"mod": "rastgele", "sure_dk": 5})")
                                    << QStringLiteral("ILAN: Seçim hemen, puan, yakin ya da elle olmalı.");
    QTest::newRow("listede olmayan sure")
        << QByteArray("paket_ilani_secim_modu") << QByteArray("paket_ilani_secim_modu_yaz")
        << QByteArray(R"({"mod": "puan", "sure_dk": 45})")
        << QStringLiteral("ILAN: Bekleme süresi 1 ile 30 dakika arasında olmalı.");
    QTest::newRow("kampanya bos baslik")
        << QByteArray("kampanyalarim") << QByteArray("kampanya_gonder")
        << QByteArray(R"({"baslik": "", "metin": "Bugün çorba bizden", "odul": 2})")
        << QStringLiteral("KAMPANYA: Başlık boş olamaz.");
    // 0.5 is under the lowest reward, while the 1.5 of kampanya() is accepted, so the limit lies
    // above 0.5 and at most at 1.5.
    QTest::newRow("kampanya dusuk odul")
        << QByteArray("kampanyalarim") << QByteArray("kampanya_gonder")
        << QByteArray(R"({"baslik": "Çorba", "metin": "Bugün çorba bizden", "odul": 0.5})")
        << QStringLiteral("KAMPANYA: Müşteri başına ödül en düşük ödülün altında olamaz.");
    // The cost is the reward times the approved customers, so 50 for each comes to more than the
    // balance, though the text and the reward raise no complaint.
    QTest::newRow("kampanya bakiye yetmez")
        << QByteArray("kampanyalarim") << QByteArray("kampanya_gonder")
        << QByteArray(R"({"baslik": "Çorba", "metin": "Bugün çorba bizden", "odul": 50})")
        << QStringLiteral("KAMPANYA: Bakiye bu kampanyaya yetmiyor.");
  }
  void yanlisAyar() {
    QFETCH(QByteArray, okuma);
    QFETCH(QByteArray, yazma);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, hata);
    const Json once = oku(okuma);
    const HttpYaniti y = cagir(QString::fromLatin1(yazma), TstDemoTeslimAyarlari::arguman(arguman));
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    // For the campaign rows this read holds the balance as well as the list, so a refusal that
    // still took the money would fail here.
    QCOMPARE(oku(okuma), once);
  }

  // The vehicle kind is written on an open listing of the business only.
  void ilanAyrintisi() {
    // Reads the list anew on each call, so a check after a write sees the stored state. An unknown
    // id gives null, on which value() throws.
    const auto ilan = [this](qint64 id) {
      for (const Json &i : oku("paket_ilanlarim"))
        if (i.value("id", qint64(0)) == id) return i;
      return Json();
    };
    QCOMPARE(ilan(3107).value("durum", Json()), Json("acik"));
    QCOMPARE(cagir(QStringLiteral("paket_ilani_ayrinti_yaz"),
                   Json{{"f", "DEMO01"}, {"ilan", 3107}, {"arac_cinsi", "motosiklet"}})
                 .durum,
             204);
    QCOMPARE(ilan(3107).value("aracCinsi", Json()), Json("motosiklet"));
    // One refusal for each rule: 3104 is no longer open, 3107 is not found when DEMO02 asks, and
    // an empty kind is no kind. The first entry spells out std::pair to give the list its element
    // type, which the bare braces after it need.
    for (const auto &[arg, hata] :
         {std::pair{Json{{"f", "DEMO01"}, {"ilan", 3104}, {"arac_cinsi", "otomobil"}},
                    "ILAN: Bu ilan artık açık değil."},
          {Json{{"f", "DEMO02"}, {"ilan", 3107}, {"arac_cinsi", "otomobil"}}, "ILAN: İlan bulunamadı."},
          {Json{{"f", "DEMO01"}, {"ilan", 3107}, {"arac_cinsi", ""}}, "ILAN: Araç cinsi boş olamaz."}}) {
      const HttpYaniti y = cagir(QStringLiteral("paket_ilani_ayrinti_yaz"), arg);
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), QString::fromUtf8(hata));
    }
    QCOMPARE(ilan(3107).value("aracCinsi", Json()), Json("motosiklet"));
  }

  // A route stored by one device is what the next asks for, for the
  // packages asked and that business only.
  void rotaPaylasilir() {
    const Json rota{{"noktalar", Json::array({Json::array({29.02, 40.98}), Json::array({29.03, 40.99})})},
                    {"km", 2.4}};
    const Json sor{{"f", "DEMO01"}, {"paketler", Json::array({"-DemoIlan0001", "-Baska"})}};
    QCOMPARE(rpc(QStringLiteral("paket_rotalari"), sor), Json::object());
    QCOMPARE(cagir(QStringLiteral("paket_rotasi_yaz"),
                   Json{{"f", "DEMO01"}, {"paket", "-DemoIlan0001"}, {"rota", rota}})
                 .durum,
             204);
    // The answer is keyed by package and leaves -Baska out, with no null entry for it. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(rpc(QStringLiteral("paket_rotalari"), sor), (Json{{"-DemoIlan0001", rota}}));
    QCOMPARE(
        rpc(QStringLiteral("paket_rotalari"), Json{{"f", "DEMO01"}, {"paketler", Json::array({"-Baska"})}}),
        Json::object());
    // The same package ids asked by DEMO02 give nothing: a route is found by business and package
    // together.
    QCOMPARE(rpc(QStringLiteral("paket_rotalari"), Json{{"f", "DEMO02"}, {"paketler", sor["paketler"]}}),
             Json::object());
    QCOMPARE(
        cagir(QStringLiteral("paket_rotasi_yaz"), Json{{"f", "DEMO01"}, {"paket", ""}, {"rota", rota}}).durum,
        400);
  }

  // A campaign sent is first in the list, reaching every approved customer,
  // and its cost leaves the balance the balance page reads; a second one the
  // same day, or one without WhatsApp, is refused.
  void kampanyaGonderilir() {
    const Json once = oku("kampanyalarim");
    const double bakiye = once.value("bakiye", 0.0);
    QCOMPARE(bakiye, oku("bakiyem").value("bakiye", 0.0));
    const int onayli = once.value("onayli", 0);
    // With no approved customer the cost would be 0 and the balance checks below would prove
    // nothing.
    QVERIFY(onayli > 0);
    const HttpYaniti y = cagir(QStringLiteral("kampanya_gonder"), arguman(kampanya()));
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = oku("kampanyalarim");
    QCOMPARE(y.json(), sonra);
    const Json yeni = sonra.value("kampanyalar", Json()).at(0);
    QCOMPARE(yeni.value("baslik", Json()), Json("Kış çorbası"));
    QCOMPARE(yeni.value("musteriSayisi", Json()), Json(onayli));
    QCOMPARE(yeni.value("maliyet", 0.0), 1.5 * onayli);
    QCOMPARE(yeni.value("acilan", Json()), Json(0));
    QCOMPARE(sonra.value("kampanyalar", Json()).size(), once.value("kampanyalar", Json()).size() + 1);
    // Worked through: with 4 approved customers the cost is 1.5 * 4 = 6, taken from the balance
    // once. QCOMPARE allows doubles a small tolerance.
    QCOMPARE(sonra.value("bakiye", 0.0), bakiye - 1.5 * onayli);
    QCOMPARE(oku("bakiyem").value("bakiye", 0.0), bakiye - 1.5 * onayli);
    const HttpYaniti ikinci = cagir(QStringLiteral("kampanya_gonder"), arguman(kampanya()));
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(mesaj(ikinci), QStringLiteral("KAMPANYA: Günde en çok bir kampanya gönderilebilir."));
    // DEMO02 has sent nothing in this test, so the daily limit cannot be what stops it; the
    // message must name the WhatsApp connection.
    const HttpYaniti market = cagir(QStringLiteral("kampanya_gonder"), arguman(kampanya(), "DEMO02"));
    QCOMPARE(market.durum, 400);
    QCOMPARE(mesaj(market),
             QStringLiteral("KAMPANYA: WhatsApp bağlantısı kurulmadan kampanya gönderilemez."));
    // Compared with the state after the first send: neither refusal added a campaign or took the
    // cost a second time.
    QCOMPARE(oku("kampanyalarim"), sonra);
  }
};

QTEST_MAIN(TstDemoTeslimAyarlari)
#include "tst_demo_teslim_ayarlari.moc"
