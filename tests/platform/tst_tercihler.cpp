#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/tercihler.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace {
// The permission bits of a path, links not followed.
int kip(const QString &yol) {
  struct stat st {};
  if (::lstat(QFile::encodeName(yol).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}
}  // namespace
#endif

class TercihlerTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void yazilanKalir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("t.json"));
    {
      Tercihler t(yol);
      QVERIFY(t.yaz(QStringLiteral("tema"), "mavi"));
      QVERIFY(t.yaz(QStringLiteral("sayi"), 2.0));
      QVERIFY(t.yaz(QStringLiteral("tam"), 2));
    }
    Tercihler t(yol);
    QCOMPARE(t.metin(QStringLiteral("tema")), QStringLiteral("mavi"));
    QVERIFY(t.deger(QStringLiteral("sayi")).is_number_float());
    QVERIFY(t.deger(QStringLiteral("tam")).is_number_integer());
    QVERIFY(t.sil(QStringLiteral("tema")));
    QVERIFY(!Tercihler(yol).varMi(QStringLiteral("tema")));
  }

  // A change the file cannot take is not kept: memory and disk both keep
  // the old value, the caller hears of it and no change is announced.
  void yazilamayanDegisiklikTutulmaz() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("t.json"));
    Tercihler t(yol);
    QVERIFY(t.yaz(QStringLiteral("tema"), "mavi"));
    QVERIFY(t.yaz(QStringLiteral("sira"), 1));
    // The temporary file's name taken by a folder: every write fails, even
    // for a user the permissions do not stop.
    QVERIFY(QDir().mkpath(yol + QStringLiteral(".yeni/dolu")));
    QSignalSpy degisti(&t, &Tercihler::degisti);
    QVERIFY(!t.yaz(QStringLiteral("tema"), "kırmızı"));
    QVERIFY(!t.yaz(QStringLiteral("yeni"), true));
    QVERIFY(!t.sil(QStringLiteral("tema")));
    QCOMPARE(degisti.count(), 0);
    QCOMPARE(t.metin(QStringLiteral("tema")), QStringLiteral("mavi"));
    QVERIFY(!t.varMi(QStringLiteral("yeni")));
    QCOMPARE(t.anahtarlar(), (QStringList{QStringLiteral("tema"), QStringLiteral("sira")}));
    QCOMPARE(Tercihler(yol).metin(QStringLiteral("tema")), QStringLiteral("mavi"));
    QVERIFY(QDir(yol + QStringLiteral(".yeni")).removeRecursively());
    QVERIFY(t.yaz(QStringLiteral("tema"), "kırmızı"));
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(Tercihler(yol).metin(QStringLiteral("tema")), QStringLiteral("kırmızı"));
  }

  void bozukDosyaKenaraAlinir() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("t.json"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"yarim\": ");
    f.close();
    Tercihler t(yol);
    QVERIFY(t.anahtarlar().isEmpty());
    QVERIFY(QFile::exists(yol + QStringLiteral(".bozuk")));
    QVERIFY(t.yaz(QStringLiteral("a"), true));
    QVERIFY(Tercihler(yol).mantik(QStringLiteral("a")));
  }

#ifdef Q_OS_UNIX
  // A new data folder is 0700 and every file the store writes 0600, whatever
  // the process's umask allows.
  void ilkBaslangicKipleri() {
    const mode_t eski = ::umask(022);
    QTemporaryDir kok;
    const QString dizin = kok.filePath(QStringLiteral("a/velnora"));
    QVERIFY(Tercihler::klasorHazirla(dizin));
    QCOMPARE(kip(dizin), 0700);
    Tercihler t(dizin + QStringLiteral("/tercihler.json"));
    QVERIFY(t.yaz(QStringLiteral("cihazKimligi"), "C-1"));
    QCOMPARE(kip(t.dosyaYolu()), 0600);
    // No temporary file is left beside it.
    QCOMPARE(QDir(dizin).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("tercihler.json")});
    // A file left 0644 by an older version becomes 0600 with the next write.
    QVERIFY(QFile::setPermissions(t.dosyaYolu(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(t.yaz(QStringLiteral("tema"), "mavi"));
    QCOMPARE(kip(t.dosyaYolu()), 0600);
    ::umask(eski);
  }

  // An open folder of an earlier version is closed at start: the folder,
  // its files and its subfolders; a link inside is not followed.
  void eskiKlasorKapatilir() {
    QTemporaryDir kok;
    const QString dizin = kok.filePath(QStringLiteral("velnora"));
    QVERIFY(QDir().mkpath(dizin + QStringLiteral("/alt")));
    const QString disari = kok.filePath(QStringLiteral("disaridaki.txt"));
    for (const QString &ad :
         {dizin + QStringLiteral("/tercihler.json"), dizin + QStringLiteral("/gizli.json.bozuk"), disari}) {
      QFile f(ad);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{}");
    }
    QVERIFY(QFile::link(disari, dizin + QStringLiteral("/baglanti")));
    QVERIFY(::chmod(QFile::encodeName(dizin).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(dizin + QStringLiteral("/alt")).constData(), 0775) == 0);
    for (const QString &ad :
         {dizin + QStringLiteral("/tercihler.json"), dizin + QStringLiteral("/gizli.json.bozuk"), disari})
      QVERIFY(::chmod(QFile::encodeName(ad).constData(), 0644) == 0);

    QVERIFY(Tercihler::klasorHazirla(dizin));
    QCOMPARE(kip(dizin), 0700);
    QCOMPARE(kip(dizin + QStringLiteral("/alt")), 0700);
    QCOMPARE(kip(dizin + QStringLiteral("/tercihler.json")), 0600);
    QCOMPARE(kip(dizin + QStringLiteral("/gizli.json.bozuk")), 0600);
    QCOMPARE(kip(disari), 0644);
    // The contents are untouched.
    QCOMPARE(Tercihler(dizin + QStringLiteral("/tercihler.json")).anahtarlar(), QStringList{});
  }

  // A shared folder (sticky bit, like /tmp) given as the data folder is not
  // changed.
  void paylasilanKlasorDokunulmaz() {
    QTemporaryDir kok;
    const QString dizin = kok.filePath(QStringLiteral("ortak"));
    QVERIFY(QDir().mkpath(dizin));
    QVERIFY(::chmod(QFile::encodeName(dizin).constData(), 01777) == 0);
    QVERIFY(Tercihler::klasorHazirla(dizin));
    QCOMPARE(kip(dizin), 01777);
  }
#endif
};

QTEST_GUILESS_MAIN(TercihlerTesti)
#include "tst_tercihler.moc"
