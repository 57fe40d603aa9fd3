// Courier records, the live courier list and the courier operations against
// the stand-in's tree over loopback.
#include <QDateTime>
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/kurye.h"
#include "veri/kurye_islemleri.h"

using namespace destek;

namespace {

// The fixed "now" in milliseconds. Times written by the operations can then be compared exactly,
// and the times in the test data are placed relative to it.
constexpr qint64 kKuryeSimdi = 1'750'000'000'000;

// The base data for every test here. Courier 5551 is employed by F1, while 5561 belongs to F7 and
// works for F1 on the side. The keys "55-3" and "5554" are there to be dropped, one for its key
// and one for its value. Of the live deliveries only p3, carried by 5552, is on the road and not
// delivered. The fb_uid "FB1" is the id that later appears in records as the person who acted.
Json kuryeSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] =
      j(R"([{"id":"u-k","email":"k@t.test","sifre":"sifre123","app_metadata":{"fb_uid":"FB1"}}])");
  s["agac"] = j(R"({"firmalar":{"F1":{
    "kuryeler":{
      "5551":{"adSoyad":"zeynep","mesaiGecmisi":{"a":{"baslangic":1,"bitis":2},"b":{"baslangic":3}}},
      "5552":{"adSoyad":"Ahmet"},
      "55-3":{"adSoyad":"Tire"},
      "5554":"bozuk"
    },
    "yanKuryeler":{"5561":{"adSoyad":"Zeynep B","mesaideMi":true}},
    "sira":{"5551":{"zaman":1},"5561":{"zaman":2}},
    "canliTeslimatlar":{
      "p1":{"kuryeTel":"5551","yolaCikti":false},
      "p2":{"kuryeTel":"5551","yolaCikti":true,"teslimEdildi":true},
      "p3":{"kuryeTel":"5552","yolaCikti":true}
    }
  }},
  "basvurular":{
    "5551":{"firmaKodu":"F1","firmaAdi":"Bir","anaFirmaTuru":"restoran","hat2Kodu":"F9","yanFirmalar":{"F7":true}},
    "5561":{"firmaKodu":"F7","firmaAdi":"Yedi","yanFirmalar":{"F1":true,"F8":true}}
  }})");
  return s;
}

// Builds a courier directly from a phone, a kind and a record, without reading the tree. The
// operations take the kind from this object, so "ana" or "yan" decides which branch of the tree
// they write to.
Kurye kurye(const QString &tel, const QString &tur, const char *veri = "{}") {
  return Kurye(tel, tur, hamKayit(j(veri)), false);
}

// The steps of the last "web_yaz" the stand-in received.
Json sonAdimlar(OturumluOrtam &o) {
  // Returns the step list of that request, each step being a map from tree path to new value.
  // Without any request the result is JSON null, so a check with is_array fails plainly instead of
  // indexing into nothing.
  const Json c = o.cagrilar(QStringLiteral("web_yaz"));
  if (!c.is_array() || c.empty()) return nullptr;
  return c.back()["govde"]["adimlar"];
}

// Tree maps come back in the stand-in's order: compare regardless of key order.
bool ayni(const Json &a, const char *b) {
  // Parsing again into nlohmann::json sorts the keys on both sides. The order inside lists still
  // counts.
  return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b);
}

// Local midnight of the test clock's day, and an hour of that day.
qint64 gunBasi() {
  // The day is taken in the machine's own time zone, so the shifts and packages below are placed
  // around the local midnight and not the UTC one.
  return QDateTime::fromMSecsSinceEpoch(kKuryeSimdi).date().startOfDay().toMSecsSinceEpoch();
}
constexpr qint64 kSaat = 3'600'000;
// A day here is a fixed 24 hours, not a calendar day.
constexpr qint64 kGun = 24 * kSaat;

// Keys come out in the order they were stored. Tests compare them as a list, so they check the
// order in which members and paths are written as well as their names, which ayni leaves out.
QStringList kuryeAnahtarlari(const Json &m) {
  QStringList s;
  for (auto it = m.begin(); it != m.end(); ++it) s << json::qs(it.key());
  return s;
}

}  // namespace

