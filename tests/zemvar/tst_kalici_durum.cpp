/*
 * Tests yes/no flags that must outlive the program. The binary has two roles: normally it runs the
 * tests, but with --bayrak-oku it prints one flag and exits, and the tests start it that way to
 * see what a fresh process reads. Both processes find the same store through a folder named in the
 * environment. Flags can be read and written only between baslat and birak.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "bekle.h"
#include "platform/tercihler.h"
#include "zemvar/kalici_durum.h"

// Run as "--bayrak-oku KEY" the program only prints the flag, as a fresh start
// of the program would read it.
static int bayrakOku(const char *anahtar) {
  bekle(KaliciDurum::baslat());
  std::printf("%s", KaliciDurum::oku(QString::fromUtf8(anahtar)) ? "1" : "0");
  return 0;
}

class KaliciDurumTesti : public QObject {
  Q_OBJECT
 public:
  // Public because main needs the path before the tests start. The folder is deleted with the test
  // object, so it lasts for the whole run.
  QTemporaryDir dizin;

 private:
  QString yenidenBasla(const QString &anahtar) {
    QProcess p;
    // The child inherits the environment, including the data folder set in main, and so opens the
    // same store.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bayrak-oku"), anahtar});
    // The marker is neither "0" nor "1", so a child that hangs or does not start fails the
    // comparison.
    if (!p.waitForFinished(60000)) return QStringLiteral("<bitmedi>");
    return QString::fromUtf8(p.readAllStandardOutput());
  }

 private Q_SLOTS:
  // This must stay the first slot: QtTest runs slots in the order they are declared, and later
  // ones leave the store open.
  void baslatmadanOnce() {
    QVERIFY(!KaliciDurum::oku(QStringLiteral("havuzHaritasi")));
    QVERIFY(!KaliciDurum::yaz(QStringLiteral("havuzHaritasi"), true));
    bekle(KaliciDurum::baslat());
    // The write before the store was open is lost.
    QVERIFY(!KaliciDurum::oku(QStringLiteral("havuzHaritasi")));
    // oku gives false for an absent key and for a stored false alike, so the store itself is asked
    // whether the key exists.
    QVERIFY(!Tercihler::ortak().varMi(QStringLiteral("havuzHaritasi")));
  }

  void ikinciBaslatAyniDepo() {
    Tercihler *a = bekle(KaliciDurum::baslat());
    Tercihler *b = bekle(KaliciDurum::baslat());
    QVERIFY(a);
    QCOMPARE(a, b);
    QCOMPARE(a, &Tercihler::ortak());
  }

  void yazilmamisAnahtarYanlis() {
    bekle(KaliciDurum::baslat());
    QVERIFY(!KaliciDurum::oku(QStringLiteral("panelMenuKapali.hic")));
    QCOMPARE(yenidenBasla(QStringLiteral("panelMenuKapali.hic")), QStringLiteral("0"));
  }

  void yazilanYenidenBaslayincaKalir() {
    bekle(KaliciDurum::baslat());
    const QString anahtar = QStringLiteral("calisanUygulamasiNotu:n-42");
    QVERIFY(KaliciDurum::yaz(anahtar, true));
    QVERIFY(KaliciDurum::oku(anahtar));
    // The child reads right after yaz returns, while this process still has the store open, so the
    // value must already be on disk.
    QCOMPARE(yenidenBasla(anahtar), QStringLiteral("1"));
    QVERIFY(KaliciDurum::yaz(anahtar, false));
    QVERIFY(!KaliciDurum::oku(anahtar));
    QCOMPARE(yenidenBasla(anahtar), QStringLiteral("0"));
  }

  void mantikOlmayanDegerYanlis() {
    bekle(KaliciDurum::baslat());
    // Writing through Tercihler gets non-boolean values under a flag's key. The text "true" and
    // the number 1 must both read as false.
    QVERIFY(Tercihler::ortak().yaz(QStringLiteral("ozetHaritaUstte"), "true"));
    QVERIFY(!KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
    QVERIFY(Tercihler::ortak().yaz(QStringLiteral("ozetHaritaUstte"), 1));
    QVERIFY(!KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
  }

  void birakincaOkumaYanlis() {
    bekle(KaliciDurum::baslat());
    QVERIFY(KaliciDurum::yaz(QStringLiteral("dagitimHaritasi"), true));
    // Letting go of the store makes reads false but keeps the saved value, which is back after the
    // next baslat.
    KaliciDurum::birak();
    QVERIFY(!KaliciDurum::oku(QStringLiteral("dagitimHaritasi")));
    bekle(KaliciDurum::baslat());
    QVERIFY(KaliciDurum::oku(QStringLiteral("dagitimHaritasi")));
  }
};

int main(int argc, char **argv) {
  // Checked before QtTest sees the arguments, since it would reject this option as unknown.
  if (argc == 3 && std::strcmp(argv[1], "--bayrak-oku") == 0) {
    QCoreApplication app(argc, argv);
    return bayrakOku(argv[2]);
  }
  QCoreApplication app(argc, argv);
  KaliciDurumTesti test;
  if (!test.dizin.isValid()) return 1;
  // Before anything opens the store: this run's and its children's folder.
  qputenv("VELNORA_VERI_DIZINI", test.dizin.path().toUtf8());
  return QTest::qExec(&test, argc, argv);
}

#include "tst_kalici_durum.moc"
