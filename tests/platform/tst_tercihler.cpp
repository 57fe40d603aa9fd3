#include "platform/tercihler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TercihlerTesti)
#include "tst_tercihler.moc"
