// The offline queue against the stand-in backend over loopback: the stand-in
// is stopped to cut the connection and started again on the same port.
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "bekle.h"
#include "json_degeri.h"
#include "platform/gizli_depo.h"
#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "yerel_arka_uc.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/oturum.h"

using namespace std::chrono_literals;
namespace kuyruk = cevrimdisi_kuyruk;

Q_DECLARE_METATYPE(std::exception_ptr)

// A path of this build (velnora_yol in cmake/Velnora.cmake).
extern const char *const kuyrukYaziciProgrami;

using destek::yazi;

namespace {

const QString kAnahtar = QStringLiteral("cevrimdisiKuyruk");

// Procedure answers: a refusal chosen by the argument "ret", an expired
// token by "jeton", everything else accepted.
Json cevrimdisiKuyrukSenaryosu() {
  Json ret = Json::object();
  ret["arguman"] = {{"ret", true}};
  ret["hata"] = {{"code", "P0001"}, {"message", "SIPARIS_RET:  Yetkiniz yok (düğme yetkisi: sIkram)"}};
  Json jeton = Json::object();
  jeton["arguman"] = {{"jeton", true}};
  jeton["hata"] = {{"code", "PGRST301"}, {"message", "JWT expired"}};
  jeton["durum"] = 401;
  Json tamam = Json::object();
  tamam["cevap"] = {{"siparisNo", "S-1"}};
  Json s = Json::object();
  s["kullanicilar"] = Json::array(
      {Json{{"id", "11111111-1111-4111-8111-111111111111"}, {"email", "ayse@t.test"}, {"sifre", "sifre123"}},
       Json{
           {"id", "22222222-2222-4222-8222-222222222222"}, {"email", "bora@t.test"}, {"sifre", "sifre456"}}});
  s["rpc"] = {{"siparis_gir_tekil", Json::array({ret, jeton, tamam})},
              {"kasa_satisi_tekil", Json::array({ret, tamam})}};
  return s;
}

const QString kAyse = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kBora = QStringLiteral("22222222-2222-4222-8222-222222222222");

// The user whose token a recorded request carried ("sub" of the bearer
// token); empty without one.
QString jetonSahibi(const Json &istek) {
  const QString baslik = json::metin(istek.value("basliklar", Json::object()).value("authorization", Json()));
  const QStringList parcalar = baslik.mid(7).split(QLatin1Char('.'));
  if (!baslik.startsWith(QLatin1String("Bearer ")) || parcalar.size() != 3) return {};
  const auto yuk = QByteArray::fromBase64Encoding(
      parcalar[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  if (!yuk) return {};
  return json::metin(json::ayristir(*yuk).value("sub", Json()));
}

}  // namespace

class CevrimdisiKuyrukTesti : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;
  std::unique_ptr<YerelArkaUc> arkaUc_;

  // The requests of one procedure that the stand-in saw, in order.
  Json gonderilenler(const char *prosedur = "siparis_gir_tekil") {
    return arkaUc_->isteklerYolu(QStringLiteral("/rest/v1/rpc/") + QLatin1String(prosedur));
  }

  void durdur() {
    arkaUc_->durdur();
    QVERIFY(!arkaUc_->calisiyor());
  }
  void baslat() { QVERIFY(arkaUc_->baslat()); }

  // Queues one call while the backend cannot be reached.
  Json kuyruga(const char *islem, Json p) {
    const auto s =
        bekle(kuyruk::kuyrukluCagir(QLatin1String(islem), std::move(p), QStringLiteral("özet"), 10));
    if (!s.kuyrukta) return Json();
    return *s.kuyrukta;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toLocal8Bit());
    // A data file keeps the keys over a restart of the stand-in.
    arkaUc_ = std::make_unique<YerelArkaUc>(cevrimdisiKuyrukSenaryosu(), 0,
                                            dizin_.filePath(QStringLiteral("arka-uc.sqlite")));
    QVERIFY(arkaUc_->calisiyor());
    Oturum::Secenekler s;
    s.adres = arkaUc_->adres();
    s.anahtar = arkaUc_->anahtar();
    bekle(Oturum::baslat(s));
    // The periodic pass would race the passes the tests run by hand.
    kuyruk::zamanlariAyarla(1h, 2s);
  }

