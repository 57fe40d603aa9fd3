// The linked firms road on the demo, as a newcomer takes it: signed in to
// "Demo Restoran", the Firmalar page's "Bölgedeki firmalar" adds a firm by
// its number ("Üsküdar Kebap", 100455). The page says at once that the link waits for the firm,
// and so does the page opened again; no answer on the way is 400 or above.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include "tikla.h"
#include "yol_ortami.h"

class TstYolFirmalar : public YolTesti {
  Q_OBJECT

  // Signed in once for the whole road.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
  }

  // The firms page opened afresh (the couriers page first, so that it is a
  // new page that reads from the stand-in), once its list is drawn.
  QWidget *firmalariAc() {
    if (!sayfaAc(Sayfa::kuryeler)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::firmalar);
    if (!s || !bekleKosul([&] { return bul(s, "cip_DEMO02") && bekleYanitlar(kBekle); }, kBekle))
      return nullptr;
    return s;
  }

  // The text of the firm's chip, without its markup.
  static QString cip(QWidget *sayfa, const QString &kod) {
    auto *c = bul(sayfa, ("cip_" + kod.toStdString()).c_str());
    auto *y = c ? bul<QLabel>(c, "cipYazisi") : nullptr;
    if (!y) return {};
    QTextDocument d;
    d.setHtml(y->text());
    return d.toPlainText();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    girisYap();
    ortam.arka().istekleriTemizle();
  }

  // "+ Firma ekle", the number, "Ekle": the firm's chip, waiting for its
  // answer, is on the page and on the page opened again.
  void numarayleFirmaEklenir() {
    QWidget *s = firmalariAc();
    QVERIFY(s);
    QCOMPARE(cip(s, QStringLiteral("USKUDAR-KEBAP")), QString());
    // The number is entered under "Bölgedeki firmalar".
    QVERIFY(tikla(bul(s, "gorunum_bolge")));
    QTRY_VERIFY_WITH_TIMEOUT(bul(s, "firmaEkleAc"), kBekle);
    QVERIFY(tikla(bul(s, "firmaEkleAc")));
    QLineEdit *no = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((no = bul<QLineEdit>(s, "firmaNo")), kBekle);
    QTest::keyClicks(no, QStringLiteral("100455"));
    QVERIFY(tikla(bul<QPushButton>(s, "firmaEkle")));
    QTRY_COMPARE_WITH_TIMEOUT(cip(s, QStringLiteral("USKUDAR-KEBAP")),
                              QStringLiteral("Üsküdar Kebap · bekliyor"), kBekle);

    s = firmalariAc();
    QVERIFY(s);
    QCOMPARE(cip(s, QStringLiteral("USKUDAR-KEBAP")), QStringLiteral("Üsküdar Kebap · bekliyor"));
    QCOMPARE(cip(s, QStringLiteral("MODA-BURGER")), QStringLiteral("Moda Burger"));
    QVERIFY(cevaplarTemiz("firma ekleme"));
  }
};

QTEST_MAIN(TstYolFirmalar)
#include "tst_yol_firmalar.moc"
