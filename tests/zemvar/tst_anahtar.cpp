/*
 * Checks the keys made by anahtar::yeni(): 20 characters, of which the first 8 encode the
 * millisecond in base 64 and the last 12 are a tail of digits from a random source. The tests put
 * their own functions in place of the clock and the source, so a key can be predicted digit by
 * digit. A second key in the same millisecond gets the previous tail plus one, so the generator
 * carries state from call to call, and init() and cleanup() call sifirla() around every test.
 */
#include <QList>
#include <QTest>

#include "zemvar/anahtar.h"

namespace {

const QString kAlfabe = QString::fromLatin1(anahtar::kAlfabe);

// Spells digit values 0 to 63 as key characters, first digit first: {0, 1, 63} gives "-0z".
QString basamaklar(const QList<int> &d) {
  QString s;
  for (int n : d) s += kAlfabe[n];
  return s;
}

// A random source that hands out the given digits in turn.
std::function<int()> sirayla(QList<int> d) {
  // A std::function can be copied. With the digits behind a shared pointer, all copies draw from
  // one list instead of each starting over. Once it is empty, zeros follow.
  auto kalan = std::make_shared<QList<int>>(std::move(d));
  return [kalan] { return kalan->isEmpty() ? 0 : kalan->takeFirst(); };
}

}  // namespace

class AnahtarTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { anahtar::sifirla(); }
  // Also runs after a failed test. Some tests install a clock that captures a local variable by
  // reference; that variable is gone by now, so the clock must be replaced before yeni() runs
  // again.
  void cleanup() {
    anahtar::saatiAyarla({});
    anahtar::rastgeleyiAyarla({});
    anahtar::sifirla();
  }

  void alfabe() {
    QCOMPARE(kAlfabe.size(), 64);
    // Strictly ascending characters rule out duplicates and make string order agree with numeric
    // order, which the sorting of the keys rests on.
    for (int i = 1; i < 64; ++i) QVERIFY(kAlfabe[i - 1] < kAlfabe[i]);
  }

  void hepYirmiKarakterVeSirali() {
    QString onceki;
    for (int i = 0; i < 2000; ++i) {
      const QString a = anahtar::yeni();
      QCOMPARE(a.size(), 20);
      for (QChar c : a) QVERIFY2(kAlfabe.contains(c), qPrintable(a));
      if (!onceki.isEmpty()) QVERIFY2(onceki < a, qPrintable(onceki + " " + a));
      onceki = a;
    }
  }

  void zamanKismi_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("0") << qint64(0) << "--------";
    QTest::newRow("1") << qint64(1) << "-------0";
    QTest::newRow("63") << qint64(63) << "-------z";
    // 64 = 1 * 64 + 0, so the last two digits are 1 and 0, written '0' and '-'.
    QTest::newRow("64") << qint64(64) << "------0-";
    QTest::newRow("bugün") << qint64(1734233718123) << "-OE7Nbpf";
    // 64^8 - 1, the largest value eight digits can hold.
    QTest::newRow("en büyük") << qint64(281474976710655) << "zzzzzzzz";
    // Negative times are encoded as 0.
    QTest::newRow("1970 öncesi") << qint64(-5) << "--------";
  }
  void zamanKismi() {
    QFETCH(qint64, ms);
    QFETCH(QString, beklenen);
    anahtar::saatiAyarla([ms] { return ms; });
    QCOMPARE(anahtar::yeni().left(8), beklenen);
  }

  void ayniMilisaniye_data() {
    QTest::addColumn<QList<int>>("ilk");
    QTest::addColumn<QList<int>>("sonraki");
    QTest::newRow("sıfırlar") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                              << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("z eldeli") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 63}
                              << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0};
    QTest::newRow("iki z") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 63, 63}
                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 0, 0};
    QTest::newRow("ilk basamağa kadar") << QList<int>{62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}
                                        << QList<int>{63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The carry out of the first tail digit is dropped; the time part stays as it was.
    QTest::newRow("hepsi z sarar") << QList<int>{63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}
                                   << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("ortada y") << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 62}
                              << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 63};
  }
  void ayniMilisaniye() {
    QFETCH(QList<int>, ilk);
    QFETCH(QList<int>, sonraki);
    anahtar::saatiAyarla([] { return qint64(1734233718123); });
    // Supplies digits for the first key only. A second draw would yield twelve zeros, which
    // differs from the expected tail in every row but the wrapping one.
    anahtar::rastgeleyiAyarla(sirayla(ilk));
    const QString a = anahtar::yeni();
    const QString b = anahtar::yeni();
    QCOMPARE(a.left(8), QStringLiteral("-OE7Nbpf"));
    QCOMPARE(b.left(8), a.left(8));
    QCOMPARE(a.mid(8), basamaklar(ilk));
    QCOMPARE(b.mid(8), basamaklar(sonraki));
  }

  void ucuncuDeArtar() {
    anahtar::saatiAyarla([] { return qint64(1000); });
    anahtar::rastgeleyiAyarla(sirayla({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 62}));
    QCOMPARE(anahtar::yeni().mid(8), QStringLiteral("-----------y"));
    QCOMPARE(anahtar::yeni().mid(8), QStringLiteral("-----------z"));
    // 63 plus one carries. The third key builds on the second key's tail, not on the first's.
    QCOMPARE(anahtar::yeni().mid(8), QStringLiteral("----------0-"));
  }

  void yeniMilisaniyeYeniKuyruk() {
    qint64 simdi = 5000;
    anahtar::saatiAyarla([&simdi] { return simdi; });
    anahtar::rastgeleyiAyarla(sirayla({63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63,  //
                                       0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  7}));
    const QString a = anahtar::yeni();
    simdi = 5001;
    const QString b = anahtar::yeni();
    // Digit 7 is written '6'. Incrementing the old tail of 63s would have given twelve '-'
    // instead.
    QCOMPARE(b.mid(8), QStringLiteral("-----------6"));
    // The later millisecond sorts after, whatever the tails.
    QVERIFY(a < b);
  }

  void saatGeriGiderseYeniKuyruk() {
    qint64 simdi = 9000;
    anahtar::saatiAyarla([&simdi] { return simdi; });
    anahtar::rastgeleyiAyarla(sirayla({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    anahtar::yeni();
    simdi = 8999;
    QCOMPARE(anahtar::yeni().mid(8), QStringLiteral("-----------1"));
  }

  void kaynakDisiRastgeleSinirlanir() {
    anahtar::saatiAyarla([] { return qint64(77); });
    anahtar::rastgeleyiAyarla([] { return 500; });
    // 500 is capped at 63, written 'z'; taking it modulo 64 would give 52, a different character.
    QCOMPARE(anahtar::yeni().mid(8), QString(12, QLatin1Char('z')));
  }
};

QTEST_GUILESS_MAIN(AnahtarTesti)
#include "tst_anahtar.moc"
