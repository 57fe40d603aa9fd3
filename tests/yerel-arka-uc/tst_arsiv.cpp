// The stand-in's disk archive: pages follow the confirmed position, a page
// that is not confirmed is handed out again, a confirmation of another page
// moves nothing, and each business and table keeps its own position.
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

// Walks through a business's archive in pages and checks how the position moves. arsiv_parcasi
// hands out at most adet rows with son, the time and key of the last one; arsiv_yazildi sends son
// back with the row count, and only then does the next page start after it. The scenario holds
// five dated rows and a one-row log for A1, and is loaded again before each test, which also
// resets the positions.
Json arsivSenaryosu() {
  Json satirlar = Json::array();
  for (int i = 1; i <= 5; ++i)
    satirlar.push_back(Json{{"id", i}, {"alinma_zamani", "2024-03-0" + std::to_string(i) + "T10:00:00Z"}});
  Json s = Json::object();
  s["arsiv"] =
      Json{{"A1", Json{{"paket_gecmisi", satirlar}, {"olay_log", Json::array({Json{{"zaman", 7}}})}}}};
  return s;
}

}  // namespace

class TstArsiv : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  HttpYaniti cagir(const char *ad, const Json &govde) {
    return sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(ad), json::yaz(govde),
                        {{"Content-Type", "application/json"}});
  }
  Json parca(const char *f, const char *tablo, int adet) {
    const HttpYaniti y =
        cagir("arsiv_parcasi", Json{{"cihaz", "c1"}, {"f", f}, {"tablo", tablo}, {"adet", adet}});
    if (y.durum != 200) qWarning("arsiv_parcasi: %d %s", y.durum, y.govde.constData());
    return y.json();
  }
  // son must come from a page that had rows: an exhausted list gives null there, which has no
  // zaman or anahtar to send.
  int yazildi(const char *f, const char *tablo, const Json &son, int adet) {
    return cagir("arsiv_yazildi", Json{{"cihaz", "c1"},
                                       {"f", f},
                                       {"tablo", tablo},
                                       {"zaman", son["zaman"]},
                                       {"anahtar", son["anahtar"]},
                                       {"adet", adet}})
        .durum;
  }
  static QList<int> kimlikler(const Json &c) {
    QList<int> l;
    for (const Json &s : c["satirlar"]) l << s.value("id", 0);
    return l;
  }

 private Q_SLOTS:
  void init() {
    // The server is started by the first init() and kept; later calls only load the scenario
    // again.
    if (!sunucu) sunucu = std::make_unique<YerelArkaUc>(arsivSenaryosu());
    QVERIFY(sunucu->calisiyor());
    sunucu->senaryoYukle(arsivSenaryosu());
  }

  void sayfalarOnaylaIlerler() {
    Json c = parca("A1", "paket_gecmisi", 2);
    QCOMPARE(kimlikler(c), (QList<int>{1, 2}));
    // The position is that of row 2, the last on the page: its alinma_zamani goes out as zaman and
    // its id as anahtar.
    QCOMPARE(c["son"], (Json{{"zaman", "2024-03-02T10:00:00Z"}, {"anahtar", 2}}));
    // Not confirmed yet: the same page again.
    QCOMPARE(kimlikler(parca("A1", "paket_gecmisi", 2)), (QList<int>{1, 2}));
    QCOMPARE(yazildi("A1", "paket_gecmisi", c["son"], 2), 204);
    c = parca("A1", "paket_gecmisi", 2);
    QCOMPARE(kimlikler(c), (QList<int>{3, 4}));
    QCOMPARE(yazildi("A1", "paket_gecmisi", c["son"], 2), 204);
    c = parca("A1", "paket_gecmisi", 2);
    // Four of the five rows are confirmed, so the last page is shorter than the two asked for and
    // is confirmed with 1.
    QCOMPARE(kimlikler(c), (QList<int>{5}));
    QCOMPARE(yazildi("A1", "paket_gecmisi", c["son"], 1), 204);
    c = parca("A1", "paket_gecmisi", 2);
    QVERIFY(c["satirlar"].empty());
    QVERIFY(c["son"].is_null());
  }

  void yanlisOnayReddedilir() {
    const Json c = parca("A1", "paket_gecmisi", 2);
    const Json baska{{"zaman", "x"}, {"anahtar", 3}};
    // First a position that was not handed out, then the right position with a count of 3 for a
    // page of 2. Both are refused, and the same page comes again.
    QCOMPARE(yazildi("A1", "paket_gecmisi", baska, 2), 400);
    QCOMPARE(yazildi("A1", "paket_gecmisi", c["son"], 3), 400);
    QCOMPARE(kimlikler(parca("A1", "paket_gecmisi", 2)), (QList<int>{1, 2}));
  }

  void konumlarAyri() {
    const Json c = parca("A1", "paket_gecmisi", 5);
    QCOMPARE(yazildi("A1", "paket_gecmisi", c["son"], 5), 204);
    // Another table of the business, another business: their own lists.
    const Json o = parca("A1", "olay_log", 500);
    QCOMPARE(o["satirlar"].size(), 1u);
    // The log's row has its time in zaman and has no id, so the key in the position is 0.
    QCOMPARE(o["son"], (Json{{"zaman", 7}, {"anahtar", 0}}));
    QVERIFY(parca("B2", "paket_gecmisi", 500)["satirlar"].empty());
    // A new scenario starts from the beginning.
    sunucu->senaryoYukle(arsivSenaryosu());
    QCOMPARE(parca("A1", "paket_gecmisi", 500)["satirlar"].size(), 5u);
  }

  void baskaArgumanlarBaskaYordam() {
    // Without cihaz the call fits no procedure, so the answer is 404 for an unknown one and not
    // 400 for a bad value.
    QCOMPARE(cagir("arsiv_parcasi", Json{{"f", "A1"}, {"tablo", "paket_gecmisi"}, {"adet", 5}}).durum, 404);
  }
};

QTEST_MAIN(TstArsiv)
#include "tst_arsiv.moc"
