// The new demo businesses, each signed in through its own account: every
// page of its menu shows its own business, never the restaurant's people,
// products or tasks, and no answer of 400 or above.
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include "yol_ortami.h"

namespace {

// Words only the restaurant's records hold: its staff, couriers, products and
// tasks.
const QStringList &restoranSozcukleri() {
  static const QStringList l{QStringLiteral("Ayşe Kaya"),
                             QStringLiteral("Mehmet Yılmaz"),
                             QStringLiteral("Mehmet Demir"),
                             QStringLiteral("Burak Çelik"),
                             QStringLiteral("Elif Şahin"),
                             QStringLiteral("Margarita Pizza"),
                             QStringLiteral("Karışık Pizza"),
                             QStringLiteral("Lahmacun"),
                             QStringLiteral("Künefe"),
                             QStringLiteral("Tuvalet temizliği"),
                             QStringLiteral("Arka kapı kontrolü"),
                             QStringLiteral("Mozzarella")};
  return l;
}

// The shown texts of the page that name one of those words.
QStringList restoranYazilari(QWidget *govde) {
  QStringList l;
  if (!govde) return l;
  const auto bak = [&](const QString &metin) {
    for (const QString &s : restoranSozcukleri())
      if (metin.contains(s)) l << metin.left(120);
  };
  for (QLabel *y : govde->findChildren<QLabel *>())
    if (y->isVisibleTo(govde->window())) bak(y->text());
  for (QAbstractButton *d : govde->findChildren<QAbstractButton *>())
    if (d->isVisibleTo(govde->window())) bak(d->text());
  return l;
}

}  // namespace

class TstYolYeniHesaplar : public YolTesti {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void sayfalarKendiIsletmesini_data() {
    QTest::addColumn<QString>("eposta");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QString>("kod");
    QTest::newRow("kurye firması") << QStringLiteral("kuryefirma@velnora.test")
                                   << QStringLiteral("kuryefirma1234") << QStringLiteral("HIZLI01");
    QTest::newRow("kiralama") << QStringLiteral("kiralama@velnora.test") << QStringLiteral("kiralama1234")
                              << QStringLiteral("KRL01");
  }
  // Every page of the menu, read anew, shows none of the restaurant's words.
  void sayfalarKendiIsletmesini() {
    QFETCH(QString, eposta);
    QFETCH(QString, sifre);
    QFETCH(QString, kod);
    hesabaGir(eposta, sifre);
    Panel *p = panelBul();
    QVERIFY(p);
    QCOMPARE(p->isletme().kod, kod);
    QList<Sayfa> sayfalar;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          sayfalar.clear();
          for (Sayfa s : panel::tumSayfalar())
            if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s)))
              sayfalar << s;
          return sayfalar.size() >= 5;
        }(),
        kBekle);
    QStringList yanlis;
    for (Sayfa s : std::as_const(sayfalar)) {
      QVERIFY(bekleYanitlar(kBekle));
      ortam.arka().istekleriTemizle();
      QWidget *g = sayfaAc(s);
      QVERIFY2(g, qPrintable(sayfaAdi(s)));
      QVERIFY(bekleYanitlar(kBekle));
      // Drawn from what the reads answered: the queued shows and redraws run.
      QVERIFY(bekleSiradakiler());
      for (const QString &y : restoranYazilari(g)) yanlis << sayfaAdi(s) + QStringLiteral(": ") + y;
      for (const QString &e : hataliCevaplar()) yanlis << sayfaAdi(s) + QStringLiteral(": ") + e;
    }
    QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(u'\n')));
  }
};

QTEST_MAIN(TstYolYeniHesaplar)
#include "tst_yol_yeni_hesaplar.moc"
