// The tree procedures of the stand-in over SQLite: digest reads, queries,
// ordered writes, the listening tables and courier locations.
#include <QCryptographicHash>
#include <QWebSocket>
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

const char *kAgacSenaryo = R"({
  "kullanicilar": [{"id": "5d0c9a8e-0000-4000-8000-000000000001", "email": "dinleyen@ornek.test", "sifre": "sifre-1"}],
  "agac": {
    "firmalar": {
      "F1": {
        "firmaAdi": "Bir",
        "havuz": {
          "p1": {"kuryeTel": "5321", "zaman": 1000, "durum": "yeni"},
          "p2": {"kuryeTel": "5322", "zaman": 2000, "durum": "yolda"},
          "p3": {"kuryeTel": 5321, "zaman": 3000},
          "p4": "düz değer"
        },
        "kuryeler": {"5321": {"ad": "Veli", "konum": {"lat": 41.0, "lng": 29.0, "zaman": 500}}},
        "yanKuryeler": {"5399": {"ad": "Can", "konum": {"lat": 40.0, "lng": 28.0, "zaman": 600, "sahte": true}}}
      }
    },
    "basvurular": {"u1": {"uid": "u1", "rol": "patron"}, "u2": {"uid": "u2"}},
    "ilanlar": {"i1": {"baslik": "Kurye aranıyor"}}
  },
  "tablolar": {
    "kurye_konumlari": [
      {"sahip": "F2", "tel": "5400", "tur": "ana", "lat": 1, "lng": 2, "zaman": 3},
      {"sahip": "F9", "tel": "5401", "tur": "yan", "lat": 4, "lng": 5, "zaman": 6}
    ]
  }
})";

}  // namespace

