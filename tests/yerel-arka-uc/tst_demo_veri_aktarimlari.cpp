// The client shops of the demo courier firm (Hızlı Kurye, HIZLI01) brought
// over from a file: the rows of an import, sent in parts under one import
// id, are the shops the status lists next; undoing an import takes its shops
// out of the list and marks it; a wrong call is refused and changes nothing.
// "Verilerimi indir" pages its sections out of the business's kept records,
// and the export itself is kept as a record.
#include <QtTest>

#include "demo_sunucusu.h"

// Checks import, undo and export by calling the named procedures and comparing their JSON answers
// with what a later read gives. DemoSunucusu supplies the server and the calls; init() runs before
// every test function and data row, so that the fixed positions and counts below hold whatever ran
// earlier. The import tests read the status before and after a call and compare it as a whole,
// which catches a change in any field. The export tests look up one value by JSON pointer, or read
// the record's table through the control interface.
class TstDemoVeriAktarimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json j(const char *metin) { return Json::parse(metin); }
  Json durum() { return rpc(QStringLiteral("firma_aktarim_durumu"), Json{{"f", "HIZLI01"}}); }
  // Sends one part of an import. A null `aktarim` opens a new import, whose id comes back in the
  // answer; passing that id again adds a further part to it.
  HttpYaniti aktar(const Json &satirlar, const Json &aktarim, const char *tur = "dukkanlar") {
    return cagir(QStringLiteral("firma_ice_aktar"), Json{{"f", "HIZLI01"},
                                                         {"tur", tur},
                                                         {"satirlar", satirlar},
                                                         {"aktarim", aktarim},
                                                         {"dosya", "yeni-dukkanlar.csv"}});
  }
  // Names in list order, so a comparison with the result checks the order of the shops as well as
  // which ones are there.
  static QStringList adlar(const Json &l) {
    QStringList a;
    for (const Json &e : l) a << json::metin(e.value("ad", Json()));
    return a;
  }
  // The five shops listed before any import, in order. Imported ones follow them, which makes
  // index 5 the first new shop.
  const QStringList ilkDukkanlar{"Moda Fırını", "Yeşil Manav", "Kadıköy Eczanesi", "Lezzet Kasabı",
                                 "Çiçekçi Lale"};

 private Q_SLOTS:
  // A failed check here makes QtTest skip the test functions, since none of them can work without
  // the server.
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Two parts of one import, then its undo.
  void dukkanlarAktarilirVeGeriAlinir() {
    const Json once = durum();
    QCOMPARE(once["firmaNo"], Json("100512"));
    QCOMPARE(adlar(once["dukkanlar"]), ilkDukkanlar);
    QCOMPARE(once["dukkanlar"][0]["baglanti"], Json("bagli"));

    // Three rows go in and the one with an empty name is left out: eklenen 2, atlanan 1. "Fener
    // Çiçek" has no address or phone and still counts as added.
    const HttpYaniti ilk = aktar(j(R"([{"ad":"Moda Kırtasiye","adres":"Moda Cd. 30","telefon":"05301112233"},
                                        {"ad":"","adres":"Adsız"},{"ad":"Fener Çiçek"}])"),
                                 nullptr);
    QVERIFY2(ilk.durum == 200, ilk.govde.constData());
    // The id is taken from the answer, not assumed. Comparing the whole object then fixes both
    // counts and rules out extra keys.
    const Json aktarim = ilk.json()["aktarim"];
    QCOMPARE(ilk.json(), (Json{{"aktarim", aktarim}, {"eklenen", 2}, {"atlanan", 1}}));
    // The second part carries the first one's id and must get the same id back, with counts for
    // its own row alone: 1 added, 0 skipped.
    const HttpYaniti ikinci = aktar(j(R"([{"ad":"Kadıköy Terzi","telefon":"05419998877"}])"), aktarim);
    QVERIFY2(ikinci.durum == 200, ikinci.govde.constData());
    QCOMPARE(ikinci.json(), (Json{{"aktarim", aktarim}, {"eklenen", 1}, {"atlanan", 0}}));

    const Json sonra = durum();
    const QStringList yeniler{"Moda Kırtasiye", "Fener Çiçek", "Kadıköy Terzi"};
    QCOMPARE(adlar(sonra["dukkanlar"]), ilkDukkanlar + yeniler);
    // The whole object is compared, so an imported shop must have no `baglanti` key, unlike the
    // first listed shop, which shows "bagli".
    QCOMPARE(sonra["dukkanlar"][5],
             j(R"({"ad":"Moda Kırtasiye","adres":"Moda Cd. 30","telefon":"05301112233"})"));
    const Json a = sonra["aktarimlar"][0];
    QCOMPARE(a["id"], aktarim);
    QCOMPARE(a["tur"], Json("dukkanlar"));
    QCOMPARE(a["dosya"], Json("yeni-dukkanlar.csv"));
    // Counts the rows sent over both parts, the skipped one included: 3 + 1 = 4, although just 3
    // shops were added.
    QCOMPARE(a["satir"], Json(4));
    QVERIFY(a["zaman"].is_number());
    // Null means the import still stands; the undo below turns this field into a number.
    QVERIFY(a["geriAlindi"].is_null());

    QCOMPARE(
        cagir(QStringLiteral("firma_aktarimi_geri_al"), Json{{"f", "HIZLI01"}, {"aktarim", aktarim}}).durum,
        204);
    const Json geri = durum();
    QCOMPARE(adlar(geri["dukkanlar"]), ilkDukkanlar);
    QVERIFY(geri["aktarimlar"][0]["geriAlindi"].is_number());
    // Undoing is not repeatable: the second call gets a 400 with its own message instead of
    // another 204.
    const HttpYaniti tekrar =
        cagir(QStringLiteral("firma_aktarimi_geri_al"), Json{{"f", "HIZLI01"}, {"aktarim", aktarim}});
    QCOMPARE(tekrar.durum, 400);
    QCOMPARE(tekrar.json()["message"], Json("AKTARIM: Bu aktarım zaten geri alındı."));
    // The next part of an undone import is not taken.
    QCOMPARE(aktar(j(R"([{"ad":"Geç Gelen"}])"), aktarim).json()["message"],
             Json("AKTARIM: Bu aktarım geri alındı."));
    // Neither the repeated undo nor the late part may leave a trace, so the status must equal the
    // one read right after the first undo, its `geriAlindi` value included.
    QCOMPARE(durum(), geri);
  }

  void yanlisCagri_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("satırsız") << "firma_ice_aktar"
                              << QByteArray(
                                     R"({"f":"HIZLI01","tur":"dukkanlar","satirlar":[],"aktarim":null,)"
                                     R"("dosya":"bos.csv"})")
                              << "AKTARIM: Aktarılacak satır yok.";
    QTest::newRow("başka tür") << "firma_ice_aktar"
                               << QByteArray(R"({"f":"HIZLI01","tur":"kuryeler","satirlar":[{"ad":"X"}],)"
                                             R"("aktarim":null,"dosya":"k.csv"})")
                               << "AKTARIM: Bu aktarım türü burada alınmaz.";
    // A part for an import number that does not exist is refused; it does not open a new import
    // under that number.
    QTest::newRow("bilinmeyen aktarıma parça")
        << "firma_ice_aktar"
        << QByteArray(
               R"({"f":"HIZLI01","tur":"dukkanlar","satirlar":[{"ad":"X"}],"aktarim":99,"dosya":"k.csv"})")
        << "AKTARIM: Aktarım bulunamadı.";
    // Asking as DEMO01 gives the same words as an unknown number does, so the answer does not tell
    // whether the import exists elsewhere.
    QTest::newRow("başka işletmenin aktarımı")
        << "firma_aktarimi_geri_al" << QByteArray(R"({"f":"DEMO01","aktarim":31})")
        << "AKTARIM: Aktarım bulunamadı.";
  }
  void yanlisCagri() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QString, mesaj);
    const Json once = durum();
    // The arguments are kept as JSON text because the two procedures take different keys; one body
    // can then run all the rows.
    const HttpYaniti y = cagir(yordam, Json::parse(arguman.toStdString()));
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["message"], Json(mesaj.toStdString()));
    // The status compared is that of HIZLI01, also in the row that calls as DEMO01.
    QCOMPARE(durum(), once);
  }

  // Each section of the download is the business's own records as they
  // stand: a collection just taken is in it.
  void disaAktarilir_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<QByteArray>("bolum");
    // `yol` is a JSON pointer into the answer and `deger` the expected value as JSON text. Both
    // sides are compared parsed, so key order and spacing do not matter.
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    QTest::newRow("ürünler") << QByteArray("DEMO01") << QByteArray("urunler") << QByteArray("/satirlar/0")
                             << QByteArray(R"({"id":101,"ad":"Margarita Pizza","kategori":"Pizzalar",)"
                                           R"("fiyat":185,"aktif":true})");
    QTest::newRow("kuryeler") << QByteArray("DEMO01") << QByteArray("kuryeler")
                              << QByteArray("/satirlar/0/ad") << QByteArray(R"("Mehmet Yılmaz")");
    // The 750 is the collection taken at the start of disaAktarilir(); it has to come third, at
    // index 2, after two that were there before.
    QTest::newRow("alınan tahsilat") << QByteArray("HIZLI01") << QByteArray("tahsilatlar")
                                     << QByteArray("/satirlar/2/tutar") << QByteArray("750");
    QTest::newRow("paket geçmişi") << QByteArray("DEMO01") << QByteArray("paketler")
                                   << QByteArray("/satirlar/0/kurye_tel") << QByteArray(R"("905321110001")");
    QTest::newRow("ayarlar") << QByteArray("DEMO02") << QByteArray("ayarlar")
                             << QByteArray("/satirlar/0/planTurleri") << QByteArray(R"(["raf"])");
  }
  void disaAktarilir() {
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, bolum);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    // Runs for all rows, though just the "alınan tahsilat" row looks for its result. It must come
    // before the export, which reads the records as they stand.
    QCOMPARE(cagir(QStringLiteral("firma_kurye_tahsilat"),
                   Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"tutar", 750}, {"notu", "Nakit"}})
                 .durum,
             200);
    const HttpYaniti y = cagir(
        QStringLiteral("firma_disa_aktar"),
        Json{{"f", f.constData()}, {"bolum", bolum.constData()}, {"musteri", false}, {"sonra", nullptr}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json c = y.json();
    // With `sonra` null the export starts from the beginning, and a null `sonraki` says that the
    // section fitted into one page.
    QVERIFY(c["sonraki"].is_null());
    const Json::json_pointer p(yol.toStdString());
    // at() on a const value throws when the path is missing; the contains() check turns that into
    // a null, which fails as a plain mismatch.
    QCOMPARE(c.contains(p) ? c.at(p) : Json(), Json::parse(deger.toStdString()));
  }
  void bilinmeyenBolum() {
    const HttpYaniti y =
        cagir(QStringLiteral("firma_disa_aktar"),
              Json{{"f", "DEMO01"}, {"bolum", "faturalar"}, {"musteri", true}, {"sonra", nullptr}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["message"], Json("AKTARIM: Bilinmeyen bölüm."));
  }

  // "Verilerimi indir" leaves a record of the export, with the customer
  // data choice.
  void disaAktarmaKaydi() {
    QCOMPARE(
        cagir(QStringLiteral("firma_disa_aktarma_kaydi"), Json{{"f", "HIZLI01"}, {"musteri", true}}).durum,
        204);
    const Json l = sunucu->denetim("GET", QStringLiteral("tablo?ad=disa_aktarmalar"));
    // Exactly one record, which also relies on init() having cleared away what earlier tests left.
    QCOMPARE(l.size(), size_t(1));
    QCOMPARE(l[0]["firma"], Json("HIZLI01"));
    QCOMPARE(l[0]["musteri"], Json(true));
    QVERIFY(l[0]["zaman"].is_number());
  }
};

// No window is needed, so a QCoreApplication is enough; it still gives the event loop that network
// calls depend on.
QTEST_GUILESS_MAIN(TstDemoVeriAktarimlari)
#include "tst_demo_veri_aktarimlari.moc"
