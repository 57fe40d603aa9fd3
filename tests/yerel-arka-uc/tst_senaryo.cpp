// Scenario values the stand-in works out itself (times relative to its
// clock, its own address), range answers, pictures stored in base64, and the
// status recorded with every request.
#include <QDateTime>
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

const char *kSenaryoTesti = R"({
  "agac": {"firmalar": {"F1": {"olay": {"zaman": {"$simdi": -60000}}}}},
  "tablolar": {"vardiyalar": [{"id": 1, "baslangic": {"$bugun": 36000000}}]},
  "rpc": {
    "ping": {"cevap": "pong"},
    "zamanlar": {"cevap": {"simdi": {"$simdi": 0}, "once": {"$simdi": -3600000}, "bugun": {"$bugun": 0},
                           "gorsel": {"$adres": "/storage/v1/object/public/resimler/a.png"},
                           "sade": {"$simdi": 1, "baska": 2}, "metin": {"$simdi": "5"}}},
    "oturumlar": {"aralik": {"alan": "bas", "bas": "bas_ms", "bit": "bit_ms"},
                  "cevap": [{"n": 1, "bas": 100}, {"n": 2, "bas": 200}, {"n": 3, "bas": 300}, {"n": 4}]}
  },
  "depolar": [{"ad": "resimler", "acik": true}],
  "nesneler": [{"kova": "resimler", "yol": "a.png", "tur": "image/png", "taban64": "iVBORw0KGgoAAP8="}]
})";

qint64 simdiMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

class TstSenaryo : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  Json rpc(const QString &ad, const QByteArray &govde = "{}") {
    return sunucu
        ->iste("POST", QStringLiteral("/rest/v1/rpc/") + ad, govde, {{"Content-Type", "application/json"}})
        .json();
  }

 private Q_SLOTS:
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kSenaryoTesti));
    QVERIFY(sunucu->calisiyor());
  }

  void zamanVeAdresCozulur() {
    const qint64 once = simdiMs();
    const Json c = rpc(QStringLiteral("zamanlar"));
    const qint64 sonra = simdiMs();
    QVERIFY2(c["simdi"].is_number_integer(), c.dump().c_str());
    // The stand-in's clock has whole seconds.
    QVERIFY(c["simdi"].get<qint64>() >= once / 1000 * 1000 && c["simdi"].get<qint64>() <= sonra);
    QCOMPARE(c["once"].get<qint64>(), c["simdi"].get<qint64>() - 3600000);
    // The start of today in Turkey time: a UTC+3 midnight, at most a day ago.
    const qint64 bugun = c["bugun"].get<qint64>();
    QCOMPARE((bugun + 3 * 3600000) % 86400000, 0);
    QVERIFY(bugun <= c["simdi"].get<qint64>() && c["simdi"].get<qint64>() - bugun < 86400000);
    QCOMPARE(c["gorsel"],
             Json(json::ss(sunucu->adres() + QStringLiteral("/storage/v1/object/public/resimler/a.png"))));
    // Maps with other keys, or a marker without a number, stay as written.
    QCOMPARE(c["sade"], json::ayristir(R"({"$simdi": 1, "baska": 2})"));
    QCOMPARE(c["metin"], json::ayristir(R"({"$simdi": "5"})"));

    // The tree and the tables are worked out when the scenario is loaded.
    const Json olay = sunucu->agac(QStringLiteral("firmalar/F1/olay/zaman"));
    QVERIFY(olay.is_number_integer());
    QVERIFY(olay.get<qint64>() <= simdiMs() - 60000 && olay.get<qint64>() > once - 60000 - 600000);
    const Json satirlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=vardiyalar"));
    QCOMPARE(satirlar[0]["baslangic"].get<qint64>(), bugun + 36000000);
  }

  void aralikDaraltir_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QList<int>>("kalan");
    QTest::newRow("iki uc dahil") << QByteArray(R"({"bas_ms": 100, "bit_ms": 200})") << QList<int>{1, 2};
    QTest::newRow("alt uc yok") << QByteArray(R"({"bit_ms": 250})") << QList<int>{1, 2};
    QTest::newRow("ust uc yok") << QByteArray(R"({"bas_ms": 150})") << QList<int>{2, 3};
    QTest::newRow("bos aralik") << QByteArray(R"({"bas_ms": 400, "bit_ms": 500})") << QList<int>{};
  }
  void aralikDaraltir() {
    QFETCH(QByteArray, govde);
    QFETCH(QList<int>, kalan);
    const Json c = rpc(QStringLiteral("oturumlar"), govde);
    QVERIFY(c.is_array());
    QList<int> n;
    for (const Json &o : c) n << o["n"].get<int>();
    QCOMPARE(n, kalan);
  }

  void taban64NesneBaytlariyla() {
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/storage/v1/object/public/resimler/a.png"));
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, QByteArray::fromBase64("iVBORw0KGgoAAP8="));
    QCOMPARE(y.baslik("content-type"), QByteArray("image/png"));
  }

  void durumKaydedilir() {
    sunucu->istekleriTemizle();
    rpc(QStringLiteral("ping"));
    rpc(QStringLiteral("yok_boyle"));
    sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar"), {}, {{"apikey", "yanlis"}});
    const Json k = sunucu->istekler();
    QCOMPARE(k.size(), 3u);
    QCOMPARE(k[0]["durum"], Json(200));
    QCOMPARE(k[1]["durum"], Json(404));
    QCOMPARE(k[2]["durum"], Json(401));
  }
};

QTEST_MAIN(TstSenaryo)
#include "tst_senaryo.moc"
