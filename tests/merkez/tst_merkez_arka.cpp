// The headquarters' backend file against the stand-in: each procedure
// function reaches its own procedure with the keys the screens send, in their
// order, and answers records; and its readers take the odd values a backend
// sends (numbers as codes, flags that are not exactly true, missing members)
// as the screens expect them.
#include <QtTest>

#include "merkez/merkez_arka.h"
#include "oturumlu_ortam.h"
#include "platform/json_haritalari.h"
#include "veri/merkez.h"
#include "zemvar/oturum.h"

using namespace destek;

namespace {

// The records are odd on purpose: a numeric code, a device without a name, and entries that are
// not maps (3, "x", null). Tests below depend on the details. The answer of "merkez_dugum_kaydet"
// must hold a node for firma "S1" with id 9, because the second row of kisitYaz expects that id in
// the call that follows.
Json merkezArkaSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_cihazlari": {"cevap": [{"cihaz": "c-1", "ad": "Kasa", "durum": "ana", "merkez": true},
                                     {"cihaz": 7, "buCihaz": true}, 3]},
      "merkez_cihaz_ayarla": {"cevap": [{"cihaz": "c-1", "ad": "Kasa", "merkez": false}]},
      "merkez_dugum_kaydet": {"cevap": {"acik": true, "kod": "HQ",
                                        "dugumler": [{"id": 9, "tur": "isletme", "firma": "S1"}]}},
      "merkez_kisit_kaydet": {"cevap": {"acik": true, "kod": "HQ"}},
      "merkez_menusu_gonder": {"cevap": [{"ad": "Moda", "kod": "S1", "urun": 12}, {"kod": 7}, "x"]},
      "merkez_dugme_sablonu": {"cevap": {"tamam": true}},
      "merkez_ayar_kopyala": {"cevap": {"isletme": 2, "hedefler": ["Moda", 7]}},
      "isletme_profillerim": {"cevap": [{"kod": "S1", "ad": "Moda", "profilAd": "Restoran", "firmaNo": 1203,
                                         "ana": true}, {"kod": "S2", "ad": "Kadıköy"}, null]},
      "merkez_sube_kapat": {"cevap": null}
    }})");
}

// One letter per flag lets several flags stand side by side in an expected text: "hee" is no, yes,
// yes.
QString e(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }

// One record becomes kimlik:ad:flags, with the flags in the order buCihaz, ana, merkez. Changing
// that order changes the meaning of the expected texts in the cihazlar test and in the table of
// readers.
QString cihazYazisi(const QList<merkez_arka::Cihaz> &l) {
  QStringList y;
  for (const merkez_arka::Cihaz &c : l)
    y << c.kimlik + u':' + c.ad + u':' + e(c.buCihaz) + e(c.ana) + e(c.merkez);
  return y.join(u' ');
}

// A missing firmaNo is written as "-", so it can be told from a number that is present but empty.
// The other missing texts simply leave nothing between their colons, as in "S2:Kadıköy::-:h".
QString profilYazisi(const QList<merkez_arka::Profil> &l) {
  QStringList y;
  for (const merkez_arka::Profil &p : l)
    y << p.kod + u':' + p.ad + u':' + p.profilAd + u':' + p.firmaNo.value_or(QStringLiteral("-")) + u':' +
             e(p.ana);
  return y.join(u' ');
}

