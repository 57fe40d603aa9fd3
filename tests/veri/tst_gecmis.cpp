// A courier's work history and the earnings reads against the stand-in's
// tables and procedures: filters, order and ranges sent, paging, and rows
// read tolerantly.
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "oturumlu_ortam.h"
#include "veri/mesai_islem.h"

using namespace destek;

namespace {

// The fixed "now" from which the scenario's last-seen times are counted. Moving it changes which
// open shifts count as ended: 14:50:40 lies 16 minutes back and 14:56:40 only 10.
constexpr qint64 kGecmisSimdi = 1'750'000'000'000;  // 2025-06-15T15:06:40Z

qint64 an(const char *iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// The columns in ek are laid over the fixed ones, so a name present in both takes its value from
// ek.
Json paketSatiri(const char *firma, const char *tel, Json ek) {
  Json s = {{"firma_kod", firma}, {"kurye_tel", tel}};
  for (auto it = ek.begin(); it != ek.end(); ++it) s[it.key()] = it.value();
  return s;
}

// The owner code is F1 in these rows whatever the owner type, so a "kurum" row differs from a
// "firma" row by sahip_turu alone. Keys such as "veri->mesaiDisi" are spelled like the JSON paths
// that the request selects.
Json mesaiSatiri(const char *sahipTuru, const char *tel, const char *tur, Json ek) {
  Json s = {{"sahip_turu", sahipTuru}, {"sahip_kod", "F1"}, {"kurye_tel", tel}, {"tur", tur}};
  for (auto it = ek.begin(); it != ek.end(); ++it) s[it.key()] = it.value();
  return s;
}

// Builds a fresh value at each call, so a test can change its copy and load it without touching
// the others.
Json gecmisSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] = j(R"([{"id":"u-g","email":"g@t.test","sifre":"sifre123","app_metadata":{}}])");
  s["agac"] =
      j(R"({"firmalar":{"F1":{"hakedisDuzeni":{"tur":"paket","birim":30},"hakedisDuzeniEsnaf":{"tur":5}}}})");
  Json paketler = Json::array();
  paketler.push_back(paketSatiri("F1", "5551",
                                 {{"durum", "teslimEdildi"},
                                  {"tutar", 45.5},
                                  {"kurye_turu", "ana"},
                                  {"alinma_zamani", "2025-06-15T09:00:00Z"},
                                  {"teslim_zamani", "2025-06-15T09:30:00.250+03:00"}}));
  // Only a pick-up time, written the way PostgreSQL prints it.
  paketler.push_back(paketSatiri(
      "F1", "5551", {{"durum", 3}, {"kurye_turu", "yan"}, {"alinma_zamani", "2025-06-14 08:00:00+00"}}));
  // No time at all, or times that do not parse: not listed.
  paketler.push_back(paketSatiri("F1", "5551", {{"durum", "teslimEdildi"}, {"teslim_zamani", "dün"}}));
  // A number is not accepted as a time, even though this one would make sense as milliseconds
  // since the epoch.
  paketler.push_back(
      paketSatiri("F1", "5551", {{"durum", "teslimEdildi"}, {"teslim_zamani", 1750000000000}}));
  // Has neither a status nor a known courier kind, yet it has a readable time and so is listed,
  // with both fields empty.
  paketler.push_back(
      paketSatiri("F1", "5551", {{"kurye_turu", "diger"}, {"teslim_zamani", "2025-06-13T10:00:00Z"}}));
  // This row and the next belong to another firm and to another courier; the filters of the
  // request have to keep them out.
  paketler.push_back(
      paketSatiri("F2", "5551", {{"durum", "teslimEdildi"}, {"teslim_zamani", "2025-06-15T10:00:00Z"}}));
  paketler.push_back(
      paketSatiri("F1", "5552", {{"durum", "teslimEdildi"}, {"teslim_zamani", "2025-06-15T10:00:00Z"}}));
  Json mesailer = Json::array();
  mesailer.push_back(mesaiSatiri(
      "firma", "5551", "ana",
      {{"baslangic", "2025-06-13T08:00:00Z"},
       {"bitis", "2025-06-13T16:00:00Z"},
       {"molalar", j(R"([{"baslangic":1,"bitis":2},{"baslangic":3},{"bitis":4},"x",{"baslangic":"5"}])")},
       {"veri->mesaiDisi", true},
       {"veri->planliBitis", 1749830400000.7}}));
  // Silent for 16 minutes: ended when last seen.
  mesailer.push_back(mesaiSatiri("firma", "5551", "ana",
                                 {{"baslangic", "2025-06-15T14:00:00Z"},
                                  {"son_gorulme", "2025-06-15T14:50:40Z"},
                                  {"veri->uzatma", true},
                                  {"molalar", "bozuk"}}));
  // Seen 10 minutes ago: still running.
  mesailer.push_back(mesaiSatiri("firma", "5551", "ana",
                                 {{"baslangic", "2025-06-15T12:00:00Z"},
                                  {"son_gorulme", "2025-06-15T14:56:40Z"},
                                  {"veri->mesaiDisi", "true"},
                                  {"veri->planliBitis", "x"}}));
  // Last seen before it started: still running.
  mesailer.push_back(
      mesaiSatiri("firma", "5551", "ana",
                  {{"baslangic", "2025-06-14T12:00:00Z"}, {"son_gorulme", "2025-06-14T11:00:00Z"}}));
  // This row and the next two must not be listed: one has no start, one is of the other courier
  // kind, and one belongs to an owner of another type with the same code.
  mesailer.push_back(mesaiSatiri("firma", "5551", "ana", {{"baslangic", nullptr}}));
  mesailer.push_back(mesaiSatiri("firma", "5551", "yan", {{"baslangic", "2025-06-15T13:00:00Z"}}));
  mesailer.push_back(mesaiSatiri("kurum", "5551", "ana", {{"baslangic", "2025-06-15T13:00:00Z"}}));
  s["tablolar"] = {{"paket_gecmisi", paketler}, {"mesai_oturumlari", mesailer}};
  // Where a procedure has a list of answers, the entry whose "arguman" fits the call is used and
  // the one without it serves the rest: courier 5552 gets an array from hakedis_araligi, 5551 an
  // object.
  s["rpc"] = j(R"({
    "hakedis_ozeti":{"cevap":{"toplam":120}},
    "hakedis_araligi":[{"arguman":{"t":"5552"},"cevap":[1,2]},{"cevap":{"paketler":[]}}],
    "kurye_performanslari":{"cevap":[{"tel":"5551"},"x",null,{"tel":"5552"}]},
    "eski_kuryeler":{"cevap":{"tel":"5551"}},
    "kurye_gorseli":[{"arguman":{"tel":"5551"},"cevap":"g/1.jpg"},{"cevap":null}]
  })");
  return s;
}

