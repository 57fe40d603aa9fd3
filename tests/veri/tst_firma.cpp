#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/firma.h"

using namespace destek;

namespace {

// The odd values are deliberate and the expectations below depend on them: 45.9 must lose its
// fraction, the payment key "12" must stay last, "Kart" has a number where a text belongs, and
// F2's lat is a text, which makes its whole centre unusable.
Json firmaSenaryosu() {
  return j(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "u-f", "email": "f@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {
      "firmalar": {
        "F1": {
          "paketDuzeni": "otomatik", "serbestMesaiAcabilir": false, "yolUstuPaketAlma": "sistem",
          "hedefTeslimSuresiDk": 45.9,
          "odemeSekilleri": {"Nakit": true, "Sodexo": false, "12": true},
          "teslimPlatformlari": {},
          "odemeYazimlari": {"Nakit": "nakit, NAKİT,, ,cash", "Kart": 5},
          "platformYazimlari": {"Getir": "getir,GETİR"},
          "merkez": {"lat": 41, "lng": 29.05}
        },
        "F2": {"paketDuzeni": "dron", "hedefTeslimSuresiDk": -5, "odemeSekilleri": "bozuk",
               "merkez": {"lat": "41", "lng": 29}}
      }
    },
    "rpc": {}
  })");
}

}  // namespace

class FirmaTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(firmaSenaryosu(), QStringLiteral("f@t.test")); }
  // Tests may change the tree freely, since each one finds the scenario's state again:
  // bosListeReddi counts three payment keys in F1 although secimListesiKaydi, which runs before
  // it, leaves two there.
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void ayarOkuma_data() {
    QTest::addColumn<Json>("paketDuzeni");
    QTest::addColumn<Json>("serbest");
    QTest::addColumn<Json>("yolUstu");
    QTest::addColumn<Json>("hedef");
    QTest::addColumn<QString>("beklenenDuzen");
    QTest::addColumn<bool>("beklenenSerbest");
    QTest::addColumn<bool>("beklenenYolUstu");
    QTest::addColumn<int>("beklenenHedef");
    // A default-constructed Json is null, which here plays the part of a setting that was never
    // stored.
    const Json yok;
    QTest::newRow("hepsi yok") << yok << yok << yok << yok << "kurye" << true << false << 30;
    QTest::newRow("yonetici") << Json("yonetici") << Json(false) << Json("sistem") << Json(20) << "yonetici"
                              << false << true << 20;
    // Near misses must not pass: the layout name is case-sensitive, the text "false" is not the
    // boolean, true is not the text "sistem", and a target of 0 minutes is not positive, so all
    // four fall back to the defaults.
    QTest::newRow("bilinmeyen duzen")
        << Json("Otomatik") << Json("false") << Json(true) << Json(0) << "kurye" << true << false << 30;
    // A numeric 0 does not count as false either; the free-shift setting stays at its default,
    // true.
    QTest::newRow("negatif sure") << Json("otomatik") << Json(0) << Json("kapali") << Json(-3) << "otomatik"
                                  << true << false << 30;
    QTest::newRow("metin sure") << yok << yok << yok << Json("45") << "kurye" << true << false << 30;
    // The fraction is cut off, not rounded: 12.9 gives 12.
    QTest::newRow("ondalik sure") << yok << yok << yok << Json(12.9) << "kurye" << true << false << 12;
    // 1e300 does not fit an int, and converting such a double is undefined behaviour in C++, so
    // the range has to be checked before the conversion.
    QTest::newRow("dev sure") << yok << yok << yok << Json(1e300) << "kurye" << true << false << 30;
  }

  void ayarOkuma() {
    QFETCH(Json, paketDuzeni);
    QFETCH(Json, serbest);
    QFETCH(Json, yolUstu);
    QFETCH(Json, hedef);
    QFETCH(QString, beklenenDuzen);
    QFETCH(bool, beklenenSerbest);
    QFETCH(bool, beklenenYolUstu);
    QFETCH(int, beklenenHedef);
    const FirmaAyarlari a = FirmaAyarlari::degerlerden(paketDuzeni, serbest, yolUstu, hedef);
    QCOMPARE(a.paketDuzeni, beklenenDuzen);
    QCOMPARE(a.serbestMesaiAcabilir, beklenenSerbest);
    QCOMPARE(a.yolUstuPaketAlma, beklenenYolUstu);
    QCOMPARE(a.hedefTeslimSuresiDk, beklenenHedef);
  }

  void ayarlarAgactan() {
    FirmaAyarlari a = bekle(Firma::ayarlar(QStringLiteral("F1")));
    QCOMPARE(a.paketDuzeni, QStringLiteral("otomatik"));
    QVERIFY(!a.serbestMesaiAcabilir);
    QVERIFY(a.yolUstuPaketAlma);
    QCOMPARE(a.hedefTeslimSuresiDk, 45);
    a = bekle(Firma::ayarlar(QStringLiteral("F2")));
    // F2 has an unknown layout and a negative target and lacks the other two settings, so each
    // field falls back by itself and the result equals a default-constructed value.
    QCOMPARE(a, FirmaAyarlari{});
  }

  void ayarKaydi() {
    FirmaAyarlari a;
    a.paketDuzeni = QStringLiteral("yonetici");
    a.serbestMesaiAcabilir = false;
    a.yolUstuPaketAlma = true;
    a.hedefTeslimSuresiDk = 0;
    bekle(Firma::ayarlariKaydet(QStringLiteral("F3"), a));
    const Json f3 = ortam.arka().agac(QStringLiteral("firmalar/F3"));
    // A target of 0 is raised to 1 when saved. Stored as 0, it would be read back as the default
    // 30.
    QCOMPARE(f3["hedefTeslimSuresiDk"].get<int>(), 1);
    QCOMPARE(json::metin(f3["paketDuzeni"]), QStringLiteral("yonetici"));
    QCOMPARE(f3["serbestMesaiAcabilir"].get<bool>(), false);
    // The flag is a bool in the struct but a text in the tree, "sistem" for true and "kapali" for
    // false; a stored boolean would be read as off.
    QCOMPARE(json::metin(f3["yolUstuPaketAlma"]), QStringLiteral("sistem"));
    // One write step holding the four nodes.
    const Json c = ortam.cagrilar(QStringLiteral("web_yaz"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"]["adimlar"].size(), 1u);
    QCOMPARE(c[0]["govde"]["adimlar"][0].size(), 4u);

    a.yolUstuPaketAlma = false;
    // 25 needs no correction on saving, so the whole struct can be compared after the round trip;
    // with the earlier 0 the target would come back as 1.
    a.hedefTeslimSuresiDk = 25;
    bekle(Firma::ayarlariKaydet(QStringLiteral("F3"), a));
    const FirmaAyarlari geri = bekle(Firma::ayarlar(QStringLiteral("F3")));
    QCOMPARE(geri, a);
    QCOMPARE(json::metin(ortam.arka().agac(QStringLiteral("firmalar/F3/yolUstuPaketAlma"))),
             QStringLiteral("kapali"));
  }

  void secimListeleri() {
    SecimListeleri s = bekle(Firma::secimListeleri(QStringLiteral("F1")));
    // Keys in stored order, whatever their values.
    QCOMPARE(s.odeme, (QStringList{"Nakit", "Sodexo", "12"}));
    // F1's platform node is an empty object, and that counts as no list at all: the defaults are
    // given. F2 reaches the same result with a text as its payment node and no platform node.
    QCOMPARE(s.platform, Firma::varsayilanPlatformlar());
    s = bekle(Firma::secimListeleri(QStringLiteral("F2")));
    QCOMPARE(s.odeme.size(), 9);
    QCOMPARE(s.odeme, Firma::varsayilanOdemeler());
    QCOMPARE(s.odeme.last(), QStringLiteral("Online Ödeme"));
    QCOMPARE(s.platform, (QStringList{"Trendyol", "Yemeksepeti", "Getir", "Migros"}));
  }

  void secimListesiKaydi() {
    // The repeated "Nakit" collapses into one key, so three entries become two, each stored with
    // the value true. The new list replaces the old node, so "Sodexo" and "12" are gone.
    bekle(
        Firma::secimListesiKaydet(QStringLiteral("F1"), QStringLiteral("odeme"), {"Nakit", "Nakit", "Kart"}));
    QCOMPARE(yazi(ortam.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri"))),
             QStringLiteral(R"({"Nakit":true,"Kart":true})"));
    bekle(Firma::secimListesiKaydet(QStringLiteral("F1"), QStringLiteral("platform"), {"Getir"}));
    QCOMPARE(yazi(ortam.arka().agac(QStringLiteral("firmalar/F1/teslimPlatformlari"))),
             QStringLiteral(R"({"Getir":true})"));
    const SecimListeleri s = bekle(Firma::secimListeleri(QStringLiteral("F1")));
    QCOMPARE(s.odeme, (QStringList{"Nakit", "Kart"}));
    QCOMPARE(s.platform, QStringList{"Getir"});
  }

  void bosListeReddi() {
    // Forgets the requests made so far, so that the check for web_yaz calls below sees this
    // attempt alone.
    ortam.arka().istekleriTemizle();
    QString hata;
    try {
      bekle(Firma::secimListesiKaydet(QStringLiteral("F1"), QStringLiteral("odeme"), {}));
    } catch (const std::exception &e) {
      hata = QString::fromUtf8(e.what());
    }
    QCOMPARE(hata, QStringLiteral("Liste boş olamaz."));
    QVERIFY(ortam.cagrilar(QStringLiteral("web_yaz")).empty());
    // The three stored keys Nakit, Sodexo and 12 are still there, so the refusal came before
    // anything was changed.
    QCOMPARE(ortam.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri")).size(), 3u);
  }

  // A code that would address another part of the tree writes nothing.
  void yolDisiKod() {
    ortam.arka().istekleriTemizle();
    bool reddedildi = false;
    try {
      // The firm code becomes part of a tree path, so a slash or ".." in it would lead the write
      // to F2. Only std::invalid_argument is caught; another exception would leave the test and
      // fail it.
      bekle(Firma::secimListesiKaydet(QStringLiteral("F1/../F2"), QStringLiteral("odeme"), {"Nakit"}));
    } catch (const std::invalid_argument &) {
      reddedildi = true;
    }
    QVERIFY(reddedildi);
    QVERIFY(ortam.cagrilar(QStringLiteral("web_yaz")).empty());
  }

  void yazimlar() {
    const auto odeme = bekle(Firma::yazimlar(QStringLiteral("F1"), QStringLiteral("odeme")));
    QCOMPARE(odeme.size(), 1);
    // The text is split at commas, trimmed, and rid of empty pieces: "nakit, NAKİT,, ,cash" has
    // five pieces and gives three. "Kart" holds the number 5 and is left out, hence the size of 1
    // above.
    QCOMPARE(odeme.value(QStringLiteral("Nakit")), (QStringList{"nakit", "NAKİT", "cash"}));
    const auto platform = bekle(Firma::yazimlar(QStringLiteral("F1"), QStringLiteral("platform")));
    QCOMPARE(platform.value(QStringLiteral("Getir")), (QStringList{"getir", "GETİR"}));
    QVERIFY(bekle(Firma::yazimlar(QStringLiteral("F2"), QStringLiteral("odeme"))).isEmpty());

    QMap<QString, QStringList> yeni;
    yeni.insert(QStringLiteral("Getir"), {"getir", "GTR"});
    // A name without spellings is not written, so "Bos" must be missing from the stored node.
    yeni.insert(QStringLiteral("Bos"), {});
    bekle(Firma::yazimlariKaydet(QStringLiteral("F1"), yeni));
    QCOMPARE(yazi(ortam.arka().agac(QStringLiteral("firmalar/F1/platformYazimlari"))),
             QStringLiteral(R"({"Getir":"getir, GTR"})"));
    // Payment spellings stay as they were.
    QCOMPARE(ortam.arka().agac(QStringLiteral("firmalar/F1/odemeYazimlari")).size(), 2u);
  }

  void yazimAyristirma() {
    // An empty text still keeps its key with an empty list, as "C" shows, while the values that
    // are not texts, the array of "B" and the null of "D", drop theirs.
    const auto m = Firma::yazimHaritasi(j(R"({"A":"x, y ,, ,", "B":[1], "C":"", "D":null})"));
    QCOMPARE(m.keys(), (QStringList{"A", "C"}));
    QCOMPARE(m.value(QStringLiteral("A")), (QStringList{"x", "y"}));
    QVERIFY(m.value(QStringLiteral("C")).isEmpty());
    QVERIFY(Firma::yazimHaritasi(j(R"(["a"])")).isEmpty());
  }

  void sira_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QStringList>("telefonlar");
    // An entry without a readable time is kept and comes first, ahead of 10 and 20, so a damaged
    // record does not remove a courier from the queue.
    QTest::newRow("zamana gore") << j(R"({"555":"bozuk","511":{"zaman":20},"522":{"zaman":10}})")
                                 << QStringList{"555", "522", "511"};
    // A time given as text is not converted: were "5" read as 5, courier 2 with time 1 would come
    // first.
    QTest::newRow("metin zaman") << j(R"({"1":{"zaman":"5"},"2":{"zaman":1}})") << QStringList{"1", "2"};
    QTest::newRow("harita degil") << j(R"([{"zaman":1}])") << QStringList{};
    QTest::newRow("bos") << Json() << QStringList{};
  }

  void sira() {
    QFETCH(Json, deger);
    QFETCH(QStringList, telefonlar);
    QCOMPARE(Firma::siraListesi(deger), telefonlar);
  }

  // The live queue: the first read, then every change of the node.
  void canliSira() {
    bekle(Agac::yaz(j(R"({"firmalar/F1/sira": {"511": {"zaman": 20}, "522": {"zaman": 10}}})")));
    auto akis = Firma::sira(QStringLiteral("F1"));
    QList<QStringList> gelenler;
    akis->dinle([&gelenler](const QStringList &l) { gelenler.append(l); });
    QTRY_COMPARE_WITH_TIMEOUT(gelenler.size(), 1, 10000);
    QCOMPARE(gelenler.last(), (QStringList{"522", "511"}));
    // Wait until the channels are joined before changing the node.
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("yol_dinleme")).empty(), 10000);
    QVERIFY(ortam.kanallarKatildi());
    bekle(Agac::yaz(j(R"({"firmalar/F1/sira/500": {"zaman": 5}})")));
    // The number of deliveries for one change is left open, so the wait asks for at least two and
    // for a list of three couriers before the order is compared.
    QTRY_VERIFY_WITH_TIMEOUT(gelenler.size() >= 2 && gelenler.last().size() == 3, 10000);
    QCOMPARE(gelenler.last(), (QStringList{"500", "522", "511"}));
    // Ends the stream while gelenler, which its listener holds by reference, still exists;
    // gelenler is declared later and would otherwise be destroyed first.
    akis.reset();
    bool reddedildi = false;
    try {
      // The path is checked in the call itself, so the exception comes without bekle or a
      // listener.
      Firma::sira(QStringLiteral("../x"));
    } catch (const std::invalid_argument &) {
      reddedildi = true;
    }
    QVERIFY(reddedildi);
  }

  void merkez() {
    const auto m = bekle(Firma::merkez(QStringLiteral("F1")));
    QVERIFY(m);
    QCOMPARE(m->lat, 41.0);
    QCOMPARE(m->lng, 29.05);
    QVERIFY(!bekle(Firma::merkez(QStringLiteral("F2"))));
    QVERIFY(!bekle(Firma::merkez(QStringLiteral("YOK"))));
  }

  // A failed read reaches the caller instead of defaults that a later save
  // would store over the real settings.
  void okumaHatasi() {
    // The next four answers are a 502 with a body that is not JSON, so even a reader that asked
    // three more times would still have to report the failure.
    ortam.arka().aksaklik(j(R"({"durum":502,"govde":"<html>bad gateway</html>","adet":4})"));
    bool hata = false;
    try {
      bekle(Firma::ayarlar(QStringLiteral("F1")));
    } catch (const std::exception &) {
      hata = true;
    }
    QVERIFY(hata);
  }
};

QTEST_GUILESS_MAIN(FirmaTesti)
#include "tst_firma.moc"
