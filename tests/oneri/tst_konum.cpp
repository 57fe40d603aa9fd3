// Places against a loopback route and search server: drive figures and their
// fall-back, detours with their request count, the search candidates and
// keys, the caches, the pacing and the Nominatim block on a hand-moved clock.
#include <QTest>
#include <cmath>

#include "oneri/konum.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "yol_sunucusu.h"

using destek::j;

namespace {

// The keys are written the way adresAnahtari() folds an address, lower case with single spaces, so
// "Durak 1" and "Tablodaki Adres" in the tests match these rows. Look-ups of these addresses are
// answered here and cause no request to the search server; a row with a capital letter would not
// be matched.
Json konumSenaryosu() {
  return j(R"({"kullanicilar": [{"id": "u-1", "email": "k@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"adres_konumlari": [
      {"anahtar": "durak 1", "lat": 41.0, "lng": 29.0}, {"anahtar": "durak 2", "lat": 41.01, "lng": 29.0},
      {"anahtar": "durak 3", "lat": 41.02, "lng": 29.0}, {"anahtar": "durak 4", "lat": 41.03, "lng": 29.0},
      {"anahtar": "durak 5", "lat": 41.04, "lng": 29.0}, {"anahtar": "tablodaki adres", "lat": 40.5, "lng": 28.5}]}})");
}

// Takes seconds and metres, as the route service reports them. QByteArray::number() keeps six
// significant digits by default, which is enough for the round figures used here but not for
// computed coordinates.
QByteArray rotaGovdesi(double sn, double m) {
  return QByteArray("{\"routes\":[{\"duration\":") + QByteArray::number(sn) +
         ",\"distance\":" + QByteArray::number(m) + "}]}";
}

// The point `km` north of (41, 29) on the great circle.
Konum kuzeyde(double km) { return Konum{41.0 + km / 6371.0 * 180.0 / M_PI, 29.0}; }

}  // namespace

