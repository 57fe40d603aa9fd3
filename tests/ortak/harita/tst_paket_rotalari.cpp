// Package routes: the route service's answer thinned and rounded, stored
// routes read tolerantly, and the road through the stand-in: stored routes
// first, the missing ones computed and stored back, known ones asking
// nothing, and a package that got no route asked again on the next call.
#include <QTest>

#include "bekle.h"
#include "karo_sunucusu.h"
#include "ortak/harita/paket_rotalari.h"
#include "oturumlu_ortam.h"

namespace {

// Builds a route answer of `nokta` points, each 1e-5 degrees further north and east than the one
// before. That step is the fifth decimal, so rounding to five decimals keeps the points apart.
// `mesafe` is in metres and `sure` in seconds: the tests expect 4200 and 600 to come out as 4.2 km
// and 10 minutes.
QByteArray rotaGovdesiYap(int nokta, double mesafe, double sure) {
  Json koordinatlar = Json::array();
  // Longitude comes first here, as in GeoJSON, while the parsed route has latitude first. Swapping
  // the two would make the checks on the first point fail.
  for (int i = 0; i < nokta; ++i) koordinatlar.push_back(Json::array({29.0 + i * 1e-5, 41.0 + i * 1e-5}));
  Json g = {{"routes",
             Json::array({Json{
                 {"geometry", {{"coordinates", koordinatlar}}}, {"distance", mesafe}, {"duration", sure}}})}};
  return json::yaz(g);
}

// The stored routes are answered for firm F1 alone, and only p1 is among them. p2 and p3 therefore
// have to be computed, and the F2 of servisHatasi has no stored answer at all.
Json rotaSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000a1", "email": "rota@t.test", "sifre": "sifre123"}],
    "rpc": {
      "paket_rotalari": [{"arguman": {"f": "F1"},
                          "cevap": {"p1": {"noktalar": [[41.0, 29.0], [41.01, 29.02]], "km": 2.1, "dk": 6}}}],
      "paket_rotasi_yaz": {"bos": true}
    }
  })");
}

}  // namespace

