/*
 * Checks how the rights a device gets from the backend decide which buttons and pages it may use.
 * The table-driven tests pass rights directly to the deciding functions, so each rule stands
 * alone. The remaining tests read the rights through the procedure cihaz_yetkim and then query the
 * module's shared state, including after a failed read, a malformed answer and a sign-out. That
 * state outlives a single test, so the environment is prepared before and wound up after each one.
 */
#include <QSignalSpy>
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/cihaz.h"

using namespace destek;
using namespace std::chrono_literals;

namespace {

// "YOK" stands for rights that were never loaded.
std::optional<Json> yetki(const QString &metin) {
  // No value differs from an empty object: "YOK" closes the gated buttons, while loaded rights
  // without an entry for a button leave it open unless it is closed by default.
  if (metin == QLatin1String("YOK")) return std::nullopt;
  return Json::parse(metin.toStdString());
}

// Neither ana nor mudur is set, so the limits below really apply: sIkram is forbidden, sSil is
// "salt", sSatis has no entry and therefore stays open, and one page is listed.
Json cihazYetkisiSenaryosu() {
  return j(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "u-kasa", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {
      "cihaz_yetkim": {"cevap": {"ana": false, "mudur": false, "ad": "Kasa 2",
                                 "bolumler": ["/panel/siparisler"],
                                 "ozellikler": {"sIkram": false, "sSil": "salt"}}}
    }
  })");
}

}  // namespace

class CihazYetkisiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(cihazYetkisiSenaryosu(), QStringLiteral("kasa@t.test"));
    cihaz_yetkisi::baslat();
    // The short interval lets basarisizOkumaSonraTekrar see the automatic retry well within its 10
    // second limit.
    cihaz_yetkisi::yenidenDenemeAraligi(100ms);
  }

  void init() { ortam.hazirla(); }

  void cleanup() {
    ortam.bitir();
    // Rights left loaded here would let the next test pass on an earlier read;
    // basarisizOkumaSonraTekrar, for one, needs to start with none.
    QVERIFY(!cihaz_yetkisi::cihazYetkisi().yuklu());
  }

  void katalog() {
    const auto &k = cihaz_yetkisi::katalog();
    // A failed comparison leaves the test function, so this size check also guards the indexing of
    // k[0] to k[3] below.
    QCOMPARE(k.size(), 4);
    QStringList gruplar;
    for (const auto &g : k) gruplar << g.tur;
    QCOMPARE(gruplar, (QStringList{"mutfak", "kurye", "kasa", "garson"}));
    QCOMPARE(k[0].ozellikler.size(), 17);
    QCOMPARE(k[1].ozellikler.size(), 13);
    QCOMPARE(k[2].ozellikler.size(), 8);
    // The waiter terminal has the register's features, in the same order.
    for (int i = 0; i < 8; ++i) QCOMPARE(k[3].ozellikler[i].k, k[2].ozellikler[i].k);
    // This set gives the button rules their exception: a key in it needs an explicit true to be
    // open, where other keys are open when absent.
    QCOMPARE(cihaz_yetkisi::varsayilanKapali(), QSet<QString>{QStringLiteral("buyukYazi")});
    QCOMPARE(cihaz_yetkisi::ozellikAdi(QStringLiteral("kHazir")).value(),
             QStringLiteral("Hazır → / Havuza al"));
    QCOMPARE(cihaz_yetkisi::ozellikAdi(QStringLiteral("sSiparisGir")).value(),
             QStringLiteral("Sipariş girme (masaya / havuza / gel-al)"));
  }

  // Each row gives one key under one set of rights and expects two answers, since acik and salt
  // are decided separately: "salt" on sIkram gives open and salt, on buyukYazi closed and salt.
  void dugme_data() {
    QTest::addColumn<QString>("yetki");
    QTest::addColumn<bool>("duzenleme");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<bool>("salt");
    // Rights never read: nothing gated is offered (the backend is asked again).
    QTest::newRow("okunmadi") << "YOK" << false << "sSatis" << false << false;
    QTest::newRow("okunmadi varsayilan kapali") << "YOK" << false << "buyukYazi" << false << false;
    // Edit mode wins even over rights that were never read.
    QTest::newRow("okunmadi duzenleme") << "YOK" << true << "sSatis" << true << false;
    // With ana set and mudur absent, the entries under ozellikler are ignored: neither false nor
    // "salt" has an effect, and even buyukYazi is open.
    QTest::newRow("ana cihaz mudursuz yasak")
        << R"({"ana":true,"ozellikler":{"sIkram":false}})" << false << "sIkram" << true << false;
    QTest::newRow("ana cihaz mudursuz salt")
        << R"({"ana":true,"ozellikler":{"sIkram":"salt"}})" << false << "sIkram" << true << false;
    QTest::newRow("ana cihaz mudursuz varsayilan kapali")
        << R"({"ana":true})" << false << "buyukYazi" << true << false;
    // The same ban counts once mudur is true as well, so ana alone does not decide the exemption.
    QTest::newRow("ana cihaz mudurlu") << R"({"ana":true,"mudur":true,"ozellikler":{"sIkram":false}})"
                                       << false << "sIkram" << false << false;
    QTest::newRow("yasak") << R"({"ozellikler":{"sIkram":false}})" << false << "sIkram" << false << false;
    QTest::newRow("salt") << R"({"ozellikler":{"sIkram":"salt"}})" << false << "sIkram" << true << true;
    QTest::newRow("yok anahtar") << R"({"ozellikler":{"sIkram":false}})" << false << "sSatis" << true
                                 << false;
    QTest::newRow("acik") << R"({"ozellikler":{"sIkram":true}})" << false << "sIkram" << true << false;
    // Only the JSON boolean false forbids; the text "false" is treated like an unknown value and
    // leaves the button open.
    QTest::newRow("metin false yasak degil")
        << R"({"ozellikler":{"sIkram":"false"}})" << false << "sIkram" << true << false;
    QTest::newRow("buyukYazi yok") << R"({"ozellikler":{}})" << false << "buyukYazi" << false << false;
    QTest::newRow("buyukYazi acik") << R"({"ozellikler":{"buyukYazi":true}})" << false << "buyukYazi" << true
                                    << false;
    // "salt" is not true, so it does not open a key that is closed by default, yet the key is
    // still reported as salt.
    QTest::newRow("buyukYazi salt") << R"({"ozellikler":{"buyukYazi":"salt"}})" << false << "buyukYazi"
                                    << false << true;
    // A list where a map belongs holds no entry for the key, so the key falls back to its default,
    // open for sIkram.
    QTest::newRow("ozellikler liste") << R"({"ozellikler":["sIkram"]})" << false << "sIkram" << true << false;
    QTest::newRow("duzenleme yasagi asar")
        << R"({"ozellikler":{"sIkram":false,"sSil":"salt"}})" << true << "sIkram" << true << false;
    QTest::newRow("duzenleme salti kaldirir")
        << R"({"ozellikler":{"sSil":"salt"}})" << true << "sSil" << true << false;
    // Rights that are not an object count as never read, so nothing opens by default.
    QTest::newRow("harita degil") << R"([1,2])" << false << "sSatis" << false << false;
  }

  void dugme() {
    QFETCH(QString, yetki);
    QFETCH(bool, duzenleme);
    QFETCH(QString, anahtar);
    QFETCH(bool, acik);
    QFETCH(bool, salt);
    // The fetched variable hides the helper of the same name, hence the leading "::".
    QCOMPARE(cihaz_yetkisi::dugmeAcik(::yetki(yetki), duzenleme, anahtar), acik);
    QCOMPARE(cihaz_yetkisi::dugmeSalt(::yetki(yetki), duzenleme, anahtar), salt);
  }

  void yol_data() {
    QTest::addColumn<QString>("yetki");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("izinli");
    // The entry page stays reachable without rights, while the pages under it wait for a
    // successful read.
    QTest::newRow("okunmadi panel") << "YOK"
                                    << "/panel" << true;
    QTest::newRow("okunmadi sayfa") << "YOK"
                                    << "/panel/siparisler" << false;
    QTest::newRow("okunmadi hesabim") << "YOK"
                                      << "/panel/hesabim" << false;
    QTest::newRow("bolumsuz") << R"({"ana":false})"
                              << "/panel/stok" << true;
    // Page limits exist only when bolumler is a list. A missing or wrongly typed value leaves the
    // pages open, unlike the empty list further down, which closes /panel/stok.
    QTest::newRow("bolumler liste degil") << R"({"bolumler":"/panel/siparisler"})"
                                          << "/panel/stok" << true;
    const char *siparis = R"({"bolumler":["/panel/siparisler"]})";
    QTest::newRow("kendisi") << siparis << "/panel/siparisler" << true;
    QTest::newRow("alt yol") << siparis << "/panel/siparisler/x" << true;
    QTest::newRow("alt yol derin") << siparis << "/panel/siparisler/x/y" << true;
    // A listed page covers itself and paths that continue with a slash. "/panel/siparislerx"
    // shares the leading text but is another page.
    QTest::newRow("uzun ad") << siparis << "/panel/siparislerx" << false;
    QTest::newRow("baska sayfa") << siparis << "/panel/mutfak" << false;
    QTest::newRow("ust yol") << siparis << "/panel" << true;
    QTest::newRow("kisa on ek") << siparis << "/panel/siparis" << false;
    const char *yalnizPanel = R"({"bolumler":["/panel"]})";
    // Treated as an ordinary prefix, "/panel" would match "/panel/stok" and open the whole panel,
    // so this entry opens nothing beneath it.
    QTest::newRow("panel girisi hicbir sey vermez") << yalnizPanel << "/panel/stok" << false;
    QTest::newRow("panel girisi hesabim") << yalnizPanel << "/panel/hesabim" << false;
    // The mudur flag opens this one page although the list does not name it; the next row shows
    // that other pages still need an entry.
    QTest::newRow("mudur hesabim") << R"({"mudur":true,"bolumler":["/panel"]})"
                                   << "/panel/hesabim" << true;
    QTest::newRow("mudur baska sayfa") << R"({"mudur":true,"bolumler":["/panel"]})"
                                       << "/panel/stok" << false;
    QTest::newRow("bos liste") << R"({"bolumler":[]})"
                               << "/panel/stok" << false;
    QTest::newRow("metin olmayan girisler") << R"({"bolumler":[5,null,"","/panel/stok"]})"
                                            << "/panel/stok" << true;
    // An empty entry followed by a slash would be a prefix of "/x", so empty entries must be
    // skipped.
    QTest::newRow("bos giris her seyi acmaz") << R"({"bolumler":[""]})"
                                              << "/x" << false;
  }

  void yol() {
    QFETCH(QString, yetki);
    QFETCH(QString, yol);
    QFETCH(bool, izinli);
    QCOMPARE(cihaz_yetkisi::yolIzinli(::yetki(yetki), yol), izinli);
  }

  void okuma() {
    QSignalSpy degisti(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti);
    const Json y = bekle(cihaz_yetkisi::cihazYetkisiOku());
    QCOMPARE(json::metin(y["ad"]), QStringLiteral("Kasa 2"));
    QVERIFY(cihaz_yetkisi::cihazYetkisi().yuklu());
    // One read announces the new rights exactly once.
    QCOMPARE(degisti.count(), 1);
    QVERIFY(!cihaz_yetkisi::dugmeAcik(QStringLiteral("sIkram")));
    QVERIFY(cihaz_yetkisi::dugmeSalt(QStringLiteral("sSil")));
    QVERIFY(cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparisler/x")));
    QVERIFY(!cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparislerx")));
    QVERIFY(!cihaz_yetkisi::mudurHesabi());
    QVERIFY(!cihaz_yetkisi::cihazAyarlanmadi());

    // The call names this device, in the body and in the device header.
    const Json c = ortam.cagrilar(QStringLiteral("cihaz_yetkim"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(json::metin(c[0]["govde"]["cihaz"]), Cihaz::kimlik());
    QCOMPARE(json::metin(c[0]["basliklar"]["x-cihaz"]), Cihaz::kimlik());
  }

  void ayarlanmamisCihaz() {
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"cihaz_yetkim","cevap":{"ayarlanmadi":true,"ad":"K3"}})"));
    bekle(cihaz_yetkisi::cihazYetkisiOku());
    QVERIFY(cihaz_yetkisi::cihazAyarlanmadi());
  }

  // A failed first read leaves no gated right; the retry brings them.
  void basarisizOkumaSonraTekrar() {
    // The fault applies to one request, so the retry receives the scenario's normal answer.
    ortam.arka().aksaklik(j(R"({"durum":502,"govde":"<html>bad gateway</html>","adet":1})"));
    const Json y = bekle(cihaz_yetkisi::cihazYetkisiOku());
    // A failed first read ends with null instead of an exception, and sonOkumaBasarisiz is what
    // tells the failure apart.
    QVERIFY(y.is_null());
    QVERIFY(!cihaz_yetkisi::cihazYetkisi().yuklu());
    QVERIFY(cihaz_yetkisi::sonOkumaBasarisiz());
    QVERIFY(!cihaz_yetkisi::dugmeAcik(QStringLiteral("sSatis")));
    QVERIFY(!cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparisler")));
    QVERIFY(cihaz_yetkisi::yolIzinli(QStringLiteral("/panel")));

    // Nothing here asks again; the module's own retry must load the rights while the event loop
    // runs.
    QTRY_VERIFY_WITH_TIMEOUT(cihaz_yetkisi::cihazYetkisi().yuklu(), 10000);
    QVERIFY(!cihaz_yetkisi::sonOkumaBasarisiz());
    QVERIFY(cihaz_yetkisi::dugmeAcik(QStringLiteral("sSatis")));
    QVERIFY(cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparisler")));
    // The failed call and the one retry that succeeded.
    QCOMPARE(ortam.cagrilar(QStringLiteral("cihaz_yetkim")).size(), 2u);
  }

  // A malformed answer is not a main device.
  void bozukCevap() {
    // The object sits inside a list. Had its ana been honoured, sSatis would be open.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"cihaz_yetkim","cevap":[{"ana":true}]})"));
    bekle(cihaz_yetkisi::cihazYetkisiOku());
    QVERIFY(!cihaz_yetkisi::cihazYetkisi().yuklu());
    QVERIFY(!cihaz_yetkisi::dugmeAcik(QStringLiteral("sSatis")));
  }

  // A failed read later in the session keeps the rights already read.
  void basarisizOkumaSonHakkiKorur() {
    bekle(cihaz_yetkisi::cihazYetkisiOku());
    ortam.arka().aksaklik(j(R"({"durum":504,"govde":"<html>gateway timeout</html>","adet":1})"));
    const Json y = bekle(cihaz_yetkisi::cihazYetkisiOku());
    // The failed read returns the rights already held, not null as on a first failure.
    QCOMPARE(json::metin(y["ad"]), QStringLiteral("Kasa 2"));
    QVERIFY(cihaz_yetkisi::sonOkumaBasarisiz());
    QVERIFY(cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/siparisler")));
    // The kept rights still limit: a page outside the list stays closed after the failure.
    QVERIFY(!cihaz_yetkisi::yolIzinli(QStringLiteral("/panel/stok")));
  }

  // Sign-out forgets the rights and the edit mode; a read still running for
  // the previous user does not bring them back.
  void cikisUnutturur() {
    bekle(cihaz_yetkisi::cihazYetkisiOku());
    // Edit mode is switched on so that the check after sign-out has something to see cleared.
    cihaz_yetkisi::dugmeDuzenleme().ayarla(cihaz_yetkisi::DugmeDuzenleme{});
    ortam.arka().aksaklik(j(R"({"gecikme_ms":600,"adet":1})"));
    // Started before the sign-out and held back 600 ms, so its answer belongs to a session that
    // has ended.
    auto gec = cihaz_yetkisi::cihazYetkisiOku();
    ortam.cikis();
    QVERIFY(!cihaz_yetkisi::cihazYetkisi().yuklu());
    QVERIFY(!cihaz_yetkisi::dugmeDuzenleme().acik());
    // The late read must finish before the last check; otherwise that check would pass simply
    // because the answer had not arrived yet.
    bekle(std::move(gec));
    QVERIFY(!cihaz_yetkisi::cihazYetkisi().yuklu());
  }
};

QTEST_GUILESS_MAIN(CihazYetkisiTesti)
#include "tst_cihaz_yetkisi.moc"
