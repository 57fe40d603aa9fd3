// The drawing walk's checks on small windows made to show each fault: a
// check that finds nothing on its fault, or finds one where there is none,
// would say nothing of the pages it walks.
#include <QDialog>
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
  // gives the title a fixed height (0: its own).
  static std::unique_ptr<QDialog> pencere(int satir, int boy, int etiketBoyu) {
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
    QTest::newRow("kısa liste, boş görünüm") << 2 << 620 << 0 << QStringLiteral("görünümü") << true;
    QTest::newRow("kısa liste, kendi boyunda") << 2 << 0 << 0 << QStringLiteral("görünümü") << false;
    QTest::newRow("uzun liste") << 40 << 620 << 0 << QStringLiteral("görünümü") << false;
    QTest::newRow("başlık yazı tipinden kısa")
        << 2 << 0 << satirBoyu - 5 << QStringLiteral("yazı tipi") << true;
    QTest::newRow("başlık tam boy") << 2 << 0 << satirBoyu << QStringLiteral("yazı tipi") << false;
  }
  void bulgular() {
    QFETCH(int, satir);
    QFETCH(int, boy);
    QFETCH(int, etiketBoyu);
    QFETCH(QString, isaret);
    QFETCH(bool, bulunur);
    std::unique_ptr<QDialog> d = pencere(satir, boy, etiketBoyu);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QVERIFY(cizim_denetimi::duzenOturdu(d.get()));
    const QStringList b = cizim_denetimi::diyaloguDenetle(d.get());
    QVERIFY2(b.filter(isaret).isEmpty() != bulunur, qPrintable(b.join(QStringLiteral("\n"))));
  }
};

QTEST_MAIN(TstCizimDenetimi)
#include "tst_cizim_denetimi.moc"