// initTestCase runs once, while init and cleanup run around every test and every data row. The
// members are shared by all tests, so what init doesn't reset carries over from one test to the
// next.
class PaketRotalariTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // init clears only its recorded requests. The status and body set by a test stay, so a test that
  // needs a certain answer sets it itself.
  KaroSunucusu rotaSunucusu_;
  // Addresses in the order the geocoder was asked for them, including those it didn't find.
  QStringList arananlar_;
  // The addresses the geocoder finds. init leaves this set alone, so each test that computes
  // routes assigns it whole.
  QSet<QString> bulunanlar_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(rotaSenaryosu(), QStringLiteral("rota@t.test"));
    qputenv("VELNORA_OSRM_ADRESI", rotaSunucusu_.adres().toUtf8());
    // Replaces the geocoder for the whole run. The lambda holds `this`, which is fine because the
    // calls are made from this object's own tests.
    harita::adresCeviriciAyarla(
        [this](QString adres, std::optional<KonumNoktasi>) -> QCoro::Task<std::optional<KonumNoktasi>> {
          // Noted before the lookup, so a failed search counts as asked too; the check on p3 rests
          // on this.
          arananlar_ << adres;
          if (!bulunanlar_.contains(adres)) co_return std::nullopt;
          // Every known address gets the same point. That is enough because the route server
          // answers with a fixed body.
          co_return KonumNoktasi{41.05, 29.05};
        });
  }
  void init() {
    ortam_.hazirla();
    // The route memory outlives a single call. Left filled, it could answer from an earlier test
    // and the request counts would come out too low.
    harita::rotaBellegiBosalt();
    arananlar_.clear();
    rotaSunucusu_.istekler.clear();
  }
  void cleanup() { ortam_.bitir(); }

  // Up to 2000 points are kept whole. For 4001 the step is 3: indices 0, 3, ... 3999 give 1334
  // points, and the last one, 4000, is added for 1335. For 2001 the step is 2 and index 2000 is
  // hit anyway, so 1001 remain.
  void osrmCevabi_data() {
    QTest::addColumn<int>("nokta");
    QTest::addColumn<double>("mesafe");
    QTest::addColumn<double>("sure");
    QTest::addColumn<int>("kalan");
    QTest::addColumn<double>("km");
    QTest::addColumn<qint64>("dk");
    QTest::newRow("4001 nokta seyreltilir") << 4001 << 2449.0 << 89.0 << 1335 << 2.4 << qint64(1);
    // 2450 m and 90 s lie exactly on the halves and go up: 2.45 km to 2.5, 1.5 minutes to 2. The
    // row above stays just below both, with 2.4 and 1.
    QTest::newRow("2000 nokta bütün") << 2000 << 2450.0 << 90.0 << 2000 << 2.5 << qint64(2);
    QTest::newRow("2001 nokta") << 2001 << 100.0 << 29.0 << 1001 << 0.1 << qint64(0);
    QTest::newRow("iki nokta") << 2 << 12345.0 << 3600.0 << 2 << 12.3 << qint64(60);
  }
  void osrmCevabi() {
    QFETCH(int, nokta);
    QFETCH(double, mesafe);
    QFETCH(double, sure);
    QFETCH(int, kalan);
    QFETCH(double, km);
    QFETCH(qint64, dk);
    const auto r = paket_rotalari::osrmCevabi(rotaGovdesiYap(nokta, mesafe, sure));
    QVERIFY(r);
    const Json &n = (*r)["noktalar"];
    QCOMPARE(int(n.size()), kalan);
    // latitude first, 5 decimals; the last point always kept
    QCOMPARE(n.front()[0].get<double>(), 41.0);
    QCOMPARE(n.front()[1].get<double>(), 29.0);
    // The expected value is rounded the same way as the route's, so the two doubles can be
    // compared exactly. With 4001 points it is 41.04.
    const double sonLat = std::round((41.0 + (nokta - 1) * 1e-5) * 1e5) / 1e5;
    QCOMPARE(n.back()[0].get<double>(), sonLat);
    // The second kept point is the original index 3, which proves the step and not just the count.
    if (nokta == 4001) QCOMPARE(n[1][0].get<double>(), std::round((41.0 + 3e-5) * 1e5) / 1e5);
    QCOMPARE((*r)["km"].get<double>(), km);
    // The type is checked on its own because get<qint64>() would also convert a floating point
    // number without complaint.
    QVERIFY((*r)["dk"].is_number_integer());
    QCOMPARE((*r)["dk"].get<qint64>(), dk);
  }

  // Each body breaks at a deeper level: no route, no "routes" key, a route that is no object, no
  // JSON at all, and coordinates that are text in an otherwise complete route. All must give an
  // empty result instead of an exception.
  void osrmCevabiBozuk_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("rota yok") << QByteArray(R"({"routes":[]})");
    QTest::newRow("routes eksik") << QByteArray(R"({"code":"NoRoute"})");
    QTest::newRow("nesne değil") << QByteArray(R"({"routes":[3]})");
    QTest::newRow("json değil") << QByteArray("<html>");
    QTest::newRow("koordinat metin") << QByteArray(
        R"({"routes":[{"geometry":{"coordinates":[["a","b"]]},"distance":1,"duration":1}]})");
  }
  void osrmCevabiBozuk() {
    QFETCH(QByteArray, govde);
    QVERIFY(!paket_rotalari::osrmCevabi(govde));
  }

  void rotaOku_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<int>("nokta");  // -1: no route
    QTest::addColumn<bool>("kmVar");
    QTest::addColumn<bool>("dkVar");
    QTest::newRow("tam") << QByteArray(R"({"noktalar":[[41,29],[41.1,29.1]],"km":2.5,"dk":7})") << 2 << true
                         << true;
    QTest::newRow("rakamsız") << QByteArray(R"({"noktalar":[[41,29],[41.1,29.1]]})") << 2 << false << false;
    // "x" and [1] are dropped and the third number of the last point is ignored, leaving two
    // points. The text "3" doesn't count as a km value.
    QTest::newRow("bozuk noktalar atlanır")
        << QByteArray(R"({"noktalar":[[41,29],"x",[1],[41.1,29.1,5]],"km":"3"})") << 2 << false << false;
    // [1] is dropped and one point remains, which is too few for a line, so there is no route.
    QTest::newRow("tek nokta") << QByteArray(R"({"noktalar":[[41,29],[1]]})") << -1 << false << false;
    QTest::newRow("liste değil") << QByteArray(R"({"noktalar":{"a":1}})") << -1 << false << false;
    QTest::newRow("nesne değil") << QByteArray(R"([[41,29],[41.1,29.1]])") << -1 << false << false;
  }
  void rotaOku() {
    QFETCH(QByteArray, deger);
    QFETCH(int, nokta);
    QFETCH(bool, kmVar);
    QFETCH(bool, dkVar);
    const auto r = paket_rotalari::oku(json::ayristir(deger));
    QCOMPARE(r.has_value(), nokta >= 0);
    // Rows without a route end here, since the checks below dereference the result.
    if (!r) return;
    QCOMPARE(int(r->noktalar.size()), nokta);
    QCOMPARE(r->km.has_value(), kmVar);
    QCOMPARE(r->dk.has_value(), dkVar);
  }

  // Stored p1, computed p2 (stored back), p3 not found; the second call asks
  // the backend and the geocoder only for p3.
  void kayitliHesaplananVeYenidenDenenen() {
    bulunanlar_ = {QStringLiteral("Adres 2")};
    rotaSunucusu_.rotaGovdesi = rotaGovdesiYap(30, 4200, 600);
    const KonumNoktasi merkez{41.0, 29.0};
    const QList<harita::RotaIstegi> istekler{{QStringLiteral("Adres 1"), QStringLiteral("p1")},
                                             {QStringLiteral("Adres 2"), QStringLiteral("p2")},
                                             {QStringLiteral("Adres 3"), QStringLiteral("p3")}};
    auto cevap = bekle(harita::paketRotalari(QStringLiteral("F1"), istekler, merkez));
    QCOMPARE(cevap.keys(), (QList<QString>{QStringLiteral("p1"), QStringLiteral("p2")}));
    QCOMPARE(cevap[QStringLiteral("p1")].km, std::optional<double>(2.1));
    QCOMPARE(int(cevap[QStringLiteral("p2")].noktalar.size()), 30);
    QCOMPARE(cevap[QStringLiteral("p2")].dk, std::optional<double>(10));
    // Adres 1 is absent because p1 came from storage and needed no search.
    QCOMPARE(arananlar_, (QStringList{QStringLiteral("Adres 2"), QStringLiteral("Adres 3")}));
    // Two addresses were searched but only Adres 2 got a point, so only one route was requested.
    QCOMPARE(rotaSunucusu_.rotaIstekSayisi(), 1);
    QVERIFY(bekleYanitlar());
    const Json okuma = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/paket_rotalari"));
    QCOMPARE(int(okuma.size()), 1);
    // All three packages go into a single read instead of one read each.
    JSON_ESIT(okuma[0]["govde"]["paketler"], Json::parse(R"(["p1","p2","p3"])"));
    const Json yazma = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/paket_rotasi_yaz"));
    QCOMPARE(int(yazma.size()), 1);
    const Json yazilan = yazma[0]["govde"];
    // Only the computed route is written back; p1 was stored already and p3 has nothing to write.
    QCOMPARE(yazilan["paket"].get<std::string>(), std::string("p2"));
    QCOMPARE(yazilan["rota"]["km"].get<double>(), 4.2);

    // next time: p1 and p2 from memory, p3 asked again and now found
    bulunanlar_.insert(QStringLiteral("Adres 3"));
    // Emptied so that the counts below belong to the second call alone.
    ortam_.arka().istekleriTemizle();
    arananlar_.clear();
    cevap = bekle(harita::paketRotalari(QStringLiteral("F1"), istekler, merkez));
    QCOMPARE(cevap.size(), 3);
    QCOMPARE(arananlar_, QStringList{QStringLiteral("Adres 3")});
    QVERIFY(bekleYanitlar());
    const Json ikinci = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/paket_rotalari"));
    QCOMPARE(int(ikinci.size()), 1);
    JSON_ESIT(ikinci[0]["govde"]["paketler"], Json::parse(R"(["p3"])"));

    // all known: nothing is asked
    ortam_.arka().istekleriTemizle();
    cevap = bekle(harita::paketRotalari(QStringLiteral("F1"), istekler, merkez));
    QCOMPARE(cevap.size(), 3);
    QVERIFY(bekleYanitlar());
    // The path covers reads and writes alike, so neither may happen.
    QCOMPARE(int(ortam_.arka().isteklerYolu(QStringLiteral("/rpc/")).size()), 0);
  }

  // A route service that fails, and a failing backend read: no route, no
  // error, and the package is tried again later.
  void servisHatasi() {
    bulunanlar_ = {QStringLiteral("Adres 9")};
    // init doesn't restore this status; the 200 set further down also keeps the failure out of
    // later tests.
    rotaSunucusu_.rotaDurumu = 503;
    const QList<harita::RotaIstegi> istekler{{QStringLiteral("Adres 9"), QStringLiteral("p9")}};
    auto cevap = bekle(harita::paketRotalari(QStringLiteral("F2"), istekler, KonumNoktasi{41, 29}));
    QVERIFY(cevap.isEmpty());
    rotaSunucusu_.rotaDurumu = 200;
    rotaSunucusu_.rotaGovdesi = rotaGovdesiYap(3, 1000, 60);
    cevap = bekle(harita::paketRotalari(QStringLiteral("F2"), istekler, KonumNoktasi{41, 29}));
    QCOMPARE(cevap.size(), 1);
    // One request for the failed try and one for the repeat: the failure was not remembered as an
    // answer.
    QCOMPARE(rotaSunucusu_.rotaIstekSayisi(), 2);
    // without a centre nothing is computed
    harita::rotaBellegiBosalt();
    // Adres 9 is still findable and the service works again, so the missing centre is the only
    // reason for the empty result. The request count stays at 2.
    cevap = bekle(harita::paketRotalari(QStringLiteral("F2"), istekler, std::nullopt));
    QVERIFY(cevap.isEmpty());
    QCOMPARE(rotaSunucusu_.rotaIstekSayisi(), 2);
  }
};

QTEST_MAIN(PaketRotalariTesti)
#include "tst_paket_rotalari.moc"
