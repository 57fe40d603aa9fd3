// Digest-cached summaries against the stand-in: "profil_ozetli" answers from
// the scenario, chosen by the digest the client sends.
#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "json_degeri.h"
#include "platform/tercihler.h"
#include "veri/ozetli.h"
#include "yerel_arka_uc.h"
#include "zemvar/oturum.h"

using destek::yazi;

namespace {

const char *kEposta = "kurye@velnora.test";
const char *kSifre = "gizli-1234";

// Pairs the arguments a call must carry with the reply it gets. A null or a list is a valid reply
// here, which is how the tests reach the empty and the malformed case.
Json cevap(Json arguman, Json cevap) {
  Json c = Json::object();
  c["arguman"] = std::move(arguman);
  c["cevap"] = std::move(cevap);
  return c;
}

Json ozetliSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] = Json::array(
      {Json{{"id", "6f1c2b0e-8d2a-4c71-9a55-3c1f2e7b9d10"}, {"email", kEposta}, {"sifre", kSifre}}});
  // Entries with more arguments stand before the broader ones: a request carrying digest d1 gets
  // the short "ayni" reply, one without it gets the full data. The last entry names no "kod" and
  // serves the reads of F1 and F2, so a new firma_profili case with its own code belongs above it.
  s["rpc"]["profil_ozetli"] = Json::array({
      cevap({{"tur", "kurye_profili"}, {"kod", "5551112233"}, {"ozet", "d1"}},
            {{"ayni", true}, {"ozet", "d1"}}),
      cevap({{"tur", "kurye_profili"}, {"kod", "5551112233"}},
            {{"ayni", false}, {"ozet", "d1"}, {"veri", {{"adSoyad", "Ali Yılmaz"}, {"paket", 12}}}}),
      cevap({{"tur", "kurye_profilim"}, {"kod", nullptr}},
            {{"ayni", false}, {"ozet", "m1"}, {"veri", {{"ben", true}}}}),
      cevap({{"tur", "firma_profili"}, {"kod", "YOK"}}, nullptr),
      cevap({{"tur", "firma_profili"}, {"kod", "LISTE"}}, Json::array({1, 2})),
      cevap({{"tur", "firma_profili"}, {"kod", "OZETSIZ"}}, {{"veri", "harita değil"}}),
      cevap({{"tur", "firma_profili"}}, {{"ayni", false}, {"ozet", "f1"}, {"veri", {{"firmaAdi", "Kafe"}}}}),
  });
  return s;
}

}  // namespace

