// An employee's register PIN (Çalışanlar › "🔑 Kasa PIN"): saving one makes
// the employee's detail say there is one, an empty one takes it away, and a
// PIN that is not digits is refused with nothing kept. The PIN itself is never
// kept, only that there is one.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoKasaPini : public QObject, DemoSunucusu {
  Q_OBJECT

  Json pinVar(qint64 calisan) {
    return rpc(QStringLiteral("calisan_ayrinti"), Json{{"f", "DEMO01"}, {"calisan", calisan}})
        .value("kasaPin", Json());
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  void pin_data() {
    QTest::addColumn<qint64>("calisan");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("durum");
    QTest::addColumn<bool>("sonra");
    QTest::newRow("yeni pin") << qint64(102) << QStringLiteral("4821") << 200 << true;
    QTest::newRow("pin silinir") << qint64(101) << QString() << 200 << false;
    QTest::newRow("rakam değil") << qint64(102) << QStringLiteral("ab12") << 400 << false;
  }
  void pin() {
    QFETCH(qint64, calisan);
    QFETCH(QString, pin);
    QFETCH(int, durum);
    QFETCH(bool, sonra);
    const Json once = pinVar(calisan);
    const HttpYaniti y = cagir(QStringLiteral("calisan_kasa_pin"),
                               Json{{"f", "DEMO01"}, {"calisan", calisan}, {"pin", pin.toStdString()}});
    QCOMPARE(y.durum, durum);
    QCOMPARE(pinVar(calisan), durum == 200 ? Json(sonra) : once);
    // Nothing the stand-in keeps holds the PIN's digits.
    if (!pin.isEmpty())
      QVERIFY(
          sunucu->denetim("GET", QStringLiteral("tablo?ad=kasa_pinleri")).dump().find(pin.toStdString()) ==
          std::string::npos);
  }
};

QTEST_MAIN(TstDemoKasaPini)
#include "tst_demo_kasa_pini.moc"
