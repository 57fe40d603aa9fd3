// The drawing walk's checks on small windows made to show each fault: a
// check that finds nothing on its fault, or finds one where there is none,
// would say nothing of the pages it walks.
#include <QDialog>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "cizim_denetimi.h"

class TstCizimDenetimi : public QObject {
  Q_OBJECT

  // A dialog: its title, a scrolling list of `satir` rows, a "Kapat" under
  // it; opened `boy` px tall (0: at the height it asks for). `etiketBoyu`
  // gives the title a fixed height (0: its own). `etkiler` graphics effects:
  // the first row's opacity, then the list's shadow around it.
  static std::unique_ptr<QDialog> pencere(int satir, int boy, int etiketBoyu, int etkiler = 0) {
    auto d = std::make_unique<QDialog>();
    d->setObjectName(QStringLiteral("ornek"));
    auto *l = new QVBoxLayout(d.get());
    auto *baslik = new QLabel(QStringLiteral("Ayşe Kaya · yapılacaklar"), d.get());
    baslik->setObjectName(QStringLiteral("baslik"));
    if (etiketBoyu > 0) baslik->setFixedHeight(etiketBoyu);
    l->addWidget(baslik);
    auto *alan = new QScrollArea(d.get());
    alan->setObjectName(QStringLiteral("liste"));
    alan->setWidgetResizable(true);
    auto *ic = new QWidget;
    auto *il = new QVBoxLayout(ic);
    for (int i = 0; i < satir; ++i) il->addWidget(new QPushButton(QStringLiteral("Satır %1").arg(i + 1), ic));
    il->addStretch(1);
    if (etkiler >= 1 && il->count() > 1)
      il->itemAt(0)->widget()->setGraphicsEffect(new QGraphicsOpacityEffect);
    if (etkiler >= 2) ic->setGraphicsEffect(new QGraphicsDropShadowEffect);
    alan->setWidget(ic);
    l->addWidget(alan, 1);
    l->addWidget(new QPushButton(QStringLiteral("Kapat"), d.get()));
    d->resize(360, boy > 0 ? boy : d->sizeHint().height());
    return d;
  }

 private Q_SLOTS:
  // The rows: the list's rows, the height it opens at, the title's height,
  // and what the check says (the words of its finding) or not.
  void bulgular_data() {
    const int satirBoyu = QFontMetrics(QApplication::font()).height();
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("boy");
    QTest::addColumn<int>("etiketBoyu");
    QTest::addColumn<QString>("isaret");
    QTest::addColumn<bool>("bulunur");
    QTest::addColumn<int>("etkiler");
    QTest::newRow("kısa liste, boş görünüm") << 2 << 620 << 0 << QStringLiteral("görünümü") << true << 0;
    QTest::newRow("kısa liste, kendi boyunda") << 2 << 0 << 0 << QStringLiteral("görünümü") << false << 0;
    QTest::newRow("uzun liste") << 40 << 620 << 0 << QStringLiteral("görünümü") << false << 0;
    QTest::newRow("başlık yazı tipinden kısa")
        << 2 << 0 << satirBoyu - 5 << QStringLiteral("yazı tipi") << true << 0;
    // a row blinking in the list, and the same row inside a list with a shadow
    QTest::newRow("satırın etkisi") << 4 << 0 << 0 << QStringLiteral("etkisinin içinde") << false << 1;
    QTest::newRow("iç içe etki") << 4 << 0 << 0 << QStringLiteral("etkisinin içinde") << true << 2;
    QTest::newRow("başlık tam boy") << 2 << 0 << satirBoyu << QStringLiteral("yazı tipi") << false << 0;
  }
  void bulgular() {
    QFETCH(int, satir);
    QFETCH(int, boy);
    QFETCH(int, etiketBoyu);
    QFETCH(QString, isaret);
    QFETCH(bool, bulunur);
    QFETCH(int, etkiler);
    std::unique_ptr<QDialog> d = pencere(satir, boy, etiketBoyu, etkiler);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QVERIFY(cizim_denetimi::duzenOturdu(d.get()));
    const QStringList b = cizim_denetimi::diyaloguDenetle(d.get());
    QVERIFY2(b.filter(isaret).isEmpty() != bulunur, qPrintable(b.join(QStringLiteral("\n"))));
  }
};

QTEST_MAIN(TstCizimDenetimi)
#include "tst_cizim_denetimi.moc"