// The query arrives percent-encoded; decoding it lets the tests look for plain text such as
// "veri->mesaiDisi".
QString sorgu(const Json &istek) { return QUrl::fromPercentEncoding(json::metin(istek["sorgu"]).toUtf8()); }

}  // namespace

class GecmisTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(gecmisSenaryosu(), QStringLiteral("g@t.test"));
    Paketler::saatAyarla([] { return kGecmisSimdi; });
  }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }
  // The clock is set through a static function and would outlive this object, so the fixed one is
  // taken away at the end.
  void cleanupTestCase() { Paketler::saatAyarla({}); }

  void kuryeGecmisi() {
    // One call makes two reads, packages and shifts, and joins them in one result. Both tables
    // hold fewer than 1000 rows, so one request to each is expected.
    const KuryeGecmisi g =
        bekle(Mesai::kuryeGecmisi(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana")));

    const Json p = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/paket_gecmisi"));
    QCOMPARE(p.size(), 1u);
    const QString ps = sorgu(p[0]);
    // Looks for the parts one by one, which leaves their order in the query free.
    QVERIFY2(ps.contains(QLatin1String("select=durum,tutar,alinma_zamani,teslim_zamani,kurye_turu")) &&
                 ps.contains(QLatin1String("firma_kod=eq.F1")) &&
                 ps.contains(QLatin1String("kurye_tel=eq.5551")) && ps.contains(QLatin1String("limit=1000")),
             qPrintable(ps));
    const Json m = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/mesai_oturumlari"));
    QCOMPARE(m.size(), 1u);
    const QString ms = sorgu(m[0]);
    for (const char *parca : {"sahip_turu=eq.firma", "sahip_kod=eq.F1", "kurye_tel=eq.5551", "tur=eq.ana",
                              "baslangic=not.is.null", "order=baslangic.desc.nullslast", "limit=1000",
                              "mesai_disi:veri->mesaiDisi", "planli_bitis:veri->planliBitis"})
      QVERIFY2(ms.contains(QLatin1String(parca)),
               qPrintable(ms + QStringLiteral(" / ") + QLatin1String(parca)));

    // Package lines: in the backend's order, dated by delivery, else pick-up.
    QCOMPARE(g.paketler.size(), 3);
    // 09:30:00.250 at +03:00 is 06:30:00.250 in UTC. That is earlier than the row's pick-up at
    // 09:00 UTC, and the delivery time is used all the same.
    QCOMPARE(g.paketler[0].zaman, an("2025-06-15T06:30:00.250Z"));
    QCOMPARE(yazi(g.paketler[0].tutar), QStringLiteral("45.5"));
    QCOMPARE(g.paketler[0].kuryeTuru, QStringLiteral("ana"));
    QCOMPARE(g.paketler[1].zaman, an("2025-06-14T08:00:00Z"));
    // The status was stored as the number 3 and is given as text.
    QCOMPARE(g.paketler[1].durum, QStringLiteral("3"));
    // A missing amount becomes 0, while a present one keeps its stored number, as 45.5 does above.
    QCOMPARE(yazi(g.paketler[1].tutar), QStringLiteral("0"));
    QCOMPARE(g.paketler[1].kuryeTuru, QStringLiteral("yan"));
    QCOMPARE(g.paketler[2].durum, QString());
    QCOMPARE(g.paketler[2].kuryeTuru, QString());

    // Shifts: newest first, the open ones decided by the last-seen rule.
    QCOMPARE(g.mesailer.size(), 4);
    QList<qint64> baslar;
    for (const auto &o : g.mesailer) baslar << o.baslangic;
    QCOMPARE(baslar, (QList<qint64>{an("2025-06-15T14:00:00Z"), an("2025-06-15T12:00:00Z"),
                                    an("2025-06-14T12:00:00Z"), an("2025-06-13T08:00:00Z")}));
    // No end was stored; the shift gets its last-seen time as its end, not the current time.
    QCOMPARE(g.mesailer[0].bitis, std::optional<qint64>(an("2025-06-15T14:50:40Z")));
    // This row carries only "veri->uzatma", so an extension also marks the shift as off-hours.
    QVERIFY(g.mesailer[0].mesaiDisi);
    QVERIFY(g.mesailer[0].molalar.isEmpty());
    QVERIFY(!g.mesailer[1].bitis);
    // The text "true" is not the boolean and does not set the flag; likewise the text "x" gives no
    // planned end.
    QVERIFY(!g.mesailer[1].mesaiDisi);
    QVERIFY(!g.mesailer[1].planliBitis);
    // Last seen at 11:00 but started at 12:00: a sighting from before the start says nothing about
    // this shift, so it stays open although it began a day ago.
    QVERIFY(!g.mesailer[2].bitis);
    const MesaiOturumu &eski = g.mesailer[3];
    QCOMPARE(eski.bitis, std::optional<qint64>(an("2025-06-13T16:00:00Z")));
    QVERIFY(eski.mesaiDisi);
    // The stored 1749830400000.7 loses its fraction.
    QCOMPARE(eski.planliBitis, std::optional<qint64>(1749830400000));
    // Of the five stored breaks two remain. A break needs a numeric start, so the one with only an
    // end, the bare "x" and the one starting at the text "5" are dropped; one without an end is
    // kept as still open.
    QCOMPARE(eski.molalar, (QList<MesaiMolasi>{{1, 2}, {3, std::nullopt}}));
  }

  // A package with an unreadable time is skipped, but a shift whose start cannot be read makes the
  // whole call fail. "dün" is not null, so the request's filter lets the row through to the
  // parser.
  void okunamayanBaslangicOkumayiBozar() {
    Json s = gecmisSenaryosu();
    s["tablolar"]["mesai_oturumlari"].push_back(mesaiSatiri("firma", "5551", "ana", {{"baslangic", "dün"}}));
    ortam.arka().senaryoYukle(s);
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        bekle(Mesai::kuryeGecmisi(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"))));
  }

  void sayfalar_data() {
    QTest::addColumn<int>("satir");
    QTest::addColumn<QStringList>("araliklar");
    QTest::newRow("bos") << 0 << QStringList{"limit=1000&offset=0"};
    QTest::newRow("999") << 999 << QStringList{"limit=1000&offset=0"};
    // A full page does not tell whether more rows follow, so exactly 1000 rows cost a second
    // request that comes back empty, while 999 end after the first. With 2001 the third page holds
    // a single row.
    QTest::newRow("1000") << 1000 << QStringList{"limit=1000&offset=0", "limit=1000&offset=1000"};
    QTest::newRow("2001") << 2001
                          << QStringList{"limit=1000&offset=0", "limit=1000&offset=1000",
                                         "limit=1000&offset=2000"};
  }
  void sayfalar() {
    QFETCH(int, satir);
    QFETCH(QStringList, araliklar);
    Json s = gecmisSenaryosu();
    Json paketler = Json::array();
    // The amount carries the row's index, so with the right count and satir - 1 as the last amount
    // the pages were joined up to the true end.
    for (int i = 0; i < satir; ++i)
      paketler.push_back(
          paketSatiri("F9", "5551", {{"teslim_zamani", "2025-06-15T10:00:00Z"}, {"tutar", i}}));
    s["tablolar"]["paket_gecmisi"] = paketler;
    ortam.arka().senaryoYukle(s);
    const KuryeGecmisi g =
        bekle(Mesai::kuryeGecmisi(QStringLiteral("F9"), QStringLiteral("5551"), QStringLiteral("ana")));
    QCOMPARE(g.paketler.size(), satir);
    // With no rows there is no last element to look at.
    if (satir) QCOMPARE(yazi(g.paketler.last().tutar), QString::number(satir - 1));
    const Json p = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/paket_gecmisi"));
    QStringList gonderilen;
    // The offset is optional in the pattern, so a request sent without one shows up as
    // "limit=1000" in a failed comparison.
    static const QRegularExpression aralik(QStringLiteral("limit=\\d+(&offset=\\d+)?"));
    for (const auto &i : p) gonderilen << aralik.match(sorgu(i)).captured(0);
    QCOMPARE(gonderilen, araliklar);
  }

  void hakedis() {
    const Json o =
        bekle(Mesai::hakedisOzeti(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("yan")));
    QCOMPARE(yazi(o), QStringLiteral(R"({"toplam":120})"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("hakedis_ozeti"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","t":"5551","sifat":"yan"})"));
    // The bounds 10 and 20 go out unchanged, under the names bas and bit_ms.
    bekle(Mesai::hakedisAraligi(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"), 10, 20));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("hakedis_araligi"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","t":"5551","sifat":"ana","bas":10,"bit_ms":20})"));
    // An earnings answer that is no object fails like a failed call.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             bekle(Mesai::hakedisAraligi(QStringLiteral("F1"), QStringLiteral("5552"),
                                                         QStringLiteral("ana"), 10, 20)));
  }

  void hakedisDuzeni() {
    // Without a second argument the firm's hakedisDuzeni node is read; with true it is
    // hakedisDuzeniEsnaf, whose "tur" is the number 5. F2 has no such node, which gives an empty
    // result and no error.
    const auto d = bekle(Mesai::hakedisDuzeni(QStringLiteral("F1")));
    QVERIFY(d);
    QCOMPARE(yazi((*d)["birim"]), QStringLiteral("30"));
    // "tur" must be a text.
    QVERIFY(!bekle(Mesai::hakedisDuzeni(QStringLiteral("F1"), true)));
    QVERIFY(!bekle(Mesai::hakedisDuzeni(QStringLiteral("F2"))));
  }

  void listelerVeGorsel() {
    const auto p = bekle(Mesai::kuryePerformanslari(QStringLiteral("F1")));
    // The answer has four entries; the text and the null are skipped, and the two objects remain.
    QCOMPARE(p.size(), 2);
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kurye_performanslari"))[0]["govde"]),
             QStringLiteral(R"({"sahip":"firma","kod":"F1"})"));
    QVERIFY(bekle(Mesai::eskiKuryeler(QStringLiteral("F1"))).isEmpty());
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("eski_kuryeler"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1"})"));
    QCOMPARE(bekle(Mesai::kuryeGorseli(QStringLiteral("5551"), QStringLiteral("Ali"))),
             std::optional<QString>(QStringLiteral("g/1.jpg")));
    // A null answer means that there is no picture, and is not treated as a failure.
    QVERIFY(!bekle(Mesai::kuryeGorseli(QStringLiteral("5552"), QStringLiteral("Veli"))));
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(GecmisTesti)
#include "tst_gecmis.moc"
