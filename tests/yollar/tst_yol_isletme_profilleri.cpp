// The account's businesses on the demo: Ayarlar › İşletme › "İşletmelerim"
// lists the businesses of the signed-in account with their kind and firm
// number; "＋ İşletme ekle" opens a new one of the chosen kind, the list
// read again holds it beside the ones before, and "geç" opens it. No answer
// on the way is 400 or above.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "isletme_ayar/isletme_ayar_isletme.h"
#include "sayfalar/ayarlar.h"
#include "yol_ortami.h"

class TstYolIsletmeProfilleri : public YolTesti {
  Q_OBJECT

 public:
  TstYolIsletmeProfilleri() : YolTesti(1600) {}

 private:
  // The settings page opened anew (another page first, so that it reads
  // again) on its business tab, once the business list is drawn.
  IsletmeProfilleriKutusu *kutuyuAc() {
    AyarlarSayfasi *a = ayarlarSekmesiniAc(QStringLiteral("isletme"));
    if (!a) return nullptr;
    IsletmeProfilleriKutusu *k = nullptr;
    if (!bekleKosul(
            [&] {
              return (k = gorunen<IsletmeProfilleriKutusu>(a, QStringLiteral("IsletmeProfilleriKutusu"))) &&
                     gorunen(k, QStringLiteral("profilListesi")) && gorunenDugme(k, QStringLiteral("ekle"));
            },
            kBekle))
      return nullptr;
    return k;
  }

  // Each listed business as "name | kind line", in order.
  static QStringList satirlar(QWidget *kutu) {
    QStringList l;
    QWidget *liste = gorunen(kutu, QStringLiteral("profilListesi"));
    if (!liste) return l;
    for (QWidget *s : liste->findChildren<QWidget *>()) {
      if (!s->objectName().startsWith(QLatin1String("profil:")) || !s->isVisibleTo(kutu->window())) continue;
      auto *ad = s->findChild<QLabel *>(QStringLiteral("ad"));
      auto *alt = s->findChild<QLabel *>(QStringLiteral("alt"));
      l << (ad ? ad->text() : QString()) + QStringLiteral(" | ") + (alt ? alt->text() : QString());
    }
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // A business added from the form is listed, with its kind, a firm number
  // of its own and whether it works with couriers, after the ones before;
  // an empty name gives the registered business's name and the kind.
  void isletmeEklenirVeKalir_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QStringList>("once");
    QTest::addColumn<QString>("tur");  // the kind's name in the list
    QTest::addColumn<QString>("ad");   // typed; empty: none
    QTest::addColumn<bool>("kurye");
    QTest::addColumn<QString>("yeni");
    QTest::newRow("restoran sahibi, çiçekçi")
        << "demo@velnora.test"
        << "demo1234"
        << QStringList{QStringLiteral("Demo Restoran | Restoran / Kafe · Firma No 100245"),
                       QStringLiteral("Demo Market | Market / Bakkal · Firma No 100246 · kuryesiz")}
        << QStringLiteral("Çiçekçi") << QStringLiteral("Moda Çiçek Evi") << false
        << QStringLiteral("Moda Çiçek Evi | Çiçekçi · Firma No 100247 · kuryesiz");
    QTest::newRow("kurye firması, adsız nakliye")
        << "kuryefirma@velnora.test"
        << "kuryefirma1234" << QStringList{QStringLiteral("Hızlı Kurye | Kurye firması · Firma No 100512")}
        << QStringLiteral("Nakliye") << QString() << true
        << QStringLiteral("Hızlı Kurye · Nakliye | Nakliye · Firma No 100513");
  }
  void isletmeEklenirVeKalir() {
    QFETCH(QString, email);
    QFETCH(QString, parola);
    QFETCH(QStringList, once);
    QFETCH(QString, tur);
    QFETCH(QString, ad);
    QFETCH(bool, kurye);
    QFETCH(QString, yeni);
    hesabaGir(email, parola);
    ortam.arka().istekleriTemizle();
    IsletmeProfilleriKutusu *k = kutuyuAc();
    QVERIFY(k);
    QCOMPARE(satirlar(k), once);

    QVERIFY(tikla(gorunenDugme(k, QStringLiteral("ekle"))));
    QComboBox *turKutusu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((turKutusu = gorunen<QComboBox>(k, QStringLiteral("tur"))), kBekle);
    const int i = turKutusu->findText(tur);
    QVERIFY2(i >= 0, qPrintable(tur));
    turKutusu->setCurrentIndex(i);
    QLineEdit *adAlani = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (adAlani = gorunen<QLineEdit>(k, QStringLiteral("ad"))) && adAlani->placeholderText().endsWith(tur),
        kBekle);
    yaz(adAlani, ad);
    auto *secim =
        gorunen<QRadioButton>(k, kurye ? QStringLiteral("kuryeEvet") : QStringLiteral("kuryeHayir"));
    QVERIFY(secim);
    // (chosen from the keyboard: the middle of a wide row is beside its text)
    secim->setFocus();
    QTest::keyClick(secim, Qt::Key_Space);
    QVERIFY(secim->isChecked());
    QVERIFY(tikla(gorunenDugme(k, QStringLiteral("olustur"))));
    QTRY_VERIFY_WITH_TIMEOUT(
        !gorunen(k, QStringLiteral("yeniIsletme")) && satirlar(k).size() == once.size() + 1, kBekle);
    QCOMPARE(satirlar(k), QStringList(once) << yeni);

    // Opened again, the list read from the stand-in holds it.
    k = kutuyuAc();
    QVERIFY(k);
    QCOMPARE(satirlar(k), QStringList(once) << yeni);
    QVERIFY(cevaplarTemiz("işletme ekleme"));

    // "geç" opens the new business: the panel is signed in to it.
    QWidget *satir = nullptr;
    for (QWidget *s : gorunen(k, QStringLiteral("profilListesi"))->findChildren<QWidget *>())
      if (s->objectName().startsWith(QLatin1String("profil:")) && s->isVisibleTo(k->window())) satir = s;
    QVERIFY(satir);
    const QString kod = satir->objectName().mid(7);
    QVERIFY(!kod.isEmpty());
    QVERIFY(tikla(gorunenDugme(satir, QStringLiteral("gec"))));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("onayIste"))), kBekle);
    QVERIFY(tikla(gorunenDugme(d, QStringLiteral("evet"))));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul() && panelBul()->isletme().kod == kod, kBekle);
    QCOMPARE(panelBul()->isletme().ad, yeni.section(QStringLiteral(" | "), 0, 0));
    // The menu's card names its own firm number.
    const QString no = yeni.section(QStringLiteral("Firma No "), 1).section(u' ', 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          auto *l = gorunen<QLabel>(panelBul(), QStringLiteral("firmaNo"));
          return l && l->text() == QStringLiteral("Firma No: ") + no;
        }(),
        kBekle);
    QVERIFY(cevaplarTemiz("yeni işletmeye geçiş"));
  }
};

QTEST_MAIN(TstYolIsletmeProfilleri)
#include "tst_yol_isletme_profilleri.moc"
