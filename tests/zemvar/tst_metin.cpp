#include <QTest>

#include "zemvar/metin.h"

class MetinTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void kucukTr_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("noktalı İ") << "İSTANBUL"
                               << "istanbul";
    QTest::newRow("noktasız I") << "IŞIK"
                                << "ışık";
    QTest::newRow("karışık") << "DİYARBAKIR"
                             << "diyarbakır";
    QTest::newRow("diğer Türkçe harfler") << "ÇAĞRI ÖZÜ"
                                          << "çağrı özü";
    QTest::newRow("zaten küçük") << "ılık iğne"
                                 << "ılık iğne";
    QTest::newRow("boş") << ""
                         << "";
  }
  void kucukTr() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    const QString sonuc = metin::kucukTr(girdi);
    QCOMPARE(sonuc, beklenen);
    QCOMPARE(sonuc.size(), girdi.size());  // no combining dot slipped in
  }

  void buyukTr_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("i") << "istanbul"
                       << "İSTANBUL";
    QTest::newRow("ı") << "ılık"
                       << "ILIK";
    QTest::newRow("karışık") << "diyarbakır"
                             << "DİYARBAKIR";
    QTest::newRow("diğer Türkçe harfler") << "çağrı özü şen"
                                          << "ÇAĞRI ÖZÜ ŞEN";
    QTest::newRow("zaten büyük") << "IĞDIR İL"
                                 << "IĞDIR İL";
  }
  void buyukTr() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(metin::buyukTr(girdi), beklenen);
  }

  void gidisDonus() {
    const QString s = QStringLiteral("Iğdır İzmir ığdır izmir");
    QCOMPARE(metin::kucukTr(metin::buyukTr(s)), metin::kucukTr(s));
    QCOMPARE(metin::buyukTr(metin::kucukTr(s)), metin::buyukTr(s));
  }
};

QTEST_GUILESS_MAIN(MetinTesti)
#include "tst_metin.moc"