// What a reader made of a record, as one text.
QString okunan(const QString &okuyucu, const Json &k) {
  // The readers return different types, so one table can drive them only if each result is
  // flattened to text here. The name in the row picks the branch.
  if (okuyucu == QLatin1String("kodMetni")) return merkez_arka::kodMetni(k);
  if (okuyucu == QLatin1String("durum")) {
    const merkez_arka::Durum d = merkez_arka::durumOku(k);
    // The separators stay when a field is empty. A value that is not a map therefore gives "||h",
    // which shows two empty texts and a false flag.
    return d.kod + u'|' + d.merkezAd + u'|' + e(d.sahip);
  }
  if (okuyucu == QLatin1String("isletme")) {
    const merkez_arka::Isletme i = merkez_arka::isletmeOku(k);
    return i.kod + u'|' + i.ad + u'|' + e(i.disSahip);
  }
  if (okuyucu == QLatin1String("kapali")) return merkez_arka::kapaliBolumler(k).join(u',');
  if (okuyucu == QLatin1String("menu")) {
    QStringList l;
    for (const merkez_arka::MenuGonderimi &m : merkez_arka::menuGonderimleri(k)) l << m.isim + u':' + m.urun;
    return l.join(u' ');
  }
  if (okuyucu == QLatin1String("dugmeSablonu")) return yazi(merkez_arka::dugmeSablonu(k));
  if (okuyucu == QLatin1String("ayarKopyasi")) {
    const merkez_arka::AyarKopyasi a = merkez_arka::ayarKopyasi(k);
    return a.isletme + u'|' + a.hedefler.join(u',');
  }
  if (okuyucu == QLatin1String("bolum")) {
    const merkez_arka::Bolum b = merkez_arka::bolumOku(k);
    // The id is an optional number. "-" marks a record without one, which a plain 0 could not do.
    return (b.id ? QString::number(*b.id) : QStringLiteral("-")) + u'|' + b.ad;
  }
  if (okuyucu == QLatin1String("yonetici")) {
    const merkez_arka::Yonetici y = merkez_arka::yoneticiOku(k);
    // The id goes through yazi and keeps its JSON type: 7 stays 7, while a text id shows its
    // quotes as "\"y-1\"". No separator stands between genelMudur and dugumAd, so "hİstanbul
    // Anadolu" is the flag h followed by the node's name.
    return yazi(y.id) + u'|' + y.ad + u'|' + y.eposta + u'|' + e(y.genelMudur) + y.dugumAd + u'|' +
           e(y.aktif) + u'|' + y.kod + u'|' + y.bolumler.join(u',') + u'|' + QString::number(y.bolumSayisi);
  }
  if (okuyucu == QLatin1String("bayiDaveti")) {
    const merkez_arka::BayiDaveti d = merkez_arka::bayiDavetiOku(k);
    return yazi(d.id) + u'|' + d.ad + u'|' + d.eposta + u'|' + e(d.bekliyor) + e(d.franchise) + u'|' + d.kod;
  }
  if (okuyucu == QLatin1String("profiller")) return profilYazisi(merkez_arka::profillerOku(k));
  // This reader gets a list that json::haritalar has made from the raw value, so rows with entries
  // that are not maps check the two steps together.
  if (okuyucu == QLatin1String("cihazlar")) return cihazYazisi(merkez_arka::cihazlarOku(json::haritalar(k)));
  // No row expects "?", so a reader's name mistyped in the table fails its row.
  return QStringLiteral("?");
}

}  // namespace

