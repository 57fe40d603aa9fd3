// The kit's list of widgets kept by signature: a drawing keeps the widget of
// every item whose signature is the same, makes the changed and new ones,
// hands back those no longer asked for, and lays the list out in its order
// in a box or a grid, leaving the widgets already in their places alone.
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "ortak/ogeler/imzali_ogeler.h"

namespace {

// "a:1,b:2": items a and b with their signatures.
QList<QPair<QString, QString>> ogeListesi(const QString &tanim) {
  QList<QPair<QString, QString>> l;
  for (const QString &p : tanim.split(u',', Qt::SkipEmptyParts))
    l.append({p.section(u':', 0, 0), p.section(u':', 1)});
  return l;
}

}  // namespace

class TstImzaliOgeler : public QObject {
  Q_OBJECT

  // One drawing of `tanim` into `kap`; the widgets handed back are counted in `birakilan`.
  static QList<QWidget *> ciz(ogeler::ImzaliOgeler<QString> &o, QWidget *kap, const QString &tanim,
                              QStringList &birakilan) {
    for (const auto &[ad, imza] : ogeListesi(tanim))
      o.al(ad, imza, [&, ad = ad, imza = imza] {
        auto *l = new QLabel(ad + u':' + imza, kap);
        l->setObjectName(ad);
        return l;
      });
    return o.bitir([&](QWidget *w) {
      birakilan << w->objectName();
      w->deleteLater();
    });
  }

  static QStringList duzendeki(QLayout *d) {
    QStringList l;
    for (int i = 0; i < d->count(); ++i)
      if (QWidget *w = d->itemAt(i)->widget()) l << qobject_cast<QLabel *>(w)->text();
    return l;
  }

 private Q_SLOTS:
  void cizim_data() {
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<int>("yapilan");        // widgets made by the second drawing
    QTest::addColumn<QStringList>("giden");  // widgets handed back by it
    QTest::newRow("aynı liste") << "a:1,b:1,c:1"
                                << "a:1,b:1,c:1" << 0 << QStringList();
    QTest::newRow("biri değişti") << "a:1,b:1,c:1"
                                  << "a:1,b:2,c:1" << 1 << QStringList{"b"};
    QTest::newRow("biri gitti") << "a:1,b:1,c:1"
                                << "a:1,c:1" << 0 << QStringList{"b"};
    QTest::newRow("biri geldi") << "a:1,c:1"
                                << "a:1,b:1,c:1" << 1 << QStringList();
    QTest::newRow("sıra değişti") << "a:1,b:1,c:1"
                                  << "c:1,a:1,b:1" << 0 << QStringList();
    QTest::newRow("hepsi gitti") << "a:1,b:1"
                                 << "" << 0 << QStringList{"a", "b"};
  }

  // In a box: the kept widgets are the same objects, the layout follows the
  // new order and the stretch after the list stays last.
  void cizim() {
    QFETCH(QString, ilk);
    QFETCH(QString, sonra);
    QFETCH(int, yapilan);
    QFETCH(QStringList, giden);
    QWidget kap;
    auto *d = new QVBoxLayout(&kap);
    d->addStretch();
    ogeler::ImzaliOgeler<QString> o;
    QStringList birakilan;
    ogeler::sirayaDiz(d, ciz(o, &kap, ilk, birakilan));
    QVERIFY(birakilan.isEmpty());
    QHash<QString, QPointer<QWidget>> onceki;
    for (const auto &[ad, imza] : ogeListesi(ilk)) onceki.insert(ad, o.oge(ad));
    const int once = o.yapilanSayisi();
    const QList<QWidget *> sira = ciz(o, &kap, sonra, birakilan);
    for (const QString &g : giden) d->removeWidget(onceki.value(g));
    ogeler::sirayaDiz(d, sira);
    QCOMPARE(o.yapilanSayisi() - once, yapilan);
    birakilan.sort();
    QCOMPARE(birakilan, giden);
    QStringList beklenen;
    for (const auto &[ad, imza] : ogeListesi(sonra)) {
      beklenen << ad + u':' + imza;
      if (ilk.contains(ad + u':' + imza)) QCOMPARE(o.oge(ad), onceki.value(ad).data());
    }
    QCOMPARE(duzendeki(d), beklenen);
    QCOMPARE(d->count(), beklenen.size() + 1);
    QVERIFY(d->itemAt(d->count() - 1)->spacerItem());
  }

