// Dates as the backend writes them, as a person reads them.
#include <QTest>

#include "zemvar/tarih_yazisi.h"

// gun goes by the shape of the text: a full day, alone or with a time behind it, becomes
// day.month.year, and a year with a month becomes the month's name and the year. Other text comes
// back unchanged.
class TstTarihYazisi : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void gun_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("gün") << "2026-02-01"
                         << "01.02.2026";
    // The time is dropped, whether a "T" or a blank stands before it.
    QTest::newRow("gün ve saat") << "2024-03-01T10:15:00Z"
                                 << "01.03.2024";
    QTest::newRow("boşluklu saat") << "2024-03-01 10:15"
                                   << "01.03.2024";
    QTest::newRow("ay") << "2026-12"
                        << "Aralık 2026";
    QTest::newRow("ocak") << "2025-01"
                          << "Ocak 2025";
    QTest::newRow("şubat") << "2025-02"
                           << "Şubat 2025";
    // The right shape is not enough: 30 February does not exist, so the text stays as it came, and
    // so do the months 13 and 00.
    QTest::newRow("olmayan gün") << "2026-02-30"
                                 << "2026-02-30";
    QTest::newRow("olmayan ay") << "2026-13"
                                << "2026-13";
    QTest::newRow("sıfırıncı ay") << "2026-00"
                                  << "2026-00";
    QTest::newRow("başka metin") << "devam"
                                 << "devam";
    QTest::newRow("boş") << ""
                         << "";
    QTest::newRow("zaten Türkçe") << "01.02.2026"
                                  << "01.02.2026";
  }
  void gun() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(tarih_yazisi::gun(metin), beklenen);
  }
};

QTEST_MAIN(TstTarihYazisi)
#include "tst_tarih_yazisi.moc"