// The environment is set up once and shared by the tests. QtTest runs init and cleanup around each
// test function and each data row, and the call counts rely on that: both rows of kisitYaz expect
// exactly one "merkez_kisit_kaydet", so recorded calls must not carry over.
class TstMerkezArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(merkezArkaSenaryosu(), QStringLiteral("hq@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // The devices' list and one mark changed: the records of each answer, and
  // the mark's call sends the device and the mark in that order.
  void cihazlar() {
    // The first record has durum "ana" and merkez true but no buCihaz, hence "hee". The second has
    // the number 7 as its id and no name, so the id serves for both: "7:7:ehh". The bare 3 is
    // dropped.
    QCOMPARE(cihazYazisi(bekle(merkez_arka::cihazlar())), QStringLiteral("c-1:Kasa:hee 7:7:ehh"));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("merkez_cihazlari")).size()), 1);
    // This answer's record has no durum and no buCihaz, and a missing member counts as false, so
    // the three flags read "hhh".
    QCOMPARE(cihazYazisi(bekle(merkez_arka::cihazAyarla(QStringLiteral("c-1"), false))),
             QStringLiteral("c-1:Kasa:hhh"));
    const Json c = ortam.cagrilar(QStringLiteral("merkez_cihaz_ayarla"));
    QCOMPARE(int(c.size()), 1);
    // Comparing the written text checks the order of the keys as well as their values.
    QCOMPARE(yazi(c[0]["govde"]), yazi(j(R"({"cihaz": "c-1", "acik": false})")));
  }

  // The settings card reads the state the headquarters page holds.
  void durum() {
    // The state is set directly, without a call to the backend. Its code is a number here, and
    // durum() must still hand it out as text.
    merkez::merkezDurumu().ayarla(j(R"({"acik": true, "kod": 1203, "merkezAd": "Zincir"})"));
    QCOMPARE(merkez_arka::durum().kod, QStringLiteral("1203"));
    QCOMPARE(merkez_arka::durum().merkezAd, QStringLiteral("Zincir"));
  }

  // What headquarters sends from its settings: each call reaches its
  // procedure with the screen's keys in their order and answers records.
  void gonderimler() {
    const Json hedefler = j(R"(["S1", "S2"])");
    QStringList menu;
    // Three entries come back and two remain. The second has neither ad nor urun, so its code 7
    // stands in for the name and 0 for the product count; the text "x" is dropped.
    for (const merkez_arka::MenuGonderimi &m : bekle(merkez_arka::menuGonder(hedefler)))
      menu << m.isim + u':' + m.urun;
    QCOMPARE(menu.join(u' '), QStringLiteral("Moda:12 7:0"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("merkez_menusu_gonder"))[0]["govde"]),
             yazi(j(R"({"hedefler": ["S1", "S2"]})")));
    bekle(merkez_arka::dugmeSablonuKaydet(j(R"({"sIndirim": "salt"})"), true));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("merkez_dugme_sablonu"))[0]["govde"]),
             yazi(j(R"({"ozellikler": {"sIndirim": "salt"}, "hepsine": true})")));
    // An empty Json as the targets must arrive as an explicit null under "hedefler", not as a
    // missing key or an empty list. The answer's count 2 is a number and comes out as the text
    // "2".
    const merkez_arka::AyarKopyasi a =
        bekle(merkez_arka::ayarKopyala(QStringLiteral("S1"), Json(), {QStringLiteral("odeme")}));
    QCOMPARE(a.isletme + u'|' + a.hedefler.join(u','), QStringLiteral("2|Moda,7"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("merkez_ayar_kopyala"))[0]["govde"]),
             yazi(j(R"({"kaynak": "S1", "hedefler": null, "gruplar": ["odeme"]})")));
  }

  // Closing a branch: the account's businesses, the close with the code as
  // "f", and the password check through a client of its own, which leaves
  // the main sign-in as it was.
  void subeKapatma() {
    // The second business has no profilAd, firmaNo or ana, which gives an empty text, "-" and h.
    // The null at the end of the answer leaves no record.
    QCOMPARE(profilYazisi(bekle(merkez_arka::profillerim())),
             QStringLiteral("S1:Moda:Restoran:1203:e S2:Kadıköy::-:h"));
    // The procedure answers null, so this call has to finish without any record to read.
    bekle(merkez_arka::subeKapat(QStringLiteral("S2")));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("merkez_sube_kapat"))[0]["govde"]),
             yazi(j(R"({"f": "S2"})")));
    QVERIFY(merkez_arka::sifreliHesap());
    QVERIFY(bekle(merkez_arka::sifreDogrula(QStringLiteral("hq@t.test"), QStringLiteral("sifre123"))));
    // A wrong password is an ordinary false, not an error thrown at the caller.
    QVERIFY(!bekle(merkez_arka::sifreDogrula(QStringLiteral("hq@t.test"), QStringLiteral("yanlis"))));
    QCOMPARE(Oturum::eposta().value_or(QString()), QStringLiteral("hq@t.test"));
  }

  // A business's closed sections: a node that has an id is written at once;
  // one without a node gets it first and the answer's node is written.
  void kisitYaz_data() {
    QTest::addColumn<Json>("dugum");
    // The number of node writes expected before the closed sections are saved: 0 when the business
    // already has a node, 1 when it has none.
    QTest::addColumn<int>("dugumKaydi");
    QTest::addColumn<QString>("kisit");
    QTest::newRow("düğümü olan") << j(R"({"id": 4, "firma": "S1"})") << 0
                                 << yazi(j(R"({"id": 4, "bolumler": ["kasa", "stok"]})"));
    // The null Json stands for a business without a node. The id 9 is not given to kisitYaz
    // anywhere; it can only come from the node for "S1" in the answer to the first write.
    QTest::newRow("düğümü olmayan") << Json() << 1 << yazi(j(R"({"id": 9, "bolumler": ["kasa", "stok"]})"));
  }
  void kisitYaz() {
    QFETCH(Json, dugum);
    QFETCH(int, dugumKaydi);
    QFETCH(QString, kisit);
    bekle(
        merkez_arka::kisitYaz(dugum, QStringLiteral("S1"), {QStringLiteral("kasa"), QStringLiteral("stok")}));
    const Json d = ortam.cagrilar(QStringLiteral("merkez_dugum_kaydet"));
    QCOMPARE(int(d.size()), dugumKaydi);
    // Only the row without a node gets here. The node made on the way must carry the business's
    // code and the relation "sube".
    if (dugumKaydi) {
      QCOMPARE(json::metin(d[0]["govde"]["firma"]), QStringLiteral("S1"));
      QCOMPARE(json::metin(d[0]["govde"]["iliski"]), QStringLiteral("sube"));
    }
    const Json k = ortam.cagrilar(QStringLiteral("merkez_kisit_kaydet"));
    QCOMPARE(int(k.size()), 1);
    QCOMPARE(yazi(k[0]["govde"]), kisit);
  }

  // Each row names a branch of okunan, the raw value and the flattened text expected from it. To
  // cover a new reader, add a branch there first.
  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kod: metin olduğu gibi")
        << QStringLiteral("kodMetni") << j(R"("S1")") << QStringLiteral("S1");
    QTest::newRow("kod: tam sayı rakamlarıyla")
        << QStringLiteral("kodMetni") << j("1203") << QStringLiteral("1203");
    // JSON can carry a whole number as a real one. The code must then read "12", without ".0", or
    // it would not match the same code sent as text.
    QTest::newRow("kod: tam değerli gerçek sayı")
        << QStringLiteral("kodMetni") << j("12.0") << QStringLiteral("12");
    QTest::newRow("kod: harita boş") << QStringLiteral("kodMetni") << j(R"({"kod": 1})") << QString();
    QTest::newRow("kod: null boş") << QStringLiteral("kodMetni") << j("null") << QString();
    QTest::newRow("durum: sayı kodu, ad, sahip")
        << QStringLiteral("durum") << j(R"({"kod": 5, "merkezAd": "Zincir", "rol": "sahip"})")
        << QStringLiteral("5|Zincir|e");
    QTest::newRow("durum: metin olmayan ad boş, müdür sahip değil")
        << QStringLiteral("durum") << j(R"({"kod": "HQ", "merkezAd": 3, "rol": "mudur"})")
        << QStringLiteral("HQ||h");
    QTest::newRow("durum: harita değil") << QStringLiteral("durum") << j("[1]") << QStringLiteral("||h");
    QTest::newRow("işletme: sayı kodu, yalnız tam doğru dış sahip")
        << QStringLiteral("isletme") << j(R"({"kod": 12, "ad": "Moda", "disSahip": "true"})")
        << QStringLiteral("12|Moda|h");
    QTest::newRow("işletme: dış sahipli bayi")
        << QStringLiteral("isletme") << j(R"({"kod": "B1", "ad": "Bayi", "disSahip": true})")
        << QStringLiteral("B1|Bayi|e");
    QTest::newRow("işletme: harita değil") << QStringLiteral("isletme") << j("5") << QStringLiteral("||h");
    QTest::newRow("kapalı bölümler: metin olmayan yazısıyla")
        << QStringLiteral("kapali") << j(R"({"id": 1, "kapali": ["kasa", 7, "stok"]})")
        << QStringLiteral("kasa,7,stok");
    // A lone text is not taken as a list of one, so "kasa" here closes nothing.
    QTest::newRow("kapalı bölümler: liste değilse yok")
        << QStringLiteral("kapali") << j(R"({"id": 1, "kapali": "kasa"})") << QString();
    QTest::newRow("kapalı bölümler: düğüm yok") << QStringLiteral("kapali") << Json() << QString();
    // The product count is strict: the text "3" counts as 0. The count in ayarKopyasi differs,
    // since there the text "3" is kept as it is.
    QTest::newRow("menü: adsızın kodu, sayı olmayan ürün 0, harita olmayan düşer")
        << QStringLiteral("menu") << j(R"([{"ad": "Moda", "urun": 12}, {"kod": 7, "urun": "3"}, 5])")
        << QStringLiteral("Moda:12 7:0");
    QTest::newRow("menü: liste değil") << QStringLiteral("menu") << j(R"({"ad": "Moda"})") << QString();
    // Only the null entry falls out. false is a real value of the template and has to stay.
    QTest::newRow("düğme şablonu: boş olanlar düşer")
        << QStringLiteral("dugmeSablonu")
        << j(R"({"dugmeSablonu": {"sIndirim": false, "sFis": null, "sSil": "salt"}})")
        << yazi(j(R"({"sIndirim": false, "sSil": "salt"})"));
    QTest::newRow("düğme şablonu: harita değil")
        << QStringLiteral("dugmeSablonu") << j(R"({"dugmeSablonu": [1]})") << yazi(Json::object());
    QTest::newRow("ayar kopyası: metin sayı, sayı hedef")
        << QStringLiteral("ayarKopyasi") << j(R"({"isletme": "3", "hedefler": ["Moda", 7]})")
        << QStringLiteral("3|Moda,7");
    QTest::newRow("ayar kopyası: eksik sayı 0")
        << QStringLiteral("ayarKopyasi") << j(R"({"hedefler": "Moda"})") << QStringLiteral("0|");
    QTest::newRow("bölüm: metin kimlik sayı olur")
        << QStringLiteral("bolum") << j(R"({"id": "4", "ad": "Anadolu"})") << QStringLiteral("4|Anadolu");
    QTest::newRow("bölüm: kimliksiz") << QStringLiteral("bolum") << j(R"({"ad": 3})") << QStringLiteral("-|");
    // The status "davet" makes aktif false, the number code 99 becomes text, and the section 3
    // becomes "3". It still counts, so the total at the end is 2.
    QTest::newRow("yönetici: bölüm müdürü, sayı bölüm metin olur")
        << QStringLiteral("yonetici")
        << j(R"({"id": 7, "ad": "Burak Demir", "eposta": "burak@demo.test", "rol": "bolum_muduru",
                 "dugumAd": "İstanbul Anadolu", "durum": "davet", "kod": 99, "bolumler": ["kasa", 3]})")
        << QStringLiteral("7|Burak Demir|burak@demo.test|hİstanbul Anadolu|h|99|kasa,3|2");
    // "bolumler" is a text here, so no section is read and the count is 0. The missing e-mail,
    // node name and code leave their places empty.
    QTest::newRow("yönetici: genel müdür, bölüm listesi değil hepsi")
        << QStringLiteral("yonetici")
        << j(R"({"id": "y-1", "ad": "Selin", "rol": "genel_mudur", "durum": "aktif", "bolumler": "kasa"})")
        << QStringLiteral("\"y-1\"|Selin||e|e|||0");
    // The flags "eh" are bekliyor, true because the status is "davet", and franchise, false
    // because the text "true" is not the value true.
    QTest::newRow("bayi daveti: yalnız tam doğru franchise, yalnız davet bekler")
        << QStringLiteral("bayiDaveti")
        << j(R"({"id": 3, "ad": "Lezzet", "eposta": "l@t.test", "durum": "davet", "franchise": "true", "kod": "K1"})")
        << QStringLiteral("3|Lezzet|l@t.test|eh|K1");
    QTest::newRow("bayi daveti: kabul edilmiş franchise")
        << QStringLiteral("bayiDaveti") << j(R"({"id": 4, "durum": "kabul", "franchise": true})")
        << QStringLiteral("4|||he|");
    // A text firmaNo stays as it is ("F-7"), while the real number 12.0 becomes "12". A name that
    // is not text (4) becomes empty instead of being converted, unlike a code.
    QTest::newRow("profiller: sayı kodu ve firma numarası, yalnız tam doğru ana, harita olmayan düşer")
        << QStringLiteral("profiller") << j(R"([{"kod": 5, "ad": "Moda", "firmaNo": "F-7", "ana": "true"}, 3,
                 {"kod": "S2", "ad": 4, "profilAd": "Market", "firmaNo": 12.0, "ana": true}])")
        << QStringLiteral("5:Moda::F-7:h S2::Market:12:e");
    QTest::newRow("profiller: liste değil")
        << QStringLiteral("profiller") << j(R"({"kod": "S1"})") << QString();
    // ana comes from durum being "ana", not from a flag, so the first record gives "heh": the text
    // "true" and the number 1 both count as false.
    QTest::newRow("cihazlar: adsız olanın kimliği, yalnız tam doğru işaretler")
        << QStringLiteral("cihazlar") << j(R"([{"cihaz": 9, "buCihaz": "true", "merkez": 1, "durum": "ana"},
                 {"cihaz": "t-2", "ad": "Tablet", "buCihaz": true, "merkez": true, "durum": "yan"}])")
        << QStringLiteral("9:9:heh t-2:Tablet:ehe");
    // An empty map is still a map, so it stays as a record with blank texts and false flags; the
    // number and the text fall out.
    QTest::newRow("cihazlar: harita olmayanlar düşer")
        << QStringLiteral("cihazlar") << j(R"([1, "x", {}])") << QStringLiteral("::hhh");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(okunan(okuyucu, kayit), beklenen);
  }
};

// The test class with Q_OBJECT is defined in this .cpp file, so its generated moc code has to be
// included below the class. Without that include the program does not link.
QTEST_MAIN(TstMerkezArka)
#include "tst_merkez_arka.moc"
