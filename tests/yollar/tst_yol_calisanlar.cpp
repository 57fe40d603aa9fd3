// The staff road: an employee added through the staff page's form is listed
// when the page is opened again, at each demo business.
#include <QtTest>

#include "sayfalar/calisanlar/calisan_formu.h"
#include "sayfalar/calisanlar/calisanlar_sayfasi.h"
#include "stok_ekip_yolu.h"

using stok_ekip_yolu::Yol;

namespace {
// The names of the listed employees, as their rows show them.
QStringList listelenenler(QWidget *sayfa) {
  QStringList l;
  for (QWidget *s : sayfa->findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    if (auto *ad = s->findChild<QPushButton *>(QStringLiteral("ad"))) l << ad->text();
  return l;
}

}  // namespace

class TstYolCalisanlar : public QObject {
  Q_OBJECT
  Yol yol;

  // The staff page, opened fresh, once its list shows.
  CalisanlarSayfasi *ac() {
    QWidget *govde = yol.ac(Sayfa::calisanlar);
    CalisanlarSayfasi *s = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (s = Yol::bul<CalisanlarSayfasi>(govde)) && !listelenenler(s).isEmpty(); }, kBekle))
      return nullptr;
    return s;
  }

 private Q_SLOTS:
  void initTestCase() { yol.ortam.kur(); }
  void cleanup() { yol.kapat(); }
  void cleanupTestCase() { yol.ortam.bitir(); }

  void yeniCalisanKalir_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("telefon");
    QTest::newRow("Demo Restoran") << "demo@velnora.test"
                                   << "demo1234"
                                   << "Deniz Ak"
                                   << "05320001122";
    QTest::newRow("Demo Market") << "market@velnora.test"
                                 << "market1234"
                                 << "Gül Tan"
                                 << "05430002233";
  }
  void yeniCalisanKalir() {
    QFETCH(QString, email);
    QFETCH(QString, parola);
    QFETCH(QString, ad);
    QFETCH(QString, telefon);
    QVERIFY(yol.girisYap(email, parola));
    QPointer<CalisanlarSayfasi> s = ac();
    QVERIFY(s);
    const QString satir = ad + QStringLiteral(" ›");
    QVERIFY(!listelenenler(s).contains(satir));
    yol.ortam.arka().istekleriTemizle();

    auto *yeni = s->findChild<QPushButton *>(QStringLiteral("yeniCalisan"));
    QVERIFY(yeni);
    QTest::mouseClick(yeni, Qt::LeftButton);
    CalisanFormu *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = s->findChild<CalisanFormu *>()) && form->isVisible(), kBekle);
    // The page's own reads may still draw it anew: the form is filled once they are in.
    QVERIFY(bekleYanitlar(kBekle));
    form = s->findChild<CalisanFormu *>();
    QVERIFY(form && form->isVisible());
    auto *adAlani = form->findChild<QLineEdit *>(QStringLiteral("adSoyad"));
    auto *telAlani = form->findChild<QLineEdit *>(QStringLiteral("telefon"));
    QVERIFY(adAlani && telAlani);
    stok_ekip_yolu::yaz(adAlani, ad);
    stok_ekip_yolu::yaz(telAlani, telefon);
    QCOMPARE(adAlani->text(), ad);
    QCOMPARE(telAlani->text(), telefon);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    // The save answers the fresh list, which shows at once.
    QTRY_VERIFY_WITH_TIMEOUT(listelenenler(s).contains(satir), kBekle);

    QVERIFY(yol.ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), kBekle);
    s = ac();
    QVERIFY(s);
    QVERIFY2(listelenenler(s).contains(satir), qPrintable(listelenenler(s).join(u'\n')));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }
};

QTEST_MAIN(TstYolCalisanlar)
#include "tst_yol_calisanlar.moc"
