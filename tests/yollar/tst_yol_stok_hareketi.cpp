// The stock movement road at "Demo Restoran": goods in, waste and a count
// recorded on an item's row of the kitchen stock page change the item's
// quantity; the page opened again shows the new quantity from the stand-in,
// and an item taken below its critical level runs low.
#include <QComboBox>
#include <QtTest>

#include "mutfak_stok_yolu.h"
#include "stok/mutfak_stok.h"
#include "stok/stok_sayfasi.h"
#include "stok_ekip_yolu.h"

using mutfak_stok::Sutun;
using stok_ekip_yolu::Yol;

using namespace mutfak_stok_yolu;

class TstYolStokHareketi : public QObject {
  Q_OBJECT
  Yol yol;

  MutfakStok *stokAc() { return mutfak_stok_yolu::stokAc(yol); }
  MutfakStok *yenidenAc(QPointer<MutfakStok> eski) { return mutfak_stok_yolu::yenidenAc(yol, eski); }

 private Q_SLOTS:
  void initTestCase() { yol.ortam.kur(); }
  void init() { QVERIFY(yol.girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"))); }
  void cleanup() { yol.kapat(); }
  void cleanupTestCase() { yol.ortam.bitir(); }

  // One item per row, so that the rows do not change each other's item.
  void hareketMiktariDegistirir_data() {
    QTest::addColumn<QString>("kalem");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<bool>("azaldi");
    // Goods in are added: 96 on hand and 48 received make 144.
    QTest::newRow("giriş ekler") << "Ayran"
                                 << "giris"
                                 << "48"
                                 << "144 adet" << false;
    // Waste is taken off: 140 less 20 leaves 120.
    QTest::newRow("fire düşer") << "Pizza kutusu"
                                << "fire"
                                << "20"
                                << "120 adet" << false;
    // A count replaces the quantity, so the 3,5 typed is the result whatever was there before; it
    // also covers a decimal comma.
    QTest::newRow("sayım yazar") << "Zeytinyağı"
                                 << "sayim"
                                 << "3,5"
                                 << "3,5 lt" << false;
    // 12 less 8 leaves 4, under the item's critical level, so this row alone expects the low mark.
    QTest::newRow("fire kritiğin altına") << "Domates"
                                          << "fire"
                                          << "8"
                                          << "4 kg" << true;
  }
  void hareketMiktariDegistirir() {
    QFETCH(QString, kalem);
    QFETCH(QString, tur);
    QFETCH(QString, miktar);
    QFETCH(QString, yeni);
    QFETCH(bool, azaldi);
    MutfakStok *m = stokAc();
    QVERIFY(m);
    const qint64 id = kalemBul(*m, kalem).value_or(stok_arka::MutfakKalemi{}).no;
    QVERIFY(id > 0);
    // The starting quantity must differ from the expected one, or the row would pass without any
    // movement.
    QVERIFY(m->hucre(id, Sutun::miktar).value_or(mutfak_stok::Hucre{}).metin != yeni);
    yol.ortam.arka().istekleriTemizle();
    QVERIFY(satiraBas(*m, id));
    QTRY_VERIFY_WITH_TIMEOUT(m->bant(id) && m->bant(id)->isVisible(), kBekle);
    mutfak_stok::KalemBandi *b = m->bant(id);
    auto *secim = b->findChild<QComboBox *>(QStringLiteral("hareketTuru"));
    QVERIFY(secim);
    // `tur` is matched against the stored data of the choices, not their labels.
    secim->setCurrentIndex(secim->findData(tur));
    stok_ekip_yolu::yaz(b->findChild<QLineEdit *>(QStringLiteral("hareketMiktari")), miktar);
    QVERIFY(tikla(b->findChild<QPushButton *>(QStringLiteral("hareketKaydet"))));
    // The field empties once the entry is taken; reopening sooner could read the old quantity.
    QTRY_VERIFY_WITH_TIMEOUT(b->findChild<QLineEdit *>(QStringLiteral("hareketMiktari"))->text().isEmpty(),
                             kBekle);

    m = yenidenAc(m);
    QVERIFY(m);
    // The number found before the movement still names the item on the new page.
    QTRY_COMPARE_WITH_TIMEOUT(m->hucre(id, Sutun::miktar).value_or(mutfak_stok::Hucre{}).metin, yeni, kBekle);
    // Read after the quantity has settled, so the low mark belongs to the new amount.
    QCOMPARE(kalemBul(*m, kalem).value_or(stok_arka::MutfakKalemi{}).azaldi, azaldi);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }
};

QTEST_MAIN(TstYolStokHareketi)
#include "tst_yol_stok_hareketi.moc"
