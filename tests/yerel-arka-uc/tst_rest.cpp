// Procedures and tables of /rest/v1, over real HTTP.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "bekle.h"
#include "yerel_arka_uc.h"

namespace {

// Rows and answers whose values the expected results below are computed from, so a change here
// moves them. Rows 1 and 4 have a null "not", rows 2 and 5 tie on "tutar", and row 3 holds a comma
// inside its text. An "rpc" entry is one answer or a list of candidates; a candidate with
// "arguman" needs those arguments in the body, and one without it takes what the others left.
const char *kRestSenaryo = R"({
  "tablolar": {
    "siparisler": [
      {"id": 1, "firma_kodu": "A", "tutar": 10.5, "durum": "yeni", "not": null},
      {"id": 2, "firma_kodu": "A", "tutar": 30, "durum": "hazir", "not": "acil"},
      {"id": 3, "firma_kodu": "B", "tutar": 20, "durum": "yeni", "not": "kapı, zil"},
      {"id": 4, "firma_kodu": "A", "tutar": 5, "durum": "iptal", "not": null},
      {"id": 5, "firma_kodu": "C", "tutar": 30, "durum": "yeni", "not": "x"}
    ]
  },
  "rpc": {
    "sayi": {"cevap": 3},
    "metin": {"cevap": "x"},
    "liste": [{"arguman": {"n": 1}, "cevap": [{"a": 1}]}, {"cevap": [{"a": 1}, {"a": 2}]}],
    "kaydet": {"bos": true, "gercek_zamanli": [{"tablo": "olaylar", "tur": "INSERT", "kayit": {"id": 9, "ad": "kaydedildi"}}]},
    "stok_dus": [
      {"arguman": {"urun": "elma"}, "hata": {"message": "Stok yetersiz", "details": "elma: 0", "hint": "Stok girin"}},
      {"arguman": {"urun": "armut"}, "hata": {"code": "42501", "message": "yetki yok"}, "durum": 403},
      {"cevap": {"kalan": 4}}
    ]
  }
})";

// Keeps the order of the answer, so comparisons check sorting too. An answer that is not an array,
// such as an error object, gives an empty list; callers that expect no rows must therefore check
// the status first. A row without an id shows up as -1.
QList<int> kimlikler(const Json &liste) {
  QList<int> s;
  if (liste.is_array())
    for (const Json &r : liste) s << r.value("id", -1);
  return s;
}

}  // namespace

