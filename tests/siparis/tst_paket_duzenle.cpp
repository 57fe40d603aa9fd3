// The pool package editor's own rules: the amount as typed, the payment
// choices and the product picker's sums.
#include <QLineEdit>
#include <QtTest>

#include "ortak/satis/satis_ortak.h"
#include "siparis/satis_paket_duzenle.h"

using satis_paket_duzenle::detail::PaketDuzenle;

// Checks the helper functions directly and the editor through sec(), without a signed-in session
// and without showing the dialog. The three products from urunler() feed the picker test, which
// reads the results back from the "urunler" and "tutar" fields. Its steps build on one another, so
// each expected text depends on the picks before it.
class TstPaketDuzenle : public QObject {
  Q_OBJECT

  static QList<siparis_girisi::GirisUrunu> urunler() {
    siparis_girisi::GirisUrunu a;
    a.id = 1;
    a.ad = QStringLiteral("Çay");
    a.fiyat = 40;
    siparis_girisi::GirisUrunu b;
    b.id = 2;
    b.ad = QStringLiteral("Simit");
    // Half a kuruş per unit: two of them make 25.01.
    b.fiyat = 12.505;
    siparis_girisi::GirisUrunu c;
    c.id = 3;
    // No price is set here, so this product shows up in the text but adds nothing to the sum.
    c.ad = QStringLiteral("Su");
    return {a, b, c};
  }

 private Q_SLOTS:
  void tutar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<double>("deger");
    QTest::newRow("virgül") << "12,5" << true << 12.5;
    // Empty text is a valid amount of zero, unlike letters or a negative number, which give no
    // value.
    QTest::newRow("boş") << "" << true << 0.0;
    QTest::newRow("eksi") << "-1" << false << 0.0;
    QTest::newRow("harf") << "abc" << false << 0.0;
    QTest::newRow("boşluklu") << " 40 " << true << 40.0;
  }
  void tutar() {
    QFETCH(QString, metin);
    QFETCH(bool, gecerli);
    QFETCH(double, deger);
    const auto t = satis_paket_duzenle::tutarOku(metin);
    QCOMPARE(t.has_value(), gecerli);
    if (t) QCOMPARE(*t, deger);
  }

  // A current kind missing from the list goes to the front; one already listed, or an empty one,
  // leaves the list and its order as they are.
  void odemeler() {
    const QStringList l{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Multinet")};
    QCOMPARE(satis_paket_duzenle::odemeSecenekleri(l, QStringLiteral("Havale")).first(),
             QStringLiteral("Havale"));
    QCOMPARE(satis_paket_duzenle::odemeSecenekleri(l, QStringLiteral("Nakit")), l);
    QCOMPARE(satis_paket_duzenle::odemeSecenekleri(l, QString()), l);
  }

  // One product at 40 reads "40.0"; the text follows the product list's
  // order; taking the last unit away removes it; an amount is rounded to
  // kuruş, halves away from zero.
  void secim() {
    satis_paket_duzenle::Paket p;
    p.id = QStringLiteral("h1");
    p.urunler = QStringLiteral("eski");
    p.genelToplam = 99;
    PaketDuzenle d(QStringLiteral("F1"), p, std::nullopt, urunler(), {QStringLiteral("Nakit")});
    auto *urunlerAlani = d.findChild<QLineEdit *>(QStringLiteral("urunler"));
    auto *tutar = d.findChild<QLineEdit *>(QStringLiteral("tutar"));
    // The package's stored total stands until the first pick, which replaces it with the sum of
    // the picked products.
    QCOMPARE(tutar->text(), QStringLiteral("99"));
    d.sec(1, 1);
    QCOMPARE(urunlerAlani->text(), QStringLiteral("1× Çay"));
    QCOMPARE(tutar->text(), QStringLiteral("40.0"));
    d.sec(2, 1);
    d.sec(3, 1);
    // A second pick of the same product raises its count to 2 and adds no new entry.
    d.sec(2, 1);
    QCOMPARE(urunlerAlani->text(), QStringLiteral("1× Çay, 2× Simit, 1× Su"));
    // 40 + 2 × 12.505 + 0 = 65.01.
    QCOMPARE(tutar->text(), QStringLiteral("65.01"));
    d.sec(1, -1);
    QCOMPARE(urunlerAlani->text(), QStringLiteral("2× Simit, 1× Su"));
    QVERIFY(!d.siparisli());
  }

  // The labels have no parent, so the test owns and frees them. They are never shown, which is why
  // it asks isHidden(): isVisible() would be false for both.
  void mesajSatiri() {
    std::unique_ptr<QLabel> bos(satis_ortak::mesajSatiri(QString(), true));
    QVERIFY(bos->isHidden());
    std::unique_ptr<QLabel> hata(satis_ortak::mesajSatiri(QStringLiteral("x"), true));
    QVERIFY(!hata->isHidden());
    QCOMPARE(hata->property("rol").toString(), QStringLiteral("hata"));
  }
};

QTEST_MAIN(TstPaketDuzenle)
#include "tst_paket_duzenle.moc"
