/*
 * Checks the headquarters functions in merkez against a scripted backend: reading and sharing the
 * state, the mode switch, ownership, the schema tree, changes, lists and number handling. A test
 * sets up an answer, runs an asynchronous call through bekle, then compares the result, the
 * published state and the calls the backend recorded. State, mode, device rights and preferences
 * are reached through global accessors, so tests touch the same objects and depend on the setup
 * and teardown around each run. Sign-out and sign-in inside a test show what may pass from one
 * user to the next.
 */
#include <QSignalSpy>
#include <QTest>

#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"
#include "zemvar/para.h"

using namespace destek;

namespace {

// The tests lean on details of these answers. merkez_dugum_kaydet answers without "buCihaz", which
// dugumKaydet needs to see the preference drop; merkez_cihazlari mixes a number and a text with
// one object for liste. In merkez_kisitim an answer is chosen by the argument f, and the last
// entry, having no "arguman", serves other codes such as YOK1.
Json merkezSenaryosu() {
  return j(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [
      {"id": "u-sahip", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}},
      {"id": "u-diger", "email": "diger@t.test", "sifre": "sifre123", "app_metadata": {}}
    ],
    "agac": {},
    "rpc": {
      "merkez_durumum": {"cevap": {"acik": true, "kurulu": true, "buCihaz": true, "merkezAd": "Zincir",
                                   "rol": "sahip", "dugumler": [], "isletmeler": [{"kod": "S1"}]}},
      "merkez_dugum_kaydet": {"cevap": {"acik": true, "merkezAd": "Zincir", "dugumler": [{"id": 4}]}},
      "merkez_cihazlari": {"cevap": [1, {"ad": "Kasa"}, "x"]},
      "merkez_ozeti": {"cevap": {"isletmeler": []}},
      "merkez_kisitim": [
        {"arguman": {"f": "BAYI"}, "cevap": {"disSahip": true, "iliski": "bayi", "franchise": false}},
        {"arguman": {"f": "FRAN"}, "cevap": {"disSahip": true, "iliski": "bayi", "franchise": true}},
        {"arguman": {"f": "SUBE"}, "cevap": {"iliski": "sube"}},
        {"cevap": {}}
      ]
    }
  })");
}

// The tree written as text: a section by its name, a business by its code,
// children in brackets; items joined by blanks.
QString agacYazisi(const QList<merkez::AgacOgesi> &ogeler) {
  // The name comes from the business when the item has one, otherwise from its node. An item
  // without children gets no brackets, so an empty section reads "Ege", while one holding B and A
  // reads "Ege[B A]".
  QStringList s;
  for (const merkez::AgacOgesi &o : ogeler) {
    QString a = o.isletme.is_null() ? json::metin(o.dugum["ad"]) : json::metin(o.isletme["kod"]);
    if (!o.altlar.isEmpty()) a += QStringLiteral("[") + agacYazisi(o.altlar) + QStringLiteral("]");
    s << a;
  }
  return s.join(QLatin1Char(' '));
}

// Reads the stored preference itself instead of asking merkez, so a test can tell what was saved
// from what the module answers.
bool merkezCihaziTercihi() { return Tercihler::ortak().mantik(QStringLiteral("merkezCihazi")); }

}  // namespace

