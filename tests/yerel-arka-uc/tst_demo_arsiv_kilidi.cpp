// The disk archive's write lock of the demo restaurant: only a device that
// writes to the archive may take it, and while one device holds it another
// waits until it is ten minutes old. The calls carry the owner's session, as
// the program's do.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoArsivKilidi : public QObject, DemoSunucusu {
  Q_OBJECT
  QByteArray jeton_;

  HttpYaniti cagri(const char *ad, const Json &govde) {
    return sunucu->rpc(QString::fromUtf8(ad), govde, jeton_);
  }
  Json kilit(const char *cihaz) { return cagri("arsiv_kilit_al", Json{{"cihaz", cihaz}}).json(); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(kur());
    jeton_ = jeton("demo@velnora.test", "demo1234");
    QVERIFY(!jeton_.isEmpty());
  }
  void init() {
    yeniden();
    sunucu->ayarla(Json{{"saat_farki_s", 0}});
  }
  void cleanup() { sunucu->ayarla(Json{{"saat_farki_s", 0}}); }

  void kilitSirayla() {
    // No archive yet: no device writes.
    QCOMPARE(kilit("cihaz-a"), Json(false));
    QCOMPARE(cagri("arsiv_kur",
                   Json{{"cihaz", "cihaz-a"}, {"klasor", "D:\\Arsiv"}, {"ad", "Kasa"}, {"tur", "windows"}})
                 .durum,
             200);
    const Json kimlik = cagri("arsiv_durumu", Json{{"cihaz", "cihaz-a"}}).json();
    QCOMPARE(kimlik.value("kurulu", Json()), Json(true));
    QCOMPARE(kilit("cihaz-a"), Json(true));
    // A device that has not joined never writes.
    QCOMPARE(kilit("cihaz-b"), Json(false));
    QCOMPARE(cagri("arsiv_katil",
                   Json{{"cihaz", "cihaz-b"}, {"kimlik", "arsiv-x"}, {"ad", "Mutfak"}, {"tur", "windows"}})
                 .durum,
             204);
    // Joined, it waits while the first device holds the lock; the holder
    // takes it again at once.
    QCOMPARE(kilit("cihaz-b"), Json(false));
    QCOMPARE(kilit("cihaz-a"), Json(true));
    sunucu->ayarla(Json{{"saat_farki_s", 9 * 60}});
    QCOMPARE(kilit("cihaz-b"), Json(false));
    sunucu->ayarla(Json{{"saat_farki_s", 11 * 60}});
    QCOMPARE(kilit("cihaz-b"), Json(true));
    QCOMPARE(kilit("cihaz-a"), Json(false));
  }
};

QTEST_GUILESS_MAIN(TstDemoArsivKilidi)
#include "tst_demo_arsiv_kilidi.moc"
