// The demo headquarters ("Demo Holding", merkez@velnora.test) as a working
// business: what its pages write is what their next read gives back, and a
// write that names nothing of the headquarters is refused and changes
// nothing. The calls carry the headquarters user's session, as the program's
// do.
#include <QtTest>

#include "demo_sunucusu.h"

// Sends writes to the local demo server as the headquarters user and checks each against what is
// read afterwards. Tests with a _data() partner run once per row, each row giving a procedure, its
// arguments as JSON text and the expected outcome. A test reads the state, makes the write, then
// reads again: a taken write must show up in the second read, and a refused one must leave the
// state as it was. The session token is fetched once and shared by the tests, while init() runs
// before each row, so rows can name fixed ids and list positions. Calls made as a branch go out
// without that token.
class TstDemoMerkezYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  // A write that is taken answers what the next read gives, with `deger` at
  // `yol`; a refused one is a "MERKEZ: " message and changes nothing.
  void yazimiDenetle(const HttpYaniti &y, int durum, const Json &once, const Json &sonra, const char *yol,
                     const QByteArray &deger) {
    // Refused rows give no path or value, so this branch has to return before `deger` is parsed. A
    // failed check leaves just this helper and not the test that called it, which is why callers
    // make it their last step.
    if (durum != 200) {
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("MERKEZ: ")));
      QCOMPARE(sonra, once);
      return;
    }
    // The whole answer is compared first, so a write that answers with something other than the
    // stored state fails even when the one field the row names is right.
    QCOMPARE(y.json(), sonra);
    QCOMPARE(isaret(sonra, yol), Json::parse(deger.toStdString()));
  }

  // Session token of the headquarters user. It is set once in initTestCase() and has to stay valid
  // across the yeniden() call made before each row.
  QByteArray jeton_;

  // Calls with the headquarters' session. The inherited cagir() and rpc() are used below for calls
  // made without it, which is how a branch's calls and the 401 cases are told apart from these.
  HttpYaniti merkez(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde, jeton_); }
  // Any status other than 200 becomes a null value, so two failed reads would compare as equal.
  // Tests that compare a before and an after therefore check something known in the first read.
  Json okunan(const QString &ad, const Json &govde = Json::object()) {
    const HttpYaniti y = merkez(ad, govde);
    return y.durum == 200 ? y.json() : Json();
  }
  static Json argumanlar(const char *metin) { return Json::parse(metin); }
  // The value at a JSON pointer ("/dugumler/2/ust"), null where there is none.
  static Json isaret(const Json &j, const char *yol) {
    // contains() is asked first because at() throws on a path that does not exist. A missing key
    // and a stored null give the same result here, so a row that expects null accepts either.
    const Json::json_pointer p(yol);
    return j.contains(p) ? j.at(p) : Json();
  }

 private Q_SLOTS:
  void initTestCase() {
    // The server has to be up before the login on the next line can reach it. An empty token stops
    // the run here, before later tests would fail with less telling messages.
    QVERIFY(kur());
    jeton_ = jeton(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    QVERIFY(!jeton_.isEmpty());
  }
  // QtTest calls this before every data row as well as every plain test. The rows depend on it:
  // one deletes node 1 and others still use node 1 as a parent.
  void init() { yeniden(); }

  // The chart of the headquarters: sections and businesses placed, moved,
  // restricted, renamed and removed; the answer is the state the next read
  // of "merkez_durumum" gives.
  void semaYazilir_data() {
    QTest::addColumn<QString>("yordam");
    // Arguments and expected values are QByteArray columns, so rows have to wrap their literals:
    // QtTest stores a bare string literal as a QString, which fits the `yordam` column but not
    // these.
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    // The full argument set of merkez_dugum_kaydet with everything null. A null id asks for a new
    // node and a null `ust` means the root, while null in the other fields of an existing node
    // leaves what is stored.
    const QByteArray bos = R"({"id":null,"ust":null,"tur":null,"ad":null,"firma":null,"iliski":null,)"
                           R"("franchise":null,"sira":null})";
    // Lays the row's fields over the null set, so a row states just what it is about. For example
    // {"id":3,"ust":null} is sent with all eight keys, six of them null besides the parent.
    auto dugum = [&](const char *alanlar) {
      Json a = Json::parse(bos.toStdString());
      a.update(Json::parse(alanlar));
      return QByteArray::fromStdString(a.dump());
    };
    // The demo chart starts with nodes 1 to 4, so the new one is at index 4 with id 5. The null
    // `franchise` comes back as false, and `kapali`, which is not an argument, starts as an empty
    // list.
    QTest::newRow("yeni bolum") << "merkez_dugum_kaydet" << dugum(R"({"ust":1,"tur":"bolum","ad":"Kadıköy"})")
                                << 200 << QByteArray("/dugumler/4")
                                << QByteArray(R"({"id":5,"ust":1,"tur":"bolum",)"
                                              R"("ad":"Kadıköy","firma":null,"iliski":null,)"
                                              R"("franchise":false,"kapali":[]})");
    // In the starting chart a node's index is its id less one, so node 3 is read at /dugumler/2.
    QTest::newRow("isletme koke tasinir") << "merkez_dugum_kaydet" << dugum(R"({"id":3,"ust":null})") << 200
                                          << QByteArray("/dugumler/2/ust") << QByteArray("null");
    // Just the id and the new parent are sent. The firm, relation, franchise mark and closed pages
    // must all survive, so a save that stored the nulls it received would fail here.
    QTest::newRow("tasinan isletme ilişkisini korur")
        << "merkez_dugum_kaydet" << dugum(R"({"id":4,"ust":1})") << 200 << QByteArray("/dugumler/3")
        << QByteArray(R"({"id":4,"ust":1,"tur":"isletme","ad":null,"firma":"DEMO03","iliski":"bayi",)"
                      R"("franchise":true,"kapali":["/panel/muhasebe"]})");
    // The relation stays "sube" while `franchise` becomes true: the two are separate fields, and
    // neither is worked out from the other.
    QTest::newRow("franchise secilir")
        << "merkez_dugum_kaydet"
        << dugum(R"({"id":2,"ust":1,"tur":"isletme","firma":"DEMO01","iliski":"sube","franchise":true})")
        << 200 << QByteArray("/dugumler/1/franchise") << QByteArray("true");
    // The list goes in as `bolumler` and is read back as the node's `kapali`, so these are the
    // pages closed to it, not the ones it may open.
    QTest::newRow("kisit") << "merkez_kisit_kaydet" << QByteArray(R"({"id":3,"bolumler":["/panel/stok"]})")
                           << 200 << QByteArray("/dugumler/2/kapali") << QByteArray(R"(["/panel/stok"])");
    // Compares the whole node list, to show that removing section 1 drops no business. Node 4 has
    // no `ad` key here, though it has a null one in the row that moves it: a node gains that key
    // when it is saved, and an exact comparison tells a missing key from a null one.
    QTest::newRow("bolum silinir, icindekiler uste cikar")
        << "merkez_dugum_sil" << QByteArray(R"({"id":1})") << 200 << QByteArray("/dugumler")
        << QByteArray(
               R"([{"id":2,"tur":"isletme","ad":null,"firma":"DEMO01","iliski":"sube","franchise":false,)"
               R"("kapali":[],"ust":null},{"id":3,"tur":"isletme","ad":null,"firma":"DEMO02","iliski":"sube",)"
               R"("franchise":false,"kapali":[],"ust":null},{"id":4,"ust":null,"tur":"isletme",)"
               R"("firma":"DEMO03","iliski":"bayi","franchise":true,"kapali":["/panel/muhasebe"]}])");
    // One procedure renames both kinds, chosen by `kod`: the headquarters' own code changes
    // /merkezAd, and a branch's code, in the next row, changes the name in its /isletmeler entry.
    QTest::newRow("merkezin adi") << "merkez_ad_degistir"
                                  << QByteArray(R"({"kod":"MERKEZ01","ad":"Velnora Holding"})") << 200
                                  << QByteArray("/merkezAd") << QByteArray(R"("Velnora Holding")");
    QTest::newRow("subenin adi") << "merkez_ad_degistir"
                                 << QByteArray(R"({"kod":"DEMO02","ad":"Demo Market Moda"})") << 200
                                 << QByteArray("/isletmeler/1/ad") << QByteArray(R"("Demo Market Moda")");
    QTest::newRow("bilinmeyen dugum") << "merkez_dugum_kaydet" << dugum(R"({"id":99,"ust":null,"ad":"x"})")
                                      << 400 << QByteArray() << QByteArray();
    // Node 2 exists, but it is the business DEMO01. A parent has to be a section, so hanging node
    // 3 under it is refused just as an unknown parent would be.
    QTest::newRow("bilinmeyen ust") << "merkez_dugum_kaydet" << dugum(R"({"id":3,"ust":2})") << 400
                                    << QByteArray() << QByteArray();
    // A section that is its own parent would no longer hang from the root, and a walk up the chart
    // from it would not end.
    QTest::newRow("kendi altina") << "merkez_dugum_kaydet" << dugum(R"({"id":1,"ust":1})") << 400
                                  << QByteArray() << QByteArray();
    // A section has no firm to take a name from, so an empty name is refused, while business nodes
    // in the rows above are saved with a null one.
    QTest::newRow("adsiz bolum") << "merkez_dugum_kaydet" << dugum(R"({"ust":null,"tur":"bolum","ad":""})")
                                 << 400 << QByteArray() << QByteArray();
    // HIZLI01 is a real firm of the demo, used by other tests here, but not one of this
    // headquarters. A code that exists is therefore not enough to place it in the chart.
    QTest::newRow("merkezin olmayan isletme")
        << "merkez_dugum_kaydet" << dugum(R"({"ust":null,"tur":"isletme","firma":"HIZLI01","iliski":"sube"})")
        << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen kisit") << "merkez_kisit_kaydet" << QByteArray(R"({"id":99,"bolumler":[]})")
                                      << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen silinen")
        << "merkez_dugum_sil" << QByteArray(R"({"id":99})") << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen isletme adi")
        << "merkez_ad_degistir" << QByteArray(R"({"kod":"YOK01","ad":"x"})") << 400 << QByteArray()
        << QByteArray();
    QTest::newRow("bos ad") << "merkez_ad_degistir" << QByteArray(R"({"kod":"DEMO02","ad":""})") << 400
                            << QByteArray() << QByteArray();
  }
  void semaYazilir() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    const Json once = okunan(QStringLiteral("merkez_durumum"));
    // Shows that the first read worked and is of the right headquarters. Without it a refused row
    // could pass by comparing two reads that both failed.
    QCOMPARE(once.value("kod", Json()), Json("MERKEZ01"));
    const HttpYaniti y = merkez(yordam, argumanlar(arguman.constData()));
    // Prints the response body when the status differs, so the server's own message appears in the
    // test log.
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json sonra = okunan(QStringLiteral("merkez_durumum"));
    yazimiDenetle(y, durum, once, sonra, yol.constData(), deger);
  }

  // The lists of the headquarters' tabs: managers, dealer invitations,
  // advertisements and devices. The answer of a write is the list the next
  // read gives.
  void listeYazilir_data() {
    // Name of the read call whose result the write must answer with. One test body can so serve
    // managers, invitations, advertisements and devices.
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    const QString yon = QStringLiteral("merkez_yoneticileri_listesi");
    // Two managers, 31 and 32, are there at the start, so the invited one is at index 2. Its id is
    // 34 and not 33, so ids do not follow from the list's length or its last entry. The role, the
    // section's name, the state and the code "MD34" are filled in by the server.
    QTest::newRow("yonetici davet")
        << yon << "merkez_yonetici_davet"
        << QByteArray(R"({"dugum":1,"ad":"Ece Kılıç","eposta":"ece@demo.test","bolumler":null})") << 200
        << QByteArray("/2")
        << QByteArray(
               R"({"ad":"Ece Kılıç","eposta":"ece@demo.test","dugum":1,"bolumler":null,"rol":"bolum_muduru",)"
               R"("dugumAd":"İstanbul Anadolu","durum":"davet","id":34,"kod":"MD34"})");
    // The role follows from `dugum`: null makes a general manager, while section 1 in the row
    // above makes a "bolum_muduru".
    QTest::newRow("genel mudur davet")
        << yon << "merkez_yonetici_davet"
        << QByteArray(R"({"dugum":null,"ad":"Can Er","eposta":"can@demo.test","bolumler":null})") << 200
        << QByteArray("/2/rol") << QByteArray(R"("genel_mudur")");
    QTest::newRow("yonetici bolumleri")
        << yon << "merkez_yonetici_guncelle" << QByteArray(R"({"id":32,"bolumler":["/panel/stok"]})") << 200
        << QByteArray("/1/bolumler") << QByteArray(R"(["/panel/stok"])");
    // A removal is checked by what moves up: with 31 gone, manager 32 is the first entry. The
    // invitation and advertisement removals below are checked in the same way.
    QTest::newRow("yonetici kaldirilir") << yon << "merkez_yonetici_kaldir" << QByteArray(R"({"id":31})")
                                         << 200 << QByteArray("/0/id") << QByteArray("32");
    QTest::newRow("ayni e-posta")
        << yon << "merkez_yonetici_davet"
        << QByteArray(R"({"dugum":null,"ad":"X","eposta":"selin@demo.test","bolumler":null})") << 400
        << QByteArray() << QByteArray();
    // Node 2 is in the chart but is a business, and a manager is invited to a section or, with
    // null, to the whole headquarters.
    QTest::newRow("bilinmeyen bolume davet")
        << yon << "merkez_yonetici_davet"
        << QByteArray(R"({"dugum":2,"ad":"X","eposta":"x@demo.test","bolumler":null})") << 400 << QByteArray()
        << QByteArray();
    QTest::newRow("bilinmeyen yonetici") << yon << "merkez_yonetici_kaldir" << QByteArray(R"({"id":99})")
                                         << 400 << QByteArray() << QByteArray();
    const QString bayi = QStringLiteral("merkez_bayi_davetleri_listesi");
    // Invitations 41 and 42 are there already, so the new one is third, with id 43 and the code
    // "BY43" made from it.
    QTest::newRow("bayi davet")
        << bayi << "merkez_bayi_davet"
        << QByteArray(R"({"ust":1,"ad":"Lezzet Durağı Maltepe","eposta":"maltepe@lezzet.test",)"
                      R"("franchise":true})")
        << 200 << QByteArray("/2")
        << QByteArray(R"({"ad":"Lezzet Durağı Maltepe","eposta":"maltepe@lezzet.test","ust":1,)"
                      R"("franchise":true,"durum":"davet","id":43,"kod":"BY43"})");
    QTest::newRow("bayi davet iptal") << bayi << "merkez_bayi_davet_iptal" << QByteArray(R"({"id":41})")
                                      << 200 << QByteArray("/0/id") << QByteArray("42");
    QTest::newRow("adsiz bayi") << bayi << "merkez_bayi_davet"
                                << QByteArray(R"({"ust":null,"ad":"","eposta":"b@x.test","franchise":false})")
                                << 400 << QByteArray() << QByteArray();
    QTest::newRow("bilinmeyen davet") << bayi << "merkez_bayi_davet_iptal" << QByteArray(R"({"id":99})")
                                      << 400 << QByteArray() << QByteArray();
    const QString rek = QStringLiteral("merkez_reklamlari_listesi");
    // A valid new advertisement, sent as it is by the first row and spoiled in one place by each
    // of three refused rows, so that the spoiled part is the one reason for the refusal.
    const QByteArray yeniReklam =
        R"({"id":null,"baslik":"Yaz menüsü","metin":null,"renk":"#4338ca","resim":null,"baslangic":"2027-06-01",)"
        R"("bitis":"2027-06-30","hedefler":["DEMO02","DEMO01"],"ekranlar":["pano"],"sure":6,"aktif":null})";
    // What is stored differs from what is sent: the targets go in as the codes DEMO02, DEMO01 and
    // come back as DEMO01, DEMO02 with their names, and a null `aktif` becomes true.
    QTest::newRow("reklam") << rek << "merkez_reklam_kaydet" << yeniReklam << 200 << QByteArray("/2")
                            << QByteArray(
                                   R"({"baslik":"Yaz menüsü","metin":null,"renk":"#4338ca","resim":null,)"
                                   R"("baslangic":"2027-06-01","bitis":"2027-06-30","ekranlar":["pano"],)"
                                   R"("sure":6,"hedefler":[{"kod":"DEMO01","ad":"Demo Restoran"},)"
                                   R"({"kod":"DEMO02","ad":"Demo Market"}],"aktif":true,"id":53})");
    // An id that exists makes the save an update. The advertisement is sent whole, with `aktif`
    // set to false, and keeps its place at index 0.
    QTest::newRow("reklam durdurulur")
        << rek << "merkez_reklam_kaydet"
        << QByteArray(
               R"({"id":51,"baslik":"Yeni künefe","metin":"Bu hafta %10 indirim","renk":"#be123c",)"
               R"("resim":null,"baslangic":"2026-12-01","bitis":"2026-12-31","hedefler":["DEMO01","DEMO03"],)"
               R"("ekranlar":["pano","kiosk"],"sure":8,"aktif":false})")
        << 200 << QByteArray("/0/aktif") << QByteArray("false");
    QTest::newRow("reklam silinir") << rek << "merkez_reklam_sil" << QByteArray(R"({"id":51})") << 200
                                    << QByteArray("/0/id") << QByteArray("52");
    // replace() changes its object in place, so each row works on a copy. It matches text exactly:
    // if the spacing in `yeniReklam` changed, nothing would be replaced, the advertisement would
    // stay valid and the row would fail on its status.
    QTest::newRow("bilinmeyen reklam")
        << rek << "merkez_reklam_kaydet" << QByteArray(yeniReklam).replace(R"("id":null)", R"("id":77)")
        << 400 << QByteArray() << QByteArray();
    QTest::newRow("hedefsiz reklam") << rek << "merkez_reklam_kaydet"
                                     << QByteArray(yeniReklam).replace(R"(["DEMO02","DEMO01"])", "[]") << 400
                                     << QByteArray() << QByteArray();
    // The end becomes 2027-05-30, two days before the start on 2027-06-01.
    QTest::newRow("bitisi once reklam")
        << rek << "merkez_reklam_kaydet" << QByteArray(yeniReklam).replace("2027-06-30", "2027-05-30") << 400
        << QByteArray() << QByteArray();
    const QString cih = QStringLiteral("merkez_cihazlari");
    // Devices are named by their own key, not by a number, and the switch sent as `acik` is read
    // back as `merkez`. The demo lists demo-ofis-pc first and demo-kasa-1 second.
    QTest::newRow("cihaza merkez acilir")
        << cih << "merkez_cihaz_ayarla" << QByteArray(R"({"cihaz":"demo-kasa-1","acik":true})") << 200
        << QByteArray("/1/merkez") << QByteArray("true");
    QTest::newRow("cihaza merkez kapanir")
        << cih << "merkez_cihaz_ayarla" << QByteArray(R"({"cihaz":"demo-ofis-pc","acik":false})") << 200
        << QByteArray("/0/merkez") << QByteArray("false");
    QTest::newRow("bilinmeyen cihaz")
        << cih << "merkez_cihaz_ayarla" << QByteArray(R"({"cihaz":"yok","acik":true})") << 400 << QByteArray()
        << QByteArray();
  }
  void listeYazilir() {
    QFETCH(QString, liste);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    const Json once = okunan(liste);
    // A failed read is null and so not an array. This keeps a refused row from passing on two
    // failed reads, and a list that is empty from the start from hiding a lost entry.
    QVERIFY(once.is_array() && !once.empty());
    const HttpYaniti y = merkez(yordam, argumanlar(arguman.constData()));
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json sonra = okunan(liste);
    yazimiDenetle(y, durum, once, sonra, yol.constData(), deger);
  }

  // A branch asks for staff, the headquarters sees it and decides, and the
  // branch reads the decision. A request of a business outside this
  // headquarters is not its to decide.
  void iseAlimIstegi() {
    // Sent without the headquarters' session, as a branch does. The answer is that branch's own
    // list, not the headquarters' one.
    const HttpYaniti g =
        cagir(QStringLiteral("ise_alim_istegi_gonder"),
              Json{{"f", "DEMO01"}, {"pozisyon", "Kurye"}, {"adet", 2}, {"aciklama", nullptr}});
    QVERIFY2(g.durum == 200, g.govde.constData());
    const Json benim = rpc(QStringLiteral("ise_alim_isteklerim"), Json{{"f", "DEMO01"}});
    QCOMPARE(g.json(), benim);
    // New requests come first, so index 0 is the one just sent, both here and in the headquarters'
    // list below.
    QCOMPARE(benim[0].value("pozisyon", Json()), Json("Kurye"));
    QCOMPARE(benim[0].value("durum", Json()), Json("bekliyor"));
    const Json id = benim[0].value("id", Json());
    const Json liste = okunan(QStringLiteral("merkez_ise_alim_istekleri"));
    QCOMPARE(liste[0].value("id", Json()), id);
    QCOMPARE(liste[0].value("firmaAd", Json()), Json("Demo Restoran"));
    // Two requests come with the demo and this one is the third. The same count is checked again
    // at the end, after the refused calls.
    QCOMPARE(liste.size(), std::size_t(3));

    // The note is sent under the name `not_` but read back as `not`.
    const HttpYaniti k = merkez(QStringLiteral("merkez_ise_alim_karar"),
                                Json{{"id", id}, {"durum", "reddedildi"}, {"not_", "Yeterli"}});
    QVERIFY2(k.durum == 200, k.govde.constData());
    QCOMPARE(k.json(), okunan(QStringLiteral("merkez_ise_alim_istekleri")));
    // The first entry is copied into `karar` before the temporary answer it belongs to is
    // destroyed; a reference here would dangle.
    const Json karar = rpc(QStringLiteral("ise_alim_isteklerim"), Json{{"f", "DEMO01"}})[0];
    QCOMPARE(karar.value("durum", Json()), Json("reddedildi"));
    QCOMPARE(karar.value("not", Json()), Json("Yeterli"));

    // Refused and kept as they were: no such decision, no such request, a
    // request of another business, a request for nobody.
    const HttpYaniti yanlis = merkez(QStringLiteral("merkez_ise_alim_karar"),
                                     Json{{"id", 12}, {"durum", "belki"}, {"not_", nullptr}});
    QCOMPARE(yanlis.durum, 400);
    QCOMPARE(merkez(QStringLiteral("merkez_ise_alim_karar"),
                    Json{{"id", 999}, {"durum", "onaylandi"}, {"not_", nullptr}})
                 .durum,
             400);
    // The courier firm's request is itself accepted, so the refusal that follows is about whose
    // request it is and not about an id that does not exist.
    const Json baska =
        cagir(QStringLiteral("ise_alim_istegi_gonder"),
              Json{{"f", "HIZLI01"}, {"pozisyon", "Kurye"}, {"adet", 1}, {"aciklama", nullptr}})
            .json();
    const Json baskaId = baska[0].value("id", Json());
    QCOMPARE(merkez(QStringLiteral("merkez_ise_alim_karar"),
                    Json{{"id", baskaId}, {"durum", "onaylandi"}, {"not_", nullptr}})
                 .durum,
             400);
    QCOMPARE(rpc(QStringLiteral("ise_alim_isteklerim"), Json{{"f", "HIZLI01"}})[0].value("durum", Json()),
             Json("bekliyor"));
    QCOMPARE(cagir(QStringLiteral("ise_alim_istegi_gonder"),
                   Json{{"f", "DEMO01"}, {"pozisyon", "Garson"}, {"adet", 0}, {"aciklama", nullptr}})
                 .durum,
             400);
    // A missing session is answered with 401, apart from the 400 given to a call that is signed in
    // but asks for something not allowed.
    QCOMPARE(cagir(QStringLiteral("merkez_ise_alim_istekleri"), Json::object()).durum, 401);
    // Still three: neither the courier firm's request nor the one for zero people has reached this
    // headquarters' list.
    QCOMPARE(okunan(QStringLiteral("merkez_ise_alim_istekleri")).size(), std::size_t(3));
  }

  // Money moved from the headquarters' balance to a branch's, and a branch's
  // AI quota: the payments tab reads both back, and so does each business's
  // own balance box. Moving more than the headquarters holds, nothing, or
  // to a branch it does not have changes no balance. Without a session there
  // is no headquarters to read.
  void odemeler_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<int>("durum");
    // The headquarters' balance expected after the call, with 2500 as the start. `sube` holds just
    // the branch fields to compare, so a refused row can name the one or two that must not have
    // moved.
    QTest::addColumn<double>("merkezBakiye");
    QTest::addColumn<QByteArray>("sube");
    // 2500 - 100 leaves 2400, and the branch goes from -12.3 to 87.7. A branch in debt can receive
    // money.
    QTest::newRow("aktar") << "merkez_bakiye_aktar" << QByteArray(R"({"f":"DEMO02","tutar":100})") << 200
                           << 2400.0 << QByteArray(R"({"kod":"DEMO02","bakiye":87.7,"yzKotaUsd":null})");
    // 2500 - 59.5 is 2440.5 and 1240.5 + 59.5 is 1300. The expected 1300 is written as a whole
    // number, which JSON comparison treats as equal to 1300.0.
    QTest::newRow("kesirli aktar") << "merkez_bakiye_aktar" << QByteArray(R"({"f":"DEMO01","tutar":59.5})")
                                   << 200 << 2440.5
                                   << QByteArray(R"({"kod":"DEMO01","bakiye":1300,"yzKotaUsd":20})");
    // A quota is a limit and not a payment, so both balances stay as they were. Null, in the next
    // row, takes the limit away.
    QTest::newRow("kota") << "merkez_yz_kota_ayarla" << QByteArray(R"({"f":"DEMO02","usd":15})") << 200
                          << 2500.0 << QByteArray(R"({"kod":"DEMO02","bakiye":-12.3,"yzKotaUsd":15})");
    QTest::newRow("kota kaldirilir") << "merkez_yz_kota_ayarla" << QByteArray(R"({"f":"DEMO01","usd":null})")
                                     << 200 << 2500.0
                                     << QByteArray(R"({"kod":"DEMO01","bakiye":1240.5,"yzKotaUsd":null})");
    // One hundredth more than the 2500 held, which tests the edge of the limit.
    QTest::newRow("bakiyeden fazla") << "merkez_bakiye_aktar"
                                     << QByteArray(R"({"f":"DEMO02","tutar":2500.01})") << 400 << 2500.0
                                     << QByteArray(R"({"kod":"DEMO02","bakiye":-12.3})");
    // A negative amount would otherwise draw money from the branch to the headquarters.
    QTest::newRow("eksi tutar") << "merkez_bakiye_aktar" << QByteArray(R"({"f":"DEMO02","tutar":-50})") << 400
                                << 2500.0 << QByteArray(R"({"kod":"DEMO02","bakiye":-12.3})");
    QTest::newRow("sifir tutar") << "merkez_bakiye_aktar" << QByteArray(R"({"f":"DEMO02","tutar":0})") << 400
                                 << 2500.0 << QByteArray(R"({"kod":"DEMO02","bakiye":-12.3})");
    // HIZLI01 has no entry among the branches to look at, so the row checks DEMO01 instead, whose
    // balance must be untouched.
    QTest::newRow("bilinmeyen sube") << "merkez_bakiye_aktar" << QByteArray(R"({"f":"HIZLI01","tutar":10})")
                                     << 400 << 2500.0 << QByteArray(R"({"kod":"DEMO01","bakiye":1240.5})");
    QTest::newRow("eksi kota") << "merkez_yz_kota_ayarla" << QByteArray(R"({"f":"DEMO02","usd":-1})") << 400
                               << 2500.0 << QByteArray(R"({"kod":"DEMO02","yzKotaUsd":null})");
  }
  void odemeler() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(int, durum);
    QFETCH(double, merkezBakiye);
    QFETCH(QByteArray, sube);
    const HttpYaniti y = merkez(yordam, argumanlar(arguman.constData()));
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json o = okunan(QStringLiteral("merkez_odemeler"));
    // A refused call answers with an error message and not with the payments, so just the taken
    // ones are compared. The balances below are checked in both cases.
    if (durum == 200) QCOMPARE(y.json(), o);
    QCOMPARE(o.value("merkez", Json()).value("bakiye", Json()).get<double>(), merkezBakiye);
    const Json beklenen = Json::parse(sube.toStdString());
    // Stays null if no branch has the expected code; value() throws on null, so the test then
    // fails and does not skip the comparison.
    Json bulunan;
    for (const Json &s : o.value("subeler", Json::array()))
      if (s.value("kod", Json()) == beklenen["kod"]) bulunan = s;
    // Compares just the keys the row names. A key missing from the branch reads as null, so it
    // equals an expected null such as a quota that is not set.
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
      QCOMPARE(bulunan.value(it.key(), Json()), it.value());
    // Each business's own balance box reads the same balance.
    QCOMPARE(rpc(QStringLiteral("bakiyem"), Json{{"f", "MERKEZ01"}}).value("bakiye", Json()).get<double>(),
             merkezBakiye);
    // Compared with the payments tab's figure and not with the row, since the negative quota row
    // names no balance.
    QCOMPARE(rpc(QStringLiteral("bakiyem"), Json{{"f", beklenen["kod"]}}).value("bakiye", Json()),
             bulunan.value("bakiye", Json()));
    // A call without a session reads no headquarters.
    QCOMPARE(cagir(QStringLiteral("merkez_odemeler"), Json::object()).durum, 401);
  }

  // A branch reads its headquarters' messages as its own: read or not by
  // itself, answering a campaign marks it read (once: the moment stays) and
  // keeps the answer, which the headquarters' list shows for that branch.
  void merkezdenGelenler() {
    // The demo gives this branch three messages, two of them unread; the counts further down start
    // from these.
    const Json once = rpc(QStringLiteral("merkezden_gelenler"), Json{{"f", "DEMO02"}});
    QCOMPARE(once.value("merkezAd", Json()), Json("Demo Holding"));
    QCOMPARE(once.value("okunmamis", Json()).get<double>(), 2.0);
    QCOMPARE(once.value("liste", Json()).size(), std::size_t(3));
    // `hedefler` holds each branch's reading and answer in the headquarters' list, as used below.
    // A branch's own copy must not carry what the others answered.
    QVERIFY(!once["liste"][0].contains("hedefler"));
    // Message 31 is answered without being marked read first, so the drop from two unread to one
    // comes from the answer alone.
    const HttpYaniti y =
        cagir(QStringLiteral("merkez_duyuru_yanitla"), Json{{"f", "DEMO02"}, {"id", 31}, {"katilim", true}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json sonra = rpc(QStringLiteral("merkezden_gelenler"), Json{{"f", "DEMO02"}});
    QCOMPARE(y.json(), sonra);
    QCOMPARE(sonra.value("okunmamis", Json()).get<double>(), 1.0);
    const Json mesaj = sonra["liste"][0];
    QCOMPARE(mesaj.value("id", Json()), Json(31));
    // `okundu` holds the moment of reading as a number, not a yes or no, which is what lets the
    // later checks see whether it was overwritten.
    QVERIFY(mesaj.value("okundu", Json()).is_number());
    QCOMPARE(mesaj.value("katilim", Json()), Json(true));
    // The headquarters' list is searched for message 31 and, in it, for the target named "Demo
    // Market", the branch DEMO02 that answered. With no match `hedef` stays null and value() below
    // throws.
    Json hedef;
    for (const Json &d : okunan(QStringLiteral("merkez_duyurulari_listesi")))
      if (d.value("id", Json()) == Json(31))
        for (const Json &h : d.value("hedefler", Json::array()))
          if (h.value("ad", Json()) == Json("Demo Market")) hedef = h;
    QCOMPARE(hedef.value("katilim", Json()), Json(true));
    QCOMPARE(hedef.value("okundu", Json()), mesaj.value("okundu", Json()));
    // A changed answer keeps the moment it was first read.
    const Json ikinci =
        cagir(QStringLiteral("merkez_duyuru_yanitla"), Json{{"f", "DEMO02"}, {"id", 31}, {"katilim", false}})
            .json();
    // The answer itself can be changed from true to false, while the moment of reading must equal
    // the first one.
    QCOMPARE(ikinci["liste"][0].value("katilim", Json()), Json(false));
    QCOMPARE(ikinci["liste"][0].value("okundu", Json()), mesaj.value("okundu", Json()));
    // No such message; a business of no headquarters.
    QCOMPARE(cagir(QStringLiteral("merkez_duyuru_yanitla"),
                   Json{{"f", "DEMO02"}, {"id", 99}, {"katilim", nullptr}})
                 .durum,
             400);
    QCOMPARE(cagir(QStringLiteral("merkez_duyuru_yanitla"),
                   Json{{"f", "HIZLI01"}, {"id", 30}, {"katilim", nullptr}})
                 .durum,
             400);
    // Still one unread: neither the second answer nor the refused calls changed the count.
    QCOMPARE(rpc(QStringLiteral("merkezden_gelenler"), Json{{"f", "DEMO02"}})
                 .value("okunmamis", Json())
                 .get<double>(),
             1.0);
  }

  // A business leaves its headquarters, or the headquarters closes a
  // branch: the chart no longer holds it (entry and node), and the branch
  // reads no messages. A business it does not hold is refused.
  void isletmeCikar_data() {
    QTest::addColumn<QString>("yordam");
    // Says who makes the call: true sends it with the headquarters' session, false without one, as
    // the branch leaving by itself. Both ways must have the same effect on the chart.
    QTest::addColumn<bool>("merkezden");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("durum");
    QTest::newRow("sube ayrilir") << "merkezden_ayril" << false << "DEMO02" << 204;
    QTest::newRow("sube kapatilir") << "merkez_sube_kapat" << true << "DEMO02" << 204;
    QTest::newRow("bagli olmayan ayrilamaz") << "merkezden_ayril" << false << "HIZLI01" << 400;
    QTest::newRow("olmayan sube kapatilamaz") << "merkez_sube_kapat" << true << "HIZLI01" << 400;
  }
  void isletmeCikar() {
    QFETCH(QString, yordam);
    QFETCH(bool, merkezden);
    QFETCH(QString, kod);
    QFETCH(int, durum);
    const Json once = okunan(QStringLiteral("merkez_durumum"));
    const Json arg{{"f", kod.toStdString()}};
    const HttpYaniti y = merkezden ? merkez(yordam, arg) : cagir(yordam, arg);
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json sonra = okunan(QStringLiteral("merkez_durumum"));
    // Success is 204, which carries no body, so the effect can be seen just by reading the chart
    // again.
    if (durum != 204) {
      QCOMPARE(sonra, once);
      return;
    }
    for (const Json &i : sonra.value("isletmeler", Json::array()))
      QVERIFY(i.value("kod", Json()) != Json(kod.toStdString()));
    for (const Json &d : sonra.value("dugumler", Json::array()))
      QVERIFY(d.value("firma", Json()) != Json(kod.toStdString()));
    // The loops above show that this business is gone; the sizes show that nothing else went with
    // it, exactly one entry and one node.
    QCOMPARE(sonra.value("isletmeler", Json()).size(), once.value("isletmeler", Json()).size() - 1);
    QCOMPARE(sonra.value("dugumler", Json()).size(), once.value("dugumler", Json()).size() - 1);
    // A branch with no headquarters gets an empty object, not an empty list of messages. The code
    // is fixed because both rows that get this far use DEMO02.
    QCOMPARE(rpc(QStringLiteral("merkezden_gelenler"), Json{{"f", "DEMO02"}}), Json::object());
    // Once out, it is out.
    QCOMPARE((merkezden ? merkez(yordam, arg) : cagir(yordam, arg)).durum, 400);
  }
  // A manager moved to another branch stays where he is, "being moved",
  // until he accepts; one already being moved, one of another branch, his
  // own branch or a branch the headquarters does not have is refused.
  void mudurTasinir_data() {
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("baska subeye") << QByteArray(R"({"kaynak":"DEMO01","id":"m-101","hedef":"DEMO03"})")
                                  << true;
    QTest::newRow("kendi subesine") << QByteArray(R"({"kaynak":"DEMO01","id":"m-101","hedef":"DEMO01"})")
                                    << false;
    // Manager m-101 exists, but under DEMO01. The source branch and the id have to match each
    // other.
    QTest::newRow("baska subenin muduru")
        << QByteArray(R"({"kaynak":"DEMO02","id":"m-101","hedef":"DEMO03"})") << false;
    // Manager m-201 is already being moved in the demo data, which the test confirms before its
    // call.
    QTest::newRow("zaten tasiniyor") << QByteArray(R"({"kaynak":"DEMO02","id":"m-201","hedef":"DEMO01"})")
                                     << false;
    QTest::newRow("bilinmeyen sube") << QByteArray(R"({"kaynak":"DEMO01","id":"m-101","hedef":"YOK"})")
                                     << false;
    QTest::newRow("bilinmeyen mudur")
        << QByteArray(R"({"kaynak":"DEMO01","id":"m-9","hedef":"DEMO02"})") << false;
  }
  void mudurTasinir() {
    QFETCH(QByteArray, arguman);
    QFETCH(bool, gecerli);
    // Finds a manager in one branch's list in the daily summary, or gives null when he is not
    // there. The day is fixed, so reads before and after the move are comparable whatever day the
    // test runs.
    const auto mudur = [&](const char *sube, const char *id) {
      // value() returns a copy, which the loop keeps alive; a reference into the temporary answer
      // would be gone before the first pass.
      for (const Json &r :
           okunan(QStringLiteral("merkez_ozeti"), Json{{"gun", "2026-12-21"}}).value("isletmeler", Json()))
        if (r.value("kod", Json()) == Json(sube))
          for (const Json &m : r.value("mudurListe", Json::array()))
            if (m.value("id", Json()) == Json(id)) return m;
      return Json();
    };
    // Fixes the starting point: m-101 is free to move and m-201 is not. Without this the rows
    // could give the right result for the wrong reason.
    QCOMPARE(mudur("DEMO01", "m-101").value("tasiniyor", Json()), Json(false));
    QCOMPARE(mudur("DEMO02", "m-201").value("tasiniyor", Json()), Json(true));
    const Json once = okunan(QStringLiteral("merkez_ozeti"), Json{{"gun", "2026-12-21"}});
    const HttpYaniti y = merkez(QStringLiteral("merkez_mudur_tasi"), argumanlar(arguman.constData()));
    if (!gecerli) {
      QCOMPARE(y.durum, 400);
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("MERKEZ: ")));
      QCOMPARE(okunan(QStringLiteral("merkez_ozeti"), Json{{"gun", "2026-12-21"}}), once);
      return;
    }
    QCOMPARE(y.durum, 204);
    // The move is just proposed at this point: he is still listed under DEMO01, marked as moving,
    // and is absent from DEMO03. Repeating the same call is refused because he now counts as
    // already being moved.
    QCOMPARE(mudur("DEMO01", "m-101").value("tasiniyor", Json()), Json(true));
    QVERIFY(mudur("DEMO03", "m-101").is_null());
    QCOMPARE(merkez(QStringLiteral("merkez_mudur_tasi"), argumanlar(arguman.constData())).durum, 400);
  }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the generated .moc has
// to be included after it for the program to link.
QTEST_MAIN(TstDemoMerkezYazimlari)
#include "tst_demo_merkez_yazimlari.moc"
