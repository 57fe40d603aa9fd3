// The busiest pages under an accessibility client: with accessibility on
// and every accessibility event read as a bridge reads it,
// the tables page, the pool and the register are opened again and again over
// the demo, their tabs are switched (each switch and each re-read draws the
// content anew) and after every rebuild the whole accessible tree of the
// window, and the interface of every widget, is read as a screen reader
// reads it. A widget deleted behind the accessibility layer's back is then
// reached after it is gone, which the sanitizers of the test build report.
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "yol_ortami.h"

namespace {

// Reads what a screen reader reads of `i` and of everything below it.
int agaciOku(QAccessibleInterface *i, int derinlik = 0) {
  if (!i || !i->isValid() || derinlik > 80) return 0;
  int n = 1;
  (void)i->text(QAccessible::Name);
  (void)i->text(QAccessible::Description);
  (void)i->role();
  (void)i->state();
  (void)i->rect();
  if (QAccessibleInterface *u = i->parent()) (void)u->role();
  const int cocuk = i->childCount();
  for (int k = 0; k < cocuk; ++k) n += agaciOku(i->child(k), derinlik + 1);
  return n;
}

// What a bridge does with each accessibility event: it takes the event's
// interface (which Qt looks up in its cache by the object) and reads it.
// Offscreen there is no bridge, so the test stands in for one.
void olayiOku(QAccessibleEvent *olay) {
  if (QAccessibleInterface *i = olay->accessibleInterface()) {
    (void)i->text(QAccessible::Name);
    (void)i->role();
    if (QAccessibleInterface *u = i->parent()) (void)u->childCount();
  }
}

// The whole window and every widget of the program, each by its interface.
int hepsiniOku() {
  int n = 0;
  n += agaciOku(QAccessible::queryAccessibleInterface(qApp));
  for (QWidget *ust : QApplication::topLevelWidgets()) {
    QList<QPointer<QWidget>> hepsi;
    hepsi << ust;
    for (QWidget *w : ust->findChildren<QWidget *>()) hepsi << w;
    for (const QPointer<QWidget> &w : std::as_const(hepsi)) {
      if (!w) continue;
      if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w.data())) {
        (void)i->text(QAccessible::Name);
        (void)i->state();
        (void)i->childCount();
        ++n;
      }
    }
  }
  return n;
}

}  // namespace

class TstYolErisim : public YolTesti {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Active where the platform has a bridge; offscreen the events come to
    // the handler below all the same.
    QAccessible::setActive(true);
    onceki_ = QAccessible::installUpdateHandler(olayiOku);
    ortam.kur();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
    QAccessible::installUpdateHandler(onceki_);
    QAccessible::setActive(false);
  }

  void sayfalarYenidenCizilirken_data() {
    QTest::addColumn<int>("sayfa");
    QTest::newRow("masalar") << int(Sayfa::masalar);
    QTest::newRow("havuz") << int(Sayfa::havuz);
    QTest::newRow("kasa") << int(Sayfa::siparisler);
  }
  void sayfalarYenidenCizilirken() {
    QFETCH(int, sayfa);
    const Sayfa s = Sayfa(sayfa);
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QVERIFY(panelBul());
    static const QRegularExpression sekmeAdi(QStringLiteral("^sekme[:_].+"));
    for (int tur = 0; tur < 8; ++tur) {
      QVERIFY2(sayfaAc(s), qPrintable(sayfaAdi(s)));
      QVERIFY(bekleYanitlar(kBekle));
      QVERIFY(hepsiniOku() > 10);
      // The body as it is now: a page may put a new one in place while it reads.
      QWidget *govde = panelBul()->sayfaGovdesi();
      QVERIFY(govde);
      // Every tab in turn: each one draws the body anew.
      QStringList sekmeler;
      for (QPushButton *b : govde->findChildren<QPushButton *>(sekmeAdi))
        if (b->isVisible() && b->isEnabled() && !sekmeler.contains(b->objectName()))
          sekmeler << b->objectName();
      for (const QString &ad : std::as_const(sekmeler)) {
        QPointer<QWidget> g = panelBul()->sayfaGovdesi();
        if (!g) break;
        if (QPushButton *b = gorunenDugme(g, ad)) {
          b->click();
          hepsiniOku();
          QVERIFY(bekleYanitlar(kBekle));
          hepsiniOku();
        }
      }
      // Another page in between, so that the page is built anew.
      QVERIFY(sayfaAc(s == Sayfa::ozet ? Sayfa::gecmis : Sayfa::ozet));
      hepsiniOku();
      QVERIFY(bekleYanitlar(kBekle));
      hepsiniOku();
    }
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(u'\n')));
  }

 private:
  QAccessible::UpdateHandler onceki_ = nullptr;
};

QTEST_MAIN(TstYolErisim)
#include "tst_yol_erisim.moc"
