// The secret store: the file readable only by the user, and the system
// credential store through a real secret service (run by
// anahtarlik_ile.sh under a private D-Bus session with gnome-keyring).
#include "bekle.h"
#include "platform/gizli_depo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr auto kBaskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
}

class GizliDepoTesti : public QObject {
  Q_OBJECT

 private Q_SLOTS:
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
    QCOMPARE(depo.okuBekle(QStringLiteral("a"), 0).value_or(QString()), QStringLiteral("bir sır"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("b|c"))).value_or(QString()), QStringLiteral("iki"));
    QVERIFY(bekle(depo.sil(QStringLiteral("a"))));
    QVERIFY(!DosyaGizliDepo(yol).okuBekle(QStringLiteral("a"), 0));
    QVERIFY(DosyaGizliDepo(yol).okuBekle(QStringLiteral("b|c"), 0));
  }

  void baskalarininOkuyabildigiDosyaKapatilir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"a":"x"})");
    f.close();
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QCOMPARE(DosyaGizliDepo(yol).okuBekle(QStringLiteral("a"), 0).value_or(QString()), QStringLiteral("x"));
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
    QVERIFY(!depo.okuBekle(QStringLiteral("a"), 0));
    QVERIFY(QFile::exists(yol + QStringLiteral(".bozuk")));
    QTest::ignoreMessage(QtWarningMsg, "Gizli depo dosyası okunamadı; kenara alındı.");
    QVERIFY(bekle(depo.yaz(QStringLiteral("b"), QStringLiteral("y"))));
    QCOMPARE(depo.okuBekle(QStringLiteral("b"), 0).value_or(QString()), QStringLiteral("y"));
  }

  void anahtarlikYoksaDosyayaDuser() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("a D-Bus session runs here");
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("gizli.json"));
    AnahtarlikGizliDepo depo(QStringLiteral("velnora-test"), std::make_unique<DosyaGizliDepo>(yol));
    QVERIFY(bekle(depo.yaz(QStringLiteral("k"), QStringLiteral("v"))));
    QVERIFY(!depo.anahtarlikKullaniliyor());
    QCOMPARE(depo.tur(), QStringLiteral("dosya"));
    QCOMPARE(DosyaGizliDepo(yol).okuBekle(QStringLiteral("k"), 0).value_or(QString()), QStringLiteral("v"));
    QCOMPARE(bekle(depo.oku(QStringLiteral("k"))).value_or(QString()), QStringLiteral("v"));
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
    // Another instance (the next start of the program) reads it synchronously.
    AnahtarlikGizliDepo ikinci(hizmet, std::make_unique<DosyaGizliDepo>(yedek));
    QCOMPARE(ikinci.okuBekle(QStringLiteral("sb-127-auth-token"), 5000).value_or(QString()),
             QStringLiteral("{\"access_token\":\"x\"}"));
    QVERIFY(bekle(depo.sil(QStringLiteral("sb-127-auth-token"))));
    QVERIFY(!bekle(depo.oku(QStringLiteral("sb-127-auth-token"))));
    QVERIFY(depo.anahtarlikKullaniliyor());
    QVERIFY(!QFile::exists(yedek));  // nothing went to the file
  }
};

QTEST_GUILESS_MAIN(GizliDepoTesti)
#include "tst_gizli_depo.moc"
