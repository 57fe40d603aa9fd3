// Listening to tree paths against the stand-in backend: reads through
// "yoldan_oku_ozetli", changes of its backing table "agac_dugumleri" over the
// realtime socket, courier locations through "kurye_konumlari".
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "bekle.h"
#include "platform/arka_uc.h"
#include "platform/gercek_zamanli_istemci.h"
#include "yerel_arka_uc.h"
#include "zemvar/agac.h"

using namespace std::chrono_literals;

namespace {

Json agacDinleSenaryosu() {
  return Json::parse(R"({
    "agac": {"firmalar": {
      "F1": {"havuz": {"p1": {"tutar": 10}},
             "kuryeler": {"5551": {"ad": "Ali"}, "5552": {"ad": "Cem", "konum": {"lat": 1, "lng": 1, "zaman": 5, "not": "x"}}},
             "yanKuryeler": {"5553": {"ad": "Can"}}},
      "F2": {"havuz": {"q1": {"tutar": 3}}},
      "F3": {"kuryeler": {"5554": {"ad": "Efe"}}, "yanKuryeler": {"5557": {"ad": "Ece"}}},
      "F4": {"kuryeler": {"5555": {"ad": "Oya"}}}
    }},
    "tablolar": {"kurye_konumlari": []}
  })");
}

// What a stream delivered, in order.
struct Teslimler {
  std::vector<Json> degerler;
  int hatalar = 0;
  void bagla(AgacAkisi &akis) {
    akis.dinle([this](const Json &d) { degerler.push_back(d); }, [this](std::exception_ptr) { ++hatalar; });
  }
  int sayi() const { return static_cast<int>(degerler.size()); }
};

}  // namespace

class TestAgacDinle : public QObject {
  Q_OBJECT

  // Calls of the procedure `yordam` with `alan` = `deger` the stand-in has seen.
  int cagrilar(const QString &yordam, const char *alan, const QString &deger) {
    int n = 0;
    for (const Json &i : arkaUc_->isteklerYolu(QStringLiteral("/rpc/") + yordam)) {
      const Json g = i.value("govde", Json());
      if (g.is_object() && json::metin(g.value(alan, Json())) == deger) ++n;
    }
    return n;
  }
  int okumalar(const QString &yol) { return cagrilar(QStringLiteral("yoldan_oku_ozetli"), "yol", yol); }
  int yoklamalar(const QString &sahip) { return cagrilar(QStringLiteral("kurye_konumlari"), "sahip", sahip); }
  // A read answered: the requests sent before it have reached the stand-in.
  void gidipGel() { bekle(Agac::oku(QStringLiteral("kanit"))); }
  bool kanallarHazir(const AgacAkisi &akis, int sayi) {
    return QTest::qWaitFor(
        [&] {
          if (akis.kanalSayisi() != sayi) return false;
          for (auto *k : GercekZamanliIstemci::ortak()->kanallar())
            if (k->ad().startsWith(QStringLiteral("agac:")) && !k->katildi()) return false;
          return true;
        },
        10000);
  }
  void konumlar(const Json &liste) {
    arkaUc_->cevapAyarla({{"tur", "rpc"}, {"ad", "kurye_konumlari"}, {"cevap", liste}});
  }

 private Q_SLOTS:
  void initTestCase() {
    arkaUc_ = std::make_unique<YerelArkaUc>(agacDinleSenaryosu());
    QVERIFY(arkaUc_->calisiyor());
    ArkaUcIstemcisi::Ayarlar a;
    a.adres = arkaUc_->adres();
    a.anahtar = arkaUc_->anahtar();
    a.otomatikYenileme = false;
    db_ = std::make_unique<ArkaUcIstemcisi>(a);
    ArkaUcIstemcisi::ortakAyarla(db_.get());
    const QString anahtar = arkaUc_->anahtar();
    gz_ = std::make_unique<GercekZamanliIstemci>(arkaUc_->adres(), anahtar, [anahtar] { return anahtar; });
    GercekZamanliIstemci::ortakAyarla(gz_.get());
    Agac::canliKonumlar = true;
    agac_dinle::konumAraligiAyarla(150ms);
  }

  void cleanup() {
    agac_dinle::onPlandaAyarla({});
    QTRY_VERIFY_WITH_TIMEOUT(gz_->kanallar().isEmpty(), 10000);
  }