class TstRest : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  // Sends the body exactly as given, which lets tests post an empty or broken one.
  HttpYaniti rpc(const QString &ad, const QByteArray &govde) {
    return sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/") + ad, govde);
  }

 private Q_SLOTS:
  // A failure here makes Qt Test skip every test function, so none of them has to check that the
  // server is up.
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kRestSenaryo));
    QVERIFY(sunucu->calisiyor());
  }
  // Qt Test calls this before each test function and also before each data row, so counts and id
  // lists start from the five seeded rows again.
  void init() { sunucu->senaryoYukle(json::ayristir(kRestSenaryo)); }

  // An empty "beklenen" means the body is not compared, only the status and content type.
  void rpcSonucu_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("sayı çıplak") << "sayi" << QByteArray("{}") << 200 << QByteArray("3");
    // An empty body counts as a call without arguments, not as broken JSON.
    QTest::newRow("metin çıplak") << "metin" << QByteArray("") << 200 << QByteArray("\"x\"");
    // "kiraz" matches neither "elma" nor "armut", so the third candidate, which names no
    // arguments, answers.
    QTest::newRow("argümanla seçilen")
        << "stok_dus" << QByteArray(R"({"urun":"kiraz"})") << 200 << QByteArray(R"({"kalan":4})");
    // The extra "adet" does not stop the match, since only the arguments named in the scenario
    // have to agree. The scenario gives this error no code and no status; P0001 and 400 are the
    // defaults.
    QTest::newRow("ret")
        << "stok_dus" << QByteArray(R"({"urun":"elma","adet":2})") << 400
        << QByteArray(
               R"({"code":"P0001","details":"elma: 0","hint":"Stok girin","message":"Stok yetersiz"})");
    // "durum" in the scenario replaces the default 400, and the fields the error leaves out are
    // sent as null rather than dropped.
    QTest::newRow("durum ezilir")
        << "stok_dus" << QByteArray(R"({"urun":"armut"})") << 403
        << QByteArray(R"({"code":"42501","details":null,"hint":null,"message":"yetki yok"})");
    QTest::newRow("bilinmeyen") << "yok_boyle" << QByteArray(R"({"b":1,"a":2})") << 404 << QByteArray();
    // "sayi" would answer any arguments, so the 400 shows that the body is parsed before an answer
    // is chosen.
    QTest::newRow("bozuk JSON")
        << "sayi" << QByteArray("{\"a\":") << 400
        << QByteArray(R"({"code":"PGRST102","details":null,"hint":null,"message":"Empty or invalid json"})");
  }
  void rpcSonucu() {
    QFETCH(QString, ad);
    QFETCH(QByteArray, govde);
    QFETCH(int, durum);
    QFETCH(QByteArray, beklenen);
    const HttpYaniti y = rpc(ad, govde);
    QCOMPARE(y.durum, durum);
    // Only the start is compared, so a charset after the media type is allowed.
    QVERIFY(y.baslik("content-type").startsWith("application/json"));
    // Both sides are parsed first, so spacing in the expected text does not matter.
    if (!beklenen.isEmpty()) QCOMPARE(y.json(), json::ayristir(beklenen));
  }

  void bilinmeyenProsedur() {
    HttpYaniti y = rpc(QStringLiteral("yok_boyle"), R"({"b":1,"a":2})");
    QCOMPARE(y.durum, 404);
    QCOMPARE(y.json()["code"], Json("PGRST202"));
    // The body names b before a, yet the message lists "a, b": the argument names are sorted.
    QCOMPARE(y.json()["message"],
             Json("Could not find the function public.yok_boyle(a, b) in the schema cache"));
    // A tree procedure with a wrong argument name is just as unknown.
    y = rpc(QStringLiteral("web_yaz"), R"({"adim":[]})");
    QCOMPARE(y.durum, 404);
    QCOMPARE(y.json()["message"],
             Json("Could not find the function public.web_yaz(adim) in the schema cache"));
  }

  void bosCevapVeGercekZamanliSatir() {
    // "bos" in the scenario stands for a procedure that returns nothing: 204, no body and no
    // content type.
    const HttpYaniti y = rpc(QStringLiteral("kaydet"), "{}");
    QCOMPARE(y.durum, 204);
    QVERIFY(y.govde.isEmpty());
    QVERIFY(y.baslik("content-type").isEmpty());
    // The answer's realtime row is stored in its table.
    const HttpYaniti t = sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar?select=ad"));
    // The scenario seeds no "olaylar" table; the row comes from the procedure's answer alone, and
    // select drops its id.
    QCOMPARE(t.json(), json::ayristir(R"([{"ad":"kaydedildi"}])"));
  }

  // Answers added at run time win over those of the scenario, and a later one does not wipe out an
  // earlier one for the same procedure.
  void denetimCevabiOnceGelir() {
    sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"sayi","cevap":7})"));
    QCOMPARE(rpc(QStringLiteral("sayi"), "{}").json(), Json(7));
    sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"sayi","arguman":{"k":1},"cevap":8})"));
    QCOMPARE(rpc(QStringLiteral("sayi"), R"({"k":1})").json(), Json(8));
    // The answer 8 asks for k = 1, so k = 2 falls back to the 7 added before it, not to the
    // scenario's 3.
    QCOMPARE(rpc(QStringLiteral("sayi"), R"({"k":2})").json(), Json(7));
    // A new scenario drops the added answers.
    sunucu->senaryoYukle(json::ayristir(kRestSenaryo));
    QCOMPARE(rpc(QStringLiteral("sayi"), "{}").json(), Json(3));
  }

  void rpcTekNesne() {
    // This media type asks for one bare object instead of an array, which only works when the
    // result has exactly one row.
    const QList<QPair<QByteArray, QByteArray>> nesne{{"Accept", "application/vnd.pgrst.object+json"}};
    // n = 1 picks the candidate with a single element, which comes back without its array. The
    // empty body below picks the two-element candidate, which cannot be one object and gives 406.
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/liste"), R"({"n":1})", nesne);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), json::ayristir(R"({"a":1})"));
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/liste"), "{}", nesne);
    QCOMPARE(y.durum, 406);
    QCOMPARE(y.json()["code"], Json("PGRST116"));
  }

  // Expected ids are in answer order. Rows without an "order" rely on the table keeping its
  // insertion order.
  void tabloOkuma_data() {
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<QList<int>>("beklenen");
    QTest::newRow("hepsi") << "" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("eq") << "firma_kodu=eq.A" << QList<int>{1, 2, 4};
    // As in SQL, a null compares as neither equal nor unequal, so rows 1 and 4 are left out along
    // with row 2.
    QTest::newRow("neq null dışarıda") << "not=neq.acil" << QList<int>{3, 5};
    // Row 1 has 10.5 and must pass; comparing whole numbers only would lose it.
    QTest::newRow("gt ondalık") << "tutar=gt.10" << QList<int>{1, 2, 3, 5};
    // Two conditions on the same column must both hold: 10.5 is included, 30 is not, leaving rows
    // 1 and 3.
    QTest::newRow("gte ve lt") << "tutar=gte.10.5&tutar=lt.30" << QList<int>{1, 3};
    QTest::newRow("lte") << "tutar=lte.10.5" << QList<int>{1, 4};
    QTest::newRow("in") << "durum=in.(hazir,iptal)" << QList<int>{2, 4};
    // The quotes keep "kapı, zil" as one value; split at its comma it would match no row.
    QTest::newRow("in tırnaklı virgül") << "not=in.(\"kapı, zil\",x)" << QList<int>{3, 5};
    QTest::newRow("is null") << "not=is.null" << QList<int>{1, 4};
    QTest::newRow("not.is null") << "not=not.is.null" << QList<int>{2, 3, 5};
    QTest::newRow("not.eq") << "firma_kodu=not.eq.A" << QList<int>{3, 5};
    QTest::newRow("or") << "or=(durum.eq.hazir,firma_kodu.eq.C)" << QList<int>{2, 5};
    // "*" is the wildcard in the URL, in place of the SQL "%", which would need escaping there.
    QTest::newRow("like") << "not=like.*zil" << QList<int>{3};
    QTest::newRow("sıra azalan") << "order=id.desc" << QList<int>{5, 4, 3, 2, 1};
    // Rows 2 and 5 tie at 30 and the second key puts 2 first; then come 20, 10.5 and 5.
    QTest::newRow("çok anahtarlı sıra") << "order=tutar.desc,id.asc" << QList<int>{2, 5, 3, 1, 4};
    QTest::newRow("null sonda (artan)") << "order=not.asc,id.asc" << QList<int>{2, 3, 5, 1, 4};
    // Nulls count as the largest value, so they come first when descending and last when
    // ascending, unless the query says otherwise as in the next row.
    QTest::newRow("null başta (azalan)") << "order=not.desc,id.asc" << QList<int>{1, 4, 5, 3, 2};
    // The nulls move to the front although the order is ascending, and id.desc turns that pair
    // into 4, 1.
    QTest::newRow("nullsfirst") << "order=not.asc.nullsfirst,id.desc" << QList<int>{4, 1, 2, 3, 5};
    QTest::newRow("limit offset") << "order=id.asc&limit=2&offset=1" << QList<int>{2, 3};
    // The limit applies after filter and sort: firm A sorted by amount is 2, 1, 4, and the first
    // two remain.
    QTest::newRow("süzgeç ve limit") << "firma_kodu=eq.A&order=tutar.desc&limit=2" << QList<int>{2, 1};
    QTest::newRow("boş sonuç") << "firma_kodu=eq.Z" << QList<int>{};
  }
  void tabloOkuma() {
    QFETCH(QString, sorgu);
    QFETCH(QList<int>, beklenen);
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?") + sorgu);
    // Without this check an error object would pass the row that expects no ids.
    QCOMPARE(y.durum, 200);
    QCOMPARE(kimlikler(y.json()), beklenen);
  }

  // A name repeated in the list comes once: at its first place, with the value
  // of its last mention; "*" is the row's own columns at its place.
  void secim_data() {
    QTest::addColumn<QString>("secim");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("ad değiştiren") << "id,kod:firma_kodu" << QByteArray(R"({"id":3,"kod":"B"})");
    QTest::newRow("tekrarlanan sütun") << "id,id,kod:firma_kodu,id" << QByteArray(R"({"id":3,"kod":"B"})");
    // x first stands for "durum" and then for "firma_kodu": it keeps the first place and takes the
    // last value, "B".
    QTest::newRow("tekrarlanan ad") << "x:durum,id,x:firma_kodu" << QByteArray(R"({"x":"B","id":3})");
    // "id" keeps the place the star gave it but takes the amount, 20. A column the row does not
    // have, "yok", comes as null instead of an error.
    QTest::newRow("yıldızdan sonra ad")
        << "*,id:tutar,yok"
        << QByteArray(R"({"id":20,"firma_kodu":"B","tutar":20,"durum":"yeni",)"
                      R"("not":"kapı, zil","yok":null})");
    // Here the star is the last mention of "id", so its value goes back to 3 while it stays in
    // front; the columns not yet named follow in row order.
    QTest::newRow("yıldızdan önce ad") << "id:tutar,durum,*"
                                       << QByteArray(R"({"id":3,"durum":"yeni","firma_kodu":"B","tutar":20,)"
                                                     R"("not":"kapı, zil"})");
    QTest::newRow("yalnız yıldızlar") << "*,*"
                                      << QByteArray(R"({"id":3,"firma_kodu":"B","tutar":20,"durum":"yeni",)"
                                                    R"("not":"kapı, zil"})");
  }
  void secim() {
    QFETCH(QString, secim);
    QFETCH(QByteArray, beklenen);
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.3&select=") + secim);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), Json::array({json::ayristir(beklenen)}));
  }

  // A long select list is refused before a row is read, so that a plain
  // request sent beside it is answered; a repetitive one within the limits
  // is read once per name.
  void uzunSecim() {
    Json satirlar = Json::array();
    for (int i = 0; i < 2000; ++i)
      satirlar.push_back(Json{{"id", i}, {"ad", "s" + std::to_string(i)}, {"n", i % 7}});
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/kalabalik"), json::yaz(satirlar)).durum, 201);

    // 20000 names make 2 + 19999 * 3 = 59999 characters, the number the refusal below quotes.
    QByteArray uzun = "id";
    for (int i = 1; i < 20000; ++i) uzun += ",id";
    // 400 items are only 799 characters, so this list passes the length limit and is refused for
    // its item count alone.
    QByteArray cokOgeli = "n";
    for (int i = 1; i < 400; ++i) cokOgeli += ",n";
    // 149 pairs and the last item stay just below the limit of 300, so this request has to be
    // served.
    QByteArray tekrarli;
    for (int i = 0; i < 149; ++i) tekrarli += "ad,n,";
    tekrarli += "ad:id";  // 299 items
    QNetworkAccessManager ag;
    // Starts a request without waiting for its answer, unlike "iste", so that several are open at
    // once. It sets the key headers itself, and the replies belong to "ag", so the pointers hold
    // until the test ends.
    const auto gonder = [&](const QByteArray &secim) {
      QNetworkRequest r(
          QUrl(sunucu->adres() + QStringLiteral("/rest/v1/kalabalik?select=") + QString::fromLatin1(secim)));
      r.setRawHeader("apikey", sunucu->anahtar().toUtf8());
      r.setRawHeader("Authorization", "Bearer " + sunucu->anahtar().toUtf8());
      QNetworkReply *c = ag.get(r);
      c->setParent(&ag);
      return c;
    };
    QNetworkReply *uzunCevap = gonder(uzun);
    // Attached before the event loop runs again, so the signal cannot be missed.
    QSignalSpy gitti(uzunCevap, &QNetworkReply::requestSent);
    QNetworkReply *cokOgeliCevap = gonder(cokOgeli);
    QNetworkReply *tekrarliCevap = gonder(tekrarli);
    // The long request is on the wire before the plain one is sent.
    QVERIFY(bekleKosul([&] { return !gitti.isEmpty() || uzunCevap->isFinished(); }));

    const HttpYaniti duz = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.3&select=id"));
    QCOMPARE(duz.durum, 200);
    QCOMPARE(duz.json(), json::ayristir(R"([{"id":3}])"));

    const std::pair<QNetworkReply *, const char *> retler[] = {
        {uzunCevap, "The select parameter is 59999 characters long, more than 8192."},
        {cokOgeliCevap, "The select parameter lists 400 items, more than 300."}};
    for (const auto &[c, ayrinti] : retler) {
      // The init-capture copies the pointer, because a structured binding cannot be captured
      // directly in C++17.
      QVERIFY(bekleKosul([c = c] { return c->isFinished(); }));
      QCOMPARE(c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
      Json beklenen = Json::object();
      beklenen["code"] = "PGRST100";
      beklenen["details"] = ayrinti;
      beklenen["hint"] = nullptr;
      beklenen["message"] = "failed to parse select parameter";
      QCOMPARE(json::ayristir(c->readAll()), beklenen);
    }
    QVERIFY(bekleKosul([tekrarliCevap] { return tekrarliCevap->isFinished(); }));
    QCOMPARE(tekrarliCevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const Json okunan = json::ayristir(tekrarliCevap->readAll());
    QVERIFY(okunan.is_array());
    QCOMPARE(okunan.size(), size_t(2000));
    // The last mention of "ad" is "ad:id", so it holds the number 1234 and not "s1234"; n is 1234
    // % 7 = 2.
    QCOMPARE(okunan[1234], json::ayristir(R"({"ad":1234,"n":2})"));
  }

  // "aralik" is the value of a Range header and "sayim" asks for an exact total. The expected
  // Content-Range counts positions from 0 with both ends included, and has "*" for a total that
  // was not asked for.
  void aralik_data() {
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<QByteArray>("aralik");
    QTest::addColumn<bool>("sayim");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("icerikAraligi");
    QTest::addColumn<QList<int>>("beklenen");
    QTest::newRow("sayımsız hepsi") << "" << QByteArray() << false << 200 << QByteArray("0-4/*")
                                    << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("sayımlı hepsi") << "" << QByteArray() << true << 200 << QByteArray("0-4/5")
                                   << QList<int>{1, 2, 3, 4, 5};
    // 206 says that the answer is less than a known total; the next row asks for the same range
    // without a count and gets 200.
    QTest::newRow("Range başlığı") << "" << QByteArray("1-2") << true << 206 << QByteArray("1-2/5")
                                   << QList<int>{2, 3};
    QTest::newRow("Range sayımsız") << "" << QByteArray("1-2") << false << 200 << QByteArray("1-2/*")
                                    << QList<int>{2, 3};
    QTest::newRow("limit sayımlı") << "limit=2" << QByteArray() << true << 206 << QByteArray("0-1/5")
                                   << QList<int>{1, 2};
    // The total counts filtered rows: firm A has three, and offset 2 leaves the last one, id 4, at
    // position 2.
    QTest::newRow("süzgeçli sayım") << "firma_kodu=eq.A&offset=2" << QByteArray() << true << 206
                                    << QByteArray("2-2/3") << QList<int>{4};
    // An offset equal to the total is still an empty answer with 206; one beyond it is refused
    // with 416, as "aralikKarsilanamaz" checks.
    QTest::newRow("sona eşit ofset") << "offset=5" << QByteArray() << true << 206 << QByteArray("*/5")
                                     << QList<int>{};
    QTest::newRow("boş tablo süzgeci")
        << "firma_kodu=eq.Z" << QByteArray() << true << 200 << QByteArray("*/0") << QList<int>{};
  }
  void aralik() {
    QFETCH(QString, sorgu);
    QFETCH(QByteArray, aralik);
    QFETCH(bool, sayim);
    QFETCH(int, durum);
    QFETCH(QByteArray, icerikAraligi);
    QFETCH(QList<int>, beklenen);
    QList<QPair<QByteArray, QByteArray>> b;
    // An empty value sends no Range header at all, so those rows test limit and offset alone.
    if (!aralik.isEmpty())
      b << qMakePair(QByteArray("Range"), aralik) << qMakePair(QByteArray("Range-Unit"), QByteArray("items"));
    if (sayim) b << qMakePair(QByteArray("Prefer"), QByteArray("count=exact"));
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?order=id&") + sorgu, {}, b);
    QCOMPARE(y.durum, durum);
    QCOMPARE(y.baslik("content-range"), icerikAraligi);
    QCOMPARE(kimlikler(y.json()), beklenen);
  }

  // The refusal depends on the total: 100 lies beyond the five rows.
  void aralikKarsilanamaz() {
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?offset=100"), {},
                                      {{"Prefer", "count=exact"}});
    QCOMPARE(y.durum, 416);
    QCOMPARE(y.json()["code"], Json("PGRST103"));
    QCOMPARE(y.json()["details"], Json("An offset of 100 was requested, but there are only 5 rows."));
  }

  void tekNesne() {
    const QList<QPair<QByteArray, QByteArray>> nesne{{"Accept", "application/vnd.pgrst.object+json"}};
    HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.2&select=durum"), {}, nesne);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), json::ayristir(R"({"durum":"hazir"})"));
    // Zero rows and several rows get the same status and code; only "details" tells them apart,
    // here 0 and below it the 3 rows of firm A.
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.99"), {}, nesne);
    QCOMPARE(y.durum, 406);
    QCOMPARE(y.json()["code"], Json("PGRST116"));
    QCOMPARE(y.json()["details"], Json("The result contains 0 rows"));
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?firma_kodu=eq.A"), {}, nesne);
    QCOMPARE(y.durum, 406);
    QCOMPARE(y.json()["details"], Json("The result contains 3 rows"));
  }

  // "buyuk" is no known operator, and the filter is refused instead of being ignored, which would
  // return every row.
  void bozukSuzgec() {
    const HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?tutar=buyuk.3"));
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["code"], Json("PGRST100"));
  }

  // The steps build on each other, so their order matters: rows 6 and 7 are inserted, changed and
  // deleted, and row 8 stays for the upsert.
  void yazmalar() {
    // Insert with representation.
    HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/rest/v1/siparisler"),
                     R"([{"id":6,"firma_kodu":"B","tutar":1},{"id":7,"firma_kodu":"B","tutar":2}])",
                     {{"Prefer", "return=representation"}});
    QCOMPARE(y.durum, 201);
    QCOMPARE(kimlikler(y.json()), (QList<int>{6, 7}));
    // Insert, minimal.
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/siparisler"), R"({"id":8,"firma_kodu":"C"})");
    QCOMPARE(y.durum, 201);
    // Without a Prefer header an insert answers with a status only.
    QVERIFY(y.govde.isEmpty());
    // Update with a filter.
    y = sunucu->iste("PATCH", QStringLiteral("/rest/v1/siparisler?firma_kodu=eq.B"), R"({"durum":"kapali"})",
                     {{"Prefer", "return=representation"}});
    QCOMPARE(y.durum, 200);
    // The filter picks the seeded row 3 together with the two new rows of firm B.
    QCOMPARE(kimlikler(y.json()), (QList<int>{3, 6, 7}));
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?durum=eq.kapali&order=id"));
    QCOMPARE(kimlikler(y.json()), (QList<int>{3, 6, 7}));
    // Delete with a filter.
    y = sunucu->iste("DELETE", QStringLiteral("/rest/v1/siparisler?tutar=lt.3"));
    QCOMPARE(y.durum, 204);
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?order=id"));
    // Rows 6 and 7 had amounts 1 and 2. Row 8 has no amount, so "lt" does not match it and it
    // survives.
    QCOMPARE(kimlikler(y.json()), (QList<int>{1, 2, 3, 4, 5, 8}));
    // Upsert merges on the key.
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/siparisler?on_conflict=id"), R"({"id":8,"tutar":99})",
                     {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    QCOMPARE(y.durum, 201);
    // Only the sent field changes: "firma_kodu" stays C from the earlier insert. The status is 201
    // even though no row was added.
    QCOMPARE(y.json(), json::ayristir(R"([{"id":8,"firma_kodu":"C","tutar":99}])"));
    // A bad body writes nothing.
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/siparisler"), R"([{"id":9},)");
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["code"], Json("PGRST102"));
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/siparisler?select=id"), {}, {{"Prefer", "count=exact"}});
    // Five seeded rows and row 8 make six, so nothing of the broken body, not even its complete
    // first row, was stored.
    QCOMPARE(y.baslik("content-range"), QByteArray("0-5/6"));
  }

  void veriDosyasiKalicidir() {
    // With a data file, a restarted stand-in keeps its rows, tree and keys.
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("veri.sqlite"));
    // Declared after the temporary directory, so it is destroyed first and has let go of the file
    // when the directory is removed.
    YerelArkaUc kalici(json::ayristir(kRestSenaryo), 0, dosya);
    QVERIFY(kalici.calisiyor());
    QCOMPARE(kalici.iste("POST", QStringLiteral("/rest/v1/siparisler"), R"({"id":42})").durum, 201);
    // Appends, a merge into an earlier row, a removal and appends after it:
    // the file holds every row in the same order as the running stand-in.
    QCOMPARE(kalici.iste("POST", QStringLiteral("/rest/v1/siparisler"), R"([{"id":43},{"id":44,"tutar":1}])")
                 .durum,
             201);
    // Row 42 is changed in its place and 45 goes to the end. After the removal of 43 and the next
    // insert the order is 1 to 5, 42, 44, 45, 46, 47.
    QCOMPARE(kalici
                 .iste("POST", QStringLiteral("/rest/v1/siparisler?on_conflict=id"),
                       R"([{"id":42,"tutar":7},{"id":45}])", {{"Prefer", "resolution=merge-duplicates"}})
                 .durum,
             201);
    QCOMPARE(kalici.iste("DELETE", QStringLiteral("/rest/v1/siparisler?id=eq.43")).durum, 204);
    QCOMPARE(kalici.iste("POST", QStringLiteral("/rest/v1/siparisler"), R"([{"id":46},{"id":47}])").durum,
             201);
    // The key "a/b" is a path into the tree; the last check reads the value back through it.
    QCOMPARE(
        kalici.iste("POST", QStringLiteral("/rest/v1/rpc/web_yaz"), R"({"adimlar":[{"a/b":{"c":1}}]})").durum,
        204);
    // Taken before the stop and compared whole afterwards, so a changed value or order fails as
    // well as a lost row.
    const Json satirlar = kalici.iste("GET", QStringLiteral("/rest/v1/siparisler")).json();
    QVERIFY(satirlar.is_array());
    const QString anahtar = kalici.anahtar();
    kalici.durdur();
    QVERIFY(kalici.baslat());
    // The key has to survive the restart, or clients still holding it would be turned away.
    QCOMPARE(kalici.anahtar(), anahtar);
    QCOMPARE(kalici.iste("GET", QStringLiteral("/rest/v1/siparisler")).json(), satirlar);
    QCOMPARE(kimlikler(kalici.iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.42")).json()),
             QList<int>{42});
    QCOMPARE(kalici.agac(QStringLiteral("a/b")), json::ayristir(R"({"c":1})"));
  }

  void agIstemcisiFiksturleGider() {
    // The fixture's web client runs a network thread of Qt's; it must end with
    // the fixture (and with a stop of the stand-in), never live on to the
    // program's exit, where it could still be woken after the application.
    const int once = agIsParcaciklari();
    {
      YerelArkaUc yerel(json::ayristir(kRestSenaryo));
      QVERIFY(yerel.calisiyor());
      QCOMPARE(yerel.iste("GET", QStringLiteral("/rest/v1/siparisler?id=eq.1")).durum, 200);
      yerel.istekler();
      QVERIFY(agIsParcaciklari() > once);
      yerel.durdur();
      // Waits, because a thread can take a moment to vanish from the process list after the stop.
      QVERIFY(bekleKosul([&] { return agIsParcaciklari() == once; }));
      QVERIFY(yerel.baslat());
      yerel.istekler();
      // A client is back after the restart, so leaving the block with it running tests the
      // destructor, not just "durdur".
      QVERIFY(agIsParcaciklari() > once);
    }
    QVERIFY(bekleKosul([&] { return agIsParcaciklari() == once; }));
  }

 private:
  // The threads of this process that Qt named for a web client
  // ("QNetworkAccessManager thread", cut to the system's 15 characters).
  static int agIsParcaciklari() {
    int n = 0;
    // Linux lists a process's threads here. Where the directory does not exist the count stays 0
    // and the test above fails.
    const QDir gorevler(QStringLiteral("/proc/self/task"));
    for (const QString &g : gorevler.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile ad(gorevler.filePath(g + QStringLiteral("/comm")));
      // A thread may end between the listing and this read; its file then fails to open and it is
      // not counted. The prefix has 14 characters, so it fits within the shortened name.
      if (ad.open(QIODevice::ReadOnly) && ad.readAll().startsWith("QNetworkAccess")) ++n;
    }
    return n;
  }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstRest)
#include "tst_rest.moc"
