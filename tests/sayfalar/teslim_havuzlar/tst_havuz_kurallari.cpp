// The rules of the shared pools screen that need no backend: the rules map
// and the typed limits, the rules text and the routing summary, the nearby
// list's filters, counts, place and refusal texts, the coverage badges, the
// routing request's checks and a border request's local time.
#include <QLineEdit>
#include <QtTest>
#include <ctime>

#include "json_degeri.h"
#include "ortak/teslim/teslim_alan_arama.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "ortak/teslim/teslim_sinir_istekleri.h"

namespace toh = teslim_ortak_havuz;
using destek::j;

// The tests call the rule functions directly with small JSON values and compare the text or JSON
// they return. Two of them build the routing editor and set its fields from code, without showing
// it or signing in.
class TstHavuzKurallari : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    // The border request's time is formatted in local time, so the zone is fixed before the tests
    // run, and tzset makes the C library take it up.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
  }

  void dokunulmamisKurallar() {
    // Untouched rules still send every key. A limit that was not typed goes out as null, not as 0
    // and not left out, so the receiver can tell no limit from a number.
    QCOMPARE(destek::yazi(toh::Sart{}.kurallar()),
             QStringLiteral(R"({"turler":[],"paket":"serbest","firmaSiniri":null,"kuryeSiniri":null})"));
    toh::Sart s;
    s.turler = QStringList{QStringLiteral("restoran")};
    s.paket = QStringLiteral("mecburi");
    s.firmaSiniri = QStringLiteral("5");
    // A limit is typed as text and may have a decimal comma: "2,5" is sent as the number 2.5.
    s.kuryeSiniri = QStringLiteral("2,5");
    QCOMPARE(
        destek::yazi(s.kurallar()),
        QStringLiteral(R"({"turler":["restoran"],"paket":"mecburi","firmaSiniri":5,"kuryeSiniri":2.5})"));
  }

  void sinirYazisi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("json");
    QTest::newRow("tam") << "10"
                         << "10";
    QTest::newRow("virgul") << "2,5"
                            << "2.5";
    // The dot is read as a decimal point and not as a thousands separator, so "1.000" means one.
    // The result 1.0 also shows that it stays a decimal number, while "10" stays whole.
    QTest::newRow("nokta ondalik") << "1.000"
                                   << "1.0";
    QTest::newRow("bosluk") << "   "
                            << "null";
    QTest::newRow("bos") << ""
                         << "null";
    // Text that is not a number gives the same null as an empty field, so it means no limit and
    // raises no error here.
    QTest::newRow("harf") << "on"
                          << "null";
    QTest::newRow("bosluklu") << " 7 "
                              << "7";
  }
  void sinirYazisi() {
    QFETCH(QString, metin);
    QFETCH(QString, json);
    QCOMPARE(destek::yazi(toh::Sart::s(metin)), json);
  }

  void kuralYazisi_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("metin");
    // An empty record still gives a full sentence: no type list means all types, and no package
    // rule means that the business chooses.
    QTest::newRow("bos") << j("{}") << "Her türden işletme · Her işletme kendi seçer";
    QTest::newRow("turler ve sinir")
        << j(R"({"kurallar":{"turler":["restoran","market"],"paket":"mecburi"},"turAdlari":["Restoran","Market"],
                "firmaSiniri":5,"kuryeSiniri":20})")
        << "Yalnız: Restoran, Market · Bütün paketler mecburi havuza girer · en çok 5 işletme, 20 kurye";
    // Without type names the codes are shown instead. A limit of 0 counts as no limit and adds no
    // text.
    QTest::newRow("adsiz turler")
        << j(R"({"kurallar":{"turler":["kafe"],"paket":"secmeli"},"firmaSiniri":0})")
        << "Yalnız: kafe · İşletme seçtiği paketleri havuza atar";
    // An unknown package rule drops its part of the sentence. This differs from an absent rule,
    // which gets the default text of the first row.
    QTest::newRow("bilinmeyen paket") << j(R"({"kurallar":{"paket":"baska"}})") << "Her türden işletme";
  }
  void kuralYazisi() {
    QFETCH(Json, kayit);
    QFETCH(QString, metin);
    QCOMPARE(toh::kuralYazisi(ortak_havuz::havuzKurali(kayit)), metin);
  }

  void ayarOzeti_data() {
    QTest::addColumn<Json>("istek");
    QTest::addColumn<QString>("metin");
    // No stored request reads the same as sending all packages to the pool, which is also the
    // editor's starting mode.
    QTest::newRow("yok") << Json() << "Tüm paketler ortak havuza";
    QTest::newRow("oncele") << j(R"({"mod":"oncele","dolu":true,"dk":5})")
                            << "Önce kendi kuryeleri · hepsi doluysa havuza · 5 dk içinde almazsa havuza";
    QTest::newRow("tumu uzak") << j(R"({"mod":"tumu","uzakKm":3})")
                               << "Tüm paketler ortak havuza · 3 km'den uzaklar kendi kuryesinde";
    // This mode begins with the same words as "oncele", but has no part about busy couriers or
    // minutes when the request lacks them. The distance is written with a comma.
    QTest::newRow("secili") << j(R"({"mod":"secili","uzakKm":2.5})")
                            << "Önce kendi kuryeleri · 2,5 km'den uzaklar kendi kuryesinde";
  }
  void ayarOzeti() {
    QFETCH(Json, istek);
    QFETCH(QString, metin);
    QCOMPARE(toh::ayarOzeti(ortak_havuz::istekOzeti(istek)), metin);
  }

  // The chips count every nearby pool; "uyan" takes 0.8 and more, a pool
  // missing from the ratios counts as 0.
  void suzgecler() {
    // One pool for each place code and a last one without a place, so that the filters also meet
    // an absent value.
    const Json yakin =
        j(R"([{"havuz":"A","yer":"icinde"},{"havuz":"B","yer":"bolgesiz"},{"havuz":"C","yer":"etki"},
                             {"havuz":"D","yer":"disinda"},{"havuz":"E","yer":"konumsuz"},{"havuz":"F"}])");
    const std::map<QString, double> oranlar{{QStringLiteral("A"), 0.8}, {QStringLiteral("B"), 0.79}};
    // Counts how many of the pools pass the named filter, passing each through the same conversion
    // from JSON and giving the ratios by pointer.
    const auto say = [&](const char *a) {
      int n = 0;
      for (const Json &h : yakin)
        n += toh::suzgecte(QString::fromLatin1(a), ortak_havuz::yakinHavuz(h), &oranlar) ? 1 : 0;
      return n;
    };
    QCOMPARE(say("hepsi"), 6);
    // The pool without a drawn area needs care: the three place filters count 2, 1 and 2, five in
    // all, so at least one of the six pools falls under none of them and still has to appear under
    // "hepsi".
    QCOMPARE(say("icinde"), 2);
    QCOMPARE(say("etki"), 1);
    QCOMPARE(say("disinda"), 2);
    QCOMPARE(say("uyan"), 1);
    // Without ratios nothing counts as matching, not even pool A, which passes with its 0.8 once
    // they are given.
    QVERIFY(!toh::suzgecte(QStringLiteral("uyan"), ortak_havuz::yakinHavuz(yakin[0]), nullptr));
    QCOMPARE(toh::yerAdi(QStringLiteral("bolgesiz")), QStringLiteral("Bölge çizilmemiş"));
    QCOMPARE(toh::yerAdi(QStringLiteral("konumsuz")), QStringLiteral("Merkez konumunuz yok"));
    // An unknown place code is returned as it is.
    QCOMPARE(toh::yerAdi(QStringLiteral("baska")), QStringLiteral("baska"));
  }

  void retSebebi_data() {
    QTest::addColumn<Json>("havuz");
    QTest::addColumn<QString>("sebep");
    // Three grounds for refusal apply to this pool at once, and the place wins. The order goes on
    // with the category, then the business type, and a full pool comes last.
    QTest::newRow("disinda once") << j(R"({"yer":"disinda","kategori":"kargo","turUygun":false})")
                                  << "Merkeziniz dışında";
    QTest::newRow("konumsuz") << j(R"({"yer":"konumsuz"})") << "Merkez konumunuz yok";
    // The category is named before the type, although turUygun is false as well.
    QTest::newRow("kargo") << j(R"({"yer":"icinde","kategori":"kargo","turUygun":false})")
                           << "Kargo havuzu; giremezsiniz";
    // A category without a name of its own appears by its code. The pool is refused because its
    // category differs from "siparis", which the test passes in.
    QTest::newRow("bilinmeyen kategori") << j(R"({"kategori":"x"})") << "x havuzu; giremezsiniz";
    QTest::newRow("tur") << j(R"({"yer":"bolgesiz","kategori":"siparis","turUygun":false})")
                         << "İşletme türünüz giremez";
    // Full means that the members have reached the limit: 10 of 10 is refused, 9 of 10 is not.
    QTest::newRow("dolu") << j(R"({"uye":10,"firmaSiniri":10})") << "Havuz dolu";
    QTest::newRow("dolu degil") << j(R"({"uye":9,"firmaSiniri":"10"})") << "";
    // Without a limit a pool is never full, and a pool that names no category or place is not
    // refused for that.
    QTest::newRow("sinirsiz") << j(R"({"uye":100})") << "";
  }
  void retSebebi() {
    QFETCH(Json, havuz);
    QFETCH(QString, sebep);
    QCOMPARE(toh::retSebebi(ortak_havuz::yakinHavuz(havuz), QStringLiteral("siparis")), sebep);
  }

  void km_data() {
    QTest::addColumn<Json>("km");
    QTest::addColumn<QString>("metin");
    QTest::newRow("2.5") << j("2.5") << "2,5";
    QTest::newRow("3") << j("3") << "3";
    // Whole and decimal numbers keep their form, so 3.0 becomes "3,0" while 3 stays "3".
    QTest::newRow("3.0") << j("3.0") << "3,0";
    QTest::newRow("yok") << Json() << "";
  }
  void km() {
    QFETCH(Json, km);
    QFETCH(QString, metin);
    QCOMPARE(toh::kmYazisi(km), metin);
  }

  void rozet_data() {
    QTest::addColumn<double>("oran");
    QTest::addColumn<QString>("metin");
    QTest::newRow("0.99") << 0.99 << "Alanınızı tam kapsıyor";
    // Full coverage is claimed a little below 1: 0.985 already counts, while 0.98 still shows its
    // percentage.
    QTest::newRow("0.985") << 0.985 << "Alanınızı tam kapsıyor";
    QTest::newRow("0.98") << 0.98 << "%98 uyuşuyor";
    QTest::newRow("0.79") << 0.79 << "%79 uyuşuyor";
  }
  void rozet() {
    QFETCH(double, oran);
    QFETCH(QString, metin);
    QCOMPARE(teslim_havuz_alan::rozetYazisi(oran), metin);
  }

  // The checks in their order, and the request sent.
  void yonlendirme_data() {
    QTest::addColumn<Json>("kurallar");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<bool>("dkAcik");
    QTest::addColumn<QString>("dk");
    QTest::addColumn<bool>("uzakAcik");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("sonuc");
    const Json bos = Json::object();
    // Minutes may be typed with a comma and are rounded to a whole number, 7,6 to 8. The untouched
    // "dolu" goes out as true, and the 5 in the distance field is ignored because its switch is
    // off.
    QTest::newRow("7,6 dk") << bos << "oncele" << true << "7,6" << false << "5"
                            << R"({"mod":"oncele","dolu":true,"dk":8})";
    QTest::newRow("0 dk") << bos << "oncele" << true << "0" << false << "5"
                          << "Süre 1-240 dk olmalı.";
    // With the row before, this marks the range from both sides: 0 and 241 lie just outside 1 to
    // 240.
    QTest::newRow("241 dk") << bos << "oncele" << true << "241" << false << "5"
                            << "Süre 1-240 dk olmalı.";
    QTest::newRow("harf dk") << bos << "oncele" << true << "on" << false << "5"
                             << "Süre 1-240 dk olmalı.";
    // 25 minutes pass the general range but not the pool's own limit of 20, so the text names that
    // limit.
    QTest::newRow("havuz 20 dk") << j(R"({"enCokDk":20})") << "oncele" << true << "25" << false << "5"
                                 << "Bu havuzda paket en çok 20 dk kendi kuryelerinizde tutulabilir.";
    // The pool forbids the mode itself, so the choice is refused even with both switches off.
    QTest::newRow("oncele yasak")
        << j(R"({"onceleIzin":false})") << "oncele" << false << "5" << false << "5"
        << "Bu havuzda kuran işletme \"önce kendi kuryelerim\" seçimine izin vermiyor.";
    QTest::newRow("0 km") << bos << "tumu" << false << "5" << true << "0"
                          << "Uzaklık 0-200 km olmalı.";
    // The upper bound of 200 is still accepted. The minutes switch is on with 9, yet no "dk" is
    // sent, because minutes belong to the mode "oncele".
    QTest::newRow("200 km") << bos << "secili" << true << "9" << true << "200"
                            << R"({"mod":"secili","uzakKm":200})";
    QTest::newRow("2,5 km") << bos << "tumu" << false << "5" << true << "2,5"
                            << R"({"mod":"tumu","uzakKm":2.5})";
    // The pool's least distance is 3, so keeping packages beyond 2 km for the own couriers would
    // hold back some that the pool must get.
    QTest::newRow("en az 3 km") << j(R"({"enAzUzakKm":3})") << "tumu" << false << "5" << true << "2"
                                << "Bu havuzda 3 km'den yakın paketler havuza verilmeli.";
  }
  void yonlendirme() {
    QFETCH(Json, kurallar);
    QFETCH(QString, mod);
    QFETCH(bool, dkAcik);
    QFETCH(QString, dk);
    QFETCH(bool, uzakAcik);
    QFETCH(QString, km);
    QFETCH(QString, sonuc);
    toh::detail::HavuzIstegiDuzenle e(QStringLiteral("F1"), std::nullopt, kurallar, {});
    // The mode has to be chosen first, because choosing it can open the minutes switch and lower
    // the minutes to the pool's limit. Set in the other order, the 25 of the row "havuz 20 dk"
    // would become 20 and never reach the check.
    e.modSec(mod);
    e.dkAcikAyarla(dkAcik);
    e.dkAlani()->setText(dk);
    e.uzakAcikAyarla(uzakAcik);
    e.kmAlani()->setText(km);
    // The result holds either a refusal text or the request as JSON. Both are brought to text
    // below so that one column can hold either outcome.
    const auto d = e.denetle();
    QCOMPARE(std::holds_alternative<QString>(d) ? std::get<QString>(d) : destek::yazi(std::get<Json>(d)),
             sonuc);
  }

  void yonlendirmeBaslangici() {
    toh::detail::HavuzIstegiDuzenle bos(QStringLiteral("F1"), std::nullopt, std::nullopt, {});
    QCOMPARE(bos.mod(), QStringLiteral("tumu"));
    QVERIFY(bos.dolu() && !bos.dkAcik() && !bos.uzakAcik());
    // The minutes field is filled in advance although its switch is off; the request below shows
    // that this 5 is not sent.
    QCOMPARE(bos.dkAlani()->text(), QStringLiteral("5"));
    QCOMPARE(destek::yazi(std::get<Json>(bos.denetle())), QStringLiteral(R"({"mod":"tumu"})"));
    // a stored distance with a decimal comma; the title follows the field
    toh::detail::HavuzIstegiDuzenle kayitli(
        QStringLiteral("F1"), j(R"({"mod":"oncele","dolu":false,"dk":5,"uzakKm":2.5})"), std::nullopt, {});
    QCOMPARE(kayitli.kmAlani()->text(), QStringLiteral("2,5"));
    // The switches follow from the stored values: minutes and a distance are present, so both are
    // on, and "dolu" takes its stored false instead of the starting true.
    QVERIFY(kayitli.dkAcik() && kayitli.uzakAcik() && !kayitli.dolu());
    QVERIFY(kayitli.baslik().endsWith(
        QStringLiteral("(Sabit kuryeler öncelikli · 2,5 km'den uzaklar kendi kuryenle)")));
    // a pool limit of 20: choosing "oncele" turns 30 into 20, keeps 15
    toh::detail::HavuzIstegiDuzenle sinirli(QStringLiteral("F1"), std::nullopt, j(R"({"enCokDk":20})"), {});
    sinirli.dkAlani()->setText(QStringLiteral("30"));
    sinirli.modSec(QStringLiteral("oncele"));
    // The switch was never touched here; choosing the mode in a pool with a minutes limit turned
    // it on.
    QVERIFY(sinirli.dkAcik());
    QCOMPARE(sinirli.dkAlani()->text(), QStringLiteral("20"));
    // Leaves the mode and comes back, so that the limit is applied afresh to the new value; 15 is
    // below 20 and stays.
    sinirli.modSec(QStringLiteral("tumu"));
    sinirli.dkAlani()->setText(QStringLiteral("15"));
    sinirli.modSec(QStringLiteral("oncele"));
    QCOMPARE(sinirli.dkAlani()->text(), QStringLiteral("15"));
    // with the minutes switch off a pool minutes limit still fails the save
    sinirli.dkAcikAyarla(false);
    // std::get throws if the result holds a request instead of a text, so a wrongly accepted save
    // also fails the test.
    QCOMPARE(std::get<QString>(sinirli.denetle()),
             QStringLiteral("Bu havuzda paket en çok 20 dk kendi kuryelerinizde tutulabilir."));
    // "tumu" never sends "dolu" or "dk"
    sinirli.modSec(QStringLiteral("tumu"));
    // The pool's limit is unchanged, but it no longer stops the save, since it concerns minutes
    // that this mode does not have.
    QCOMPARE(destek::yazi(std::get<Json>(sinirli.denetle())), QStringLiteral(R"({"mod":"tumu"})"));
  }

  void istekZamani() {
    // 1700000000000 ms is 22:13 UTC on 14 November, and three hours later in Istanbul it is
    // already the 15th, so the date depends on the zone as well as the hour.
    QCOMPARE(teslim_sinir_istekleri::zamanYazisi(j("1700000000000")), QStringLiteral("15.11 01:13"));
    // The same time sent as a string has to give the same text.
    QCOMPARE(teslim_sinir_istekleri::zamanYazisi(j("\"1700000000000\"")), QStringLiteral("15.11 01:13"));
  }
};

// Supplies main with an application object, needed here for the editor and its input fields.
QTEST_MAIN(TstHavuzKurallari)
#include "tst_havuz_kurallari.moc"
