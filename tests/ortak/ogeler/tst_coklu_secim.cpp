// The multiple-choice filter: selecting, and editing the offered names and
// their aliases through the owner's callbacks, driven through real widgets.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "bekle.h"
#include "ortak/ogeler/coklu_secim.h"

using bilesenler::CokluSecim;

namespace {

// The owner of the group: keeps the values and records what it was asked to
// save, in order, then rebuilds the group with the saved values.
struct Sahip {
  QStringList liste;
  QMap<QString, QStringList> yazimlar;
  QSet<QString> secili;
  QStringList olaylar;
  CokluSecim *grup = nullptr;
  QList<CokluSecimSecenegi> secenekler;

  CokluSecimDuzenleme duzenleme() {
    CokluSecimDuzenleme d;
    d.liste = liste;
    d.yazimlar = yazimlar;
    d.kaydet = [this](QStringList l) -> QCoro::Task<> { return kaydet(std::move(l)); };
    d.yazimKaydet = [this](QMap<QString, QStringList> m) -> QCoro::Task<> {
      return yazimKaydet(std::move(m));
    };
    return d;
  }
  QCoro::Task<> kaydet(QStringList l) {
    olaylar << QStringLiteral("liste:") + l.join(QLatin1Char(','));
    liste = l;
    yenile();
    co_return;
  }
  QCoro::Task<> yazimKaydet(QMap<QString, QStringList> m) {
    QStringList p;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
      p << it.key() + QLatin1Char('=') + it.value().join(QLatin1Char('|'));
    olaylar << QStringLiteral("yazim:") + p.join(QLatin1Char(';'));
    yazimlar = m;
    yenile();
    co_return;
  }
  void yenile() {
    if (grup) grup->ayarla(secenekler, secili, duzenleme());
  }
};

QList<QPushButton *> cipler(CokluSecim *g) {
  QList<QPushButton *> l;
  for (auto *c : g->findChildren<QPushButton *>(QStringLiteral("cip")))
    if (c->isVisible()) l << c;
  return l;
}
QPushButton *cip(CokluSecim *g, const QString &deger) {
  for (auto *c : cipler(g))
    if (c->property("deger").toString() == deger) return c;
  return nullptr;
}

QDialog *acikPencere(const QString &ad);

// Closes the edit dialog with its only action and lets it go away.
void kapat(QDialog *d) {
  QPointer<QDialog> p(d);
  d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
  QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 2000);
}