  // A kept widget whose signature changed is offered to be changed in place
  // (here: a signature "y…" can be, any other cannot): changed, it stays the
  // same object in its place and nothing is made or handed back; refused, a
  // new one is made as before. A widget whose signature stayed, or a new
  // item, is never offered.
  void yerindeDegisen_data() {
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<int>("sunulan");  // widgets offered to change in place
    QTest::addColumn<int>("yapilan");
    QTest::addColumn<QStringList>("giden");
    QTest::newRow("yerinde değişti") << "a:1,b:1,c:1"
                                     << "a:1,b:y2,c:1" << 1 << 0 << QStringList();
    QTest::newRow("yerinde değişemedi") << "a:1,b:1,c:1"
                                        << "a:1,b:2,c:1" << 1 << 1 << QStringList{"b"};
    QTest::newRow("yeni gelen") << "a:1"
                                << "a:1,b:y1" << 0 << 1 << QStringList();
    QTest::newRow("aynı liste") << "a:1,b:1"
                                << "a:1,b:1" << 0 << 0 << QStringList();
  }
  void yerindeDegisen() {
    QFETCH(QString, ilk);
    QFETCH(QString, sonra);
    QFETCH(int, sunulan);
    QFETCH(int, yapilan);
    QFETCH(QStringList, giden);
    QWidget kap;
    auto *d = new QVBoxLayout(&kap);
    ogeler::ImzaliOgeler<QString> o;
    QStringList birakilan;
    ogeler::sirayaDiz(d, ciz(o, &kap, ilk, birakilan));
    QHash<QString, QPointer<QWidget>> onceki;
    for (const auto &[ad, imza] : ogeListesi(ilk)) onceki.insert(ad, o.oge(ad));
    const int once = o.yapilanSayisi();
    int sunulanlar = 0;
    for (const auto &[ad, imza] : ogeListesi(sonra))
      o.al(
          ad, imza,
          [&, ad = ad, imza = imza] {
            auto *l = new QLabel(ad + u':' + imza, &kap);
            l->setObjectName(ad);
            return l;
          },
          [&, ad = ad, imza = imza](QWidget *w) {
            ++sunulanlar;
            if (!imza.startsWith(u'y')) return false;
            qobject_cast<QLabel *>(w)->setText(ad + u':' + imza);
            return true;
          });
    const QList<QWidget *> sira = o.bitir([&](QWidget *w) {
      birakilan << w->objectName();
      d->removeWidget(w);
      w->deleteLater();
    });
    ogeler::sirayaDiz(d, sira);
    QCOMPARE(sunulanlar, sunulan);
    QCOMPARE(o.yapilanSayisi() - once, yapilan);
    QCOMPARE(birakilan, giden);
    QStringList beklenen;
    for (const auto &[ad, imza] : ogeListesi(sonra)) {
      beklenen << ad + u':' + imza;
      if (onceki.contains(ad) && !giden.contains(ad)) QCOMPARE(o.oge(ad), onceki.value(ad).data());
    }
    QCOMPARE(duzendeki(d), beklenen);
  }

  // In a grid of two columns: a changed widget takes the cell of the one it
  // replaces, the others stay; a list of another length fills the grid anew.
  void izgara_data() { cizim_data(); }
  void izgara() {
    QFETCH(QString, ilk);
    QFETCH(QString, sonra);
    QFETCH(QStringList, giden);
    QWidget kap;
    auto *g = new QGridLayout(&kap);
    ogeler::ImzaliOgeler<QString> o;
    QStringList birakilan;
    ogeler::izgarayaDiz(g, ciz(o, &kap, ilk, birakilan), 2);
    QHash<QString, QPointer<QWidget>> onceki;
    for (const auto &[ad, imza] : ogeListesi(ilk)) onceki.insert(ad, o.oge(ad));
    const QList<QWidget *> sira = ciz(o, &kap, sonra, birakilan);
    ogeler::izgarayaDiz(g, sira, 2);
    for (const QString &ad : giden) g->removeWidget(onceki.value(ad));
    QCOMPARE(g->count(), sira.size());
    for (int n = 0; n < sira.size(); ++n) {
      QLayoutItem *hucre = g->itemAtPosition(n / 2, n % 2);
      QVERIFY(hucre);
      QCOMPARE(hucre->widget(), sira[n]);
    }
  }

  // Forgetting drops the kept widgets: the next drawing makes them all.
  void unut() {
    QWidget kap;
    ogeler::ImzaliOgeler<QString> o;
    QStringList birakilan;
    ciz(o, &kap, QStringLiteral("a:1,b:1"), birakilan);
    QVERIFY(!o.bos());
    o.unut();
    QVERIFY(o.bos());
    QVERIFY(!o.oge(QStringLiteral("a")));
    const int once = o.yapilanSayisi();
    ciz(o, &kap, QStringLiteral("a:1,b:1"), birakilan);
    QCOMPARE(o.yapilanSayisi() - once, 2);
    QVERIFY(birakilan.isEmpty());
  }
};

QTEST_MAIN(TstImzaliOgeler)
#include "tst_imzali_ogeler.moc"
