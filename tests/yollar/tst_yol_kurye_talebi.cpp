// The fixed courier request of "Demo Restoran" to its linked firm "Moda
// Burger": Firmalar → the firm's chip → "Sabit kurye talebi". A count of
// couriers for an hour range is a whole number of at least one: one typed
// in words or as zero is named beside its field and nothing is sent; a good
// one is saved, and the firm's panel opened again shows the request as it
// was kept. No request of the road is answered with an error.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QtTest>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "yol_ortami.h"

class TstYolKuryeTalebi : public YolTesti {
  Q_OBJECT

  static TeslimFirmaKuryeTalebi *gorunenKutu(QWidget *s) {
    for (auto *k : s->findChildren<TeslimFirmaKuryeTalebi *>())
      if (k->isVisible()) return k;
    return nullptr;
  }

  // The request's box on the panel of "Moda Burger", reached as a person
  // reaches it, once it has read the request.
  TeslimFirmaKuryeTalebi *talepKutusu() {
    QWidget *s = sayfaAc(Sayfa::firmalar);
    if (!s) return nullptr;
    const auto cip = [s] { return gorunenDugme(s, QStringLiteral("cip_MODA-BURGER")); };
    // The page keeps the firm opened on an earlier visit; the chip would close it.
    if (!bekleKosul([&] { return cip() && bekleYanitlar(kBekle); }, kBekle)) return nullptr;
    if (!gorunenKutu(s)) cip()->click();
    TeslimFirmaKuryeTalebi *k = nullptr;
    if (!bekleKosul(
            [&] {
              k = gorunenKutu(s);
              return k && gorunen(k, QStringLiteral("sabitSatiri")) && bekleYanitlar(kBekle);
            },
            kBekle))
      return nullptr;
    return k;
  }

  static QLineEdit *alan(QWidget *k, const char *ad, int sira = 0) {
    QList<QLineEdit *> l;
    for (QLineEdit *e : k->findChildren<QLineEdit *>(QLatin1String(ad)))
      if (e->isVisible()) l << e;
    return sira < l.size() ? l[sira] : nullptr;
  }

  static QString sabitSatiri(QWidget *k) {
    QWidget *s = gorunen(k, QStringLiteral("sabitSatiri"));
    if (!s) return {};
    QStringList l;
    for (QLabel *e : s->findChildren<QLabel *>())
      if (e->isVisible()) l << QTextDocumentFragment::fromHtml(e->text()).toPlainText();
    return l.join(QString());
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur();
    girisYap();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void aralikSayisi_data() {
    QTest::addColumn<QString>("sayi");
    QTest::addColumn<QString>("mesaj");  // beside the field; empty: the request is kept
    QTest::newRow("yazıyla") << QStringLiteral("iki") << QStringLiteral("Tam sayı yazın (ör. 12).");
    QTest::newRow("sıfır") << QStringLiteral("0") << QStringLiteral("En az 1 olabilir.");
    QTest::newRow("üç") << QStringLiteral("3") << QString();
  }
  void aralikSayisi() {
    QFETCH(QString, sayi);
    QFETCH(QString, mesaj);
    TeslimFirmaKuryeTalebi *k = talepKutusu();
    QVERIFY(k);
    const QString once = sabitSatiri(k);
    QVERIFY2(once.startsWith(QStringLiteral("Şu anki talep: Toplam ")), qPrintable(once));
    ortam.arka().istekleriTemizle();
    QLineEdit *toplam = alan(k, "toplamKurye");
    QLineEdit *ilk = alan(k, "aralikKurye");
    QVERIFY(toplam && ilk);
    toplam->selectAll();
    QTest::keyClicks(toplam, QStringLiteral("5"));
    ilk->selectAll();
    QTest::keyClicks(ilk, sayi);
    QPushButton *kaydet = gorunenDugme(k, QStringLiteral("talebiKaydet"));
    QVERIFY(kaydet);
    const QPointer<QLineEdit> alanKaldi(ilk);
    QTest::mouseClick(kaydet, Qt::LeftButton);
    if (!mesaj.isEmpty()) {
      // Named beside the field at once, what was typed kept, nothing sent.
      QVERIFY(alanKaldi);
      QCOMPARE(AlanDenetimi::mesaj(ilk), mesaj);
      QLabel *m = AlanDenetimi::hataEtiketi(ilk);
      QVERIFY(m && m->isVisible());
      QCOMPARE(ilk->text(), sayi);
      QVERIFY(bekleYanitlar(kBekle));
      QVERIFY(cagrilar(QStringLiteral("sabit_kurye_talebi_yaz")).isEmpty());
      k = talepKutusu();
      QVERIFY(k);
      QCOMPARE(sabitSatiri(k), once);
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("sabit_kurye_talebi_yaz")).size(), 1, kBekle);
      const Json govde = cagrilar(QStringLiteral("sabit_kurye_talebi_yaz")).first()["govde"];
      QCOMPARE(govde["toplam"], Json(5));
      QCOMPARE(govde["araliklar"][0]["sayi"], Json(sayi.toInt()));
      QTRY_COMPARE_WITH_TIMEOUT(
          k->bilgi(), QStringLiteral("Talep kaydedildi; kurye yönetim kurumuna bildirildi."), kBekle);
      // Another page, then the firm's panel again: the request as kept.
      QVERIFY(sayfaAc(Sayfa::ayarlar));
      k = talepKutusu();
      QVERIFY(k);
      QCOMPARE(sabitSatiri(k), QStringLiteral("Şu anki talep: Toplam 5 kurye · 11:00–16:00: ") + sayi +
                                   QStringLiteral(" · 17:00–23:00: 2 (her gün)"));
      QCOMPARE(alan(k, "aralikKurye")->text(), sayi);
    }
    QVERIFY(cevaplarTemiz("sabit kurye talebi"));
  }
};

QTEST_MAIN(TstYolKuryeTalebi)
#include "tst_yol_kurye_talebi.moc"
