#include <QSignalSpy>
#include <QTest>

#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"

using namespace destek;

namespace {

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
      "merkez_kisitim": [
        {"arguman": {"f": "BAYI"}, "cevap": {"disSahip": true, "iliski": "bayi", "franchise": false}},
        {"arguman": {"f": "FRAN"}, "cevap": {"disSahip": true, "iliski": "bayi", "franchise": true}},
        {"arguman": {"f": "SUBE"}, "cevap": {"iliski": "sube"}},
        {"cevap": {}}
      ]
    }
  })");
}

bool merkezCihaziTercihi() { return Tercihler::ortak().mantik(QStringLiteral("merkezCihazi")); }

}  // namespace

class MerkezTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(merkezSenaryosu(), QStringLiteral("sahip@t.test"));
    merkez::baslat();
    cihaz_yetkisi::baslat();
  }

  void init() { ortam.hazirla(); }

  void cleanup() { ortam.bitir(); }

  // Two components asking at once share one call.
  void paylasilanOkuma() {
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
    bekle(merkez::merkezOku(true));
    QVERIFY(merkezCihaziTercihi());
    ortam.arka().cevapAyarla(Json::parse(tanim.toStdString()));
    const Json d = bekle(merkez::merkezOku(true));
    QCOMPARE(yazi(d), QStringLiteral(R"({"acik":false})"));
    QCOMPARE(yazi(merkez::merkezDurumu().degerYaDaBos()), QStringLiteral(R"({"acik":false})"));
    QVERIFY(!merkez::merkezAcik());
    QCOMPARE(merkezCihaziTercihi(), tercihKalir);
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

    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_durumum","cevap":{"acik":false,"kurulu":false}})"));
    ortam.arka().istekleriTemizle();
    ortam.giris(QStringLiteral("diger@t.test"));
    const Json d = bekle(merkez::merkezOku());
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    QVERIFY(!merkez::merkezAcik());
    QVERIFY(!d.contains("merkezAd"));
  }

  // A read that was running at sign-out does not publish for the next user.
  void cikistanSonraGelenCevap() {
    ortam.arka().aksaklik(j(R"({"gecikme_ms":600,"adet":1})"));
    auto okuma = merkez::merkezOku(true);
    ortam.cikis();
    const Json d = bekle(std::move(okuma));
    QVERIFY(d.is_object());
    QVERIFY(!merkez::merkezDurumu().yuklu());
  }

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
    QVERIFY(!merkez::girisSecimi());
    merkez::girisSecimiAyarla(QStringLiteral("merkez"));
    QVERIFY(merkez::merkezIlkAcilis());
    QVERIFY(!merkez::merkezIlkAcilis());

    ortam.cikis();
    ortam.giris(QStringLiteral("diger@t.test"));
    merkez::girisSecimiAyarla(QStringLiteral("isletme"));
    QVERIFY(!merkez::merkezIlkAcilis());
    QVERIFY(!merkez::merkezIlkAcilis());
  }

  void isletmeyeGir() {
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
    merkez::merkezModu().ayarla(false);
  }

  // A change sends all eight keys and publishes the new state at once.
  void dugumKaydet() {
    bekle(merkez::merkezOku());
    QSignalSpy degisti(&merkez::merkezDurumu(), &GozlenenJson::degisti);
    merkez::DugumBilgisi b;
    b.id = 4;
    b.ust = 1;
    const Json d = bekle(merkez::dugumKaydet(b));
    QCOMPARE(d["dugumler"][0]["id"].get<int>(), 4);
    const Json c = ortam.cagrilar(QStringLiteral("merkez_dugum_kaydet"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(
        yazi(c[0]["govde"]),
        QStringLiteral(
            R"({"id":4,"ust":1,"tur":null,"ad":null,"firma":null,"iliski":null,"franchise":null,"sira":null})"));
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(yazi(merkez::merkezDurumu().degerYaDaBos()), yazi(d));
    // The published state serves the next read; the headquarters computer
    // preference follows it ("buCihaz" is missing now).
    QCOMPARE(yazi(bekle(merkez::merkezOku())), yazi(d));
    QCOMPARE(ortam.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    QVERIFY(!merkezCihaziTercihi());
  }

  // A refused change reaches the caller and leaves the state as it was.
  void degisiklikReddi() {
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
    QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"kod":"S1","ad":"Yeni Ad"})"));
  }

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
    bekle(merkez::merkezOku(true));
    QCOMPARE(bekle(merkez::subeMerkezde(kod)), merkezde);
    ortam.arka().aksaklik(j(R"({"durum":502,"govde":"<html>bad gateway</html>","adet":1})"));
    QCOMPARE(bekle(merkez::subeMerkezde(kod)), false);
  }
};

QTEST_GUILESS_MAIN(MerkezTesti)
#include "tst_merkez.moc"