  void init() {
    kuyruk::saatAyarla({});
    if (!arkaUc_->calisiyor()) baslat();
    Tercihler::ortak().sil(kAnahtar);
    arkaUc_->istekleriTemizle();
    kuyruk::zamanlariAyarla(1h, 2s);
  }

  void agHatasi_data() {
    QTest::addColumn<std::exception_ptr>("hata");
    QTest::addColumn<bool>("ag");
    auto vt = [](const char *kod) {
      return std::make_exception_ptr(VeritabaniHatasi(400, QLatin1String(kod), QStringLiteral("x")));
    };
    QTest::newRow("baglanti") << std::make_exception_ptr(
                                     AgHatasi(AgHatasi::Tur::Baglanti, QStringLiteral("x")))
                              << true;
    QTest::newRow("zaman asimi") << std::make_exception_ptr(
                                        AgHatasi(AgHatasi::Tur::ZamanAsimi, QStringLiteral("x")))
                                 << true;
    QTest::newRow("tls") << std::make_exception_ptr(AgHatasi(AgHatasi::Tur::Tls, QStringLiteral("x")))
                         << true;
    QTest::newRow("aktarim") << std::make_exception_ptr(AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("x")))
                             << true;
    for (const char *k : {"502", "503", "504", "520", "521", "522", "523", "524"})
      QTest::newRow(k) << vt(k) << true;
    for (const char *k : {"500", "501", "505", "519", "525", "401", "P0001", "PGRST301", "5O3", ""})
      QTest::newRow(*k ? k : "bos kod") << vt(k) << false;
    QTest::newRow("giris") << std::make_exception_ptr(
                                  GirisHatasi(QStringLiteral("SIFRE"), QStringLiteral("x")))
                           << false;
    QTest::newRow("program") << std::make_exception_ptr(std::runtime_error("503")) << false;
    QTest::newRow("bos") << std::exception_ptr() << false;
  }
  void agHatasi() {
    QFETCH(std::exception_ptr, hata);
    QFETCH(bool, ag);
    QCOMPARE(kuyruk::agHatasi(hata), ag);
  }

  void retMetni_data() {
    QTest::addColumn<std::exception_ptr>("hata");
    QTest::addColumn<QString>("beklenen");
    auto vt = [](const QString &m) {
      return std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), m));
    };
    QTest::newRow("kod ve dugme") << vt(QStringLiteral("SIPARIS_RET: Yetkiniz yok (düğme yetkisi: sIkram)"))
                                  << QStringLiteral("Yetkiniz yok: “İkram” düğmesi");
    QTest::newRow("kodun ardinda bosluklar")
        << vt(QStringLiteral("KOD:   Stok yetersiz")) << QStringLiteral("Stok yetersiz");
    QTest::newRow("turkce kod kalir") << vt(QStringLiteral("ÇAKIŞMA: Var")) << QStringLiteral("ÇAKIŞMA: Var");
    QTest::newRow("yalniz ilk kod") << vt(QStringLiteral("A: B: C")) << QStringLiteral("B: C");
    QTest::newRow("baska dugme") << vt(QStringLiteral("Yok (düğme yetkisi: sXyz)"))
                                 << QStringLiteral("Yok (düğme yetkisi: sXyz)");
    QTest::newRow("giris hatasi") << std::make_exception_ptr(
                                         GirisHatasi(QStringLiteral("K"), QStringLiteral("Oturum kapalı")))
                                  << QStringLiteral("Oturum kapalı");
    QTest::newRow("program hatasi") << std::make_exception_ptr(std::runtime_error("X_Y: bozuk"))
                                    << QStringLiteral("bozuk");
    QTest::newRow("bos mesaj") << vt(QString()) << QStringLiteral("İşlem yapılamadı.");
  }
  void retMetni() {
    QFETCH(std::exception_ptr, hata);
    QFETCH(QString, beklenen);
    QCOMPARE(kuyruk::retMetni(hata), beklenen);
  }

  void kimlikSurum4() {
    static const QRegularExpression bicim(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> gorulen;
    for (int i = 0; i < 2000; ++i) {
      const QString k = kuyruk::yeniKimlik();
      QVERIFY2(bicim.match(k).hasMatch(), qPrintable(k));
      gorulen.insert(k);
    }
    QCOMPARE(gorulen.size(), 2000);
  }

  void kuyrukNo() {
    QCOMPARE(kuyruk::kuyrukNo(Json{{"id", "ab3f9c2e-0000-4000-8000-000000000000"}}),
             QStringLiteral("Ç-AB3F"));
    QCOMPARE(kuyruk::kuyrukNo(Json{{"id", 5}}), QStringLiteral("Ç-"));
  }

  void bozukDepoOkunur_data() {
    QTest::addColumn<Json>("saklanan");
    QTest::addColumn<QString>("kimlikler");
    QTest::newRow("okunamaz metin") << Json("{[bozuk") << QString();
    QTest::newRow("harita") << Json{{"id", "a"}} << QString();
    QTest::newRow("sayi") << Json(3) << QString();
    QTest::newRow("harita olmayanlar atilir")
        << Json::parse(R"([1,"x",null,{"id":"a","zaman":5},[{"id":"b"}]])") << QStringLiteral("a");
    QTest::newRow("zamana gore")
        << Json::parse(
               R"([{"id":"c","zaman":30},{"id":"a","zaman":10},{"id":"z"},{"id":"b","zaman":"5"},{"id":"d","zaman":10.5}])")
        << QStringLiteral("z,b,a,d,c");
    QTest::newRow("metin olarak liste")
        << Json(R"([{"id":"b","zaman":2},{"id":"a","zaman":1}])") << QStringLiteral("a,b");
  }
  void bozukDepoOkunur() {
    QFETCH(Json, saklanan);
    QFETCH(QString, kimlikler);
    QVERIFY(Tercihler::ortak().yaz(kAnahtar, saklanan));
    QStringList okunan;
    for (const Json &k : kuyruk::kayitlar()) okunan << json::metin(k.value("id", Json()));
    QCOMPARE(okunan.join(QLatin1Char(',')), kimlikler);
  }

  // Nothing readable in storage: the next stored entry replaces it.
  void bozukDepoyaYeniKayit() {
    QVERIFY(Tercihler::ortak().yaz(kAnahtar, Json("bozuk")));
    durdur();
    const Json k = kuyruga("siparis_gir", Json{{"masa", 3}});
    QVERIFY(k.is_object());
    const Json saklanan = Tercihler::ortak().deger(kAnahtar);
    QVERIFY(saklanan.is_array());
    QCOMPARE(saklanan.size(), size_t(1));
  }

  void basariliCagriSaklanmaz() {
    const auto s = bekle(kuyruk::kuyrukluCagir(QStringLiteral("siparis_gir"), Json{{"masa", 3}},
                                               QStringLiteral("Masa 3"), 42.5));
    QVERIFY(!s.kuyrukta);
    QVERIFY(s.veri);
    QCOMPARE(yazi(*s.veri), QStringLiteral(R"({"siparisNo":"S-1"})"));
    QVERIFY(!Tercihler::ortak().varMi(kAnahtar));
    QVERIFY(kuyruk::kuyrukDurumu().deger().cevrimici);
    const Json istekler = gonderilenler();
    QCOMPARE(istekler.size(), size_t(1));
    const Json govde = istekler[0]["govde"];
    // "istemci_id" first, the caller's parameters after it.
    QCOMPARE(QString::fromStdString(govde.begin().key()), QStringLiteral("istemci_id"));
    QCOMPARE(yazi(govde["masa"]), yazi(Json(3)));
  }

  void bilinmeyenIslemSaklanmaz() {
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        bekle(kuyruk::kuyrukluCagir(QStringLiteral("stok_gir"), Json::object(), QString(), nullptr)));
    QVERIFY(!Tercihler::ortak().varMi(kAnahtar));
  }

  void dogrudanRetCagiranaGider() {
    try {
      bekle(kuyruk::kuyrukluCagir(QStringLiteral("siparis_gir"), Json{{"ret", true}}, QString(), nullptr));
      QFAIL("ret bekleniyordu");
    } catch (const VeritabaniHatasi &h) {
      QCOMPARE(h.kod, QStringLiteral("P0001"));
    }
    QVERIFY(!Tercihler::ortak().varMi(kAnahtar));
  }

  // A gateway answer of 500 is a refusal; 502 and 524 mean "no connection".
  void gecitKodlari_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<bool>("kuyrukta");
    QTest::newRow("502") << 502 << true;
    QTest::newRow("524") << 524 << true;
    QTest::newRow("500") << 500 << false;
  }
  void gecitKodlari() {
    QFETCH(int, durum);
    QFETCH(bool, kuyrukta);
    arkaUc_->aksaklik(Json{{"durum", durum}, {"govde", "<html>bad gateway</html>"}, {"adet", 1}});
    bool kuyruga = false;
    bool hata = false;
    try {
      kuyruga = bekle(kuyruk::kuyrukluCagir(QStringLiteral("kasa_satisi"), Json{{"tutar", 5}}, QString(), 5))
                    .kuyrukta.has_value();
    } catch (const ArkaUcHatasi &h) {
      hata = true;
      QCOMPARE(h.kod, QString::number(durum));
    }
    QCOMPARE(kuyruga, kuyrukta);
    QCOMPARE(hata, !kuyrukta);
    QCOMPARE(Tercihler::ortak().varMi(kAnahtar), kuyrukta);
  }

  void zamanAsimindaKuyruga() {
    kuyruk::zamanlariAyarla(1h, 300ms);
    arkaUc_->aksaklik(Json{{"gecikme_ms", 3000}, {"adet", 1}});
    const Json k = kuyruga("siparis_gir", Json{{"masa", 1}});
    QVERIFY(k.is_object());
    QCOMPARE(kuyruk::kayitlar().size(), 1);
  }

  // No connection: the entry is stored; back online, the replay sends it
  // with the same "istemci_id" and deletes it.
  void baglantiYokkenKuyrukVeGonderim() {
    durdur();
    QSignalSpy degisim(&kuyruk::kuyrukDurumu(), &kuyruk::KuyrukDurumu::degisti);
    const Json p = Json::parse(R"({"masa":7,"urunler":[{"ad":"Çay","adet":2}],"not":"şekersiz"})");
    const Json k = kuyruga("siparis_gir", p);
    QVERIFY(k.is_object());
    QCOMPARE(yazi(k["deneme"]), yazi(Json(0)));
    QCOMPARE(yazi(k["islem"]), yazi(Json("siparis_gir")));
    QCOMPARE(yazi(k["parametreler"]), yazi(p));
    QCOMPARE(yazi(k["tutar"]), yazi(Json(10)));
    QVERIFY(k["zaman"].is_number_integer());
    QVERIFY(QRegularExpression(QStringLiteral("^Ç-[0-9A-F]{4}$")).match(kuyruk::kuyrukNo(k)).hasMatch());
    QVERIFY(!degisim.isEmpty());
    {
      const auto &d = kuyruk::kuyrukDurumu().deger();
      QVERIFY(!d.cevrimici);
      QCOMPARE(d.bekleyen.size(), 1);
      QVERIFY(d.hatali.isEmpty());
    }
    // Still down: the pass keeps the entry and counts the attempt.
    bekle(kuyruk::kuyruguGonder());
    QCOMPARE(yazi(kuyruk::kayitlar().value(0).value("deneme", Json())), yazi(Json(1)));
    QVERIFY(!kuyruk::kuyrukDurumu().deger().esitleniyor);

    baslat();
    bekle(kuyruk::kuyruguGonder());
    const Json istekler = gonderilenler();
    QCOMPARE(istekler.size(), size_t(1));
    Json beklenen = Json::object();
    beklenen["istemci_id"] = k["id"];
    for (auto it = p.begin(); it != p.end(); ++it) beklenen[it.key()] = it.value();
    QCOMPARE(yazi(istekler[0]["govde"]), yazi(beklenen));
    // The last entry gone: the preference is removed.
    QVERIFY(!Tercihler::ortak().varMi(kAnahtar));
    const auto &d = kuyruk::kuyrukDurumu().deger();
    QVERIFY(d.cevrimici);
    QVERIFY(d.bekleyen.isEmpty());
    QVERIFY(!d.esitleniyor);
  }

  // Three attempts over an outage, each one seen by the backend with the
  // same identifier.
  void ayniKimlikleUcDeneme() {
    durdur();
    const Json k = kuyruga("siparis_gir", Json{{"masa", 2}});
    baslat();
    arkaUc_->aksaklik(Json{{"durum", 503}, {"govde", "<html>unavailable</html>"}, {"adet", 2}});
    bekle(kuyruk::kuyruguGonder());
    QCOMPARE(yazi(kuyruk::kayitlar().value(0).value("deneme", Json())), yazi(Json(1)));
    QVERIFY(!kuyruk::kuyrukDurumu().deger().cevrimici);
    bekle(kuyruk::kuyruguGonder());
    QCOMPARE(yazi(kuyruk::kayitlar().value(0).value("deneme", Json())), yazi(Json(2)));
    bekle(kuyruk::kuyruguGonder());
    QVERIFY(kuyruk::kayitlar().isEmpty());
    const Json istekler = gonderilenler();
    QCOMPARE(istekler.size(), size_t(3));
    for (const Json &i : istekler) QCOMPARE(yazi(i["govde"]["istemci_id"]), yazi(k["id"]));
  }

  // A refused entry becomes failed and the pass goes on with the next one.
  void retEdilenHataliOlurGecisSurer() {
    durdur();
    qint64 an = QDateTime::currentMSecsSinceEpoch();
    kuyruk::saatAyarla([&an] { return an; });
    const Json ilk = kuyruga("siparis_gir", Json{{"ret", true}});
    ++an;  // queued a moment later
    const Json ikinci = kuyruga("kasa_satisi", Json{{"tutar", 3}});
    kuyruk::saatAyarla({});
    baslat();
    bekle(kuyruk::kuyruguGonder());
    const auto kayitlar = kuyruk::kayitlar();
    QCOMPARE(kayitlar.size(), 1);
    QCOMPARE(yazi(kayitlar[0]["id"]), yazi(ilk["id"]));
    QCOMPARE(yazi(kayitlar[0]["hata"]), yazi(Json("Yetkiniz yok: “İkram” düğmesi")));
    QCOMPARE(yazi(kayitlar[0]["deneme"]), yazi(Json(1)));
    QCOMPARE(gonderilenler("kasa_satisi_tekil").size(), size_t(1));
    const auto &d = kuyruk::kuyrukDurumu().deger();
    QCOMPARE(d.hatali.size(), 1);
    QVERIFY(d.bekleyen.isEmpty());
    // A failed entry is never sent again.
    arkaUc_->istekleriTemizle();
    bekle(kuyruk::kuyruguGonder());
    QCOMPARE(gonderilenler().size(), size_t(0));
    bekle(kuyruk::hataliKaydiSil(json::metin(ilk["id"])));
    QVERIFY(!Tercihler::ortak().varMi(kAnahtar));
    QVERIFY(kuyruk::kuyrukDurumu().deger().hatali.isEmpty());
  }

  // An expired token keeps the entry pending, the state online, and stops
  // the pass; so does a network failure (then offline).
  void jetonVeAgHatasiGecisiDurdurur_data() {
    QTest::addColumn<bool>("jeton");
    QTest::newRow("PGRST301") << true;
    QTest::newRow("502") << false;
  }
  void jetonVeAgHatasiGecisiDurdurur() {
    QFETCH(bool, jeton);
    durdur();
    qint64 an = QDateTime::currentMSecsSinceEpoch();
    kuyruk::saatAyarla([&an] { return an; });
    const Json ilk = kuyruga("siparis_gir", Json{{"jeton", jeton}});
    ++an;  // queued a moment later
    kuyruga("kasa_satisi", Json{{"tutar", 3}});
    kuyruk::saatAyarla({});
    baslat();
    if (!jeton) arkaUc_->aksaklik(Json{{"durum", 502}, {"govde", "<html>bad gateway</html>"}, {"adet", 1}});
    bekle(kuyruk::kuyruguGonder());
    QCOMPARE(gonderilenler().size(), size_t(1));
    QCOMPARE(gonderilenler("kasa_satisi_tekil").size(), size_t(0));
    const auto kayitlar = kuyruk::kayitlar();
    QCOMPARE(kayitlar.size(), 2);
    QCOMPARE(yazi(kayitlar[0]["id"]), yazi(ilk["id"]));
    QCOMPARE(yazi(kayitlar[0]["deneme"]), yazi(Json(1)));
    QVERIFY(!kayitlar[0].contains("hata"));
    const auto &d = kuyruk::kuyrukDurumu().deger();
    QCOMPARE(d.cevrimici, jeton);
    QCOMPARE(d.bekleyen.size(), 2);
  }

  // The periodic pass sends what waits, without anybody asking.
  void zamanlayiciGonderir() {
    durdur();
    kuyruga("siparis_gir", Json{{"masa", 9}});
    baslat();
    kuyruk::zamanlariAyarla(100ms, 2s);
    QTRY_VERIFY_WITH_TIMEOUT(kuyruk::kayitlar().isEmpty(), 15000);
    kuyruk::zamanlariAyarla(1h, 2s);
    QCOMPARE(gonderilenler().size(), size_t(1));
  }

  // A process killed while it stores entries leaves a valid file with every
  // entry it reported as stored.
  void cokusteKayitKaybolmaz() {
    QTemporaryDir cocukDizini;
    QProcess cocuk;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("VELNORA_VERI_DIZINI"), cocukDizini.path());
    cocuk.setProcessEnvironment(ortam);
    cocuk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A port nobody listens on: the stopped stand-in's.
    durdur();
    cocuk.start(QString::fromUtf8(kuyrukYaziciProgrami), {arkaUc_->adres()});
    QVERIFY(cocuk.waitForStarted(10000));
    QStringList bildirilen;
    QByteArray tampon;
    auto satirlariAl = [&] {
      tampon += cocuk.readAllStandardOutput();
      while (tampon.contains('\n')) {
        const int n = tampon.indexOf('\n');
        const QByteArray satir = tampon.left(n);
        tampon.remove(0, n + 1);
        if (satir.startsWith("kayit ")) bildirilen << QString::fromLatin1(satir.mid(6));
      }
    };
    QElapsedTimer sure;
    sure.start();
    while (bildirilen.size() < 12 && sure.elapsed() < 60000 && cocuk.state() == QProcess::Running) {
      cocuk.waitForReadyRead(200);
      satirlariAl();
    }
    QVERIFY2(bildirilen.size() >= 12, "yardımcı program yeterince kayıt yazmadı");
    ::kill(static_cast<pid_t>(cocuk.processId()), SIGKILL);
    QVERIFY(cocuk.waitForFinished(10000));
    QCOMPARE(cocuk.exitStatus(), QProcess::CrashExit);
    // Lines printed between the last read and the kill.
    satirlariAl();

    QFile dosya(cocukDizini.filePath(QStringLiteral("tercihler.json")));
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    const Json tum = json::ayristir(dosya.readAll());
    QVERIFY2(tum.is_object(), "tercih dosyası geçerli JSON değil");
    const Json liste = tum.value(json::ss(kAnahtar), Json());
    QVERIFY(liste.is_array());
    QSet<QString> saklanan;
    for (const Json &k : liste) {
      QVERIFY(k.is_object());
      QCOMPARE(yazi(k["deneme"]), yazi(Json(0)));
      saklanan.insert(json::metin(k["id"]));
    }
    QCOMPARE(saklanan.size(), static_cast<qsizetype>(liste.size()));
    for (const QString &id : bildirilen) QVERIFY2(saklanan.contains(id), qPrintable(id));
    // At most the one being written when the kill came is beyond the report.
    QVERIFY(saklanan.size() <= bildirilen.size() + 1);
    // The same file read the way the program reads it.
    Tercihler yeniden(dosya.fileName());
    QCOMPARE(yeniden.deger(kAnahtar).size(), liste.size());
  }

  // A restart after an outage: entries of the earlier run go out at start-up
  // under the restored sign-in, with nothing else done by anybody.
  void yenidenBaslayinciGonderilir() {
    QTemporaryDir cocukDizini;
    const QString gizliYol = cocukDizini.filePath(QStringLiteral("gizli.json"));
    // The earlier run: Ayşe signs in (the sign-in is stored in the child's
    // folder) and queues an order while the backend cannot be reached; an
    // entry of an older version without a user waits too.
    DosyaGizliDepo depo(gizliYol);
    Oturum::Secenekler s;
    s.adres = arkaUc_->adres();
    s.anahtar = arkaUc_->anahtar();
    s.depo = &depo;
    bekle(Oturum::baslat(s));
    bekle(Oturum::girisYap(QStringLiteral("ayse@t.test"), QStringLiteral("sifre123")));
    durdur();
    const Json k = kuyruga("siparis_gir", Json{{"masa", 4}});
    QCOMPARE(json::metin(k["kullanici"]), kAyse);
    Json eski = k;
    eski.erase("kullanici");
    eski["id"] = json::ss(kuyruk::yeniKimlik());
    eski["zaman"] = k["zaman"].get<qint64>() + 1;
    Tercihler cocukTercihleri(cocukDizini.filePath(QStringLiteral("tercihler.json")));
    QVERIFY(cocukTercihleri.yaz(kAnahtar, Json::array({k, eski})));
    Tercihler::ortak().sil(kAnahtar);
    // The program ends without signing out; this test's own session goes back
    // to the one without a user.
    Oturum::kapat();
    s.depo = nullptr;
    bekle(Oturum::baslat(s));
    baslat();

    QProcess cocuk;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("VELNORA_VERI_DIZINI"), cocukDizini.path());
    cocuk.setProcessEnvironment(ortam);
    cocuk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cocuk.start(QString::fromUtf8(kuyrukYaziciProgrami),
                {QStringLiteral("--baslat"), arkaUc_->adres(), arkaUc_->anahtar()});
    QVERIFY(cocuk.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(gonderilenler().size(), size_t(2), 60000);
    const Json istekler = gonderilenler();
    QCOMPARE(yazi(istekler[0]["govde"]["istemci_id"]), yazi(k["id"]));
    QCOMPARE(yazi(istekler[1]["govde"]["istemci_id"]), yazi(eski["id"]));
    for (const Json &i : istekler) QCOMPARE(jetonSahibi(i), kAyse);
    // Both are gone from the child's store.
    QTRY_VERIFY_WITH_TIMEOUT((cocukTercihleri.yenidenOku(), !cocukTercihleri.varMi(kAnahtar)), 30000);
    cocuk.kill();
    QVERIFY(cocuk.waitForFinished(10000));
  }

  // Two users on one computer: each entry goes out only under the token of
  // the user who queued it; the other's stays pending, untouched and shown,
  // until its user signs in again (which runs a pass by itself).
  void ikiKullaniciKendiJetonuyla() {
    kuyruk::oturumlaBaslat();
    auto kuyrukla = [&](const QString &eposta, const QString &sifre, int masa) {
      bekle(Oturum::girisYap(eposta, sifre));
      durdur();
      const Json k = kuyruga("siparis_gir", Json{{"masa", masa}});
      baslat();
      return k;
    };
    const Json ayse = kuyrukla(QStringLiteral("ayse@t.test"), QStringLiteral("sifre123"), 1);
    QCOMPARE(json::metin(ayse["kullanici"]), kAyse);
    bekle(Oturum::cikis());
    // Signing out keeps the entry.
    QCOMPARE(kuyruk::kayitlar().size(), 1);

    const Json bora = kuyrukla(QStringLiteral("bora@t.test"), QStringLiteral("sifre456"), 2);
    QCOMPARE(json::metin(bora["kullanici"]), kBora);
    bekle(kuyruk::kuyruguGonder());
    {
      const Json istekler = gonderilenler();
      QCOMPARE(istekler.size(), size_t(1));
      QCOMPARE(yazi(istekler[0]["govde"]["istemci_id"]), yazi(bora["id"]));
      QCOMPARE(jetonSahibi(istekler[0]), kBora);
      const auto kalan = kuyruk::kayitlar();
      QCOMPARE(kalan.size(), 1);
      QCOMPARE(yazi(kalan[0]), yazi(ayse));
      const auto &d = kuyruk::kuyrukDurumu().deger();
      QCOMPARE(d.bekleyen.size(), 1);
      QVERIFY(d.hatali.isEmpty());
    }
    bekle(Oturum::cikis());
    arkaUc_->istekleriTemizle();
    // Ayşe signs in again: her entry goes out under her token, unasked.
    bekle(Oturum::girisYap(QStringLiteral("ayse@t.test"), QStringLiteral("sifre123")));
    QTRY_VERIFY_WITH_TIMEOUT(kuyruk::kayitlar().isEmpty(), 30000);
    const Json istekler = gonderilenler();
    QCOMPARE(istekler.size(), size_t(1));
    QCOMPARE(yazi(istekler[0]["govde"]["istemci_id"]), yazi(ayse["id"]));
    QCOMPARE(jetonSahibi(istekler[0]), kAyse);
    QTRY_VERIFY(!kuyruk::kuyrukDurumu().deger().esitleniyor);
    bekle(Oturum::cikis());
  }

  void cleanupTestCase() {
    Oturum::kapat();
    arkaUc_.reset();
  }
};

QTEST_GUILESS_MAIN(CevrimdisiKuyrukTesti)
#include "tst_cevrimdisi_kuyruk.moc"