class TstAgac : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  // The HTTP status is not checked here: a call that fails shows up as a mismatch in the fields
  // the test compares next.
  Json oku(const Json &arguman, int *durum = nullptr) {
    const HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/yoldan_oku_ozetli"), json::yaz(arguman));
    if (durum) *durum = y.durum;
    return y.json();
  }
  // Steps are a list of maps from path to value, and the list gives their order. Only the status
  // comes back, 204 for a write that was taken, so a test looks at the tree itself for the result.
  int yaz(const Json &adimlar) {
    Json g = Json::object();
    g["adimlar"] = adimlar;
    return sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/web_yaz"), json::yaz(g)).durum;
  }
  // All three arguments are sent each time: a nullptr default becomes a JSON null, not a missing
  // key, so a plain read carries "sorgu": null and "ozet": null.
  static Json okuma(const char *yol, const Json &sorgu = nullptr, const Json &ozet = nullptr) {
    Json a = Json::object();
    a["yol"] = yol;
    a["sorgu"] = sorgu;
    a["ozet"] = ozet;
    return a;
  }

 private Q_SLOTS:
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kAgacSenaryo));
    QVERIFY(sunucu->calisiyor());
  }
  void init() { sunucu->senaryoYukle(json::ayristir(kAgacSenaryo)); }

  void ozetliOkuma() {
    const Json ilk = oku(okuma("firmalar/F1/kuryeler"));
    QCOMPARE(ilk["ayni"], Json(false));
    QCOMPARE(ilk["veri"],
             json::ayristir(R"({"5321":{"ad":"Veli","konum":{"lat":41.0,"lng":29.0,"zaman":500}}})"));
    QVERIFY(ilk["ozet"].is_string());

    // Same digest: no data.
    const Json ayni = oku(okuma("/firmalar/F1/kuryeler/", nullptr, ilk["ozet"]));
    // This read spells the path with a slash at both ends and sends the digest got without them,
    // so the two spellings must name one node.
    QCOMPARE(ayni["ayni"], Json(true));
    QCOMPARE(ayni["ozet"], ilk["ozet"]);
    QVERIFY(!ayni.contains("veri"));

    // A change makes the old digest stale.
    QCOMPARE(yaz(json::ayristir(R"([{"firmalar/F1/kuryeler/5321/ad":"Veli Can"}])")), 204);
    // The write went two levels below the node read here, to 5321/ad, so the digest has to cover
    // the whole subtree and not just the node's own keys.
    const Json degisti = oku(okuma("firmalar/F1/kuryeler", nullptr, ilk["ozet"]));
    QCOMPARE(degisti["ayni"], Json(false));
    QVERIFY(degisti["ozet"] != ilk["ozet"]);
    QCOMPARE(degisti["veri"]["5321"]["ad"], Json("Veli Can"));

    // An unknown digest gets the data too.
    QCOMPARE(oku(okuma("firmalar/F1/firmaAdi", nullptr, "eski"))["veri"], Json("Bir"));
  }

  // Writes the same two fields as b, c and then as c, b, and sends the first digest with the
  // second read. A digest that followed the written order would hand out the data again although
  // nothing had changed.
  void ozetAnahtarSirasindanBagimsiz() {
    QCOMPARE(yaz(json::ayristir(R"([{"x/a":{"b":1,"c":2}}])")), 204);
    const Json ilk = oku(okuma("x/a"));
    QCOMPARE(yaz(json::ayristir(R"([{"x/a":{"c":2,"b":1}}])")), 204);
    QCOMPARE(oku(okuma("x/a", nullptr, ilk["ozet"]))["ayni"], Json(true));
  }

  // The digest is the SHA-1 of the value's JSON text with every object's keys
  // sorted (the text a key-sorted map writes): the same for any order of writes.
  void ozetSiraliMetninSha1i_data() {
    QTest::addColumn<QByteArray>("deger");
    // Keys must be sorted at each depth. At the top the order is A, a, é, ş, since capitals come
    // before small letters and the UTF-8 bytes of é and ş lie above ASCII; the inner objects
    // become b, z and x, y.
    QTest::newRow("nested, unsorted, non-ASCII keys") << QByteArray(
        "{\"ş\":1,\"a\":{\"z\":[3,1.5,-0.25,1e300,{\"y\":1,\"x\":2}],"
        "\"b\":\"tırnak \\\" ve \\\\ ters\\n\"},\"A\":true,\"é\":false}");
    // The two integers are the largest unsigned and the smallest signed 64-bit values; passing
    // them through a double would change their digits. 1.0 and -0.0 have to stay decimals in the
    // text, as 1 or 0 would give another digest.
    QTest::newRow("integers at the limits and decimals") << QByteArray(
        "{\"b\":18446744073709551615,\"a\":-9223372036854775808,\"c\":0.1,\"d\":1.0,"
        "\"e\":1.2345678901234568e+20,\"f\":-0.0}");
    // List order is kept while the keys inside are sorted, so the hashed text is
    // [{"a":2,"b":1},"x",null,[]]. The null and the empty list are elements here and must come
    // back, unlike a null written to a path, which deletes.
    QTest::newRow("array at the node") << QByteArray("[{\"b\":1,\"a\":2},\"x\",null,[]]");
    QTest::newRow("plain text with control characters") << QByteArray("\"düz \\u0001\\u001f değer\"");
    // In byte order the keys run Z, a, a with a zero byte and b, ab, the 0x7f character, then the
    // emoji. The zero byte belongs to its key; treating it as the end of the text would make two
    // keys equal.
    QTest::newRow("keys that sort by bytes") << QByteArray(
        "{\"😀\":\"\\u001f\",\"\\u007f\":\"x\",\"Z\":\"y\",\"a\\u0000b\":\"0\",\"ab\":1,\"a\":2}");
  }
  void ozetSiraliMetninSha1i() {
    QFETCH(QByteArray, deger);
    const Json d = json::ayristir(deger);
    // A row that is not valid JSON stops here instead of looking like a wrong digest further down.
    QVERIFY(!d.is_discarded());
    Json adim = Json::object();
    adim["x/d"] = d;
    QCOMPARE(yaz(Json::array({adim})), 204);
    const Json cevap = oku(okuma("x/d"));
    QCOMPARE(cevap["veri"], d);
    // The expected text is made apart from the server: nlohmann::json keeps object keys in a
    // sorted map, and dump() without an argument writes no spaces or line breaks. Any added space
    // would change the hash.
    const std::string sirali = nlohmann::json::parse(deger.toStdString()).dump();
    const QByteArray beklenen =
        QCryptographicHash::hash(QByteArray::fromStdString(sirali), QCryptographicHash::Sha1).toHex();
    // toHex() writes lower-case digits and the comparison is exact, so the digest must be 40
    // lower-case hex characters.
    QCOMPARE(QByteArray::fromStdString(cevap["ozet"].get<std::string>()), beklenen);
  }

  // A missing node is not an error: it is answered as data whose value is null. The last read goes
  // below firmaAdi, which is plain text, and gets null in the same way.
  void olmayanDugum() {
    const Json c = oku(okuma("firmalar/YOK/havuz"));
    QCOMPARE(c["ayni"], Json(false));
    // The key has to be there even though its value is null, because an answer without veri means
    // "same digest". The check also comes first because c is const, and operator[] on a const
    // value must not be given a missing key.
    QVERIFY(c.contains("veri"));
    QVERIFY(c["veri"].is_null());
    QCOMPARE(oku(okuma("firmalar/F1/firmaAdi/alt"))["veri"], Json());
  }

  // The rows rest on the mix in havuz: kuryeTel is text in p1 and p2 but a number in p3, p3 has no
  // durum, and p4 is not an object, so no query may return it. Equality ignores the text or number
  // form: "5321" finds p1 and p3, and the number 5322 finds p2.
  void sorgu_data() {
    QTest::addColumn<QByteArray>("sorgu");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("eşit metin") << QByteArray(R"({"alan":"kuryeTel","esit":"5321"})")
                                << QStringList{"p1", "p3"};
    QTest::newRow("eşit sayı") << QByteArray(R"({"alan":"kuryeTel","esit":5322})") << QStringList{"p2"};
    QTest::newRow("eşleşme yok") << QByteArray(R"({"alan":"kuryeTel","esit":"0"})") << QStringList{};
    QTest::newRow("alt sınır") << QByteArray(R"({"alan":"zaman","bas":2000})") << QStringList{"p2", "p3"};
    // Both ends belong to the range: 1000 to 2000 returns p1 at 1000 and p2 at 2000, and leaves
    // out p3 at 3000.
    QTest::newRow("kapalı aralık") << QByteArray(R"({"alan":"zaman","bas":1000,"son":2000})")
                                   << QStringList{"p1", "p2"};
    QTest::newRow("tek nokta") << QByteArray(R"({"alan":"zaman","bas":3000,"son":3000})")
                               << QStringList{"p3"};
    QTest::newRow("alanı olmayanlar dışarıda")
        << QByteArray(R"({"alan":"durum","esit":"yeni"})") << QStringList{"p1"};
  }
  void sorgu() {
    QFETCH(QByteArray, sorgu);
    QFETCH(QStringList, beklenen);
    const Json c = oku(okuma("firmalar/F1/havuz", json::ayristir(sorgu)));
    QStringList anahtarlar;
    // A query without a match gives null and not an empty object, so the keys are collected only
    // from an object and the list stays empty otherwise.
    if (c["veri"].is_object())
      for (auto it = c["veri"].begin(); it != c["veri"].end(); ++it) anahtarlar << json::qs(it.key());
    QCOMPARE(anahtarlar, beklenen);
    if (beklenen.isEmpty()) QVERIFY(c["veri"].is_null());
    // The whole child records come back.
    if (!beklenen.isEmpty())
      QCOMPARE(c["veri"][json::ss(beklenen[0])],
               sunucu->agac(QStringLiteral("firmalar/F1/havuz/") + beklenen[0]));
  }

  // Sends the digest of the whole node with a filtered read. If it were taken as the same, the
  // caller would go on showing four records where the query selects only p1 and p3.
  void sorguluVeSorgusuzOzetFarkli() {
    const Json tum = oku(okuma("firmalar/F1/havuz"));
    const Json suzulmus =
        oku(okuma("firmalar/F1/havuz", json::ayristir(R"({"alan":"kuryeTel","esit":"5321"})"), tum["ozet"]));
    QCOMPARE(suzulmus["ayni"], Json(false));
  }

  void sirayliAdimlar() {
    // Step 1 sets flags, step 2 deletes the record, step 3 writes a sibling:
    // each step sees the one before.
    QCOMPARE(yaz(json::ayristir(R"([
      {"firmalar/F1/havuz/p1/durum": "iptal", "firmalar/F1/havuz/p1/iptalZamani": 5},
      {"firmalar/F1/havuz/p1": null},
      {"firmalar/F1/havuz/p9": {"durum": "yeni"}, "firmalar/F1/havuz/p9/zaman": 9}
    ])")),
             204);
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/F1/havuz/p1")), Json());
    // Inside step 3 the map is laid first and the longer path adds zaman to it. The other way
    // round, the map would replace the node and zaman would be lost.
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/F1/havuz/p9")),
             json::ayristir(R"({"durum":"yeni","zaman":9})"));

    // A later step overwrites an earlier one; a map replaces the node.
    QCOMPARE(
        yaz(json::ayristir(R"([{"ilanlar/i1": {"baslik": "A", "ek": 1}}, {"ilanlar/i1": {"baslik": "B"}}])")),
        204);
    // ek from the first step is gone: writing a map to a path replaces the node and does not merge
    // with it.
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1")), json::ayristir(R"({"baslik":"B"})"));
  }

  void nullSiler() {
    QCOMPARE(yaz(json::ayristir(R"([{"basvurular/u2/uid": null}])")), 204);
    // The record became empty: it is gone, its sibling stays.
    QCOMPARE(sunucu->agac(QStringLiteral("basvurular/u2")), Json());
    // uid was the only field of u2, so deleting it removed u2 as well, while u1 keeps its parent
    // in place.
    QCOMPARE(sunucu->agac(QStringLiteral("basvurular")),
             json::ayristir(R"({"u1":{"uid":"u1","rol":"patron"}})"));
    QCOMPARE(yaz(json::ayristir(R"([{"basvurular/u1": null}])")), 204);
    // With u1 gone too the emptiness climbs to the root: basvurular is null for the tree and for
    // the read procedure, not an empty object.
    QCOMPARE(sunucu->agac(QStringLiteral("basvurular")), Json());
    QCOMPARE(oku(okuma("basvurular"))["veri"], Json());
    // Deleting what is not there is harmless.
    QCOMPARE(yaz(json::ayristir(R"([{"yok/hic/bir": null}])")), 204);
  }

  void kenarEgikCizgileriTemizlenir() {
    QCOMPARE(yaz(json::ayristir(R"([{"/ilanlar/i2/": {"baslik": "C"}}])")), 204);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i2/baslik")), Json("C"));
  }

  // In the second row the first step is a valid delete of ilanlar/i1 and only the second, the
  // number 5, is wrong. The title must still be there afterwards, so a call is applied as a whole
  // or not at all.
  void gecersizAdimlarHicbirSeyYazmaz_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("adımlar liste değil") << QByteArray(R"({"adimlar":{"ilanlar/i1":null}})");
    QTest::newRow("adım eşlem değil") << QByteArray(R"({"adimlar":[{"ilanlar/i1":null}, 5]})");
  }
  void gecersizAdimlarHicbirSeyYazmaz() {
    QFETCH(QByteArray, govde);
    // The body is sent as raw text because yaz() would wrap it in its own adimlar object.
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/web_yaz"), govde);
    QCOMPARE(y.durum, 400);
    QVERIFY(y.json()["message"].is_string());
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1/baslik")), Json("Kurye aranıyor"));
  }

  // Under firmalar and araciKurumlar the value to listen for is the second path part, so
  // firmalar/F1/havuz gives F1. Another root gives its own name, and firmalar alone gives null,
  // since no single business can be named.
  void yolDinleme_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("firma alt yolu") << "firmalar/F1/havuz"
                                    << QByteArray(
                                           R"({"sutun":"firma","deger":"F1","tablolar":["agac_dugumleri"]})");
    QTest::newRow("aracı kurum") << "araciKurumlar/K7/kuryeler/5"
                                 << QByteArray(
                                        R"({"sutun":"firma","deger":"K7","tablolar":["agac_dugumleri"]})");
    QTest::newRow("başka kök")
        << "basvurular"
        << QByteArray(R"({"sutun":"firma","deger":"basvurular","tablolar":["agac_dugumleri"]})");
    QTest::newRow("tüm firmalar") << "firmalar"
                                  << QByteArray(
                                         R"({"sutun":"firma","deger":null,"tablolar":["agac_dugumleri"]})");
  }
  void yolDinleme() {
    QFETCH(QString, yol);
    QFETCH(QByteArray, beklenen);
    Json a = Json::object();
    a["yol"] = json::ss(yol);
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/yol_dinleme"), json::yaz(a));
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), json::ayristir(beklenen));
  }

  void kuryeKonumlari() {
    // From the table when it has rows of the owner ...
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/kurye_konumlari"), R"({"sahip":"F2"})");
    QCOMPARE(y.durum, 200);
    // Only the F2 row is returned, without its sahip field; the F9 row of the same table stays
    // out.
    QCOMPARE(y.json(), json::ayristir(R"([{"tel":"5400","tur":"ana","lat":1,"lng":2,"zaman":3}])"));
    // ... else from the courier records of the tree.
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/kurye_konumlari"), R"({"sahip":"F1"})");
    // The list a courier is in decides tur: kuryeler gives ana and yanKuryeler gives yan. The
    // record's key becomes tel, and sahte appears only where the stored location has it.
    QCOMPARE(y.json(), json::ayristir(R"([
      {"tel":"5321","tur":"ana","lat":41.0,"lng":29.0,"zaman":500},
      {"tel":"5399","tur":"yan","lat":40.0,"lng":28.0,"zaman":600,"sahte":true}])"));
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/kurye_konumlari"), R"({"sahip":"YOK"})");
    QCOMPARE(y.json(), Json::array());
  }

  // Signs in, opens the socket, joins with a filter on firma, and only then writes. The writes
  // must wait for the subscription message, as a change made earlier may not be delivered.
  void yazmaGercekZamanliDegisiklikVerir() {
    const Json oturum = sunucu->girisYap(QStringLiteral("dinleyen@ornek.test"), QStringLiteral("sifre-1"));
    QVERIFY(oturum.is_object());
    QWebSocket soket;
    QList<Json> olaylar;
    connect(&soket, &QWebSocket::textMessageReceived, this, [&](const QString &m) {
      const Json j = json::ayristir(m.toUtf8());
      if (j.is_object() && j.value("event", "") == "postgres_changes") olaylar << j["payload"]["data"];
    });
    QString adres = sunucu->adres();
    adres.replace(QLatin1String("http://"), QLatin1String("ws://"));
    soket.open(QUrl(adres + QStringLiteral("/realtime/v1/websocket?apikey=") + sunucu->anahtar() +
                    QStringLiteral("&vsn=1.0.0")));
    QTRY_COMPARE_WITH_TIMEOUT(soket.state(), QAbstractSocket::ConnectedState, 10000);
    bool katildi = false;
    // This second handler is connected before the join is sent, so the confirmation cannot arrive
    // unseen.
    connect(&soket, &QWebSocket::textMessageReceived, this, [&](const QString &m) {
      if (m.contains(QLatin1String("Subscribed to PostgreSQL"))) katildi = true;
    });
    Json katil =
        json::ayristir(R"({"topic":"realtime:agac","event":"phx_join","ref":"1","join_ref":"1","payload":{
      "config":{"broadcast":{"ack":false,"self":false},"presence":{"key":"","enabled":false},"private":false,
      "postgres_changes":[{"event":"*","schema":"public","table":"agac_dugumleri","filter":"firma=eq.basvurular"}]}}})");
    katil["payload"]["access_token"] = oturum["access_token"];
    soket.sendTextMessage(QString::fromUtf8(json::yaz(katil)));
    QTRY_VERIFY_WITH_TIMEOUT(katildi, 10000);

    QCOMPARE(yaz(json::ayristir(R"([{"basvurular/u3": {"uid": "u3"}}])")), 204);
    QCOMPARE(yaz(json::ayristir(R"([{"ilanlar/i9": {"baslik": "başka belge"}}])")),
             204);  // another firma value
    QCOMPARE(yaz(json::ayristir(R"([{"basvurular/u3/rol": "kurye"}])")), 204);
    QCOMPARE(yaz(json::ayristir(R"([{"basvurular/u3": null}])")), 204);
    // A document written and removed again: its two changes come after
    // everything the writes before sent.
    const auto isaret = [&] {
      // Counts from the events already received and waits for two more, then checks them from the
      // end: the DELETE first, the INSERT before it. Both are removed, so olaylar holds just the
      // events of the writes under test.
      const qsizetype n = olaylar.size();
      QCOMPARE(yaz(json::ayristir(R"([{"basvurular/isaret": {"uid": "i"}}])")), 204);
      QCOMPARE(yaz(json::ayristir(R"([{"basvurular/isaret": null}])")), 204);
      QTRY_VERIFY_WITH_TIMEOUT(olaylar.size() >= n + 2, 10000);
      QCOMPARE(olaylar.last()["type"], Json("DELETE"));
      QCOMPARE(olaylar.last()["old_record"]["yol"], Json("basvurular/isaret"));
      olaylar.removeLast();
      QCOMPARE(olaylar.last()["type"], Json("INSERT"));
      QCOMPARE(olaylar.last()["record"]["yol"], Json("basvurular/isaret"));
      olaylar.removeLast();
    };
    isaret();
    // Four writes were made but three events are expected: ilanlar/i9 has another firma value. The
    // marker came after it, so an event for it would already be in the list.
    QCOMPARE(olaylar.size(), 3);
    QCOMPARE(olaylar[0]["type"], Json("INSERT"));
    QCOMPARE(olaylar[0]["record"]["yol"], Json("basvurular/u3"));
    QCOMPARE(olaylar[0]["record"]["firma"], Json("basvurular"));
    QCOMPARE(olaylar[0]["record"]["veri"], json::ayristir(R"({"uid":"u3"})"));
    QCOMPARE(olaylar[1]["type"], Json("UPDATE"));
    // Writing only rol reports an UPDATE with the full document, because basvurular/u3 is one
    // record and its fields are not records of their own.
    QCOMPARE(olaylar[1]["record"]["veri"], json::ayristir(R"({"uid":"u3","rol":"kurye"})"));
    QCOMPARE(olaylar[2]["type"], Json("DELETE"));
    QCOMPARE(olaylar[2]["old_record"]["yol"], Json("basvurular/u3"));

    // A new scenario reports only the documents it changed.
    Json senaryo = json::ayristir(kAgacSenaryo);
    // u3 and the markers are deleted by now, so under basvurular the new scenario differs from the
    // stored tree only by the missing u1.
    senaryo["agac"]["basvurular"].erase("u1");
    sunucu->senaryoYukle(senaryo);
    QTRY_COMPARE_WITH_TIMEOUT(olaylar.size(), 4, 10000);
    isaret();
    // The second marker shows that no late event follows: a reload that deleted and inserted
    // everything again would have reported u2 as well.
    QCOMPARE(olaylar.size(), 4);
    QCOMPARE(olaylar[3]["type"], Json("DELETE"));
    QCOMPARE(olaylar[3]["old_record"]["yol"], Json("basvurular/u1"));
    QCOMPARE(sunucu->agac(QStringLiteral("basvurular/u2/uid")), Json("u2"));
    soket.close();
  }

  // A set answer takes the place of the built-in procedure, which then does not run: the call
  // gives 400 and the delete is not carried out.
  void senaryodakiCevapYerlesigiEzer() {
    sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"web_yaz","hata":{"message":"bakımda"}})"));
    QCOMPARE(yaz(json::ayristir(R"([{"ilanlar/i1": null}])")), 400);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1/baslik")), Json("Kurye aranıyor"));
  }

  void ilkCagrilaraCevapSonraYerlesik() {
    // A write that fails once and passes on the retry.
    sunucu->cevapAyarla(
        json::ayristir(R"({"tur":"rpc","ad":"web_yaz","adet":1,"hata":{"message":"bakımda"}})"));
    // adet 1 covers just this call. "bir" is refused and never stored, "iki" reaches the built-in
    // procedure, and "üç" shows that the error does not come back.
    QCOMPARE(yaz(json::ayristir(R"([{"ilanlar/i1/baslik": "bir"}])")), 400);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1/baslik")), Json("Kurye aranıyor"));
    QCOMPARE(yaz(json::ayristir(R"([{"ilanlar/i1/baslik": "iki"}])")), 204);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1/baslik")), Json("iki"));
    QCOMPARE(yaz(json::ayristir(R"([{"ilanlar/i1/baslik": "üç"}])")), 204);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/i1/baslik")), Json("üç"));
  }
};

QTEST_GUILESS_MAIN(TstAgac)
#include "tst_agac.moc"
