// The headquarters' call centre of "Demo Holding": a caller's number looked
// up across the branches, the call recorded as what it was (information, a
// complaint, a caller who gave up) with its note; the tab opened again lists
// it among today's calls, as the stand-in keeps it. No request of the road
// is answered with an error.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_cagri.h"
#include "veri/merkez.h"
#include "yol_ortami.h"

class TstYolMerkezFormlari : public YolTesti {
  Q_OBJECT

  CagriMerkezi *cagriMerkezi() {
    if (!merkezSekmesiAc(QStringLiteral("cagri"))) return nullptr;
    CagriMerkezi *c = nullptr;
    if (!bekleKosul([&] { return (c = panelBul()->sayfaGovdesi()->findChild<CagriMerkezi *>()) != nullptr; },
                    kBekle))
      return nullptr;
    return bekleYanitlar(kBekle) ? c : nullptr;
  }

  // Today's calls as the tab lists them.
  static QStringList bugunku(CagriMerkezi *c) {
    QStringList l;
    for (QLabel *e : c->findChildren<QLabel *>(QStringLiteral("cagri")))
      if (e->isVisible()) l << e->text();
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur();
    girisYap(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul() && panelBul()->merkezde(), kBekle);
  }
  void cleanupTestCase() {
    merkez::merkezModu().ayarla(false);
    kok_.reset();
    ortam.bitir();
  }

  void cagriKaydedilir_data() {
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("notu");
    QTest::newRow("bilgi") << QStringLiteral("bilgi") << QStringLiteral("Bilgi")
                           << QStringLiteral("Pazar açılış saatini sordu");
    QTest::newRow("şikâyet") << QStringLiteral("sikayet") << QStringLiteral("Şikâyet")
                             << QStringLiteral("Sipariş soğuk geldi");
    QTest::newRow("vazgeçti") << QStringLiteral("vazgecti") << QStringLiteral("Vazgeçti") << QString();
  }
  void cagriKaydedilir() {
    QFETCH(QString, sonuc);
    QFETCH(QString, etiket);
    QFETCH(QString, notu);
    CagriMerkezi *c = cagriMerkezi();
    QVERIFY(c);
    const QStringList once = bugunku(c);
    ortam.arka().istekleriTemizle();
    auto *tel = gorunen<QLineEdit>(c, QStringLiteral("telefon"));
    QVERIFY(tel);
    tel->setFocus();
    tel->clear();
    QTest::keyClicks(tel, QStringLiteral("05321234567"));
    QPushButton *ara = gorunenDugme(c, QStringLiteral("ara"));
    QVERIFY(ara);
    QTest::mouseClick(ara, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(c, QStringLiteral("kaydet:") + sonuc), kBekle);
    auto *n = gorunen<QLineEdit>(c, QStringLiteral("not"));
    QVERIFY(n);
    n->setFocus();
    yaz(n, notu);
    QTest::mouseClick(gorunenDugme(c, QStringLiteral("kaydet:") + sonuc), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QLabel>(c, QStringLiteral("mesaj")) &&
                                 gorunen<QLabel>(c, QStringLiteral("mesaj"))->text() ==
                                     QStringLiteral("✓ ") + etiket + QStringLiteral(" kaydedildi."),
                             kBekle);
    const QList<Json> k = cagrilar(QStringLiteral("merkez_cagri_kaydet"));
    QCOMPARE(k.size(), 1);
    QCOMPARE(k.first()["govde"]["sonuc"], Json(sonuc.toStdString()));
    QCOMPARE(k.first()["govde"]["notu"], notu.isEmpty() ? Json() : Json(notu.toStdString()));

    // Another tab, then the call centre again: the call is among today's.
    QVERIFY(merkezSekmesiAc(QStringLiteral("ozet")));
    c = cagriMerkezi();
    QVERIFY(c);
    const QStringList sonra = bugunku(c);
    QCOMPARE(sonra.size(), once.size() + 1);
    const QString bas = QStringLiteral("05321234567 · ") + etiket;
    const auto yeni = std::find_if(sonra.cbegin(), sonra.cend(), [&](const QString &m) {
      return m.contains(bas) && (notu.isEmpty() || m.endsWith(QStringLiteral(" · ") + notu)) &&
             once.count(m) < sonra.count(m);
    });
    QVERIFY2(yeni != sonra.cend(), qPrintable(sonra.join(u'\n')));
    QVERIFY(cevaplarTemiz("çağrı merkezi"));
  }
};

QTEST_MAIN(TstYolMerkezFormlari)
#include "tst_yol_merkez_formlari.moc"