// All tests share one signed-in environment, set up once in initTestCase. Qt Test calls init and
// cleanup around every test and every data row, so each starts with the environment prepared and
// the clock fixed.
class KuryeTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(kuryeSenaryosu(), QStringLiteral("k@t.test")); }
  void init() {
    ortam.hazirla();
    Paketler::saatAyarla([] { return kKuryeSimdi; });
  }
  void cleanup() {
    ortam.bitir();
    // An empty clock replaces the fixed one from init, so it does not outlast the test.
    Paketler::saatAyarla({});
  }

  // The two kinds are judged differently. A main courier is on shift when his last shift record is
  // open. A side courier follows mesaideMi when it is true or false, and otherwise the age of his
  // last location.
  void mesaide_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<bool>("beklenen");
    const qint64 dk = 60000;
    // The later record "-b" is written first in the map, so the place in the text does not decide
    // which one is last.
    QTest::newRow("ana son kayit acik")
        << "ana" << j(R"({"mesaiGecmisi":{"-b":{"baslangic":3},"-a":{"baslangic":1,"bitis":2}}})") << true;
    // A bitis member that is present but null still ends the shift. The open record "-a" does not
    // help, because only the last one is looked at.
    QTest::newRow("ana son kayit bitis null")
        << "ana" << j(R"({"mesaiGecmisi":{"-a":{"baslangic":1},"-b":{"baslangic":3,"bitis":null}}})")
        << false;
    QTest::newRow("ana son kayit bitti")
        << "ana" << j(R"({"mesaiGecmisi":{"-a":{"baslangic":1},"-b":{"baslangic":3,"bitis":4}}})") << false;
    // An unreadable last record means off shift; the search does not go back to the open one
    // before it.
    QTest::newRow("ana son kayit bozuk")
        << "ana" << j(R"({"mesaiGecmisi":{"-a":{"baslangic":1},"-b":"x"}})") << false;
    QTest::newRow("ana gecmis bos") << "ana" << j(R"({"mesaiGecmisi":{}})") << false;
    QTest::newRow("ana gecmis yok, konum taze")
        << "ana" << Json{{"konum", {{"zaman", kKuryeSimdi}}}} << false;
    // The limit itself is excluded: a location 9 minutes (540000 ms) old counts as on shift, one
    // exactly 10 minutes (600000 ms) old does not.
    QTest::newRow("yan konum 9 dk") << "yan" << Json{{"konum", {{"zaman", kKuryeSimdi - 9 * dk}}}} << true;
    QTest::newRow("yan konum 10 dk") << "yan" << Json{{"konum", {{"zaman", kKuryeSimdi - 10 * dk}}}} << false;
    // An explicit false outweighs even a location from this very moment.
    QTest::newRow("yan mesaideMi false, konum taze")
        << "yan" << Json{{"mesaideMi", false}, {"konum", {{"zaman", kKuryeSimdi}}}} << false;
    QTest::newRow("yan mesaideMi true, konum yok") << "yan" << Json{{"mesaideMi", true}} << true;
    // A text in mesaideMi does not stop a fresh location from counting.
    QTest::newRow("yan mesaideMi metin")
        << "yan" << Json{{"mesaideMi", "true"}, {"konum", {{"zaman", kKuryeSimdi}}}} << true;
    QTest::newRow("yan zaman metin") << "yan" << Json{{"konum", {{"zaman", std::to_string(kKuryeSimdi)}}}}
                                     << false;
    // The open shift that would make a main courier present has no effect for a side courier.
    QTest::newRow("yan acik gecmis sayilmaz")
        << "yan" << j(R"({"mesaiGecmisi":{"-a":{"baslangic":1}}})") << false;
  }
  void mesaide() {
    QFETCH(QString, tur);
    QFETCH(Json, kayit);
    QFETCH(bool, beklenen);
    Json deger = Json::object();
    deger["5550001"] = kayit;
    // The time is handed in as an argument, so the ages in the rows are measured against exactly
    // the value they were built from.
    const auto liste = Kuryeler::_oku(deger, tur, kKuryeSimdi);
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste[0].mesaide, beklenen);
    QCOMPARE(liste[0].tur, tur);
  }

  void anahtarlarVeOkuyucular() {
    // Only a key made of digits alone is a courier, so "55-1", "55 2", "55a" and "+553" vanish and
    // "554" stays. An empty name falls back to the phone. The text score gives none, and so does a
    // location with one text coordinate.
    const auto l = Kuryeler::_oku(j(R"({"55-1":{},"55 2":{},"55a":{},"+553":{},"554":{"adSoyad":"","puan":"4",
        "konum":{"lat":40,"lng":"29"},"durumZamani":12.9,"tahmin":{"yol":{"1":[40.1,29.0],"0":[40.0,29.1],
        "10":{"lat":40.2,"lng":29.2},"x":[1,1]},"teslim":{"p1":100,"p2":"200"}}}})"),
                                  QStringLiteral("ana"), kKuryeSimdi);
    QCOMPARE(l.size(), 1);
    const Kurye &k = l[0];
    QCOMPARE(k.adSoyad(), QStringLiteral("554"));
    QVERIFY(!k.puan());
    QVERIFY(!k.konum());
    QCOMPARE(k.durumZamani(), std::optional<qint64>(12));
    // Route points are ordered by key (0, 1, 10) although the record lists 1 first. A point may be
    // a pair or a lat/lng map, and the key "x" is left out.
    const QList<QPair<double, double>> yol{{40.0, 29.1}, {40.1, 29.0}, {40.2, 29.2}};
    QCOMPARE(k.tahminYol(), yol);
    // A delivery estimate must be a number, so p2 with the text "200" is missing from the map.
    QCOMPARE(k.tahminTeslim(), (QMap<QString, qint64>{{QStringLiteral("p1"), 100}}));
    QVERIFY(Kuryeler::_oku(j("[1,2]"), QStringLiteral("ana")).isEmpty());
  }

  void canliListe() {
    auto akis = Kuryeler::dinle(QStringLiteral("F1"));
    QList<Kurye> son;
    int gelen = 0;
    akis->dinle([&](const QList<Kurye> &l) {
      son = l;
      ++gelen;
    });
    // Main and side couriers come from separate branches, so the wait is for the full list of
    // three and not for the first delivery.
    QTRY_VERIFY_WITH_TIMEOUT(son.size() == 3, 20000);
    QStringList adlar, turler;
    for (const auto &k : son) {
      adlar << k.adSoyad();
      turler << k.tur;
    }
    // Names compare lower-cased; the side courier's name sorts after his own kin.
    QCOMPARE(adlar, (QStringList{"Ahmet", "zeynep", "Zeynep B"}));
    QCOMPARE(turler, (QStringList{"ana", "ana", "yan"}));
    // zeynep's last shift has no end, Ahmet has no shifts at all, and the side courier has a true
    // mesaideMi.
    QVERIFY(son[1].mesaide);
    QVERIFY(!son[0].mesaide);
    QVERIFY(son[2].mesaide);
    // The listener writes to local variables by reference, so the stream is cancelled before they
    // go out of scope.
    akis->iptal();
  }

  void gunOzeti() {
    const qint64 g = gunBasi();
    Json s = kuryeSenaryosu();
    Json f = Json::object();
    // Times are set from local midnight g. For 5552 this gives three packages today: h1 and h4
    // delivered, h3 given up, which counts as cancelled. Only h1 is late, because the flag of h4
    // is a text. For 5551 it gives h2, cancelled, and h5, still on the road.
    f["paketGecmisi"] = {
        {"h1",
         {{"kuryeTel", "5552"},
          {"durum", "teslimEdildi"},
          {"gecTeslimMi", true},
          {"alinmaZamani", g + kSaat}}},
        {"h2", {{"kuryeTel", "5551"}, {"durum", "iptalEdildi"}, {"alinmaZamani", g + 2 * kSaat}}},
        {"h3", {{"kuryeTel", "5552"}, {"durum", "kuryeBirakti"}, {"alinmaZamani", g + 3 * kSaat}}},
        {"h4",
         {{"kuryeTel", "5552"},
          {"durum", "teslimEdildi"},
          {"gecTeslimMi", "true"},
          {"alinmaZamani", g + 4 * kSaat}}},
        {"h5", {{"kuryeTel", "5551"}, {"durum", "yolda"}, {"alinmaZamani", g + 5 * kSaat}}},
        // Yesterday's package and one without a courier count for nobody.
        {"h0", {{"kuryeTel", "5551"}, {"durum", "teslimEdildi"}, {"alinmaZamani", g - kSaat}}},
        {"h6", {{"kuryeTel", ""}, {"durum", "teslimEdildi"}, {"alinmaZamani", g + kSaat}}},
        {"h7", "bozuk"}};
    f["kuryeler"] = {
        // Started at 23:00 yesterday and still on shift; an older closed shift does not count.
        {"5551",
         {{"mesaiGecmisi",
           {{"-a", {{"baslangic", g - 30 * kSaat}, {"bitis", g - 26 * kSaat}}},
            {"-b", {{"baslangic", g - kSaat}, {"planliBitis", g + 7 * kSaat}}},
            {"-c", "bozuk"},
            {"-d", {{"baslangic", "dun"}}}}}}},
        {"5553",
         {{"mesaiGecmisi", {{"-a", {{"baslangic", g - 2 * kGun}, {"bitis", g - 2 * kGun + kSaat}}}}}}},
        {"5554", {{"adSoyad", "programsiz"}}}};
    // The two shifts of 5561 are joined into one span, from the earliest start (g + 1 hour) to the
    // latest end (g + 6 hours).
    f["yanKuryeler"] = {
        {"5561",
         {{"mesaiGecmisi",
           {{"-a", {{"baslangic", g + kSaat}, {"bitis", g + 3 * kSaat}}},
            {"-b", {{"baslangic", g + 4 * kSaat}, {"bitis", g + 6 * kSaat}}}}}}},
        // Also an own courier: the own path's summary wins.
        {"5551", {{"mesaiGecmisi", {{"-a", {{"baslangic", g + kSaat}, {"bitis", g + 2 * kSaat}}}}}}}};
    // The whole business is replaced, so the couriers and deliveries of the base data do not mix
    // into the counts.
    s["agac"]["firmalar"]["F1"] = f;
    ortam.arka().senaryoYukle(s);

    auto akis = Kuryeler::gunOzeti(QStringLiteral("F1"));
    KuryeGunOzetleri son;
    int gelen = 0;
    akis->dinle([&](const KuryeGunOzetleri &m) {
      son = m;
      ++gelen;
    });
    // The summary can be delivered several times while its sources arrive, so the wait names the
    // final state: three couriers with 5561 last.
    QTRY_VERIFY_WITH_TIMEOUT(son.size() == 3 && son[2].first == QLatin1String("5561"), 20000);
    QStringList teller;
    for (const auto &p : son) teller << p.first;
    // Couriers of the history first, then those with shifts, each once.
    QCOMPARE(teller, (QStringList{"5552", "5551", "5561"}));
    const KuryeGunOzeti &a = son[0].second;
    QCOMPARE((QList<int>{a.paket, a.teslim, a.gecKalan, a.iptal}), (QList<int>{3, 2, 1, 1}));
    // Without a shift there is neither an entry nor an exit time, although the package counts are
    // filled.
    QVERIFY(!a.giris && !a.cikis && !a.acik);
    const KuryeGunOzeti &b = son[1].second;
    QCOMPARE((QList<int>{b.paket, b.teslim, b.gecKalan, b.iptal}), (QList<int>{2, 0, 0, 1}));
    QCOMPARE(b.giris, std::optional<qint64>(g - kSaat));
    // An open shift has no end yet, so its planned end, g + 7 hours, is shown as the exit.
    QCOMPARE(b.cikis, std::optional<qint64>(g + 7 * kSaat));
    QVERIFY(b.acik);
    const KuryeGunOzeti &c = son[2].second;
    QCOMPARE(c.paket, 0);
    QCOMPARE(c.giris, std::optional<qint64>(g + kSaat));
    QCOMPARE(c.cikis, std::optional<qint64>(g + 6 * kSaat));
    QVERIFY(!c.acik);

    // Cancelled: a later change delivers nothing. A summary of the same
    // business that listens on shows when it would have arrived.
    akis->iptal();
    // The number of deliveries at the moment of cancelling; it must still be the same at the end
    // of the test.
    const int iptalde = gelen;
    auto tanik = Kuryeler::gunOzeti(QStringLiteral("F1"));
    KuryeGunOzetleri tanikSon;
    tanik->dinle([&](const KuryeGunOzetleri &m) { tanikSon = m; });
    QTRY_VERIFY_WITH_TIMEOUT(tanikSon.size() == 3, 20000);
    // The channels must be joined before the write below, or the change could pass before anyone
    // listens.
    QVERIFY(ortam.kanallarKatildi(3));
    // The new package has no status, yet it counts for 5561 because it has a courier and a pick-up
    // time of today. His count goes from 0 to 1.
    bekle(Agac::yaz(
        Json{{"firmalar/F1/paketGecmisi/h10", {{"kuryeTel", "5561"}, {"alinmaZamani", g + 9 * kSaat}}}}));
    const auto paketi = [&tanikSon](const char *tel) {
      for (const auto &p : tanikSon)
        if (p.first == QLatin1String(tel)) return p.second.paket;
      // -1 tells a courier missing from the list apart from one listed with 0 packages.
      return -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(paketi("5561"), 1, 20000);
    QCOMPARE(gelen, iptalde);
  }

  void tahsilatKalemleri() {
    Json s = kuryeSenaryosu();
    Json f = Json::object();
    // Only t1, t2 and t5 should remain. t3 was paid online, t4 is already marked as collected, t6
    // is not delivered, t7 has no courier and t8 is too old.
    f["paketGecmisi"] = {{"t1",
                          {{"kuryeTel", "5551"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Nakit"},
                           {"genelToplam", 120.5},
                           {"adisyonNo", "A1"},
                           {"adres", "Cad. 1"},
                           {"musteriAdi", "Ayşe"},
                           {"teslimZamani", kKuryeSimdi - 5 * kSaat},
                           {"alinmaZamani", kKuryeSimdi - 6 * kSaat}}},
                         // Delivered without a delivery time: dated by the pick-up.
                         {"t2",
                          {{"kuryeTel", "5552"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Kart"},
                           {"teslimZamani", 0},
                           {"alinmaZamani", kKuryeSimdi - kSaat}}},
                         {"t3",
                          {{"kuryeTel", "5551"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Online Ödeme"},
                           {"alinmaZamani", kKuryeSimdi - kSaat}}},
                         {"t4",
                          {{"kuryeTel", "5551"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Nakit"},
                           {"alinmaZamani", kKuryeSimdi - 2 * kSaat}}},
                         {"t5",
                          {{"kuryeTel", "5551"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Nakit"},
                           {"teslimZamani", kKuryeSimdi - 3 * kSaat},
                           {"alinmaZamani", kKuryeSimdi - 4 * kSaat}}},
                         {"t6",
                          {{"kuryeTel", "5551"},
                           {"durum", "yolda"},
                           {"odemeTuru", "Nakit"},
                           {"alinmaZamani", kKuryeSimdi - kSaat}}},
                         {"t7",
                          {{"kuryeTel", ""},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Nakit"},
                           {"alinmaZamani", kKuryeSimdi - kSaat}}},
                         // Picked up 91 days ago: out of the window.
                         {"t8",
                          {{"kuryeTel", "5551"},
                           {"durum", "teslimEdildi"},
                           {"odemeTuru", "Nakit"},
                           {"alinmaZamani", kKuryeSimdi - 91 * kGun}}}};
    // "alindi" takes a package off the list, while "alinmadi" keeps it there and becomes its
    // status.
    f["tahsilatKayitlari"] = {{"t4", {{"durum", "alindi"}}}, {"t5", {{"durum", "alinmadi"}}}};
    s["agac"]["firmalar"]["F1"] = f;
    ortam.arka().senaryoYukle(s);

    auto akis = KuryeIslemleri::tahsilatKalemleri(QStringLiteral("F1"));
    QList<Json> son;
    bool geldi = false;
    akis->dinle([&](const QList<Json> &l) {
      son = l;
      geldi = true;
    });
    // The checks below are not retried, so the delivery they look at must already combine the
    // history with the collection records; otherwise t4 would still be listed.
    QTRY_VERIFY_WITH_TIMEOUT(geldi, 20000);
    QStringList sira;
    for (const auto &k : son) sira << json::qs(k["anahtar"].get<std::string>());
    // Newest first by delivery time: t2 at 1 hour ago, t5 at 3 hours and t1 at 5 hours.
    QCOMPARE(sira, (QStringList{"t2", "t5", "t1"}));
    // The time is 1750000000000 less 5 times 3600000, which is 1749982000000. With no collection
    // record the status is "bekliyor".
    QVERIFY(ayni(son[2],
                 R"({"anahtar":"t1","kuryeTel":"5551","adisyonNo":"A1","adres":"Cad. 1","musteriAdi":"Ayşe",
        "tutar":120.5,"odemeTuru":"Nakit","teslimZamani":1749982000000,"durum":"bekliyor"})"));
    QCOMPARE(kuryeAnahtarlari(son[2]), (QStringList{"anahtar", "kuryeTel", "adisyonNo", "adres", "musteriAdi",
                                                    "tutar", "odemeTuru", "teslimZamani", "durum"}));
    // A delivery time of 0 counts as missing, so the pick-up time one hour ago takes its place.
    // The total missing from t2 becomes 0.
    QCOMPARE(son[0]["teslimZamani"].get<qint64>(), kKuryeSimdi - kSaat);
    QCOMPARE(son[0]["tutar"].get<qint64>(), 0);
    QCOMPARE(yazi(son[1]["durum"]), QStringLiteral("\"alinmadi\""));

    akis->iptal();
  }

  void tahsilatlar() {
    Json s = kuryeSenaryosu();
    Json f = Json::object();
    // One delivery is left for each of two couriers: c1 for 5551 and c4 for 5552. c2 and c5 are
    // closed, c3 is paid online in lower case, c6 has no courier and c8 is no map.
    f["canliTeslimatlar"] = {{"c1", {{"kuryeTel", "5551"}, {"odemeTuru", "Nakit"}}},
                             {"c2", {{"kuryeTel", "5551"}, {"odemeTuru", "Nakit"}, {"teslimEdildi", true}}},
                             {"c3", {{"kuryeTel", "5551"}, {"odemeTuru", "online"}}},
                             // No payment kind of its own: the pool record's counts.
                             {"c4", {{"kuryeTel", "5552"}, {"odemeTuru", ""}}},
                             {"c5", {{"kuryeTel", "5552"}, {"durum", "geriAlindi"}, {"odemeTuru", "Kart"}}},
                             {"c6", {{"kuryeTel", ""}, {"odemeTuru", "Kart"}}},
                             {"c7", {{"kuryeTel", "5561"}}},
                             {"c8", "bozuk"}};
    // The pool supplies the payment kind for c4 and c7, whose own is empty or missing. "Kart"
    // makes c4 count, while the online payment keeps c7 out, so 5561 does not appear at all.
    f["havuz"] = {{"c4", {{"odemeTuru", "Kart"}}}, {"c7", {{"odemeTuru", "Online ödendi"}}}};
    s["agac"]["firmalar"]["F1"] = f;
    ortam.arka().senaryoYukle(s);

    auto akis = KuryeIslemleri::tahsilatlar(QStringLiteral("F1"));
    QMap<QString, int> son;
    akis->dinle([&](const QMap<QString, int> &m) { son = m; });
    const QMap<QString, int> beklenen{{QStringLiteral("5551"), 1}, {QStringLiteral("5552"), 1}};
    // The comparison is retried because the live deliveries and the pool may arrive one after the
    // other, with other counts in between.
    QTRY_COMPARE_WITH_TIMEOUT(son, beklenen, 20000);
    akis->iptal();
  }

  void cikarAnaKurye() {
    const Kurye k = kurye(QStringLiteral("5551"), QStringLiteral("ana"), R"({"adSoyad":"zeynep"})");
    // The last argument is the earnings statement kept with the record. Passing one here and none
    // for the side courier covers both forms.
    bekle(
        KuryeIslemleri::cikar(QStringLiteral("F1"), k, QStringLiteral("devamsızlık"), Json{{"toplam", 120}}));
    const Json adimlar = sonAdimlar(ortam);
    QVERIFY(adimlar.is_array());
    // Both steps travel in one request, and their order matters: the second removes the courier's
    // branch, and the flags of the first with it.
    QCOMPARE(adimlar.size(), 2u);
    // Step 1: the record and the force flags, which the courier's app must see first.
    const QStringList bir = kuryeAnahtarlari(adimlar[0]);
    QCOMPARE(bir.size(), 3);
    // The record's own key is generated, so only its folder can be checked; the remaining paths
    // are compared exactly.
    QVERIFY(bir[0].startsWith(QLatin1String("cikarmaKayitlari/F1/")));
    QCOMPARE(bir.mid(1), (QStringList{"firmalar/F1/kuryeler/5551/zorlaMesaiBitir",
                                      "firmalar/F1/kuryeler/5551/zorlaCikar"}));
    const Json kayit = adimlar[0][json::ss(bir[0])];
    QCOMPARE(kuryeAnahtarlari(kayit),
             (QStringList{"kuryeTel", "kuryeAd", "tur", "gerekce", "hakedis", "zaman", "cikaranUid"}));
    QCOMPARE(yazi(kayit["tur"]), QStringLiteral("\"isten_cikarma\""));
    QCOMPARE(yazi(kayit["cikaranUid"]), QStringLiteral("\"FB1\""));
    QCOMPARE(kayit["zaman"].get<qint64>(), kKuryeSimdi);
    // The second step clears the courier, his place in the queue and the fields of his main
    // employment. The application is cleared field by field and not as a whole, which is why
    // hat2Kodu survives.
    QCOMPARE(kuryeAnahtarlari(adimlar[1]),
             (QStringList{"firmalar/F1/kuryeler/5551", "firmalar/F1/sira/5551", "basvurular/5551/firmaKodu",
                          "basvurular/5551/firmaAdi", "basvurular/5551/anaFirmaTuru",
                          "basvurular/5551/yanFirmalar"}));
    // The tree after both steps: the courier is gone, the record stays.
    QVERIFY(ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5551")).is_null());
    QVERIFY(ortam.arka().agac(QStringLiteral("firmalar/F1/sira/5551")).is_null());
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("basvurular/5551")), R"({"hat2Kodu":"F9"})"));
    const Json kayitlar = ortam.arka().agac(QStringLiteral("cikarmaKayitlari/F1"));
    QCOMPARE(kayitlar.size(), 1u);
    QCOMPARE(yazi(kayitlar.begin().value()["gerekce"]), QStringLiteral("\"devamsızlık\""));
  }

  void cikarYanKurye() {
    const Kurye k = kurye(QStringLiteral("5561"), QStringLiteral("yan"));
    bekle(KuryeIslemleri::cikar(QStringLiteral("F1"), k, QStringLiteral("x"), std::nullopt));
    const Json adimlar = sonAdimlar(ortam);
    // One step is enough for a side courier: no force flags are written, and the record and the
    // removals go together.
    QCOMPARE(adimlar.size(), 1u);
    const QStringList a = kuryeAnahtarlari(adimlar[0]);
    // The first path is the record with its generated key, so the comparison starts at the second.
    QCOMPARE(a.mid(1), (QStringList{"firmalar/F1/yanKuryeler/5561", "firmalar/F1/sira/5561",
                                    "basvurular/5561/yanFirmalar/F1"}));
    const Json kayit = adimlar[0][json::ss(a[0])];
    // Without an earnings statement the member is left out entirely instead of being written as
    // null.
    QVERIFY(!kayit.contains("hakedis"));
    QCOMPARE(yazi(kayit["tur"]), QStringLiteral("\"yan_firmadan_cikarma\""));
    // His main employer stays untouched.
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("basvurular/5561")),
                 R"({"firmaAdi":"Yedi","firmaKodu":"F7","yanFirmalar":{"F8":true}})"));
    // 5561 was the only side courier, and the branch reads as null once its last child is gone.
    QVERIFY(ortam.arka().agac(QStringLiteral("firmalar/F1/yanKuryeler")).is_null());
  }

  void molayaCikar() {
    const Kurye k = kurye(QStringLiteral("5551"), QStringLiteral("ana"), R"({"adSoyad":"zeynep"})");
    bekle(KuryeIslemleri::molayaCikar(QStringLiteral("F1"), k));
    const Json adimlar = sonAdimlar(ortam);
    QCOMPARE(adimlar.size(), 2u);
    // The courier leaves the queue in the same step that sets his break, so no reader of the tree
    // finds him waiting and on a break at once.
    QCOMPARE(kuryeAnahtarlari(adimlar[0]),
             (QStringList{"firmalar/F1/sira/5551", "firmalar/F1/kuryeler/5551/molada",
                          "firmalar/F1/kuryeler/5551/zorlaMola"}));
    // The second step holds a single path, the event log entry under a generated key, so it is
    // reached through begin and its folder is checked by prefix.
    const Json olay = adimlar[1].begin().value();
    QVERIFY(json::qs(adimlar[1].begin().key()).startsWith(QLatin1String("firmalar/F1/olayLog/")));
    QCOMPARE(kuryeAnahtarlari(olay),
             (QStringList{"tur", "kuryeAd", "adisyonNo", "adres", "renk", "detay", "zaman", "uid"}));
    QCOMPARE(yazi(olay["detay"]), QStringLiteral("\"yönetici tarafından molaya çıkarıldı\""));
    QCOMPARE(yazi(olay["renk"]), QStringLiteral("\"#EF6C00\""));
    QCOMPARE(yazi(ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5551/molada"))),
             QStringLiteral("true"));
  }

  void merkezdeSay() {
    // Assigned but not on the road, and on the road but delivered: allowed.
    const Kurye k = kurye(QStringLiteral("5551"), QStringLiteral("ana"), R"({"adSoyad":"zeynep"})");
    bekle(KuryeIslemleri::merkezdeSay(QStringLiteral("F1"), k));
    const Json adimlar = sonAdimlar(ortam);
    QCOMPARE(adimlar.size(), 2u);
    // The status, its time, the location and the force flag change together with the queue entry,
    // and the log entry follows as a second step.
    QCOMPARE(kuryeAnahtarlari(adimlar[0]),
             (QStringList{"firmalar/F1/sira/5551", "firmalar/F1/kuryeler/5551/durum",
                          "firmalar/F1/kuryeler/5551/durumZamani", "firmalar/F1/kuryeler/5551/konum",
                          "firmalar/F1/kuryeler/5551/zorlaMerkezde"}));
    // The queue entry started with the time 1 and now carries the fixed clock's time.
    QCOMPARE(ortam.arka().agac(QStringLiteral("firmalar/F1/sira/5551/zaman")).get<qint64>(), kKuryeSimdi);
    QCOMPARE(yazi(adimlar[1].begin().value()["tur"]), QStringLiteral("\"merkezdeSayildi\""));
  }

  void merkezdeSayYoldaPaketVar() {
    const Kurye k = kurye(QStringLiteral("5552"), QStringLiteral("ana"));
    // The request log is emptied first, so the count of zero at the end speaks only of this call.
    ortam.arka().istekleriTemizle();
    try {
      // p3 is on the road with 5552 and has neither a delivered flag nor a closing status, so the
      // operation must refuse him.
      bekle(KuryeIslemleri::merkezdeSay(QStringLiteral("F1"), k));
      QFAIL("hata bekleniyordu");
    } catch (const std::exception &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               QStringLiteral("Kuryenin üzerinde teslim edilmemiş paket var. Önce paketi teslim yapın."));
    }
    // The refusal comes before any write, so the tree is left as it was.
    QCOMPARE(ortam.cagrilar(QStringLiteral("web_yaz")).size(), 0u);
  }

  void cagirVeMesaj() {
    const Kurye k = kurye(QStringLiteral("5561"), QStringLiteral("yan"));
    // The kind "yan" sends both writes below yanKuryeler. The call and the message are separate
    // members, and sending the message leaves the earlier call in place.
    bekle(KuryeIslemleri::cagir(QStringLiteral("F1"), k));
    bekle(KuryeIslemleri::mesajGonder(QStringLiteral("F1"), k, QStringLiteral("Merkeze dön")));
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("firmalar/F1/yanKuryeler/5561/mesaj")),
                 R"({"aktif":true,"metin":"Merkeze dön","zaman":1750000000000})"));
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("firmalar/F1/yanKuryeler/5561/cagri")),
                 R"({"aktif":true,"zaman":1750000000000})"));
  }

  void tahsilatKaydet() {
    ortam.arka().istekleriTemizle();
    // An empty list finishes without sending a request.
    bekle(KuryeIslemleri::tahsilatKaydet(QStringLiteral("F1"), {}));
    QCOMPARE(ortam.cagrilar(QStringLiteral("web_yaz")).size(), 0u);
    // Two records go out in a single request, so the count below is 1 and not 2.
    bekle(KuryeIslemleri::tahsilatKaydet(
        QStringLiteral("F1"), {{QStringLiteral("A-1"), QStringLiteral("alindi"), QStringLiteral("5551")},
                               {QStringLiteral("A-2"), QStringLiteral("alinmadi"), QStringLiteral("5552")}}));
    QCOMPARE(ortam.cagrilar(QStringLiteral("web_yaz")).size(), 1u);
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("firmalar/F1/tahsilatKayitlari/A-2")),
                 R"({"durum":"alinmadi","kaydeden":"FB1","kuryeTel":"5552","zaman":1750000000000})"));
    // A key that would leave the records folder is refused before anything is sent.
    QVERIFY_THROWS_EXCEPTION(
        std::exception, bekle(KuryeIslemleri::tahsilatKaydet(
                            QStringLiteral("F1"), {{QStringLiteral("../kuryeler"), QStringLiteral("alindi"),
                                                    QStringLiteral("5551")}})));
    // The count is still 1, so the refused key reached no request.
    QCOMPARE(ortam.cagrilar(QStringLiteral("web_yaz")).size(), 1u);
  }

  // Every kind that is not blank and not online has to be collected. Spaces around the text do not
  // matter, and online is recognised in capitals too.
  void tahsilatGerektirirMi_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("nakit") << "Nakit" << true;
    QTest::newRow("kart") << "Kart" << true;
    QTest::newRow("bosluklu nakit") << "  Nakit " << true;
    QTest::newRow("online odeme") << "Online Ödeme" << false;
    QTest::newRow("online odendi") << "Online ödendi" << false;
    QTest::newRow("buyuk harf") << "ONLINE ÖDEME" << false;
    QTest::newRow("bos") << "" << false;
    QTest::newRow("bosluk") << "   " << false;
  }
  void tahsilatGerektirirMi() {
    QFETCH(QString, tur);
    QFETCH(bool, beklenen);
    QCOMPARE(kurye_islemleri::tahsilatGerektirirMi(tur), beklenen);
  }

  // Unlike the courier list, which drops "+553", a join request keeps the digits of its key: "+90
  // 555 1" becomes 905551. "abc" has no digits and 5553 holds no map, so both are dropped. The
  // line number 5 is not accepted and becomes 1, and an empty uid becomes nothing.
  void katilim() {
    const auto l = KuryeIslemleri::_katilimListesi(j(
        R"({"+90 555 1":{"adSoyad":"Ali","hedefHat":5,"uid":""},"abc":{"adSoyad":"X"},"5552":{"hedefHat":3,"uid":"u9"},"5553":7})"));
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].tel, QStringLiteral("905551"));
    QCOMPARE(l[0].hedefHat, 1);
    QVERIFY(!l[0].uid);
    QCOMPARE(l[1].hedefHat, 3);
    bekle(KuryeIslemleri::katilimKabul(QStringLiteral("F1"), QStringLiteral("Bir Lokanta"), l[1]));
    const Json adimlar = sonAdimlar(ortam);
    QCOMPARE(kuryeAnahtarlari(adimlar[0]),
             (QStringList{"firmalar/F1/kuryeler/5552", "firmalar/F1/katilimTalepleri/5552",
                          "basvurular/5552/hat3Kodu", "basvurular/5552/hat3FirmaAdi"}));
    // The full record is compared, so the earlier entry of 5552 with the name Ahmet has been
    // replaced, not merged. The request had no name, which is written as an empty text.
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5552")),
                 R"({"adSoyad":"","katilmaZamani":1750000000000,"uid":"u9"})"));
    QVERIFY(ayni(ortam.arka().agac(QStringLiteral("basvurular/5552")),
                 R"({"hat3FirmaAdi":"Bir Lokanta","hat3Kodu":"F1"})"));
  }

  void kurumBilgisi() {
    // The agencies are added to the base data before the first question. K2 is left out on
    // purpose, to ask for an agency that does not exist.
    ortam.arka().senaryoYukle([] {
      Json s = kuryeSenaryosu();
      s["agac"]["araciKurumlar"] =
          j(R"({"K1":{"kurumAdi":""},"K3":{"kurumAdi":"Hızlı","yetkiliTelefon":"0212"}})");
      return s;
    }());
    const auto k1 = bekle(KuryeIslemleri::kurumBilgisi(QStringLiteral("K1")));
    QVERIFY(k1);
    // An agency with an empty name is shown by its code, and its missing phone reads as empty
    // text.
    QCOMPARE(k1->ad, QStringLiteral("K1"));
    QCOMPARE(k1->telefon, QString());
    QVERIFY(!bekle(KuryeIslemleri::kurumBilgisi(QStringLiteral("K2"))));
    QCOMPARE(bekle(KuryeIslemleri::kurumBilgisi(QStringLiteral("K3")))->ad, QStringLiteral("Hızlı"));
    // Remembered: a later agency record is not read again.
    ortam.arka().istekleriTemizle();
    // The answer "no such agency" is remembered as well, so asking for K2 a second time sends no
    // read.
    QVERIFY(!bekle(KuryeIslemleri::kurumBilgisi(QStringLiteral("K2"))));
    QCOMPARE(ortam.cagrilar(QStringLiteral("yoldan_oku_ozetli")).size(), 0u);
  }
};

QTEST_GUILESS_MAIN(KuryeTesti)
#include "tst_kurye.moc"
