// The demo restaurant's goods receipts said on the phone or typed (Stok ›
// "Telefon kayıtları"): a text is read into lines matched to the stock items,
// kept, corrected line by line, read again and processed into stock; what a
// call writes is what the next read gives, and a refused call changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

// Sends phone-receipt texts and corrections to the demo server and checks the outcome by reading
// the records and the stock back, so a reply is not taken at its word. The tests work on records
// the demo starts with, such as 302, or on one they save themselves. init() calls yeniden() before
// every test function and data row, because several rows change the same record and expect its
// starting lines.
class TstDemoTelefonKayitlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json j(const char *metin) { return Json::parse(metin); }
  // With hepsi false the answer holds the pending records; islenir() expects a processed one to be
  // gone from it while kayit(), which asks with true, still finds it.
  Json kayitlar(bool hepsi = true) {
    return rpc(QStringLiteral("stok_telefon_kayitlarim"), {{"f", "DEMO01"}, {"hepsi", hepsi}});
  }
  Json kayit(qint64 id) {
    for (const Json &k : kayitlar())
      if (k.value("id", Json()) == Json(id)) return k;
    // A null answer stands for a record that is not there: silinir() tests for it, and the row for
    // record 999 in satirDuzelir() compares null before with null after.
    return nullptr;
  }
  double stokMiktari(qint64 id) {
    for (const Json &s : rpc(QStringLiteral("stoklarim"), {{"f", "DEMO01"}}))
      if (s.value("id", Json()) == Json(id)) return s.value("miktar", 0.0);
    // -1 marks an item missing from the list, apart from 0.0, which is what an item without a
    // miktar field gives.
    return -1;
  }
  // A line's fields that the reading sets, for comparing.
  static Json oz(const Json &satir) {
    Json o = Json::object();
    // A key the line lacks is left out instead of copied as null, because Json equality counts
    // keys: an unmatched line is expected with stokId null and no stokAd at all.
    for (const char *k : {"ad", "miktar", "birim", "durum", "stokId", "stokAd"})
      if (satir.contains(k)) o[k] = satir[k];
    return o;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The preview and the kept record read the same lines out of one text.
  void okunur_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QByteArray>("satirlar");
    QTest::newRow("rakam ve birim")
        << QStringLiteral("12 kilo domates geldi, 2 kasa marul eksik")
        << QByteArray(
               R"([{"ad":"domates","miktar":12,"birim":"kg","durum":"geldi","stokId":5,"stokAd":"Domates"},
                          {"ad":"marul","miktar":2,"birim":"kasa","durum":"eksik","stokId":null}])");
    // "iki buçuk" has to come out as 2.5 and "beş" as 5, and "ve" ends one line and starts the
    // next, as the comma does in the row above.
    QTest::newRow("sözle sayı, ve ile ayrılan")
        << QStringLiteral("iki buçuk kilo kıyma geldi ve beş paket lavaş fazla")
        << QByteArray(
               R"([{"ad":"kıyma","miktar":2.5,"birim":"kg","durum":"geldi","stokId":3,"stokAd":"Kıyma"},
                          {"ad":"lavaş","miktar":5,"birim":"paket","durum":"fazla","stokId":4,"stokAd":"Lavaş"}])");
    // Damage outweighs arrival: "hasarlı geldi" gives yanlis although geldi is said too. An amount
    // that was not said is null, not 0 or 1, a missing status is bilinmiyor, and both lines carry
    // a unit (kg, adet) that the text does not name.
    QTest::newRow("birimsiz, hasarlı, anlaşılmayan")
        << QStringLiteral("Mozzarella hasarlı geldi; 3 pizza kutusu")
        << QByteArray(
               R"([{"ad":"mozzarella","miktar":null,"birim":"kg","durum":"yanlis","stokId":2,"stokAd":"Mozzarella"},
                          {"ad":"pizza kutusu","miktar":3,"birim":"adet","durum":"bilinmiyor","stokId":8,"stokAd":"Pizza kutusu"}])");
  }
  void okunur() {
    QFETCH(QString, metin);
    QFETCH(QByteArray, satirlar);
    const Json beklenen = Json::parse(satirlar.toStdString());
    const Json on =
        rpc(QStringLiteral("stok_telefon_onizle"), {{"f", "DEMO01"}, {"metin", metin.toStdString()}});
    Json onOz = Json::array();
    for (const Json &s : on.value("satirlar", Json::array())) onOz.push_back(oz(s));
    QCOMPARE(onOz, beklenen);

    const size_t once = kayitlar(false).size();
    // satirlar is null, so the lines of the record have to come from the server's own reading of
    // the text, and satin_alma null names no purchase order.
    const HttpYaniti y = cagir(QStringLiteral("stok_telefon_kaydet"), {{"f", "DEMO01"},
                                                                       {"metin", metin.toStdString()},
                                                                       {"satirlar", nullptr},
                                                                       {"satin_alma", nullptr},
                                                                       {"kaynak", "web"}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json l = kayitlar(false);
    QCOMPARE(l.size(), once + 1);
    // The newest first, pending, from the web, with the preview's lines.
    QCOMPARE(l[0].value("metin", Json()), Json(metin.toStdString()));
    QCOMPARE(l[0].value("kaynak", Json()), Json("web"));
    QCOMPARE(l[0].value("durum", Json()), Json("bekliyor"));
    Json kayitOz = Json::array();
    for (const Json &s : l[0].value("satirlar", Json::array())) kayitOz.push_back(oz(s));
    QCOMPARE(kayitOz, beklenen);
  }

  void bosYaziKaydedilmez() {
    const size_t once = kayitlar().size();
    const HttpYaniti y = cagir(
        QStringLiteral("stok_telefon_kaydet"),
        {{"f", "DEMO01"}, {"metin", ""}, {"satirlar", nullptr}, {"satin_alma", nullptr}, {"kaynak", "web"}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(kayitlar().size(), once);
  }

  // One change of one line of record 302 ("500 gram kıyma geldi, 10 paket
  // pizza kutusu fazla"), or a refusal that leaves the record as it was.
  void satirDuzelir_data() {
    // degisiklik is merged into the call, and yol is a JSON pointer to the value that must equal
    // deger afterwards. Refused rows leave both empty, as satirDuzelir() returns before it parses
    // them.
    QTest::addColumn<qint64>("kayitNo");
    QTest::addColumn<QByteArray>("degisiklik");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    QTest::newRow("kalem seçilir") << qint64(302) << QByteArray(R"({"sira":2,"stok":8})") << 200
                                   << QByteArray("/satirlar/1/stokAd") << QByteArray(R"("Pizza kutusu")");
    // Zero for stok takes the match away and is not looked up as an item id; 999 further down is
    // refused.
    QTest::newRow("eşleşme kalkar") << qint64(302) << QByteArray(R"({"sira":1,"stok":0})") << 200
                                    << QByteArray("/satirlar/0/stokId") << QByteArray("null");
    QTest::newRow("durum") << qint64(302) << QByteArray(R"({"sira":1,"durum":"eksik"})") << 200
                           << QByteArray("/satirlar/0/durum") << QByteArray(R"("eksik")");
    QTest::newRow("miktar") << qint64(302) << QByteArray(R"({"sira":1,"miktar":750})") << 200
                            << QByteArray("/satirlar/0/miktar") << QByteArray("750");
    // An empty birim does not blank the unit: the line was said in grams and is expected to read
    // kg, the unit of its item.
    QTest::newRow("stok birimi") << qint64(302) << QByteArray(R"({"sira":1,"birim":""})") << 200
                                 << QByteArray("/satirlar/0/birim") << QByteArray(R"("kg")");
    // A null sira appends a line. Record 302 has two, so the new one is number 3, and the whole
    // object is compared, fields left null included.
    QTest::newRow("yeni satır") << qint64(302) << QByteArray(R"({"sira":null,"durum":"geldi"})") << 200
                                << QByteArray("/satirlar/2")
                                << QByteArray(R"({"sira":3,"metin":"","ad":"",)"
                                              R"("miktar":null,"birim":null,)"
                                              R"("durum":"geldi","stokId":null})");
    // Deleting does not renumber: the former second line moves to index 0 but keeps sira 2, so
    // numbers already handed out still name the same line.
    QTest::newRow("satır silinir") << qint64(302) << QByteArray(R"({"sira":1,"sil":true})") << 200
                                   << QByteArray("/satirlar/0/sira") << QByteArray("2");
    QTest::newRow("bilinmeyen kalem")
        << qint64(302) << QByteArray(R"({"sira":2,"stok":999})") << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen satır")
        << qint64(302) << QByteArray(R"({"sira":9,"durum":"geldi"})") << 400 << QByteArray() << QByteArray();
    QTest::newRow("işlenmiş kayıt") << qint64(300) << QByteArray(R"({"sira":1,"miktar":1})") << 400
                                    << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen kayıt")
        << qint64(999) << QByteArray(R"({"sira":1,"miktar":1})") << 400 << QByteArray() << QByteArray();
  }
  void satirDuzelir() {
    QFETCH(qint64, kayitNo);
    QFETCH(QByteArray, degisiklik);
    QFETCH(int, durum);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    const Json once = kayit(kayitNo);
    Json g = Json::parse(degisiklik.toStdString());
    g["f"] = "DEMO01";
    g["kayit"] = kayitNo;
    const HttpYaniti y = cagir(QStringLiteral("stok_telefon_satir_duzelt"), g);
    QCOMPARE(y.durum, durum);
    const Json sonra = kayit(kayitNo);
    // The refusal is checked on both sides, the message prefix and the untouched record, and the
    // return keeps the empty deger from Json::parse, which throws on empty text.
    if (durum != 200) {
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("STOK: ")));
      QCOMPARE(sonra, once);
      return;
    }
    QCOMPARE(y.json().value("satirlar", Json()), sonra.value("satirlar", Json()));
    QCOMPARE(sonra.at(Json::json_pointer(yol.toStdString())), Json::parse(deger.toStdString()));
  }

  // Processing puts what arrived into stock in the item's unit (500 gr into
  // the kilograms of "Kıyma"), keeps the unmatched line waiting, and is one
  // stock movement; a second run has nothing left to take.
  void islenir() {
    const double kiyma = stokMiktari(3);
    const Json c = rpc(QStringLiteral("stok_telefon_isle"), {{"f", "DEMO01"}, {"kayit", 302}});
    QCOMPARE(c.value("islenen", Json()), Json(1));
    QCOMPARE(c.value("kalan", Json()), Json(1));
    QCOMPARE(c.value("kayit", Json()), kayit(302));
    const Json satir = kayit(302)["satirlar"][0];
    QCOMPARE(satir.value("islendi", Json()), Json(true));
    // eklenen is in the item's unit: 500 g / 1000 = 0.5 kg.
    QCOMPARE(satir.value("eklenen", Json()), Json(0.5));
    QCOMPARE(kayit(302).value("durum", Json()), Json("bekliyor"));
    QCOMPARE(stokMiktari(3), kiyma + 0.5);
    // How many days it lasts follows the new quantity.
    for (const Json &k : rpc(QStringLiteral("stoklarim"), {{"f", "DEMO01"}}))
      if (k.value("id", Json()) == Json(3))
        QCOMPARE(k.value("kacGun", 0.0), std::round((kiyma + 0.5) / k.value("gunluk", 1.0) * 100) / 100);
    // Takes the last movement with this source. If there is none, hareket stays null and value()
    // throws on it, so a missing movement does not pass silently.
    Json hareket;
    for (const Json &h : sunucu->denetim("GET", QStringLiteral("tablo?ad=stok_hareketleri")))
      if (h.value("kaynak", Json()) == Json("Telefon kaydı")) hareket = h;
    QCOMPARE(hareket.value("stok", Json()), Json(3));
    QCOMPARE(hareket.value("miktar", Json()), Json(0.5));

    const Json ikinci = rpc(QStringLiteral("stok_telefon_isle"), {{"f", "DEMO01"}, {"kayit", 302}});
    QCOMPARE(ikinci.value("islenen", Json()), Json(0));
    QCOMPARE(stokMiktari(3), kiyma + 0.5);

    // Once the last line has its item, the record is processed whole and
    // leaves the list of pending ones.
    QCOMPARE(cagir(QStringLiteral("stok_telefon_satir_duzelt"),
                   {{"f", "DEMO01"}, {"kayit", 302}, {"sira", 2}, {"stok", 8}})
                 .durum,
             200);
    const Json son = rpc(QStringLiteral("stok_telefon_isle"), {{"f", "DEMO01"}, {"kayit", 302}});
    QCOMPARE(son.value("kalan", Json()), Json(0));
    QCOMPARE(kayit(302).value("durum", Json()), Json("islendi"));
    for (const Json &k : kayitlar(false)) QVERIFY(k.value("id", Json()) != Json(302));
  }

  // Reading the text again keeps the lines already processed and reads the
  // rest anew.
  void yenidenCozulur() {
    (void)rpc(QStringLiteral("stok_telefon_isle"), {{"f", "DEMO01"}, {"kayit", 302}});
    // The line of 10 pizza boxes was not processed, so the new text replaces it, while kıyma,
    // absent from that text, stays because its 0.5 kg is already in stock.
    const Json k = rpc(QStringLiteral("stok_telefon_yeniden_coz"),
                       {{"f", "DEMO01"}, {"kayit", 302}, {"metin", "4 adet pizza kutusu geldi"}});
    QCOMPARE(k, kayit(302));
    const Json s = k.value("satirlar", Json::array());
    QCOMPARE(s.size(), size_t(2));
    QCOMPARE(s[0].value("ad", Json()), Json("kıyma"));
    QCOMPARE(s[0].value("islendi", Json()), Json(true));
    QCOMPARE(oz(s[1]), j(R"({"ad":"pizza kutusu","miktar":4,"birim":"adet","durum":"geldi","stokId":8,)"
                         R"("stokAd":"Pizza kutusu"})"));
    QCOMPARE(s[1].value("sira", Json()), Json(2));
    QCOMPARE(k.value("metin", Json()), Json("4 adet pizza kutusu geldi"));
  }

  void baglanir_data() {
    // satinAlma is JSON text so that a row can pass null, which unties the record; the last row
    // expects id 58, the order record 301 starts with, since a refusal leaves it.
    QTest::addColumn<QByteArray>("satinAlma");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("sipariş") << QByteArray("63") << 200 << QByteArray(R"({"id":63})");
    QTest::newRow("bağ kalkar") << QByteArray("null") << 200 << QByteArray("null");
    QTest::newRow("bilinmeyen sipariş") << QByteArray("999") << 400 << QByteArray(R"({"id":58})");
  }
  void baglanir() {
    QFETCH(QByteArray, satinAlma);
    QFETCH(int, durum);
    QFETCH(QByteArray, beklenen);
    const HttpYaniti y =
        cagir(QStringLiteral("stok_telefon_kaydi_bagla"),
              {{"f", "DEMO01"}, {"kayit", 301}, {"satin_alma", Json::parse(satinAlma.toStdString())}});
    QCOMPARE(y.durum, durum);
    QCOMPARE(kayit(301).value("satinAlma", Json()), Json::parse(beklenen.toStdString()));
  }

  void silinir() {
    // Without this check a record that was missing from the start would pass the test for absence
    // below.
    QVERIFY(!kayit(301).is_null());
    QVERIFY(cagir(QStringLiteral("stok_telefon_kaydi_sil"), {{"f", "DEMO01"}, {"kayit", 301}}).durum < 300);
    QVERIFY(kayit(301).is_null());
    QCOMPARE(cagir(QStringLiteral("stok_telefon_kaydi_sil"), {{"f", "DEMO01"}, {"kayit", 301}}).durum, 400);
  }
};

QTEST_MAIN(TstDemoTelefonKayitlari)
#include "tst_demo_telefon_kayitlari.moc"