class OzetliTesti : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;
  std::unique_ptr<YerelArkaUc> arkaUc_;

  // Keeps three outcomes apart: no request at all, a body without the "ozet" key, and the value
  // that was sent. A null result therefore proves that the client sent the key with null, not that
  // it left the key out.
  Json sonOzet() {
    const Json istekler = arkaUc_->isteklerYolu(QStringLiteral("/rest/v1/rpc/profil_ozetli"));
    if (istekler.empty()) return "istek yok";
    return istekler.back()["govde"].value("ozet", Json("anahtar yok"));
  }
  // Counts since init() last emptied the request log, so the number belongs to the running test
  // alone.
  size_t istekSayisi() { return arkaUc_->isteklerYolu(QStringLiteral("/rest/v1/rpc/profil_ozetli")).size(); }

  QStringList ozetliAnahtarlar() {
    QStringList a;
    for (const QString &k : Tercihler::ortak().anahtarlar())
      if (k.startsWith(QLatin1String("ozetli_"))) a << k;
    return a;
  }

 private Q_SLOTS:
  // The preferences file is written first, then the directory variable is set, and only then does
  // the session start, so the store finds the planted copy when it is first used.
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    // The copies of an earlier run are on disk before this run starts.
    {
      QFile f(dizin_.filePath(QStringLiteral("tercihler.json")));
      QVERIFY(f.open(QIODevice::WriteOnly));
      Json eski = Json::object();
      eski["tema"] = "mavi";
      // The record is dumped to text and stored as a string value, the same form the later tests
      // write with yaz(). "tema" sits beside it as a key that the clean-up must leave alone.
      eski["ozetli_firma_profili_ESKI"] = Json{{"ozet", "e"}, {"veri", {{"firmaAdi", "Önceki"}}}}.dump();
      f.write(json::yaz(eski));
    }
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toLocal8Bit());
    // A data file keeps the keys over a restart of the stand-in.
    arkaUc_ = std::make_unique<YerelArkaUc>(ozetliSenaryosu(), 0,
                                            dizin_.filePath(QStringLiteral("arka-uc.sqlite")));
    QVERIFY(arkaUc_->calisiyor());
    Oturum::Secenekler s;
    s.adres = arkaUc_->adres();
    s.anahtar = arkaUc_->anahtar();
    bekle(Oturum::baslat(s));
    Ozetli::baslat();
  }

  // Qt Test calls this before each test function and each data row, which keeps sonOzet() from
  // reporting a request of an earlier one.
  void init() { arkaUc_->istekleriTemizle(); }

  // Start-up registered the clean-up: the first sign-out of the run removes
  // the copies of the earlier run although no summary was used in between.
  void oncekiCalismaninKopyalariCikistaSilinir() {
    // initTestCase has already called Ozetli::baslat(). The unchanged size shows that a second
    // call does not register the clean-up twice.
    const auto once = Oturum::cikistaTemizle().size();
    Ozetli::baslat();
    QCOMPARE(Oturum::cikistaTemizle().size(), once);
    QCOMPARE(ozetliAnahtarlar(), QStringList{QStringLiteral("ozetli_firma_profili_ESKI")});
    bekle(Oturum::girisYap(QLatin1String(kEposta), QLatin1String(kSifre)));
    QVERIFY(Oturum::acik());
    bekle(Oturum::cikis());
    QVERIFY(!Oturum::acik());
    QVERIFY(ozetliAnahtarlar().isEmpty());
    // The clean-up goes by the "ozetli_" keys and does not empty the whole store.
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("tema")), QStringLiteral("mavi"));
  }

  // With no stored copy the digest goes out as null, the scenario answers with the full data, and
  // the record is kept under "ozetli_", the kind, an underscore and the code.
  void ilkOkumaOzetsizGiderSaklanir() {
    const auto veri = bekle(Ozetli::oku(QStringLiteral("kurye_profili"), QStringLiteral("5551112233")));
    QVERIFY(veri);
    QCOMPARE(yazi(*veri), QStringLiteral(R"({"adSoyad":"Ali Yılmaz","paket":12})"));
    QVERIFY(sonOzet().is_null());
    const auto kayit = Ozetli::_kayit(QStringLiteral("kurye_profili"), QStringLiteral("5551112233"));
    QVERIFY(kayit);
    QCOMPARE(yazi((*kayit)["ozet"]), yazi(Json("d1")));
    QVERIFY(Tercihler::ortak().varMi(QStringLiteral("ozetli_kurye_profili_5551112233")));
  }

  // The unchanged summary is not sent again: the stored copy is returned.
  void ayniOzetYerelKopyayiVerir() {
    const QString anahtar = QStringLiteral("ozetli_kurye_profili_5551112233");
    // The planted data differs on purpose from the scenario's "Ali Yılmaz": with the same digest
    // d1, only the name in the result tells whether it came from the store or the network.
    Tercihler::ortak().yaz(anahtar, R"({"ozet":"d1","veri":{"adSoyad":"Yerel kopya"}})");
    const auto veri = bekle(Ozetli::oku(QStringLiteral("kurye_profili"), QStringLiteral("5551112233")));
    QCOMPARE(yazi(sonOzet()), yazi(Json("d1")));
    QVERIFY(veri);
    QCOMPARE(yazi(*veri), QStringLiteral(R"({"adSoyad":"Yerel kopya"})"));
    // onbellek() must answer from the store alone, so the request count has to be the same before
    // and after it.
    const size_t n = istekSayisi();
    const auto yerel = bekle(Ozetli::onbellek(QStringLiteral("kurye_profili"), QStringLiteral("5551112233")));
    QCOMPARE(yazi(yerel.value()), QStringLiteral(R"({"adSoyad":"Yerel kopya"})"));
    QCOMPARE(istekSayisi(), n);
  }

  // Three ways to be unusable: text that does not parse, text that parses to a list instead of a
  // map, and a value that is not text at all.
  void bozukYerelKopyaYokSayilir_data() {
    QTest::addColumn<Json>("saklanan");
    QTest::newRow("gecersiz json") << Json("{ozet: d1");
    QTest::newRow("liste") << Json("[1,2]");
    QTest::newRow("sayi") << Json(5);
  }
  void bozukYerelKopyaYokSayilir() {
    QFETCH(Json, saklanan);
    // Written anew for each row, because the read at the end of the row before has replaced the
    // broken value with a good record.
    Tercihler::ortak().yaz(QStringLiteral("ozetli_kurye_profili_5551112233"), saklanan);
    QVERIFY(!bekle(Ozetli::onbellek(QStringLiteral("kurye_profili"), QStringLiteral("5551112233"))));
    const auto veri = bekle(Ozetli::oku(QStringLiteral("kurye_profili"), QStringLiteral("5551112233")));
    // A broken copy yields no digest. Were one sent, the server could answer "ayni" without data,
    // and there would be no copy to fall back on.
    QVERIFY(sonOzet().is_null());
    QCOMPARE(yazi(veri.value()), QStringLiteral(R"({"adSoyad":"Ali Yılmaz","paket":12})"));
  }

  void kodsuzAnahtar() {
    // Without a code the key keeps its trailing underscore, and the request still carries "kod",
    // as null.
    QCOMPARE(Ozetli::_anahtar(QStringLiteral("kurye_profilim"), std::nullopt),
             QStringLiteral("ozetli_kurye_profilim_"));
    const auto veri = bekle(Ozetli::oku(QStringLiteral("kurye_profilim")));
    QCOMPARE(yazi(veri.value()), QStringLiteral(R"({"ben":true})"));
    QVERIFY(Tercihler::ortak().varMi(QStringLiteral("ozetli_kurye_profilim_")));
    const Json istek = arkaUc_->isteklerYolu(QStringLiteral("profil_ozetli")).back()["govde"];
    QVERIFY(istek["kod"].is_null());
  }

  void bosCevapKopyayaDokunmaz() {
    const QString anahtar = QStringLiteral("ozetli_firma_profili_YOK");
    Tercihler::ortak().yaz(anahtar, R"({"ozet":"x","veri":{"a":1}})");
    QVERIFY(!bekle(Ozetli::oku(QStringLiteral("firma_profili"), QStringLiteral("YOK"))));
    // The stored value is text, so it is compared with a JSON string, not with a parsed map; even
    // a rewrite with other spacing would show.
    QCOMPARE(yazi(Tercihler::ortak().deger(anahtar)), yazi(Json(R"({"ozet":"x","veri":{"a":1}})")));
  }

  void haritaOlmayanCevapHatadir() {
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             bekle(Ozetli::oku(QStringLiteral("firma_profili"), QStringLiteral("LISTE"))));
    QVERIFY(!Tercihler::ortak().varMi(QStringLiteral("ozetli_firma_profili_LISTE")));
  }

  // An answer without a digest and with a summary that is not a map is
  // stored all the same, and gives nothing.
  void ozetsizCevapSaklanir() {
    QVERIFY(!bekle(Ozetli::oku(QStringLiteral("firma_profili"), QStringLiteral("OZETSIZ"))));
    const auto kayit = Ozetli::_kayit(QStringLiteral("firma_profili"), QStringLiteral("OZETSIZ"));
    QVERIFY(kayit);
    QVERIFY((*kayit)["ozet"].is_null());
    // The record exists, but its "veri" is text and not a map, so the cache has nothing to hand
    // out.
    QVERIFY(!bekle(Ozetli::onbellek(QStringLiteral("firma_profili"), QStringLiteral("OZETSIZ"))));
  }

  // An answer that arrives after the sign-out is the previous user's: it is
  // not stored.
  void cikistanSonraGelenCevapSaklanmaz() {
    bekle(Oturum::girisYap(QLatin1String(kEposta), QLatin1String(kSifre)));
    bekle(Ozetli::oku(QStringLiteral("firma_profili"), QStringLiteral("F1")));
    // Makes sure there is a copy to remove; otherwise the empty list after the sign-out would
    // prove nothing.
    QVERIFY(!ozetliAnahtarlar().isEmpty());
    arkaUc_->aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    // Started before the sign-out and awaited after it, with the reply held back 1500 ms, so that
    // the answer falls into the signed-out state. The caller still receives the data; only the
    // storing is dropped.
    auto gec = Ozetli::oku(QStringLiteral("firma_profili"), QStringLiteral("F2"));
    bekle(Oturum::cikis());
    QVERIFY(ozetliAnahtarlar().isEmpty());
    const auto veri = bekle(std::move(gec));
    QVERIFY(veri);
    QVERIFY(ozetliAnahtarlar().isEmpty());
  }

  void cleanupTestCase() {
    Oturum::kapat();
    arkaUc_.reset();
  }
};

QTEST_GUILESS_MAIN(OzetliTesti)
#include "tst_ozetli.moc"
