// Device identity, the device secret round trip and the device procedures.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "tst_oturum_ortam.h"
#include "zemvar/cihaz.h"
#include "zemvar/metin.h"

namespace {

// Two accounts and the canned replies of the device procedures. cihaz_giris answers by the secret
// it is sent: an empty one gets "SIR-1" back, and "SIR-1" gets "onayli", so the second reply is
// reached only if the client kept the secret from the first. Some replies are malformed on
// purpose, such as the 5 among the devices and an object where a list is expected.
Json cihazSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [
      {"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test", "sifre": "dogru1", "app_metadata": {}},
      {"id": "1c9d2e63-8b46-4a1f-8e72-4d3c2b1a0f22", "email": "veli@velnora.test", "sifre": "dogru2", "app_metadata": {}}
    ],
    "rpc": {
      "cihaz_giris": [
        {"arguman": {"sir": ""}, "cevap": {"durum": "bekliyor", "anaAd": "Kasa", "sir": "SIR-1"}},
        {"arguman": {"sir": "SIR-1"}, "cevap": {"durum": "onayli"}}
      ],
      "cihazlarim": {"cevap": {"buAna": true, "cihazlar": [{"id": "a"}, 5, {"id": "b"}], "sinir": 3}},
      "cihaz_ekran_secenekleri": {"cevap": {"liste": "degil"}},
      "cihaz_ana_ol": {"bos": true},
      "cihaz_islemi": {"bos": true},
      "cihaz_kullanim_sec": {"bos": true}
    },
    "fonksiyonlar": {"giris": [{"arguman": {"is": "gecir"}, "cevap": {"tamam": true}}]}
  })");
}

}  // namespace

class CihazTesti : public QObject {
  Q_OBJECT
  OturumOrtami o;

 private Q_SLOTS:
  void initTestCase() { QVERIFY(o.kur(cihazSenaryosu())); }
  // Empty sources drop the machine id and name set by an earlier test. A test that sets its own
  // calls Cihaz::sifirla() afterwards, because kimlik() holds its value once read.
  void init() {
    o.sifirla();
    Cihaz::makineKaynaklariAyarla({}, {});
  }

