// The secret store: the file readable only by the user, and the system
// credential store through a real secret service (run by
// anahtarlik_ile.sh under a private D-Bus session with gnome-keyring).
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "anahtarlik_kapisi.h"
#include "bekle.h"
#include "platform/gizli_depo.h"

using namespace std::chrono_literals;

namespace {
constexpr auto kBaskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
}

class GizliDepoTesti : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { AnahtarlikGizliDepo::aksaklikAyarla({}); }

  void dosyaGidisDonus() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("alt/gizli.json"));
    {
      DosyaGizliDepo depo(yol);
      QVERIFY(!bekle(depo.oku(QStringLiteral("a"))));
      QVERIFY(bekle(depo.yaz(QStringLiteral("a"), QStringLiteral("bir sır"))));
      QVERIFY(bekle(depo.yaz(QStringLiteral("b|c"), QStringLiteral("iki"))));
    }
    QCOMPARE(QFile::permissions(yol) & kBaskalari, QFileDevice::Permissions());
    QVERIFY(!QFile::exists(yol + QStringLiteral(".yeni")));
    DosyaGizliDepo depo(yol);
    QCOMPARE(bekle(depo.oku(QStringLiteral("a"))).value_or(QString()), QStringLiteral("bir sır"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("b|c"))).value_or(QString()), QStringLiteral("iki"));
    QVERIFY(bekle(depo.sil(QStringLiteral("a"))));
    QVERIFY(!bekle(DosyaGizliDepo(yol).oku(QStringLiteral("a"))));
    QVERIFY(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("b|c"))));
  }

  // The file is written on the depot's worker: operations asked one after
  // another without waiting keep their order (the last write of a key wins,
  // a read asked after a write sees it), and a depot destroyed meanwhile
  // finishes them first.
  void sorulanSiraylaYapilir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    {
      DosyaGizliDepo depo(yol);
      std::vector<QCoro::Task<bool>> yazmalar;
      for (int i = 1; i <= 20; ++i) {
        yazmalar.push_back(depo.yaz(QStringLiteral("jeton"), QString::number(i)));
        yazmalar.push_back(depo.yaz(QStringLiteral("gecici"), QString::number(i)));
        yazmalar.push_back(depo.sil(QStringLiteral("gecici")));
      }
      auto okunan = depo.oku(QStringLiteral("jeton"));
      auto silinen = depo.oku(QStringLiteral("gecici"));
      QCOMPARE(bekle(std::move(okunan)).value_or(QString()), QStringLiteral("20"));
      QVERIFY(!bekle(std::move(silinen)));
      for (auto &y : yazmalar) QVERIFY(bekle(std::move(y)));
      std::ignore = depo.yaz(QStringLiteral("son"), QStringLiteral("evet"));
    }
    DosyaGizliDepo depo(yol);
    QCOMPARE(bekle(depo.oku(QStringLiteral("jeton"))).value_or(QString()), QStringLiteral("20"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("son"))).value_or(QString()), QStringLiteral("evet"));
  }

  void baskalarininOkuyabildigiDosyaKapatilir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"a":"x"})");
    f.close();
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QCOMPARE(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("a"))).value_or(QString()), QStringLiteral("x"));
    QCOMPARE(QFile::permissions(yol) & kBaskalari, QFileDevice::Permissions());
  }

  void bozukDosyaKenaraAlinirYeniYaziCalisir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"a\": \"yar");
    f.close();
    DosyaGizliDepo depo(yol);
    QTest::ignoreMessage(QtWarningMsg, "Gizli depo dosyası okunamadı; kenara alındı.");
    QVERIFY(!bekle(depo.oku(QStringLiteral("a"))));
    QVERIFY(QFile::exists(yol + QStringLiteral(".bozuk")));
    QTest::ignoreMessage(QtWarningMsg, "Gizli depo dosyası okunamadı; kenara alındı.");
    QVERIFY(bekle(depo.yaz(QStringLiteral("b"), QStringLiteral("y"))));
    QCOMPARE(bekle(depo.oku(QStringLiteral("b"))).value_or(QString()), QStringLiteral("y"));
  }

  void anahtarlikYoksaDosyayaDuser() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("a D-Bus session runs here");
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    AnahtarlikGizliDepo depo(QStringLiteral("velnora-test"), std::make_unique<DosyaGizliDepo>(yol));
    QVERIFY(bekle(depo.yaz(QStringLiteral("k"), QStringLiteral("v"))));
    QVERIFY(!depo.anahtarlikKullaniliyor());
    QCOMPARE(depo.tur(), QStringLiteral("dosya"));
    QCOMPARE(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("k"))).value_or(QString()), QStringLiteral("v"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("k"))).value_or(QString()), QStringLiteral("v"));
  }

  // The sign-in kept in the file when the credential store failed is read at
  // the next start even though the store then answers "no such entry"; signing
  // out takes it out of the file too, so nobody is signed in again from there.
  void dosyadakiSonrakiAcilistaOkunur() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    Aksaklik cevap = Aksaklik::Hata;
    AnahtarlikGizliDepo::aksaklikAyarla(
        [&cevap](QString, QString) -> QCoro::Task<Aksaklik> { co_return cevap; }, 30000ms);
    {
      AnahtarlikGizliDepo depo(QStringLiteral("velnora-test-acilis"), std::make_unique<DosyaGizliDepo>(yol));
      QTest::ignoreMessage(
          QtWarningMsg,
          "Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
      QVERIFY(bekle(depo.yaz(QStringLiteral("k"), QStringLiteral("oturum"))));
    }
    cevap = Aksaklik::Bos;
    AnahtarlikGizliDepo sonraki(QStringLiteral("velnora-test-acilis"), std::make_unique<DosyaGizliDepo>(yol));
    QCOMPARE(bekle(sonraki.oku(QStringLiteral("k"))).value_or(QString()), QStringLiteral("oturum"));
    QVERIFY(sonraki.anahtarlikKullaniliyor());
    QVERIFY(bekle(sonraki.sil(QStringLiteral("k"))));
    QVERIFY(!bekle(DosyaGizliDepo(yol).oku(QStringLiteral("k"))));
    QVERIFY(!bekle(sonraki.oku(QStringLiteral("k"))));
  }

  // Once the store works again, a new write of the key leaves no copy of the
  // secret in the file that an earlier run fell back to.
  void anahtarlikDonunceDosyadakiSilinir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    Aksaklik cevap = Aksaklik::Hata;
    AnahtarlikGizliDepo::aksaklikAyarla(
        [&cevap](QString, QString) -> QCoro::Task<Aksaklik> { co_return cevap; }, 30000ms);
    {
      AnahtarlikGizliDepo depo(QStringLiteral("velnora-test-donus"), std::make_unique<DosyaGizliDepo>(yol));
      QTest::ignoreMessage(
          QtWarningMsg,
          "Sistem anahtarlığı kullanılamıyor; gizli bilgiler kullanıcıya özel dosyada tutulacak.");
      QVERIFY(bekle(depo.yaz(QStringLiteral("k"), QStringLiteral("eski"))));
      QVERIFY(bekle(depo.yaz(QStringLiteral("b"), QStringLiteral("baska"))));
    }
    QCOMPARE(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("k"))).value_or(QString()), QStringLiteral("eski"));
    cevap = Aksaklik::Tamam;
    AnahtarlikGizliDepo sonraki(QStringLiteral("velnora-test-donus"), std::make_unique<DosyaGizliDepo>(yol));
    QVERIFY(bekle(sonraki.yaz(QStringLiteral("k"), QStringLiteral("yeni"))));
    QVERIFY(sonraki.anahtarlikKullaniliyor());
    QVERIFY(!bekle(DosyaGizliDepo(yol).oku(QStringLiteral("k"))));
    // Only the key written goes; the others stay where the earlier run put them.
    QCOMPARE(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("b"))).value_or(QString()),
             QStringLiteral("baska"));
  }

  // Two writes of one key, the store's answer to the first one late: the
  // second waits for the first, so the later value is what stays, whichever
  // way the late answer goes. An answer that comes after the operation gave
  // up on it reaches nobody.
  void yazmalarSirayla_data() {
    QTest::addColumn<Aksaklik>("cevap");
    QTest::addColumn<bool>("sureDolar");  // the first answer comes after the operation's wait
    QTest::addColumn<bool>("ilkYazildi");
    QTest::addColumn<QString>("dosyada");  // the file's value at the end
    QTest::addColumn<bool>("anahtarlikta");
    QTest::addColumn<int>("soru");  // answers of the store that were asked for
    QTest::newRow("geç, sonra hata") << Aksaklik::Hata << false << true << QStringLiteral("iki") << false
                                     << 1;
    QTest::newRow("geç, sonra iptal") << Aksaklik::Iptal << false << false << QString() << true << 2;
    QTest::newRow("süresi dolmuş") << Aksaklik::Hata << true << true << QStringLiteral("iki") << false << 1;
  }

  void yazmalarSirayla() {
    QFETCH(Aksaklik, cevap);
    QFETCH(bool, sureDolar);
    QFETCH(bool, ilkYazildi);
    QFETCH(QString, dosyada);
    QFETCH(bool, anahtarlikta);
    QFETCH(int, soru);
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    AnahtarlikKapisi kapi;
    int sorular = 0;
    bool gecCevapVerildi = false;
    AnahtarlikGizliDepo::aksaklikAyarla(
        [&kapi, &sorular, &gecCevapVerildi, cevap](QString islem, QString) -> QCoro::Task<Aksaklik> {
          const bool ilk = ++sorular == 1;
          if (islem != QLatin1String("yaz")) co_return Aksaklik::Hata;
          if (ilk && !kapi.acik) {
            co_await qCoro(&kapi, &AnahtarlikKapisi::acildi);
            gecCevapVerildi = true;
          }
          co_return cevap;
        },
        sureDolar ? 50ms : 30000ms);
    AnahtarlikGizliDepo depo(QStringLiteral("velnora-test-sira"), std::make_unique<DosyaGizliDepo>(yol));
    auto birinci = depo.yaz(QStringLiteral("k"), QStringLiteral("bir"));
    auto ikinci = depo.yaz(QStringLiteral("k"), QStringLiteral("iki"));
    QTRY_COMPARE_WITH_TIMEOUT(sorular, 1, 10000);
    if (!sureDolar) {
      QVERIFY(!ikinci.isReady());  // waits for the first one's answer
      kapi.ac();
    }
    QCOMPARE(bekle(std::move(birinci)), ilkYazildi);
    QCOMPARE(bekle(std::move(ikinci)), ilkYazildi);
    if (sureDolar) {
      // The first operation gave up waiting and the file took both; the
      // store's answer now comes to nobody.
      QVERIFY(!gecCevapVerildi);
      kapi.ac();
      QTRY_VERIFY_WITH_TIMEOUT(gecCevapVerildi, 10000);
    }
    QCOMPARE(depo.anahtarlikKullaniliyor(), anahtarlikta);
    QCOMPARE(sorular, soru);
    QCOMPARE(bekle(DosyaGizliDepo(yol).oku(QStringLiteral("k"))).value_or(QString()), dosyada);
    if (!anahtarlikta) QCOMPARE(bekle(depo.oku(QStringLiteral("k"))).value_or(QString()), dosyada);
  }

  // A write of the credential store that answers only after its operation
  // gave up (the file took it) did land: a newer change of the key asked for
  // meanwhile is then written to the store again, so the next start reads the
  // newer value, never the older one.
  void gecYazmaYeniyiEzmez_data() {
    QTest::addColumn<bool>("sonraSilinir");
    QTest::newRow("sonra yeni değer") << false;
    QTest::newRow("sonra silme") << true;
  }

  void gecYazmaYeniyiEzmez() {
    if (qEnvironmentVariable("VELNORA_ANAHTARLIK_TESTI") != QLatin1String("1")) {
      QSKIP("runs under anahtarlik_ile.sh (a private D-Bus session with gnome-keyring)");
    }
#if !defined(VELNORA_KEYCHAIN)
    QSKIP("built without QtKeychain");
#endif
    QFETCH(bool, sonraSilinir);
    QTemporaryDir dizin;
    const QString hizmet = QStringLiteral("velnora-test-gec-%1").arg(QDateTime::currentMSecsSinceEpoch());
    const QString anahtar = QStringLiteral("sb-127-auth-token");
    AnahtarlikKapisi kapi;
    int sorular = 0;
    QStringList islemler;
    AnahtarlikGizliDepo::aksaklikAyarla(
        [&kapi, &sorular, &islemler](QString islem, QString) -> QCoro::Task<Aksaklik> {
          islemler << islem;
          if (++sorular == 1 && !kapi.acik) co_await qCoro(&kapi, &AnahtarlikKapisi::acildi);
          co_return Aksaklik::Yok;
        },
        50ms);
    AnahtarlikGizliDepo depo(hizmet,
                             std::make_unique<DosyaGizliDepo>(dizin.filePath(QStringLiteral("a.json"))));
    QVERIFY(bekle(depo.yaz(anahtar, QStringLiteral("eski"))));
    QVERIFY(!depo.anahtarlikKullaniliyor());       // the wait ran out: the file took it
    QTRY_COMPARE_WITH_TIMEOUT(sorular, 1, 10000);  // the store wrote it; its answer is held
    if (sonraSilinir)
      QVERIFY(bekle(depo.sil(anahtar)));
    else
      QVERIFY(bekle(depo.yaz(anahtar, QStringLiteral("yeni"))));
    QCOMPARE(sorular, 1);  // the newer change went to the file only
    kapi.ac();             // the old write's answer comes now
    QTRY_COMPARE_WITH_TIMEOUT(sorular, 2, 10000);
    QCOMPARE(islemler.last(), sonraSilinir ? QStringLiteral("sil") : QStringLiteral("yaz"));
    // The next start waits for the store as long as the program does: the
    // 50 ms above made it fall back to its file under load.
    AnahtarlikGizliDepo::aksaklikAyarla({});
    AnahtarlikGizliDepo sonraki(hizmet,
                                std::make_unique<DosyaGizliDepo>(dizin.filePath(QStringLiteral("b.json"))));
    const auto okunan = bekle(sonraki.oku(anahtar));
    QVERIFY(sonraki.anahtarlikKullaniliyor());
    if (sonraSilinir)
      QVERIFY(!okunan);
    else
      QCOMPARE(okunan.value_or(QString()), QStringLiteral("yeni"));
  }

  void anahtarlik() {
    if (qEnvironmentVariable("VELNORA_ANAHTARLIK_TESTI") != QLatin1String("1")) {
      QSKIP("runs under anahtarlik_ile.sh (a private D-Bus session with gnome-keyring)");
    }
#if !defined(VELNORA_KEYCHAIN)
    QSKIP("built without QtKeychain");
#endif
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("gizli.json"));
    const QString hizmet = QStringLiteral("velnora-test-%1").arg(QDateTime::currentMSecsSinceEpoch());
    AnahtarlikGizliDepo depo(hizmet, std::make_unique<DosyaGizliDepo>(yedek));
    QVERIFY(!bekle(depo.oku(QStringLiteral("yok"))));
    QVERIFY(depo.anahtarlikKullaniliyor());
    QVERIFY(bekle(depo.yaz(QStringLiteral("sb-127-auth-token"), QStringLiteral("{\"access_token\":\"x\"}"))));
    QVERIFY(depo.anahtarlikKullaniliyor());
    QCOMPARE(depo.tur(), QStringLiteral("anahtarlik"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("sb-127-auth-token"))).value_or(QString()),
             QStringLiteral("{\"access_token\":\"x\"}"));
    // Another instance (the next start of the program) reads it.
    AnahtarlikGizliDepo ikinci(hizmet, std::make_unique<DosyaGizliDepo>(yedek));
    QCOMPARE(bekle(ikinci.oku(QStringLiteral("sb-127-auth-token"))).value_or(QString()),
             QStringLiteral("{\"access_token\":\"x\"}"));
    QVERIFY(bekle(depo.sil(QStringLiteral("sb-127-auth-token"))));
    QVERIFY(!bekle(depo.oku(QStringLiteral("sb-127-auth-token"))));
    QVERIFY(depo.anahtarlikKullaniliyor());
    QVERIFY(!QFile::exists(yedek));  // nothing went to the file
  }
};

QTEST_GUILESS_MAIN(GizliDepoTesti)
#include "tst_gizli_depo.moc"
