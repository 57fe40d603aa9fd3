#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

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

  // Changes written on the worker: memory and the listeners have each one at
  // once; quick writes one after another (each a large file, so that they
  // overlap on the worker) end with the newest on disk, mixed with a write
  // made at once; destroying the store waits for what is being written.
  void arkadaYazilanSirayla() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("t.json"));
    const std::string dolgu(400000, 'x');
    int yazilan = 0;
    {
      Tercihler t(yol);
      QSignalSpy degisti(&t, &Tercihler::degisti);
      for (int i = 1; i <= 8; ++i) {
        t.yazArkada(QStringLiteral("dolgu"), Json(dolgu + std::to_string(i)));
        t.yazArkada(QStringLiteral("sira"), i, [&yazilan](bool tamam) { yazilan += tamam ? 1 : 100; });
        QCOMPARE(t.deger(QStringLiteral("sira")), Json(i));
      }
      QCOMPARE(degisti.count(), 16);
      QVERIFY(t.yaz(QStringLiteral("hemen"), true));
      t.yazArkada(QStringLiteral("son"), "evet");
      QTRY_COMPARE(yazilan, 8);
      QTRY_VERIFY(!t.yaziliyorMu());
      const Tercihler okunan(yol);
      QCOMPARE(okunan.deger(QStringLiteral("sira")), Json(8));
      QCOMPARE(okunan.deger(QStringLiteral("dolgu")), Json(dolgu + "8"));
      QVERIFY(okunan.mantik(QStringLiteral("hemen")));
      QCOMPARE(okunan.metin(QStringLiteral("son")), QStringLiteral("evet"));
      t.yazArkada(QStringLiteral("sira"), 9);
      t.yazArkada(QStringLiteral("dolgu"), "kisa");
      // A key removed on the worker is gone from memory at once; one that
      // was never there is done at once.
      t.silArkada(QStringLiteral("son"));
      QVERIFY(!t.varMi(QStringLiteral("son")));
      std::optional<bool> yokken;
      t.silArkada(QStringLiteral("hic"), [&yokken](bool tamam) { yokken = tamam; });
      QCOMPARE(yokken, std::optional<bool>(true));
    }
    const Tercihler okunan(yol);
    QCOMPARE(okunan.deger(QStringLiteral("sira")), Json(9));
    QCOMPARE(okunan.metin(QStringLiteral("dolgu")), QStringLiteral("kisa"));
    QVERIFY(!okunan.varMi(QStringLiteral("son")));
  }

  // A change the worker could not write stays in memory, is reported and
  // pending, and bekle() writes it once the file can be written; so does the
  // next write of the store.
  void arkadaYazilamayanBekler() {
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("t.json"));
    Tercihler t(yol);
    QVERIFY(t.yaz(QStringLiteral("tema"), "mavi"));
    QVERIFY(QDir().mkpath(yol + QStringLiteral(".yeni/dolu")));
    QSignalSpy yazilamadi(&t, &Tercihler::yazilamadi);
    std::optional<bool> sonuc;
    t.yazArkada(QStringLiteral("tema"), "kırmızı", [&sonuc](bool tamam) { sonuc = tamam; });
    QCOMPARE(t.metin(QStringLiteral("tema")), QStringLiteral("kırmızı"));
    QTRY_COMPARE(yazilamadi.count(), 1);
    QCOMPARE(sonuc, std::optional<bool>(false));
    QVERIFY(t.yaziliyorMu());
    QCOMPARE(t.metin(QStringLiteral("tema")), QStringLiteral("kırmızı"));
    QCOMPARE(Tercihler(yol).metin(QStringLiteral("tema")), QStringLiteral("mavi"));
    QVERIFY(!t.bekle());
    QVERIFY(QDir(yol + QStringLiteral(".yeni")).removeRecursively());
    QVERIFY(t.bekle());
    QVERIFY(!t.yaziliyorMu());
    QCOMPARE(Tercihler(yol).metin(QStringLiteral("tema")), QStringLiteral("kırmızı"));

    // Failed again, then taken along by a write made at once.
    QVERIFY(QDir().mkpath(yol + QStringLiteral(".yeni/dolu")));
    t.yazArkada(QStringLiteral("tema"), "yeşil");
    QTRY_COMPARE(yazilamadi.count(), 2);
    QVERIFY(QDir(yol + QStringLiteral(".yeni")).removeRecursively());
    QVERIFY(t.yaz(QStringLiteral("sira"), 1));
    QVERIFY(!t.yaziliyorMu());
    QCOMPARE(Tercihler(yol).metin(QStringLiteral("tema")), QStringLiteral("yeşil"));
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