  void kuryeYolu_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("eslesir");
    QTest::addColumn<QString>("sahip");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("tel");
    QTest::newRow("list") << "firmalar/F1/kuryeler" << true << "F1"
                          << "ana"
                          << "";
    QTest::newRow("other list") << "firmalar/F1/yanKuryeler" << true << "F1"
                                << "yan"
                                << "";
    QTest::newRow("one courier") << "araciKurumlar/K-9/kuryeler/5551234" << true << "K-9"
                                 << "ana"
                                 << "5551234";
    QTest::newRow("phone with letters") << "firmalar/F1/kuryeler/555a" << false << ""
                                        << ""
                                        << "";
    QTest::newRow("below a courier") << "firmalar/F1/kuryeler/5551/konum" << false << ""
                                     << ""
                                     << "";
    QTest::newRow("other root") << "kullanicilar/F1/kuryeler" << false << ""
                                << ""
                                << "";
    QTest::newRow("no owner") << "firmalar//kuryeler" << false << ""
                              << ""
                              << "";
    QTest::newRow("pool") << "firmalar/F1/havuz" << false << ""
                          << ""
                          << "";
  }
  void kuryeYolu() {
    QFETCH(QString, yol);
    QFETCH(bool, eslesir);
    const auto k = Agac::_kuryeYolu(yol);
    QCOMPARE(k.has_value(), eslesir);
    if (!k) return;
    QFETCH(QString, sahip);
    QFETCH(QString, tur);
    QFETCH(QString, tel);
    QCOMPARE(k->sahip, sahip);
    QCOMPARE(k->tur, tur);
    QCOMPARE(k->tel, tel);
  }

  // The first read, then a new read after a write under the business; a
  // write of another business causes none.
  void ilkOkumaVeDegisiklik() {
    auto akis = Agac::dinle(QStringLiteral("/firmalar/F1/havuz/"));
    Teslimler t;
    t.bagla(*akis);
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 1, 10000);
    JSON_ESIT(t.degerler[0], Json::parse(R"({"p1": {"tutar": 10}})"));
    QVERIFY(kanallarHazir(*akis, 1));
    // The read after the subscription finds nothing new and delivers nothing.
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(QStringLiteral("firmalar/F1/havuz")), 2, 10000);

    bekle(Agac::yaz({{"firmalar/F2/havuz/q2", {{"tutar", 4}}}}));
    bekle(Agac::yaz({{"firmalar/F1/havuz/p2", {{"tutar", 7}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 2, 10000);
    JSON_ESIT(t.degerler[1], Json::parse(R"({"p1": {"tutar": 10}, "p2": {"tutar": 7}})"));
    QCOMPARE(okumalar(QStringLiteral("firmalar/F1/havuz")), 3);
    // Nothing else comes before the value of the next change.
    bekle(Agac::yaz({{"firmalar/F1/havuz/p3", {{"tutar", 1}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 3, 10000);
    JSON_ESIT(t.degerler[2], Json::parse(R"({"p1": {"tutar": 10}, "p2": {"tutar": 7}, "p3": {"tutar": 1}})"));
    QCOMPARE(okumalar(QStringLiteral("firmalar/F1/havuz")), 4);
    QCOMPARE(t.hatalar, 0);
  }

  // Ten changes within 100 ms: one read, 150 ms after the last.
  void sicramaTekOkuma() {
    const int basta = okumalar(QStringLiteral("firmalar/F2/havuz"));
    auto akis = Agac::dinle(QStringLiteral("firmalar/F2/havuz"));
    Teslimler t;
    t.bagla(*akis);
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 1, 10000);
    QVERIFY(kanallarHazir(*akis, 1));
    // The first read and the one after the subscription.
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(QStringLiteral("firmalar/F2/havuz")), basta + 2, 10000);
    const int once = basta + 2;
    QElapsedTimer saat;
    saat.start();
    for (int i = 0; i < 10; ++i) {
      arkaUc_->gercekZamanliEkle({{"tablo", "agac_dugumleri"},
                                  {"tur", "UPDATE"},
                                  {"kayit", {{"firma", "F2"}, {"yol", "firmalar/F2"}}}});
    }
    const qint64 son = saat.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(QStringLiteral("firmalar/F2/havuz")), once + 1, 10000);
    QVERIFY(saat.elapsed() >= son + 120);  // counted from the last change, less the trip of its reply
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 2, 10000);
    // No second read comes before the one of the next change.
    bekle(Agac::yaz({{"firmalar/F2/havuz/q3", {{"tutar", 5}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 3, 10000);
    QVERIFY(t.degerler[2].contains("q3"));
    QCOMPARE(okumalar(QStringLiteral("firmalar/F2/havuz")), once + 2);
  }

  // A write between the first read and the channel's subscription, which no
  // change reaches: the read after the subscription delivers it, once; with
  // no such write that read delivers nothing. A later change is then the
  // next value.
  void yaziAbonelikOncesi_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<bool>("arada");
    QTest::newRow("arada yazı") << QStringLiteral("F5") << true;
    QTest::newRow("yazı yok") << QStringLiteral("F6") << false;
  }
  void yaziAbonelikOncesi() {
    QFETCH(QString, firma);
    QFETCH(bool, arada);
    const QString yol = QStringLiteral("firmalar/") + firma + QStringLiteral("/havuz");
    if (arada) {
      // The backend's answer to "yol_dinleme" as usual, and right after it,
      // before the client can join, a write under the path.
      Json yaz = Json::object();
      yaz[json::ss(yol + QStringLiteral("/z1"))] = Json{{"tutar", 1}};
      arkaUc_->cevapAyarla(
          {{"tur", "rpc"},
           {"ad", "yol_dinleme"},
           {"arguman", {{"yol", json::ss(yol)}}},
           {"cevap", {{"sutun", "firma"}, {"deger", json::ss(firma)}, {"tablolar", {"agac_dugumleri"}}}},
           {"sonra", {{"agac_yaz", Json::array({yaz})}}}});
    }
    auto akis = Agac::dinle(yol);
    Teslimler t;
    t.bagla(*akis);
    QVERIFY(kanallarHazir(*akis, 1));
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(yol), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), arada ? 2 : 1, 10000);
    JSON_ESIT(t.degerler[0], Json());
    const Json z1 = Json::parse(R"({"z1": {"tutar": 1}})");
    if (arada) JSON_ESIT(t.degerler[1], z1);

    bekle(Agac::yaz({{json::ss(yol + QStringLiteral("/z2")), {{"tutar", 2}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(yol), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), arada ? 3 : 2, 10000);
    Json son = arada ? z1 : Json::object();
    son["z2"] = Json{{"tutar", 2}};
    JSON_ESIT(t.degerler.back(), son);
    QCOMPARE(t.hatalar, 0);
  }

  // A failing "yol_dinleme" leaves the first read and the location merges;
  // the same location again delivers nothing.
  void yolDinlemeHatasi() {
    arkaUc_->cevapAyarla({{"tur", "rpc"},
                          {"ad", "yol_dinleme"},
                          {"arguman", {{"yol", "firmalar/F3/kuryeler"}}},
                          {"hata", {{"code", "P0001"}, {"message", "dinlenemez"}}}});
    konumlar(Json::parse(R"([{"tel": "5554", "tur": "ana", "lat": 40.5, "lng": 29.1, "zaman": 1000}])"));
    auto akis = Agac::dinle(QStringLiteral("firmalar/F3/kuryeler"));
    Teslimler t;
    t.bagla(*akis);
    QTRY_COMPARE_WITH_TIMEOUT(t.sayi(), 2, 10000);
    QCOMPARE(akis->kanalSayisi(), 0);
    JSON_ESIT(t.degerler[0], Json::parse(R"({"5554": {"ad": "Efe"}})"));
    JSON_ESIT(t.degerler[1],
              Json::parse(R"({"5554": {"ad": "Efe", "konum": {"lat": 40.5, "lng": 29.1, "zaman": 1000}}})"));
    // The other list of the owner is polled with it: once its courier's new
    // location has arrived there, this stream has had the same poll.
    auto yan = Agac::dinle(QStringLiteral("firmalar/F3/yanKuryeler"));
    Teslimler ty;
    ty.bagla(*yan);
    QTRY_COMPARE_WITH_TIMEOUT(ty.sayi(), 1, 10000);
    konumlar(Json::parse(R"([{"tel": "5554", "tur": "ana", "lat": 40.5, "lng": 29.1, "zaman": 1000},
                             {"tel": "5557", "tur": "yan", "lat": 2, "lng": 3, "zaman": 1001}])"));
    QTRY_COMPARE_WITH_TIMEOUT(ty.sayi(), 2, 10000);
    JSON_ESIT(ty.degerler[1]["5557"]["konum"], Json::parse(R"({"lat": 2, "lng": 3, "zaman": 1001})"));
    QCOMPARE(t.sayi(), 2);
  }

  // The list of own couriers merges "ana" locations only, the other list
  // "yan" only; a phone given as a number matches; nobody is created.
  void konumlarTurlereGore() {
    konumlar(Json::parse(R"([
      {"tel": "5551", "tur": "ana", "lat": 41.0, "lng": 29.0, "zaman": 2000},
      {"tel": 5553, "tur": "yan", "lat": 38.4, "lng": 27.1, "zaman": 2001, "sahte": true},
      {"tel": "5553", "tur": "ana", "lat": 1, "lng": 1, "zaman": 1},
      {"tel": "5551", "tur": "yan", "lat": 2, "lng": 2, "zaman": 2},
      "bozuk", 7
    ])"));
    auto ana = Agac::dinle(QStringLiteral("firmalar/F1/kuryeler"));
    auto yan = Agac::dinle(QStringLiteral("firmalar/F1/yanKuryeler"));
    Teslimler ta, ty;
    ta.bagla(*ana);
    ty.bagla(*yan);
    QTRY_VERIFY_WITH_TIMEOUT(ta.sayi() == 2 && ty.sayi() == 2, 10000);
    JSON_ESIT(ta.degerler[1],
              Json::parse(R"({"5551": {"ad": "Ali", "konum": {"lat": 41.0, "lng": 29.0, "zaman": 2000}},
        "5552": {"ad": "Cem", "konum": {"lat": 1, "lng": 1, "zaman": 5, "not": "x"}}})"));
    JSON_ESIT(
        ty.degerler[1],
        Json::parse(
            R"({"5553": {"ad": "Can", "konum": {"lat": 38.4, "lng": 27.1, "zaman": 2001, "sahte": true}}})"));
    QCOMPARE(yoklamalar(QStringLiteral("F1")) > 0, true);

    // The fake mark goes with the next location that lacks it; the other
    // keys of the stored location stay.
    konumlar(Json::parse(R"([{"tel": "5553", "tur": "yan", "lat": 38.5, "lng": 27.1, "zaman": 2002},
                             {"tel": "5552", "tur": "ana", "lat": 2, "lng": 1, "zaman": 6}])"));
    QTRY_VERIFY_WITH_TIMEOUT(ta.sayi() == 3 && ty.sayi() == 3, 10000);
    JSON_ESIT(ty.degerler[2]["5553"]["konum"], Json::parse(R"({"lat": 38.5, "lng": 27.1, "zaman": 2002})"));
    JSON_ESIT(ta.degerler[2]["5552"]["konum"],
              Json::parse(R"({"lat": 2, "lng": 1, "zaman": 6, "not": "x"})"));
    JSON_ESIT(ta.degerler[2]["5551"], ta.degerler[1]["5551"]);
  }

  // One courier's path merges that phone only; a path with a query, nothing.
  void tekKuryeVeSorgu() {
    konumlar(Json::parse(R"([{"tel": 5552, "tur": "ana", "lat": 3, "lng": 3, "zaman": 9},
                             {"tel": "5551", "tur": "ana", "lat": 4, "lng": 4, "zaman": 9}])"));
    auto tek = Agac::dinle(QStringLiteral("firmalar/F1/kuryeler/5552"));
    auto sorgulu = Agac::dinle(QStringLiteral("firmalar/F1/kuryeler"), {{"alan", "ad"}, {"esit", "Ali"}});
    Teslimler tt, ts;
    tt.bagla(*tek);
    ts.bagla(*sorgulu);
    QTRY_VERIFY_WITH_TIMEOUT(tt.sayi() == 2 && ts.sayi() == 1, 10000);
    JSON_ESIT(tt.degerler[1],
              Json::parse(R"({"ad": "Cem", "konum": {"lat": 3, "lng": 3, "zaman": 9, "not": "x"}})"));
    const int yoklama = yoklamalar(QStringLiteral("F1"));
    QTRY_VERIFY_WITH_TIMEOUT(yoklamalar(QStringLiteral("F1")) >= yoklama + 2, 10000);
    QCOMPARE(ts.sayi(), 1);
    QCOMPARE(tt.sayi(), 2);
  }

  // Cancelling the last stream of an owner stops its poll; while the window
  // is not in the foreground nothing is polled.
  void yoklamaninOmru() {
    konumlar(Json::array());
    auto a = Agac::dinle(QStringLiteral("firmalar/F4/kuryeler"));
    auto b = Agac::dinle(QStringLiteral("firmalar/F4/kuryeler/5555"));
    // Registered at creation, before anybody listens.
    QTRY_VERIFY_WITH_TIMEOUT(yoklamalar(QStringLiteral("F4")) >= 2, 10000);
    a.reset();
    const int n = yoklamalar(QStringLiteral("F4"));
    QTRY_VERIFY_WITH_TIMEOUT(yoklamalar(QStringLiteral("F4")) >= n + 2,
                             10000);  // one stream left: still polled

    // Every tick asks for the window's state first.
    bool onde = false;
    int soruldu = 0;
    agac_dinle::onPlandaAyarla([&onde, &soruldu] {
      ++soruldu;
      return std::optional<bool>(onde);
    });
    QTRY_VERIFY_WITH_TIMEOUT(soruldu >= 1, 10000);
    gidipGel();  // a poll of an earlier tick has arrived by now
    const int arka = yoklamalar(QStringLiteral("F4"));
    const int sonraki = soruldu + 2;
    QTRY_VERIFY_WITH_TIMEOUT(soruldu >= sonraki, 10000);
    gidipGel();
    QCOMPARE(yoklamalar(QStringLiteral("F4")), arka);
    onde = true;
    QTRY_VERIFY_WITH_TIMEOUT(yoklamalar(QStringLiteral("F4")) > arka, 10000);

    b->iptal();
    gidipGel();
    const int son = yoklamalar(QStringLiteral("F4"));
    // Another owner is polled at the same interval: three of its polls span
    // more than one tick of a poll of F4 that had been left running.
    const int baskaIlk = yoklamalar(QStringLiteral("F1"));
    auto baska = Agac::dinle(QStringLiteral("firmalar/F1/kuryeler"));
    QTRY_VERIFY_WITH_TIMEOUT(yoklamalar(QStringLiteral("F1")) >= baskaIlk + 3, 10000);
    gidipGel();
    QCOMPARE(yoklamalar(QStringLiteral("F4")), son);
  }

  // A stream cancelled while its first read is on the way delivers nothing
  // and opens no channel.
  void baslarkenIptal() {
    const QString yol = QStringLiteral("firmalar/F2/havuz");
    const int basta = okumalar(yol);
    const int dinlemeler = cagrilar(QStringLiteral("yol_dinleme"), "yol", yol);
    arkaUc_->aksaklik({{"gecikme_ms", 300}, {"adet", 1}});
    auto akis = Agac::dinle(yol);
    Teslimler t;
    t.bagla(*akis);
    // Cancelled before any answer can have been handled; the read goes out
    // all the same and the stand-in holds its answer back.
    akis->iptal();
    QTRY_COMPARE_WITH_TIMEOUT(okumalar(yol), basta + 1, 10000);
    // A read held back longer, sent later: the first answer has arrived
    // before this one.
    arkaUc_->aksaklik({{"gecikme_ms", 600}, {"adet", 1}});
    gidipGel();
    QCOMPARE(t.sayi(), 0);
    QCOMPARE(akis->kanalSayisi(), 0);
    QVERIFY(gz_->kanallar().isEmpty());
    QCOMPARE(cagrilar(QStringLiteral("yol_dinleme"), "yol", yol), dinlemeler);
  }

  void cleanupTestCase() {
    Agac::canliKonumlar = false;
    GercekZamanliIstemci::ortakAyarla(nullptr);
    ArkaUcIstemcisi::ortakAyarla(nullptr);
    gz_.reset();
    db_.reset();
    arkaUc_.reset();
  }

 private:
  std::unique_ptr<YerelArkaUc> arkaUc_;
  std::unique_ptr<ArkaUcIstemcisi> db_;
  std::unique_ptr<GercekZamanliIstemci> gz_;
};

QTEST_GUILESS_MAIN(TestAgacDinle)
#include "tst_agac_dinle.moc"