QDialog *acikPencere(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

class TstCokluSecim : public QObject {
  Q_OBJECT
  std::unique_ptr<QWidget> pencere;
  std::unique_ptr<Sahip> sahip;

  CokluSecim *kur(QStringList liste, QMap<QString, QStringList> yazimlar = {}) {
    sahip = std::make_unique<Sahip>();
    sahip->liste = liste;
    sahip->yazimlar = yazimlar;
    sahip->secenekler = {{QStringLiteral("nakit"), QStringLiteral("Nakit")},
                         {QStringLiteral("kart"), QStringLiteral("Kart")},
                         {QStringLiteral("yemeksepeti"), QStringLiteral("Yemeksepeti")}};
    pencere = std::make_unique<QWidget>();
    pencere->resize(600, 300);
    Sahip *s = sahip.get();
    auto *g = new CokluSecim(
        QStringLiteral("Ödeme"), s->secenekler, {},
        [s](QSet<QString> y) {
          s->secili = y;
          s->yenile();
        },
        s->duzenleme(), pencere.get());
    g->setGeometry(0, 0, 600, 300);
    s->grup = g;
    pencere->show();
    QApplication::setActiveWindow(pencere.get());
    if (!QTest::qWaitForWindowActive(pencere.get())) qWarning("pencere etkin olmadı");
    return g;
  }

 private Q_SLOTS:
  void cleanup() {
    pencere.reset();
    sahip.reset();
  }

  void yalnizSecim() {
    QWidget p;
    QSet<QString> secili{QStringLiteral("b")};
    QList<QSet<QString>> bildirilen;
    CokluSecim g(
        QStringLiteral("Durum"),
        {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("B")}}, secili,
        [&](QSet<QString> y) { bildirilen << y; }, std::nullopt, &p);
    p.show();
    for (const char *ad : {"modEkle", "modDuzenle", "modSil"})
      QVERIFY(!g.findChild<QPushButton *>(QLatin1String(ad))->isVisible());
    QVERIFY(!cip(&g, QStringLiteral("a"))->property("secili").toBool());
    QVERIFY(cip(&g, QStringLiteral("b"))->property("secili").toBool());
    cip(&g, QStringLiteral("a"))->click();
    cip(&g, QStringLiteral("b"))->click();
    QCOMPARE(bildirilen.size(), 2);
    QCOMPARE(bildirilen[0], (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(bildirilen[1], QSet<QString>());
    QCOMPARE(g._listede({QStringLiteral("a"), QStringLiteral("A")}), -1);

    CokluSecim bos(
        QStringLiteral("Kurye"), {}, {}, [](QSet<QString>) {}, std::nullopt, &p);
    bos.show();
    QVERIFY(bos.findChild<QLabel *>(QStringLiteral("secenekYok"))->isVisible());
  }

  void modDugmeleri() {
    CokluSecim *g = kur({QStringLiteral("Nakit")});
    auto *sil = g->findChild<QPushButton *>(QStringLiteral("modSil"));
    sil->click();
    QCOMPARE(g->mod(), QStringLiteral("sil"));
    QVERIFY(sil->styleSheet().contains(QStringLiteral("#B91C1C")));
    g->findChild<QPushButton *>(QStringLiteral("modEkle"))->click();
    QCOMPARE(g->mod(), QStringLiteral("ekle"));
    QVERIFY(g->yeniAdAlani()->isVisible());
    QVERIFY(g->yeniAdAlani()->hasFocus());
    g->findChild<QPushButton *>(QStringLiteral("modEkle"))->click();
    QCOMPARE(g->mod(), QString());
    QVERIFY(!g->yeniAdAlani()->isVisible());
  }

  void ekle_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QStringList>("olaylar");
    QTest::addColumn<QString>("kalan");
    QTest::newRow("yeni ad") << QStringLiteral("  Havale ")
                             << QStringList{QStringLiteral("liste:Nakit,Kart,Havale")} << QString();
    QTest::newRow("buyuk harfle var") << QStringLiteral("NAKIT") << QStringList() << QStringLiteral("NAKIT");
    QTest::newRow("bos") << QStringLiteral("   ") << QStringList() << QStringLiteral("   ");
    // Language-neutral lower-casing: the dotted capital İ is not a plain i.
    QTest::newRow("noktali I") << QStringLiteral("KİRA")
                               << QStringList{QStringLiteral("liste:Nakit,Kart,KİRA")} << QString();
  }
  void ekle() {
    QFETCH(QString, yazilan);
    QFETCH(QStringList, olaylar);
    QFETCH(QString, kalan);
    CokluSecim *g = kur({QStringLiteral("Nakit"), QStringLiteral("Kart")});
    g->modSec(QStringLiteral("ekle"));
    g->yeniAdAlani()->setText(yazilan);
    QTest::keyClick(g->yeniAdAlani(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar, olaylar, 2000);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sahip->olaylar, olaylar);
    QCOMPARE(g->yeniAdAlani()->text(), kalan);
    QCOMPARE(g->mod(), QStringLiteral("ekle"));
  }

  void silinir_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QStringList>("olaylar");
    QTest::newRow("onaylandi") << QStringLiteral("evet") << QStringList{QStringLiteral("liste:Kart")};
    QTest::newRow("vazgecildi") << QStringLiteral("vazgec") << QStringList();
  }
  void silinir() {
    QFETCH(QString, dugme);
    QFETCH(QStringList, olaylar);
    CokluSecim *g = kur({QStringLiteral("nakit"), QStringLiteral("Kart")});
    g->modSec(QStringLiteral("sil"));
    // Only options whose label or value is in the list can be deleted.
    QCOMPARE(cip(g, QStringLiteral("nakit"))->property("tur").toString(), QStringLiteral("sil"));
    QCOMPARE(cip(g, QStringLiteral("nakit"))->text(), QStringLiteral("Nakit ✕"));
    QCOMPARE(cip(g, QStringLiteral("yemeksepeti"))->property("tur").toString(), QStringLiteral("secim"));
    cip(g, QStringLiteral("nakit"))->click();
    QDialog *soru = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((soru = acikPencere(QStringLiteral("onayIste"))), 2000);
    QVERIFY(soru->findChild<QLabel *>()->text() ==
            QStringLiteral("\"nakit\" listeden silinsin mi? Eski kayıtlar değişmez."));
    QVERIFY(soru->findChild<QPushButton *>(QStringLiteral("evet"))
                ->styleSheet()
                .contains(QStringLiteral("#B91C1C")));
    soru->findChild<QPushButton *>(dugme)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!acikPencere(QStringLiteral("onayIste")), 2000);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sahip->olaylar, olaylar);
  }

  // An alias for a name not yet in the list first adds the name, then saves
  // the alias; the dialog lists it and removes it again.
  void yazimEklenirVeSilinir() {
    CokluSecim *g = kur({QStringLiteral("Nakit")}, {{QStringLiteral("Nakit"), {QStringLiteral("cash")}}});
    g->modSec(QStringLiteral("duzenle"));
    QCOMPARE(cip(g, QStringLiteral("yemeksepeti"))->text(), QStringLiteral("Yemeksepeti ▾"));
    cip(g, QStringLiteral("yemeksepeti"))->click();
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikPencere(QStringLiteral("cokluSecimDuzenle"))), 2000);
    QCOMPARE(d->windowTitle(), QStringLiteral("Yemeksepeti"));
    auto *alan = d->findChild<QLineEdit *>(QStringLiteral("yazimAlani"));
    QTest::keyClicks(alan, QStringLiteral(" ys "));
    d->findChild<QToolButton *>(QStringLiteral("yazimEkle"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar.size(), 2, 2000);
    QCOMPARE(sahip->olaylar, (QStringList{QStringLiteral("liste:Nakit,Yemeksepeti"),
                                          QStringLiteral("yazim:Nakit=cash;Yemeksepeti=ys")}));
    QCOMPARE(alan->text(), QString());
    // The same alias again is kept once; the name is in the list now.
    QTest::keyClicks(alan, QStringLiteral("ys"));
    d->findChild<QToolButton *>(QStringLiteral("yazimEkle"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar.size(), 3, 2000);
    QCOMPARE(sahip->olaylar.last(), QStringLiteral("yazim:Nakit=cash;Yemeksepeti=ys"));
    QList<QWidget *> satirlar;
    for (auto *s : d->findChildren<QWidget *>(QStringLiteral("yazimSatiri")))
      if (s->isVisible()) satirlar << s;
    QCOMPARE(satirlar.size(), 1);
    satirlar.first()->findChild<QToolButton *>(QStringLiteral("yazimSil"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar.size(), 4, 2000);
    QCOMPARE(sahip->olaylar.last(), QStringLiteral("yazim:Nakit=cash;Yemeksepeti="));
    kapat(d);
  }

  void yenidenAdlandirma_data() {
    QTest::addColumn<QString>("yeniAd");
    QTest::addColumn<QStringList>("olaylar");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("yazimli ad") << QStringLiteral("Peşin")
                                << QStringList{QStringLiteral("liste:Peşin,Kart"),
                                               QStringLiteral("yazim:Peşin=cash")}
                                << QStringLiteral("Peşin");
    // Renaming to an existing name is not refused.
    QTest::newRow("var olan ada") << QStringLiteral("Kart")
                                  << QStringList{QStringLiteral("liste:Kart,Kart"),
                                                 QStringLiteral("yazim:Kart=cash")}
                                  << QStringLiteral("Kart");
    QTest::newRow("ayni ad") << QStringLiteral(" Nakit ") << QStringList() << QStringLiteral("Nakit");
  }
  void yenidenAdlandirma() {
    QFETCH(QString, yeniAd);
    QFETCH(QStringList, olaylar);
    QFETCH(QString, baslik);
    CokluSecim *g = kur({QStringLiteral("Nakit"), QStringLiteral("Kart")},
                        {{QStringLiteral("Nakit"), {QStringLiteral("cash")}}});
    g->modSec(QStringLiteral("duzenle"));
    cip(g, QStringLiteral("nakit"))->click();
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikPencere(QStringLiteral("cokluSecimDuzenle"))), 2000);
    auto *ad = d->findChild<QLineEdit *>(QStringLiteral("adAlani"));
    QCOMPARE(ad->text(), QStringLiteral("Nakit"));
    ad->setText(yeniAd);
    d->findChild<QPushButton *>(QStringLiteral("adiDegistir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar.size(), olaylar.size(), 2000);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sahip->olaylar, olaylar);
    QCOMPARE(d->windowTitle(), baslik);
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("mevcutAd"))->text(), baslik);
    kapat(d);
  }

  // A name without aliases: only the list is saved.
  void yazimsizAdDegisir() {
    CokluSecim *g = kur({QStringLiteral("Kart")});
    g->modSec(QStringLiteral("duzenle"));
    cip(g, QStringLiteral("kart"))->click();
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikPencere(QStringLiteral("cokluSecimDuzenle"))), 2000);
    d->findChild<QLineEdit *>(QStringLiteral("adAlani"))->setText(QStringLiteral("Kredi kartı"));
    d->findChild<QPushButton *>(QStringLiteral("adiDegistir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(sahip->olaylar.size(), 1, 2000);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sahip->olaylar, QStringList{QStringLiteral("liste:Kredi kartı")});
    kapat(d);
  }
};

QTEST_MAIN(TstCokluSecim)
#include "tst_coklu_secim.moc"