  // A stored id counts from four characters on: "abc" is replaced, "abcd" is kept even though the
  // machine offers another. The machine's id loses its braces, and if it is empty or too short, as
  // "{ab}" is, an id made of "f" and digits takes its place.
  void kimlikKurallari_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("makine");
    QTest::addColumn<QString>("beklenen");  // "f…" stands for the time-based id
    QTest::newRow("kayitsiz") << ""
                              << "{1A2B-3C}"
                              << "1A2B-3C";
    QTest::newRow("uc-karakter-yenilenir") << "abc"
                                           << "{1A2B-3C}"
                                           << "1A2B-3C";
    QTest::newRow("dort-karakter-kalir") << "abcd"
                                         << "{9F9F-0000}"
                                         << "abcd";
    QTest::newRow("makine-bos") << ""
                                << ""
                                << "f…";
    QTest::newRow("makine-kisa") << "ab"
                                 << "{ab}"
                                 << "f…";
  }
  void kimlikKurallari() {
    QFETCH(QString, kayitli);
    QFETCH(QString, makine);
    QFETCH(QString, beklenen);
    Tercihler &t = Tercihler::ortak();
    if (kayitli.isEmpty()) {
      // Removes the key rather than storing an empty text, so the row covers a preference that
      // does not exist.
      t.sil(QStringLiteral("cihazKimligi"));
    } else {
      t.yaz(QStringLiteral("cihazKimligi"), json::ss(kayitli));
    }
    Cihaz::makineKaynaklariAyarla([makine] { return makine; }, {});
    Cihaz::sifirla();
    const QString id = Cihaz::kimlik();
    // The generated id differs from run to run, so only its shape is checked: "f" and at least 16
    // digits.
    if (beklenen == QStringLiteral("f…")) {
      QVERIFY2(QRegularExpression(QStringLiteral("^f\\d{16,}$")).match(id).hasMatch(), qPrintable(id));
    } else {
      QCOMPARE(id, beklenen);
    }
    // Written on the store's worker: on disk once it is done.
    QVERIFY(t.bekle());
    // A second Tercihler on the same path reads the file itself, not the values the shared one
    // holds in memory.
    QCOMPARE(Tercihler(t.dosyaYolu()).metin(QStringLiteral("cihazKimligi")), id);
    // Held for the run, whatever happens to the preference.
    t.yaz(QStringLiteral("cihazKimligi"), "baska-kimlik");
    QCOMPARE(Cihaz::kimlik(), id);
    // The next run reads the stored id.
    Cihaz::sifirla();
    QCOMPARE(Cihaz::kimlik(), QStringLiteral("baska-kimlik"));
  }

  void ad() {
    Cihaz::makineKaynaklariAyarla({}, [] { return QStringLiteral("KASA-1"); });
    Cihaz::sifirla();
    // The name tells a person which system the device runs; the type sent to
    // the backend stays the one it reads.
    QCOMPARE(Cihaz::ad(), metin::sistemAdi() + QStringLiteral(" · KASA-1"));
#ifdef Q_OS_LINUX
    QCOMPARE(Cihaz::ad(), QStringLiteral("Linux · KASA-1"));
#endif
    // Without a machine name the whole label is replaced, the system's name included.
    Cihaz::makineKaynaklariAyarla({}, [] { return QString(); });
    Cihaz::sifirla();
    QCOMPARE(Cihaz::ad(), QStringLiteral("Bilinmeyen cihaz"));
    QCOMPARE(Cihaz::tur(), QStringLiteral("windows"));
  }

  void sirGidisDonus() {
    Cihaz::sifirla();
    o.giris("ali@velnora.test", "dogru1");
    const QString id = Cihaz::kimlik();
    const Json ilk = bekle(Cihaz::giris());
    // The secret is taken out of the reply before the caller sees it: the backend sent "sir" as
    // well, and it is absent here.
    JSON_ESIT(ilk, Json::parse(R"({"durum":"bekliyor","anaAd":"Kasa"})"));
    const Json ikinci = bekle(Cihaz::giris());
    JSON_ESIT(ikinci["durum"], Json("onayli"));

    const Json istekler = o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_giris"));
    QCOMPARE(istekler.size(), size_t(2));
    // The whole body is compared, so an extra or renamed field fails too. On first contact "sir"
    // is sent as an empty text, not left out.
    Json beklenen = Json::object();
    beklenen["cihaz"] = json::ss(id);
    beklenen["ad"] = json::ss(Cihaz::ad());
    beklenen["tur"] = "windows";
    beklenen["sir"] = "";
    JSON_ESIT(istekler[0]["govde"], beklenen);
    JSON_ESIT(istekler[1]["govde"]["sir"], Json("SIR-1"));

    // In the secret store under the user's and the device's key, never in
    // the preferences file.
    const QString anahtar = Cihaz::sirAnahtari(Oturum::uid().value(), id);
    // The key joins user and device, so neither two accounts on one device nor one account on two
    // devices share a secret.
    QCOMPARE(anahtar, QStringLiteral("cihazSirri:") + Oturum::uid().value() + QLatin1Char('|') + id);
    QCOMPARE(bekle(o.depo->oku(anahtar)).value_or(QString()), QStringLiteral("SIR-1"));
    QFile tercihler(Tercihler::ortak().dosyaYolu());
    if (tercihler.open(QIODevice::ReadOnly)) QVERIFY(!tercihler.readAll().contains("SIR-1"));

    // Another account on this computer keeps its own secret.
    bekle(Oturum::cikis());
    // Clears the first account's requests, so that index 0 below is the second account's first
    // call.
    o.arka->istekleriTemizle();
    o.giris("veli@velnora.test", "dogru2");
    bekle(Cihaz::giris());
    // "SIR-1" is still stored for the first account, yet the second one starts with an empty
    // secret.
    JSON_ESIT(o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_giris"))[0]["govde"]["sir"], Json(""));
    QVERIFY(Cihaz::sirAnahtari(Oturum::uid().value(), id) != anahtar);
    QVERIFY(Cihaz::sirAnahtari(Oturum::uid().value(), id) !=
            Cihaz::sirAnahtari(Oturum::uid().value(), id + "x"));
  }

  void listeVeSeceneklerHosgoruluOkunur() {
    o.giris("ali@velnora.test", "dogru1");
    const CihazListesi l = bekle(Cihaz::liste());
    QVERIFY(l.buAna);
    // The 5 is not an object and is dropped; the entries around it keep their order.
    JSON_ESIT(l.cihazlar, Json::parse(R"([{"id":"a"},{"id":"b"}])"));
    JSON_ESIT(l.sinir, Json(3));
    // A reply of the wrong shape yields an empty list instead of an error.
    JSON_ESIT(bekle(Cihaz::ekranSecenekleri()), Json::array());
    bekle(Cihaz::ekranSec({QStringLiteral("kasa"), QStringLiteral("mutfak")}));
    bekle(Cihaz::islem(QStringLiteral("hedef-1"), QStringLiteral("ekle")));
    JSON_ESIT(o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_kullanim_sec"))[0]["govde"]["kullanimlar"],
              Json::parse(R"(["kasa","mutfak"])"));
    // "benim" is the device asking and "hedef" the one acted on. Swapping the two would aim the
    // action at the caller's own device.
    Json islem = Json::object();
    islem["benim"] = json::ss(Cihaz::kimlik());
    islem["hedef"] = "hedef-1";
    islem["islem"] = "ekle";
    JSON_ESIT(o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_islemi"))[0]["govde"], islem);
  }

  void anaOl() {
    // Needs to run before o.giris(): it covers the case without a session, which has its own
    // message.
    auto oturumsuz = hataYakala<CihazHatasi>(Cihaz::anaOl(QStringLiteral("x")));
    QVERIFY(oturumsuz);
    QCOMPARE(oturumsuz->mesaj, QStringLiteral("Oturum bulunamadı, yeniden giriş yapın."));

    o.giris("ali@velnora.test", "dogru1");
    auto yanlis = hataYakala<CihazHatasi>(Cihaz::anaOl(QStringLiteral("yanlis")));
    QVERIFY(yanlis);
    QCOMPARE(yanlis->mesaj, QStringLiteral("Şifre hatalı."));
    // The password is checked before the procedure is called. Were the order reversed, a wrong
    // password would still reach cihaz_ana_ol.
    QCOMPARE(o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_ana_ol")).size(), size_t(0));

    bekle(Cihaz::anaOl(QStringLiteral("dogru1")));
    const Json ana = o.arka->isteklerYolu(QStringLiteral("/rpc/cihaz_ana_ol"));
    QCOMPARE(ana.size(), size_t(1));
    JSON_ESIT(ana[0]["govde"]["cihaz"], Json(json::ss(Cihaz::kimlik())));
  }

  // `tur` picks the exception type: 0 a CihazHatasi, 1 a database error, 2 a network error, 3 a
  // plain runtime_error. A CihazHatasi shows its own text, and a database error shows what follows
  // the "CIHAZ:" mark. Everything else gets the general sentence, even when its text carries the
  // mark.
  void hataMetni_data() {
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    const QString genel = QStringLiteral("Yapılamadı. İnternet bağlantısını kontrol edin.");
    QTest::newRow("cihaz-hatasi") << 0 << "Şifre hatalı."
                                  << "Şifre hatalı.";
    QTest::newRow("isaretli") << 1 << "CIHAZ: Cihaz sınırına ulaşıldı"
                              << "Cihaz sınırına ulaşıldı";
    // Cut after the first mark and trimmed at both ends; the second mark stays as part of the
    // text.
    QTest::newRow("ortada-iki-isaret") << 1 << "P: CIHAZ:  bir CIHAZ: iki "
                                       << "bir CIHAZ: iki";
    QTest::newRow("isaretsiz") << 1 << "Cihaz sınırına ulaşıldı" << genel;
    QTest::newRow("ag") << 2 << "CIHAZ: bağlantı" << genel;
    QTest::newRow("duz-hata") << 3 << "CIHAZ: düz" << genel;
  }
  void hataMetni() {
    QFETCH(int, tur);
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    std::exception_ptr h;
    switch (tur) {
      case 0:
        h = std::make_exception_ptr(CihazHatasi(metin));
        break;
      case 1:
        h = std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), metin));
        break;
      case 2:
        h = std::make_exception_ptr(AgHatasi(AgHatasi::Tur::Baglanti, metin));
        break;
      default:
        h = std::make_exception_ptr(std::runtime_error(metin.toStdString()));
        break;
    }
    QCOMPARE(Cihaz::hataMetni(h), beklenen);
    // The overload taking a std::exception must give the same text. Catching by reference keeps
    // the real type, which the choice of text depends on; catching by value would slice it down to
    // std::exception.
    try {
      std::rethrow_exception(h);
    } catch (const std::exception &e) {
      QCOMPARE(Cihaz::hataMetni(e), beklenen);
    }
  }
};

QTEST_GUILESS_MAIN(CihazTesti)
#include "tst_cihaz.moc"
