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
    // A seed of 10:00 today is kept at 10:00 from 11:00 on; before that it
    // is drawn back before the moment the scenario was laid.
    const qint64 vardiya = satirlar[0]["baslangic"].get<qint64>();
    if (once - bugun >= 11 * 3600000 + 60000)
      QCOMPARE(vardiya, bugun + 36000000);
    else
      QVERIFY(vardiya >= bugun && vardiya <= sonra && vardiya <= bugun + 36000000);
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

  // A seeded moment of today never lies after the moment the scenario is
  // laid, however early in the day: the tree, the tables and the records
  // keep their order, stay within today, and keep their time where it is
  // more than an hour (at most half the day passed) behind. Yesterday's and
  // tomorrow's seeds and a fixed answer's planned time stay as written.
  void bugunkuTohumlarGecmiste_data() {
    QTest::addColumn<int>("dakika");  // the stand-in's time of day in Turkey, minutes
    QTest::addColumn<int>("ayni");    // how many of the seeds keep their time
    QTest::newRow("gece yarısından hemen sonra") << 20 << 0;
    QTest::newRow("sabah") << 8 * 60 << 1;
    QTest::newRow("öğle") << 12 * 60 + 30 << 2;
    QTest::newRow("gece geç") << 23 * 60 + 30 << 3;
  }
  void bugunkuTohumlarGecmiste() {
    QFETCH(int, dakika);
    QFETCH(int, ayni);
    constexpr qint64 saat = 3600000;
    const QList<qint64> farklar{1 * saat, 9 * saat + 600000, 12 * saat + 600000, 23 * saat};
    const QStringList saatler{"1:00", "9:10", "12:10", "23:00"};
    Json s = json::ayristir(R"({"rpc": {"zamanlar": {"cevap": {"simdi": {"$simdi": 0}, "bugun": {"$bugun": 0},
                                                     "plan": {"$bugun": 82800000}}}},
                                "kayitlar": {"satislar": {"satirlar": {"F1": []}}}})");
    const QTime yerel = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).time();
    s["ayarlar"]["saat_farki_s"] = dakika * 60 - yerel.msecsSinceStartOfDay() / 1000;
    for (int i = 0; i < farklar.size(); ++i) {
      const std::string a = "s" + std::to_string(i);
      s["agac"]["firmalar"]["F1"]["satislar"][a] = Json{{"zaman", Json{{"$bugun", farklar[i]}}}};
      s["tablolar"]["kasa"].push_back(Json{{"id", i}, {"zaman", Json{{"$bugun", farklar[i]}}}});
      s["kayitlar"]["satislar"]["satirlar"]["F1"].push_back(
          Json{{"id", i}, {"zaman", Json{{"$gun", 0}, {"saat", saatler[i].toStdString()}}}});
    }
    s["tablolar"]["kasa"].push_back(Json{{"id", "dun"}, {"zaman", Json{{"$bugun", -saat}}}});
    s["tablolar"]["kasa"].push_back(Json{{"id", "yarin"}, {"zaman", Json{{"$bugun", 25 * saat}}}});
    sunucu->senaryoYukle(s);

    const Json z = rpc(QStringLiteral("zamanlar"));
    const qint64 simdi = z["simdi"].get<qint64>(), bugun = z["bugun"].get<qint64>();
    QCOMPARE(z["plan"].get<qint64>(), bugun + 23 * saat);
    const Json kasa = sunucu->denetim("GET", QStringLiteral("tablo?ad=kasa"));
    const Json kayitlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=satislar"));
    QCOMPARE(kasa.size(), size_t(farklar.size() + 2));
    QCOMPARE(kayitlar.size(), size_t(farklar.size()));
    qint64 onceki = bugun - 1;
    for (int i = 0; i < farklar.size(); ++i) {
      const qint64 agacta =
          sunucu->agac(QStringLiteral("firmalar/F1/satislar/s%1/zaman").arg(i)).get<qint64>();
      const qint64 tabloda = kasa[size_t(i)]["zaman"].get<qint64>();
      QCOMPARE(tabloda, agacta);
      QVERIFY2(agacta > onceki && agacta <= simdi, qPrintable(QString::number(i)));
      if (i < ayni)
        QCOMPARE(agacta, bugun + farklar[i]);
      else
        QVERIFY2(agacta < bugun + farklar[i], qPrintable(QString::number(i)));
      onceki = agacta;
      // A record's time text of today: the same minute.
      const QDateTime metin = QDateTime::fromString(json::metin(kayitlar[size_t(i)]["zaman"]), Qt::ISODate);
      QVERIFY2(metin.isValid(), kayitlar.dump().c_str());
      QCOMPARE(metin.toMSecsSinceEpoch() / 60000, agacta / 60000);
    }
    QCOMPARE(kasa[size_t(farklar.size())]["zaman"].get<qint64>(), bugun - saat);
    QCOMPARE(kasa[size_t(farklar.size() + 1)]["zaman"].get<qint64>(), bugun + 25 * saat);
    sunucu->senaryoYukle(json::ayristir(kSenaryoTesti));
  }
};

QTEST_MAIN(TstSenaryo)
#include "tst_senaryo.moc"