// The server, the clock and the list of sleeps are shared by the tests, and init() puts them back
// before each test function and each data row. The clock and sleep hooks capture this object, so
// they read and change its fields directly.
class TstKonum : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Created in initTestCase() rather than with the object, because its address is needed there for
  // the environment variables.
  std::unique_ptr<YolSunucusu> yol_;
  // Milliseconds. Time moves only when init() adds to it, a faked sleep runs, or a test assigns
  // it, so expected times can be compared exactly.
  qint64 saat_ = 1'000'000;
  // The lengths of the requested sleeps, in order, which lets tests check the pacing without
  // waiting for it.
  QList<qint64> uyumalar_;

  // A QCoro task is move-only and starts running when it is created, so by the time it is handed
  // over here its first steps have already been taken.
  template <class T>
  T konumBekle(QCoro::Task<T> is) {
    return bekle(std::move(is), 20000);
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(konumSenaryosu(), QStringLiteral("k@t.test"));
    yol_ = std::make_unique<YolSunucusu>();
    // The three services share one loopback server and are told apart by path: routes have no
    // prefix, Nominatim gets "/n" and Photon "/p". The tests filter requests by these prefixes.
    qputenv("VELNORA_OSRM_ADRESI", yol_->adres().toUtf8());
    qputenv("VELNORA_NOMINATIM_ADRESI", (yol_->adres() + QStringLiteral("/n")).toUtf8());
    qputenv("VELNORA_PHOTON_ADRESI", (yol_->adres() + QStringLiteral("/p")).toUtf8());
    konum::detail::saatAyarla([this] { return saat_; });
    // Stands in for a real sleep: it notes the length, moves the clock on by the same amount and
    // returns at once. Without the clock step, the code under test would see no time pass between
    // two paced requests.
    konum::detail::beklemeAyarla([this](qint64 ms) -> QCoro::Task<> {
      uyumalar_ << ms;
      saat_ += ms;
      co_return;
    });
  }
  void init() {
    ortam_.hazirla();
    yol_->temizle();
    uyumalar_.clear();
    // The jump of 10,000,000 ms is longer than both the 900,000 ms block and the 1100 ms spacing,
    // so times recorded by an earlier test lie well in the past.
    saat_ += 10'000'000;
    konum::detail::sifirla();
    // rota() shortens these limits to 200 and 300 ms; this undoes that for the tests that follow.
    konum::detail::zamanAsimlariniAyarla(10000, 12000);
    // Found addresses are also kept in the preferences, which outlive sifirla(). If they stayed, a
    // later test would get its answer from there and its request counts would be off.
    Tercihler::ortak().sil(QStringLiteral("geokodOnbellek-v4"));
  }
  void cleanup() { ortam_.bitir(); }

  void adaylar_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QStringList>("beklenen");
    // The order runs from exact to vague: the text as typed, then abbreviations written out with
    // the numbers and the comma dropped, then street with district, then neighbourhood with
    // district.
    QTest::newRow("caferaga") << QStringLiteral("Caferağa Mah. Moda Cad. No 10 Daire 3, Kadıköy")
                              << QStringList{"Caferağa Mah. Moda Cad. No 10 Daire 3, Kadıköy",
                                             "Caferağa Mahallesi Moda Caddesi Kadıköy",
                                             "Moda Caddesi Kadıköy", "Caferağa Mahallesi Kadıköy"};
    // Outer blanks are trimmed, and a single word yields one candidate instead of several equal
    // ones.
    QTest::newRow("tek-kelime") << QStringLiteral("  Kadıköy ") << QStringList{"Kadıköy"};
    // Without a comma the house number survives the first rewriting and is dropped only in the
    // last candidate.
    QTest::newRow("sokak") << QStringLiteral("Gül Sk. 4/2")
                           << QStringList{"Gül Sk. 4/2", "Gül Sokak 4/2", "Gül Sokak"};
    QTest::newRow("bos") << QStringLiteral("  ") << QStringList{};
  }
  void adaylar() {
    QFETCH(QString, adres);
    QTEST(konum::aramaAdaylari(adres), "beklenen");
  }

  // The caches' key carries the nearby point's 0.1-degree cell; the table's
  // key never does.
  void anahtarlar() {
    // The cell is rounded, not cut off: 28.9784 becomes 29.0, where truncation would give 28.9.
    // Outer blanks go, but the double space inside the address stays.
    QCOMPARE(konum::aramaAnahtari(QStringLiteral(" Moda  5 "), Konum{41.0082, 28.9784}),
             QStringLiteral("Moda  5@41.0,29.0"));
    QCOMPARE(konum::aramaAnahtari(QStringLiteral("Moda"), std::nullopt), QStringLiteral("Moda"));
    // The two points are only 0.02 degrees apart, yet 41.04 rounds to 41.0 and 41.06 to 41.1, so
    // they fall in different cells.
    QVERIFY(konum::aramaAnahtari(QStringLiteral("Moda"), Konum{41.04, 29}) !=
            konum::aramaAnahtari(QStringLiteral("Moda"), Konum{41.06, 29}));
    QCOMPARE(konum::adresAnahtari(QStringLiteral("  Moda\t CAD  5 ")), QStringLiteral("moda cad 5"));
    // Holds only while kusUcusuKm() uses the same 6371 km earth radius as kuzeyde().
    QVERIFY(std::abs(konum::kusUcusuKm(Konum{41, 29}, kuzeyde(10)) - 10.0) < 1e-9);
  }

  void rota_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("beklet");
    QTest::addColumn<bool>("yedek");
    QTest::newRow("cevap") << 200 << rotaGovdesi(600, 5000) << false << false;
    QTest::newRow("bos-rota") << 200 << QByteArray(R"({"routes":[]})") << false << true;
    // The duration is numeric text, and that is not accepted as a number: the whole answer is
    // dropped, including its valid distance.
    QTest::newRow("metin-sure") << 200 << QByteArray(R"({"routes":[{"duration":"600","distance":5000}]})")
                                << false << true;
    // The body is the same usable one as in "cevap", so the status alone must cause the fall-back
    // here and in the next row.
    QTest::newRow("429") << 429 << rotaGovdesi(600, 5000) << false << true;
    QTest::newRow("500") << 500 << rotaGovdesi(600, 5000) << false << true;
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it. The figures are readable,
    // but one bad byte in an unrelated field makes the whole answer unusable.
    QTest::newRow("bozuk-utf8")
        << 200 << QByteArray("{\"routes\":[{\"duration\":600,\"distance\":5000,\"x\":\"\xC3\x28\"}]}")
        << false << true;
    QTest::newRow("zaman-asimi") << 200 << QByteArray() << true << true;
  }
  // OSRM's figures, else 25 km/h over the great circle; longitude first.
  void rota() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(bool, beklet);
    QFETCH(bool, yedek);
    // Short limits let the held-back reply of the last row run out quickly.
    konum::detail::zamanAsimlariniAyarla(200, 300);
    yol_->yanitla(QStringLiteral("/route/"), YolYaniti{durum, govde, beklet});
    const auto r = konumBekle(konum::rotaBilgisi(Konum{41, 29}, kuzeyde(10)));
    if (yedek) {
      QVERIFY(std::abs(r.km - 10.0) < 1e-9);
      // 10 km at 25 km/h is 0.4 hours, or 24 minutes.
      QVERIFY(std::abs(r.dk - 24.0) < 1e-9);
    } else {
      QCOMPARE(r.dk, 10.0);
      QCOMPARE(r.km, 5.0);
    }
    const auto l = yol_->istekler(QStringLiteral("/route/"));
    // One request in every row, so a failed answer leads straight to the estimate and is not
    // retried.
    QCOMPARE(l.size(), 1);
    QVERIFY(l[0].yol.startsWith(QStringLiteral("/route/v1/driving/29,41;29,")));
    QVERIFY(l[0].yol.endsWith(QStringLiteral("?overview=false")));
    QCOMPARE(l[0].kullanici, QByteArray("Kordelani-Yonetici/1.0"));
    QCOMPARE(l[0].kabul, QByteArray("application/json"));
  }

  void yolUstu_data() {
    QTest::addColumn<int>("durak");
    QTest::addColumn<double>("bacakSn");
    QTest::addColumn<double>("bacakM");
    QTest::addColumn<double>("beklenen");  // -1: none
    // Every leg gets the same answer, so adding a stop costs exactly one more leg wherever it
    // goes. Here the run grows from one 60 s leg to two, which is 1 extra minute.
    QTest::newRow("bir-durak-3.5km") << 1 << 60.0 << 3500.0 << 1.0;
    QTest::newRow("sinir-km-ile") << 1 << 240.0 << 3500.0 << -1.0;  // 4 min against 3.5 km
    QTest::newRow("12km-sinir-5") << 2 << 240.0 << 6000.0 << 4.0;
    // Same 12 km as the row above, two legs of 6 km, but the extra leg takes 330 s, or 5.5
    // minutes, and is refused where 4 minutes was accepted.
    QTest::newRow("12km-ustu-5") << 2 << 330.0 << 6000.0 << -1.0;
    QTest::newRow("dort-durak-30") << 4 << 300.0 << 6000.0 << 5.0;
    // Differs from the row above only in the number of stops. Before the insertion four stops make
    // 24 km and 20 minutes, five make 30 km and 25 minutes, and the same 5 extra minutes are then
    // refused.
    QTest::newRow("bes-durak-30-ustu") << 5 << 300.0 << 6000.0 << -1.0;
  }
  // Every insertion place is tried; n stops cost n + (n + 1)² route requests.
  void yolUstu() {
    QFETCH(int, durak);
    QFETCH(double, bacakSn);
    QFETCH(double, bacakM);
    QFETCH(double, beklenen);
    yol_->yanitla(QStringLiteral("/route/"), YolYaniti{200, rotaGovdesi(bacakSn, bacakM), false});
    QStringList duraklar;
    for (int i = 1; i <= durak; ++i) duraklar << QStringLiteral("Durak %1").arg(i);
    const auto ek = konumBekle(konum::yolUstuEkSure(Konum{41, 29}, duraklar, Konum{41.1, 29.1}));
    if (beklenen < 0)
      QVERIFY(!ek);
    else
      QCOMPARE(ek.value_or(-1), beklenen);
    // The first n are the legs of the present run; each of the n + 1 insertion places then asks
    // for its own n + 1 legs. One stop gives 1 + 4 = 5 requests, five stops give 5 + 36 = 41.
    // Equal legs are not shared between places.
    QCOMPARE(yol_->istekler(QStringLiteral("/route/")).size(), durak + (durak + 1) * (durak + 1));
    // The stops came from the backend table, so no search was needed.
    QVERIFY(yol_->istekler(QStringLiteral("/n")).isEmpty());
  }

  // No stops, or a stop that cannot be found: none.
  void yolUstuYok() {
    QVERIFY(!konumBekle(konum::yolUstuEkSure(Konum{41, 29}, {}, Konum{41.1, 29.1})));
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, "[]", false});
    yol_->yanitla(QStringLiteral("/p/api"), YolYaniti{200, R"({"features":[]})", false});
    QVERIFY(!konumBekle(
        konum::yolUstuEkSure(Konum{41, 29}, {QStringLiteral("Bilinmez Sk. 3")}, Konum{41.1, 29.1})));
    // Covers both calls above: stops are located before any route is asked for, so one unknown
    // stop costs no route request.
    QVERIFY(yol_->istekler(QStringLiteral("/route/")).isEmpty());
  }

  // The backend table answers first and is kept in memory only; a found
  // outside answer goes to memory and the preferences; a blank address asks
  // nobody.
  void onbellekler() {
    QVERIFY(!konumBekle(konum::adresiKoordinataCevir(QStringLiteral("   "))));
    QVERIFY(yol_->istekler().isEmpty());
    const auto t = konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Tablodaki Adres")));
    QVERIFY(t && t->lat == 40.5);
    QVERIFY(!konum::detail::onbellek().contains("Tablodaki Adres"));
    // The latitude is text and the longitude a number on purpose; both forms have to be read.
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, R"([{"lat":"41.5","lon":29.25}])", false});
    const auto n = konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5")));
    QVERIFY(n && n->lat == 41.5 && n->lng == 29.25);
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
    QVERIFY(yol_->istekler(QStringLiteral("/n/search"))[0].yol.startsWith(
        QStringLiteral("/n/search?q=Moda%20Cad.%205&format=json&limit=1")));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search"))[0].kullanici, QByteArray("Kordelani-Yonetici/1.0"));
    JSON_ESIT(konum::detail::onbellek()["Moda Cad. 5"], j(R"({"lat": 41.5, "lng": 29.25})"));
    (void)konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5")));
    // The repeat is answered from the cache, so the count stays at one.
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
    // From the preferences after the memory is gone.
    konum::detail::sifirla();
    QVERIFY(konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
  }

  // With a nearby point: the area box goes to Nominatim; Photon's hit is
  // taken up to 80 km away, skipped beyond; a clean not-found is cached as null.
  void photonMesafe_data() {
    QTest::addColumn<double>("km");
    QTest::addColumn<bool>("alinir");
    // The small margin keeps rounding in the great-circle formula from pushing a point meant to
    // lie on the limit just beyond it.
    QTest::newRow("80.0") << 80.0 - 1e-9 << true;
    QTest::newRow("80.1") << 80.1 << false;
  }
  void photonMesafe() {
    QFETCH(double, km);
    QFETCH(bool, alinir);
    const Konum hedef = kuzeyde(km);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, "[]", false});
    // The coordinates need 17 digits. With the default six, the latitude 41.719457 of the 80 km
    // point would become 41.7195, about 5 m further north, and the accepted row would fall outside
    // the limit.
    yol_->yanitla(QStringLiteral("/p/api"),
                  YolYaniti{200,
                            QByteArray(R"({"features":[{"geometry":{"coordinates":[)") +
                                QByteArray::number(hedef.lng, 'g', 17) + "," +
                                QByteArray::number(hedef.lat, 'g', 17) + "]}}]}",
                            false});
    const auto n = konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"), Konum{41, 29}));
    QCOMPARE(bool(n), alinir);
    const auto nom = yol_->istekler(QStringLiteral("/n/search"));
    QCOMPARE(nom.size(), 2);
    // The box reaches 0.3 degrees to each side of the nearby point (41, 29), written as west,
    // north, east, south.
    QVERIFY(nom[0].yol.endsWith(QStringLiteral("&countrycodes=tr&viewbox=28.7,41.3,29.3,40.7&bounded=1")));
    const auto ph = yol_->istekler(QStringLiteral("/p/api"));
    QCOMPARE(ph.size(), 1);  // the address as typed never goes to Photon
    QCOMPARE(ph[0].yol, QStringLiteral("/p/api/?q=Moda%20Caddesi&limit=1&lat=41&lon=29"));
    const Json ob = konum::detail::onbellek();
    QVERIFY(ob.contains("Moda Cad. 5@41.0,29.0"));
    // The key exists in both rows. A stored null means "asked and not found", which differs from a
    // missing key, meaning that nothing final is known.
    QCOMPARE(ob["Moda Cad. 5@41.0,29.0"].is_null(), !alinir);
  }

  // Requests are released 1100 ms apart; after a 429 Nominatim rests for 15
  // minutes, look-ups go to Photon alone and their failed none is not cached.
  void hizVeEngel() {
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{429, "[]", false});
    yol_->yanitla(QStringLiteral("/p/api"), YolYaniti{200, R"({"features":[]})", false});
    const qint64 bas = saat_;
    QVERIFY(!konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    // The block counts from the moment of the refused request, which went out without a sleep, so
    // the clock still stood at its starting value.
    QCOMPARE(konum::detail::engelSonu(), bas + 900000);
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
    QCOMPARE(yol_->istekler(QStringLiteral("/p/api")).size(), 1);
    // A single spacing covers both services: the Photon request waits because of the Nominatim
    // request before it.
    QCOMPARE(uyumalar_, (QList<qint64>{1100}));  // before the Photon request
    QVERIFY(!konum::detail::onbellek().contains("Moda Cad. 5"));
    // Blocked: Photon alone, and asked again since nothing was cached.
    QVERIFY(!konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
    QCOMPARE(yol_->istekler(QStringLiteral("/p/api")).size(), 2);
    // After 15 minutes Nominatim is asked again.
    saat_ = bas + 900000;
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, R"([{"lat":"41","lon":"29"}])", false});
    QVERIFY(konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 2);
  }

  // Two look-ups asked together run one after the other, paced.
  void sira() {
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, R"([{"lat":"41","lon":"29"}])", false});
    // Both tasks are under way before the first is awaited, so the order checked below comes from
    // the queueing in the look-up and not from the order of waiting.
    auto a = konum::adresiKoordinataCevir(QStringLiteral("Birinci Sk. 1"));
    auto b = konum::adresiKoordinataCevir(QStringLiteral("İkinci Sk. 2"));
    QVERIFY(konumBekle(std::move(a)));
    QVERIFY(konumBekle(std::move(b)));
    const auto l = yol_->istekler(QStringLiteral("/n/search"));
    QCOMPARE(l.size(), 2);
    QVERIFY(l[0].yol.contains(QStringLiteral("Birinci")));
    // Only the second look-up has to wait; the first finds no recent request before it.
    QCOMPARE(uyumalar_.size(), 1);
    QCOMPARE(uyumalar_[0], 1100);
  }

  // A malformed answer is a temporary failure: nothing is cached.
  void bozukCevap() {
    // The byte 0xFF never occurs in valid UTF-8, so the answer as a whole cannot be read.
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, "[{\"lat\":\"4\xFF\",\"lon\":\"29\"}]", false});
    yol_->yanitla(QStringLiteral("/p/api"), YolYaniti{200, R"({"features":[]})", false});
    QVERIFY(!konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    QVERIFY(!konum::detail::onbellek().contains("Moda Cad. 5"));
    QVERIFY(!konumBekle(konum::adresiKoordinataCevir(QStringLiteral("Moda Cad. 5"))));
    // One Nominatim request per look-up: a failure ends the asking there, while clean empty
    // answers in photonMesafe() lead on to a second candidate. Photon's clean empty answer does
    // not make the result final either.
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 2);
  }
};

// The generated moc file has to be included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstKonum)
#include "tst_konum.moc"