// One environment object serves the whole run. Qt Test calls the private slots as tests, and a
// slot ending in _data supplies the rows for the slot with the same name before that ending.
class MerkezTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  // Qt Test runs this once, before the first init. The environment is set up first, then the two
  // modules are started a single time for the whole run, not once per test.
  void initTestCase() {
    ortam.kur(merkezSenaryosu(), QStringLiteral("sahip@t.test"));
    merkez::baslat();
    cihaz_yetkisi::baslat();
  }

  // Runs before each test function and, for one with a data table, before each of its rows;
  // cleanup pairs with it in the same way.
  void init() { ortam.hazirla(); }

  void cleanup() { ortam.bitir(); }

  // Two components asking at once share one call.
  void paylasilanOkuma() {
    // Both reads are started before either is awaited. Awaiting the first one here would only test
    // the stored result, not two callers joining a call that is still running.
    auto a = merkez::merkezOku();
    auto b = merkez::merkezOku();
    const Json da = bekle(std::move(a));
    const Json db = bekle(std::move(b));
    QCOMPARE(json::metin(da["merkezAd"]), QStringLiteral("Zincir"));
    QCOMPARE(yazi(da), yazi(db));
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    QVERIFY(merkez::merkezAcik());
    QVERIFY(merkezCihaziTercihi());

    // A later read is served from the shared one; a forced read asks again.
    bekle(merkez::merkezOku());
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    bekle(merkez::merkezOku(true));
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 2u);
  }

  void bozukCevap_data() {
    // The rows stream plain literals into a QString column; QTestData converts a const char
    // pointer to QString, so QFETCH finds the declared type.
    QTest::addColumn<QString>("tanim");
    QTest::addColumn<bool>("tercihKalir");
    QTest::newRow("liste") << R"({"tur":"rpc","ad":"merkez_durumum","cevap":[1]})" << false;
    QTest::newRow("bos") << R"({"tur":"rpc","ad":"merkez_durumum","bos":true})" << false;
    QTest::newRow("hata") << R"({"tur":"rpc","ad":"merkez_durumum","durum":500,
                              "hata":{"code":"XX000","message":"çöktü"}})"
                          << true;
  }

  // A malformed answer closes the headquarters and removes the preference; a
  // failed call closes it and keeps the preference.
  void bozukCevap() {
    QFETCH(QString, tanim);
    QFETCH(bool, tercihKalir);
    // A good answer first sets the preference to true. Without this step, a preference that was
    // false all along would look the same as one that had been removed.
    bekle(merkez::merkezOku(true));
    QVERIFY(merkezCihaziTercihi());
    ortam.arka().cevapAyarla(Json::parse(tanim.toStdString()));
    const Json d = bekle(merkez::merkezOku(true));
    // The returned and the published state are both exactly this object, so nothing of the earlier
    // good answer, such as merkezAd or rol, is left in them.
    QCOMPARE(yazi(d), QStringLiteral(R"({"acik":false})"));
    QCOMPARE(yazi(merkez::merkezDurumu().degerYaDaBos()), QStringLiteral(R"({"acik":false})"));
    QVERIFY(!merkez::merkezAcik());
    QCOMPARE(merkezCihaziTercihi(), tercihKalir);
    // merkezCihaziMi follows the preference, not the open flag: in the "hata" row it still answers
    // true although merkezAcik is already false.
    QCOMPARE(bekle(merkez::merkezCihaziMi()), tercihKalir);
  }

  // The next user of this computer starts without the previous user's
  // headquarters: state, mode and shared read are gone at sign-out.
  void cikistaTemizlenir() {
    bekle(merkez::merkezOku());
    merkez::merkezModu().ayarla(true);
    QVERIFY(merkez::merkezDurumu().yuklu());

    ortam.cikis();
    QVERIFY(!merkez::merkezDurumu().yuklu());
    QVERIFY(!merkez::merkezModu().deger());
    QVERIFY(!merkez::merkezAcik());

    // The second user's answer carries no merkezAd, so a "Zincir" found later could only come from
    // the first user's read.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_durumum","cevap":{"acik":false,"kurulu":false}})"));
    // The first user's read has already been recorded. Clearing the record makes the count of 1
    // below stand for a new call made for the second user.
    ortam.arka().istekleriTemizle();
    ortam.giris(QStringLiteral("diger@t.test"));
    const Json d = bekle(merkez::merkezOku());
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    QVERIFY(!merkez::merkezAcik());
    QVERIFY(!d.contains("merkezAd"));
  }

  // A read that was running at sign-out does not publish for the next user.
  void cikistanSonraGelenCevap() {
    // The delay keeps the answer back long enough for the sign-out to come first; the count of 1
    // limits it to a single request. The caller still gets an object back, but the shared state
    // stays unloaded.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":600,"adet":1})"));
    auto okuma = merkez::merkezOku(true);
    ortam.cikis();
    const Json d = bekle(std::move(okuma));
    QVERIFY(d.is_object());
    QVERIFY(!merkez::merkezDurumu().yuklu());
  }

  // Three things decide together. "acik" must be the boolean true, since the text "true" is
  // refused; device rights must be loaded; and the role must suit the device. A "sahip" passes
  // with "ana" but not with "mudur" or "profiller", whereas "genel_mudur" passes with "mudur" and
  // "bolum_muduru" with "profiller".
  void sahiplik_data() {
    QTest::addColumn<QString>("durum");  // "YOK": never read
    QTest::addColumn<QString>("yetki");  // "YOK": not loaded
    QTest::addColumn<bool>("sahip");
    const char *acikSahip = R"({"acik":true,"rol":"sahip"})";
    QTest::newRow("durum yok") << "YOK"
                               << R"({"ana":true})" << false;
    QTest::newRow("kapali") << R"({"acik":false,"rol":"genel_mudur"})"
                            << R"({"ana":true})" << false;
    QTest::newRow("acik metin") << R"({"acik":"true","rol":"sahip"})"
                                << R"({"ana":true})" << false;
    QTest::newRow("hak yok") << acikSahip << "YOK" << false;
    QTest::newRow("sahip") << acikSahip << R"({"ana":true})" << true;
    QTest::newRow("genel mudur mudur cihazinda") << R"({"acik":true,"rol":"genel_mudur"})"
                                                 << R"({"mudur":true})" << true;
    QTest::newRow("bolum muduru profilli") << R"({"acik":true,"rol":"bolum_muduru"})"
                                           << R"({"profiller":["restoran"]})" << true;
    QTest::newRow("sahip mudur cihazinda") << acikSahip << R"({"mudur":true})" << false;
    QTest::newRow("sahip profilli cihazda") << acikSahip << R"({"profiller":["market"]})" << false;
  }

  void sahiplik() {
    QFETCH(QString, durum);
    QFETCH(QString, yetki);
    QFETCH(bool, sahip);
    if (yetki == QLatin1String("YOK"))
      cihaz_yetkisi::cihazYetkisi().temizle();
    else
      cihaz_yetkisi::cihazYetkisi().ayarla(Json::parse(yetki.toStdString()));
    // An empty optional stands for a state that was never read, which is a different input from a
    // state that was read and says closed.
    const std::optional<Json> d =
        durum == QLatin1String("YOK") ? std::nullopt : std::optional<Json>(Json::parse(durum.toStdString()));
    QCOMPARE(merkez::merkezSahibiMi(d), sahip);
  }

  // The first panel of each user in a run opens in headquarters mode; the
  // sign-in choice of a headquarters computer decides when there is one.
  void ilkAcilis() {
    QVERIFY(merkez::merkezIlkAcilis());
    QVERIFY(!merkez::merkezIlkAcilis());
    merkez::girisSecimiAyarla(QStringLiteral("isletme"));
    QVERIFY(!merkez::merkezIlkAcilis());
    // The choice is used up by the call above. The "merkez" choice below then gives true although
    // this user's first opening is long past, and it too counts for one call only.
    QVERIFY(!merkez::girisSecimi());
    merkez::girisSecimiAyarla(QStringLiteral("merkez"));
    QVERIFY(merkez::merkezIlkAcilis());
    QVERIFY(!merkez::merkezIlkAcilis());

    ortam.cikis();
    ortam.giris(QStringLiteral("diger@t.test"));
    merkez::girisSecimiAyarla(QStringLiteral("isletme"));
    QVERIFY(!merkez::merkezIlkAcilis());
    // The second user's first opening was answered by the choice "isletme". It still counts as the
    // first, so without a choice the next call does not open in headquarters mode.
    QVERIFY(!merkez::merkezIlkAcilis());
  }

  void isletmeyeGir() {
    // The spy must exist before the first call, because it counts only signals sent after its
    // creation. The first argument is the business to enter, the second the one in use now: S1 to
    // S1 only leaves headquarters mode, while S2 from S1 also renews the session once and stores
    // S2 as the user's active business.
    QSignalSpy yenile(&oturum_durumu::oturumuYenile(), &GozlenenSayac::degisti);
    merkez::merkezModu().ayarla(true);
    bekle(merkez::isletmeyeGir(QStringLiteral("S1"), QStringLiteral("S1")));
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(yenile.count(), 0);

    merkez::merkezModu().ayarla(true);
    bekle(merkez::isletmeyeGir(QStringLiteral("S2"), QStringLiteral("S1")));
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(yenile.count(), 1);
    QCOMPARE(oturum_durumu::aktifIsletme(QStringLiteral("u-sahip")), QStringLiteral("S2"));

    // Signed out: nothing happens.
    ortam.cikis();
    merkez::merkezModu().ayarla(true);
    bekle(merkez::isletmeyeGir(QStringLiteral("S3"), QStringLiteral("S1")));
    QVERIFY(merkez::merkezModu().deger());
    QCOMPARE(yenile.count(), 1);
    // The mode was switched on after the sign-out had cleared it and lives in a shared object, so
    // it is put back by hand.
    merkez::merkezModu().ayarla(false);
  }

  // A change sends all eight keys and publishes the new state at once.
  void dugumKaydet() {
    // The state is loaded before the spy is attached, so the single signal counted below belongs
    // to the change and not to this read.
    bekle(merkez::merkezOku());
    QSignalSpy degisti(&merkez::merkezDurumu(), &GozlenenJson::degisti);
    merkez::DugumBilgisi b;
    b.id = 4;
    b.ust = 1;
    const Json d = bekle(merkez::dugumKaydet(b));
    QCOMPARE(d["dugumler"][0]["id"].get<int>(), 4);
    const Json c = ortam.cagrilar(QStringLiteral("merkez_dugum_kaydet"));
    QCOMPARE(c.size(), 1u);
    // The comparison is on text, so key order counts as well as content. Fields left unset in the
    // struct go out as null instead of being dropped.
    QCOMPARE(
        yazi(c[0]["govde"]),
        QStringLiteral(
            R"({"id":4,"ust":1,"tur":null,"ad":null,"firma":null,"iliski":null,"franchise":null,"sira":null})"));
    QCOMPARE(degisti.count(), 1);
    // The answer replaces the whole state and is not merged into it: merkezAd and dugumler come
    // from the change, and older keys such as rol are gone.
    QCOMPARE(yazi(merkez::merkezDurumu().degerYaDaBos()), yazi(d));
    // The published state serves the next read; the headquarters computer
    // preference follows it ("buCihaz" is missing now).
    QCOMPARE(yazi(bekle(merkez::merkezOku())), yazi(d));
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    QVERIFY(!merkezCihaziTercihi());
  }

  // A refused change reaches the caller and leaves the state as it was.
  void degisiklikReddi() {
    // Keeps the state from before the attempt, to compare its text after the refusal.
    const Json once = bekle(merkez::merkezOku());
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_ad_degistir","hata":{"code":"P0001","message":"Yetkiniz yok"}})"));
    bool reddedildi = false;
    try {
      bekle(merkez::adDegistir(QStringLiteral("S1"), QStringLiteral("  Yeni Ad ")));
    } catch (const std::exception &) {
      reddedildi = true;
    }
    QVERIFY(reddedildi);
    QCOMPARE(yazi(merkez::merkezDurumu().degerYaDaBos()), yazi(once));
    const Json c = ortam.cagrilar(QStringLiteral("merkez_ad_degistir"));
    // The request was sent before it was refused, and the name went out with its outer blanks
    // removed: "  Yeni Ad " became "Yeni Ad".
    QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"kod":"S1","ad":"Yeni Ad"})"));
  }

  // The schema tree of a state; bad backend data (cycles, a repeated id)
  // never recurses without end.
  void agac_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("beklenen");
    const QString isl = QStringLiteral(R"("isletmeler":[{"kod":"A"},{"kod":"B"},{"kod":"C"}])");
    QTest::newRow("dugumsuz") << "{" + isl + "}"
                              << "A B C";
    QTest::newRow("bos bolum") << "{" + isl + R"(,"dugumler":[{"id":1,"tur":"bolum","ad":"Ege"}]})"
                               << "Ege A B C";
    // Children keep the order of the nodes, not of the businesses, hence B before A. The parent
    // 1.0 matches id 1 because numbers are compared by value, unlike the text "1" in a later row.
    QTest::newRow("ic ice") << "{" + isl +
                                   R"(,"dugumler":[{"id":1,"tur":"bolum","ad":"Ege"},
                                   {"id":2,"ust":1,"tur":"isletme","firma":"B"},
                                   {"id":3,"ust":1.0,"tur":"isletme","firma":"A"}]})"
                            << "Ege[B A] C";
    QTest::newRow("bilinmeyen ust") << "{" + isl +
                                           R"(,"dugumler":[{"id":2,"ust":9,"tur":"isletme","firma":"B"}]})"
                                    << "A C";
    QTest::newRow("metin ust sayiya uymaz")
        << "{" + isl +
               R"(,"dugumler":[{"id":1,"tur":"bolum","ad":"Ege"},{"id":2,"ust":"1","tur":"isletme","firma":"B"}]})"
        << "Ege A C";
    // X is not among the businesses, so node 1 is left out together with section Alt and A below
    // it. A still has a node, so it is not added at the end either.
    QTest::newRow("eksik isletme alt agaci gizler")
        << "{" + isl +
               R"(,"dugumler":[{"id":1,"tur":"isletme","firma":"X"},{"id":2,"ust":1,"tur":"bolum","ad":"Alt"},
               {"id":3,"ust":2,"tur":"isletme","firma":"A"}]})"
        << "B C";
    // Nodes 1 and 2 name each other as parent, so neither is a root and the walk does not enter
    // the loop. A is tied to node 2 and disappears with it.
    QTest::newRow("dongu") << "{" + isl +
                                  R"(,"dugumler":[{"id":1,"ust":2,"tur":"bolum","ad":"X"},
                                  {"id":2,"ust":1,"tur":"isletme","firma":"A"}]})"
                           << "B C";
    QTest::newRow("iki dugum bir isletme")
        << "{" + isl +
               R"(,"dugumler":[{"id":1,"tur":"isletme","firma":"A"},{"id":2,"tur":"isletme","firma":"A"}]})"
        << "A A B C";
    // Y and A are both children of id 1 and carry id 1 themselves. On one path from the root a
    // node appears once, but it may return in another branch: X holds Y and A, Y then holds only
    // A, and A holds only Y.
    QTest::newRow("tekrarlanan id")
        << "{" + isl +
               R"(,"dugumler":[{"id":1,"tur":"bolum","ad":"X"},{"id":1,"ust":1,"tur":"bolum","ad":"Y"},
               {"id":1,"ust":1,"tur":"isletme","firma":"A"}]})"
        << "X[Y[A] A[Y]] B C";
    QTest::newRow("liste olmayan ogeler") << R"({"isletmeler":[1,{"kod":"A"},"x"],"dugumler":[null,2]})"
                                          << "A";
  }

  void agac() {
    QFETCH(QString, durum);
    QFETCH(QString, beklenen);
    QCOMPARE(agacYazisi(merkez::agacKur(j(durum.toUtf8().constData()))), beklenen);
  }

  // Kinds, labels and the group lists.
  void turler() {
    // The lists keep objects and drop the rest: "bozuk" goes, leaving 6 nodes, while the business
    // with the numeric code 7 stays and makes 6 businesses. N has no node and falls back to
    // "subeler" with the label "Şube".
    const Json d = j(R"({"isletmeler":[{"kod":"S"},{"kod":"B"},{"kod":"F"},{"kod":"K"},{"kod":"N"},{"kod":7}],
      "dugumler":[{"id":1,"tur":"bolum","ad":"Ege"},{"id":2,"tur":"isletme","firma":"S","iliski":"sube"},
        {"id":3,"tur":"isletme","firma":"B","iliski":"bayi","franchise":false},
        {"id":4,"tur":"isletme","firma":"F","iliski":"bayi","franchise":true},
        {"id":5,"tur":"isletme","firma":"K","iliski":"farkli"},{"id":6,"tur":"bolum","ad":"Marmara"},
        "bozuk"]})");
    QCOMPARE(merkez::merkezTuru(d, QStringLiteral("S")), QStringLiteral("subeler"));
    QCOMPARE(merkez::merkezTuru(d, QStringLiteral("B")), QStringLiteral("bayiler"));
    QCOMPARE(merkez::merkezTuru(d, QStringLiteral("F")), QStringLiteral("franchise"));
    QCOMPARE(merkez::merkezTuru(d, QStringLiteral("K")), QStringLiteral("farkli"));
    QCOMPARE(merkez::merkezTuru(d, QStringLiteral("N")), QStringLiteral("subeler"));
    QCOMPARE(merkez::turEtiketi(d, j(R"({"kod":"B"})")), QStringLiteral("Bayi"));
    QCOMPARE(merkez::turEtiketi(d, j(R"({"kod":"F"})")), QStringLiteral("Bayi · franchise"));
    QCOMPARE(merkez::turEtiketi(d, j(R"({"kod":"K"})")), QStringLiteral("Farklı tür"));
    QCOMPARE(merkez::turEtiketi(d, j(R"({"kod":"N"})")), QStringLiteral("Şube"));
    QCOMPARE(merkez::merkezDugumleri(d).size(), 6);
    QCOMPARE(merkez::merkezIsletmeleri(d).size(), 6);
    const auto b = merkez::merkezBolumleri(d);
    QCOMPARE(b.size(), 2);
    QCOMPARE(json::metin(b[1]["ad"]), QStringLiteral("Marmara"));
    QCOMPARE(merkez::isletmeDugumu(d, QStringLiteral("F"))["id"].get<int>(), 4);
    QVERIFY(merkez::isletmeDugumu(d, QStringLiteral("N")).is_null());
    QVERIFY(merkez::merkezDugumleri(j("{}")).isEmpty());
  }

  void sayilar() {
    // Fractions are cut toward zero, so -7.9 gives -7 and not -8. Numeric text is accepted; other
    // text and null give no value.
    QCOMPARE(merkez::sayiOlarak(j("7.9")), std::optional<qint64>(7));
    QCOMPARE(merkez::sayiOlarak(j("-7.9")), std::optional<qint64>(-7));
    QCOMPARE(merkez::sayiOlarak(j(R"("12")")), std::optional<qint64>(12));
    QCOMPARE(merkez::sayiOlarak(j(R"("abc")")), std::nullopt);
    QCOMPARE(merkez::sayiOlarak(Json()), std::nullopt);
    // Amounts are rounded to whole lira with halves going away from zero: 1234.5 becomes 1.235 and
    // -2.5 becomes -3. A negative amount that rounds to zero loses its minus sign.
    QCOMPARE(para::tl0(1234.5), QStringLiteral("1.235 ₺"));
    QCOMPARE(para::tl0(-2.5), QStringLiteral("-3 ₺"));
    QCOMPARE(para::tl0(-0.4), QStringLiteral("0 ₺"));
    QCOMPARE(para::tl0(1234567), QStringLiteral("1.234.567 ₺"));
  }

  // Only the map items of a list answer; any other answer is empty.
  void liste() {
    const QList<Json> l = bekle(merkez::merkezListe(QStringLiteral("merkez_cihazlari")));
    QCOMPARE(l.size(), 1);
    QCOMPARE(json::metin(l[0]["ad"]), QStringLiteral("Kasa"));
    // This answer is an object that contains a list, not a list itself, so the result is empty.
    // The second argument is sent unchanged as the request body.
    QVERIFY(
        bekle(merkez::merkezListe(QStringLiteral("merkez_ozeti"), j(R"({"gun":"2026-01-01"})"))).isEmpty());
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("merkez_ozeti"))[0]["govde"]),
             QStringLiteral(R"({"gun":"2026-01-01"})"));
  }

  // A "bayi" counts as inside only when it is a franchise, and a "sube" counts as inside. YOK1
  // gets the empty fallback answer, which means no.
  void subeMerkezde_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("merkezde");
    QTest::newRow("bayi") << "BAYI" << false;
    QTest::newRow("franchise") << "FRAN" << true;
    QTest::newRow("sube") << "SUBE" << true;
    QTest::newRow("bos") << "YOK1" << false;
  }

  void subeMerkezde() {
    QFETCH(QString, kod);
    QFETCH(bool, merkezde);
    // With the headquarters closed the backend decides.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_durumum","cevap":{"acik":false}})"));
    // The read is forced so that the closed answer set above takes effect even if a state has
    // already been read.
    bekle(merkez::merkezOku(true));
    QCOMPARE(bekle(merkez::subeMerkezde(kod)), merkezde);
    // One gateway error with an HTML body instead of JSON. For FRAN and SUBE the answer turns from
    // true to false, so a failed call counts as no and the earlier yes is not reused.
    ortam.arka().aksaklik(j(R"({"durum":502,"govde":"<html>bad gateway</html>","adet":1})"));
    QCOMPARE(bekle(merkez::subeMerkezde(kod)), false);
  }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MerkezTesti)
#include "tst_merkez.moc"
