// Choosing from the menu the page that is open keeps it as it is: signed in
// to "Demo Restoran", the register open with an order window over it, the
// register ("Kasa") chosen again from the menu leaves the same register with
// its order window open; "Siparişler", whose orders the register shows on its
// "Kasa" tab, turns the same register to that tab instead of building it
// anew, with a product in its basket kept, however "Siparişler" is opened
// (the menu, or a web path as the pages' links use); with no answer of 400
// or above on the way.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "kasa_satisi.h"
#include "yol_ortami.h"

class TstYolSayfaSecimi : public YolTesti {
  Q_OBJECT

 public:
  TstYolSayfaSecimi() : YolTesti(1600) {}

 private:
  // The menu entry of `s` on screen.
  QPushButton *menuGirisi(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    QPushButton *b = nullptr;
    QTest::qWaitFor(
        [&] {
          b = p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s));
          return b && b->isVisible() && b->isEnabled();
        },
        kBekle);
    return b;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The register, then its order window, then the register's own entry of
  // the menu again, by its text as a person finds it.
  void acikSayfaSecilinceDurumKalir() {
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    ortam.arka().istekleriTemizle();
    QWidget *govde = sayfaAc(Sayfa::ozet);
    QVERIFY(govde);
    QPointer<RestoranKasa> kasa;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = bulunan<RestoranKasa>(govde)) && kasa->form(), kBekle);
    // A product into the basket, then "Kayıt aç" shows the ways to record it.
    using siparis_girisi::detail::UrunHucresi;
    auto *duzen = kasa->form()->kasaDuzeni();
    QVERIFY(duzen);
    const auto hucre = [duzen] {
      const auto &h = duzen->izgara()->hucreler();
      for (int i = 0; i < h.size(); ++i)
        if (h.at(i).tur == UrunHucresi::Urun) return i;
      return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hucre() >= 0, kBekle);
    duzen->izgara()->tikla(hucre());
    QPushButton *ac = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ac = gorunur<QPushButton>(kasa->form(), "kayitAc")) && ac->isEnabled(), kBekle);
    QVERIFY(tikla(ac));
    QPushButton *rezerve = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rezerve = gorunur<QPushButton>(kasa->form(), "kayitRezerve")) && rezerve->isEnabled(), kBekle);
    rezerve->click();
    QPointer<QDialog> pencere;
    QTRY_VERIFY_WITH_TIMEOUT((pencere = acikDiyalog(QStringLiteral("siparisPenceresi"))) != nullptr, kBekle);
    QPointer<SiparisGirisi> form = pencere->findChild<SiparisGirisi *>();
    QVERIFY(form);
    QVERIFY(bekleYanitlar(kBekle));

    QPushButton *giris = menuGirisi(Sayfa::ozet);
    QVERIFY(giris);
    QCOMPARE(giris->findChild<QLabel *>(QStringLiteral("etiket"))->text(), QStringLiteral("Kasa"));
    giris->click();
    // Whatever the choice makes the panel do (a redraw on the next turn, the
    // reads of a page built anew), it has done once its requests are over.
    QApplication::processEvents();
    QVERIFY(bekleYanitlar(kBekle));
    QApplication::processEvents();
    QVERIFY2(kasa, "the register was built anew");
    QCOMPARE(panelBul()->sayfaGovdesi(), govde);
    QVERIFY2(pencere && pencere->isVisible(), "the order window was closed");
    QVERIFY(form);
    QVERIFY(cevaplarTemiz("sayfa seçimi"));
    pencere->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
  }

  // The menu's entries that lead to the register, chosen while it is open
  // on one of its tabs: the same register stays, on the tab it was on, or on
  // the orders tab where "Siparişler" leads.
  void kasayaGidenGirisDurumuKorur_data() {
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("sekme");
    QTest::newRow("Kasa") << int(Sayfa::ozet) << "masalar";
    QTest::newRow("Siparişler") << int(Sayfa::siparisler) << "acik";
  }
  void kasayaGidenGirisDurumuKorur() {
    QFETCH(int, sayfa);
    QFETCH(QString, sekme);
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QWidget *govde = sayfaAc(Sayfa::ozet);
    QVERIFY(govde);
    QPointer<RestoranKasa> kasa;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = bulunan<RestoranKasa>(govde)) && kasa->form(), kBekle);
    QPushButton *masalar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((masalar = gorunur<QPushButton>(kasa, "sekme_masalar")) != nullptr, kBekle);
    QVERIFY(tikla(masalar));
    QTRY_COMPARE_WITH_TIMEOUT(kasa->sekme(), QStringLiteral("masalar"), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    ortam.arka().istekleriTemizle();

    QPushButton *giris = menuGirisi(Sayfa(sayfa));
    QVERIFY(giris);
    giris->click();
    QApplication::processEvents();
    QVERIFY(bekleYanitlar(kBekle));
    QApplication::processEvents();
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY2(kasa, "the register was built anew");
    QTRY_COMPARE_WITH_TIMEOUT(kasa->sekme(), sekme, kBekle);
    QCOMPARE(panelBul()->sayfaGovdesi(), govde);
    QVERIFY(cevaplarTemiz("kasaya giden giriş"));
  }

  // "Siparişler" opened while the register holds a product in its basket,
  // each way a person or a page opens a page: the same register turns to
  // its orders tab, the basket and its form kept.
  void siparislerHerYoldanKasadaAcilir_data() {
    QTest::addColumn<QString>("yol");
    QTest::newRow("menü") << "menu";
    QTest::newRow("web yolu") << "web";
  }
  void siparislerHerYoldanKasadaAcilir() {
    QFETCH(QString, yol);
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QWidget *govde = sayfaAc(Sayfa::ozet);
    QVERIFY(govde);
    QPointer<RestoranKasa> kasa;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = bulunan<RestoranKasa>(govde)) && kasa->form(), kBekle);
    // On the order tab, where the products are tapped.
    QPushButton *siparis = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((siparis = gorunur<QPushButton>(kasa, "sekme_yeni")) != nullptr, kBekle);
    QVERIFY(tikla(siparis));
    QTRY_COMPARE_WITH_TIMEOUT(kasa->sekme(), QStringLiteral("yeni"), kBekle);
    QPointer<SiparisGirisi> form = kasa->form();
    using siparis_girisi::detail::UrunHucresi;
    auto *duzen = form->kasaDuzeni();
    QVERIFY(duzen);
    const auto hucre = [duzen] {
      const auto &h = duzen->izgara()->hucreler();
      for (int i = 0; i < h.size(); ++i)
        if (h.at(i).tur == UrunHucresi::Urun) return i;
      return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hucre() >= 0, kBekle);
    // The basket's total ("sepetToplami") tells its content.
    QPointer<QLabel> toplamEtiketi = form->findChild<QLabel *>(QStringLiteral("sepetToplami"));
    QVERIFY(toplamEtiketi);
    const QString bosToplam = toplamEtiketi->text();
    duzen->izgara()->tikla(hucre());
    QTRY_VERIFY_WITH_TIMEOUT(gorunur<QPushButton>(form, "kayitAc"), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(toplamEtiketi->text() != bosToplam, kBekle);
    const QString toplam = toplamEtiketi->text();
    QVERIFY(bekleYanitlar(kBekle));
    ortam.arka().istekleriTemizle();

    if (yol == QLatin1String("menu")) {
      QPushButton *giris = menuGirisi(Sayfa::siparisler);
      QVERIFY(giris);
      giris->click();
    } else {
      // As the links of the pages (a gauge's "Tümü", the kitchen's keys) go.
      panel::webYoluylaGit(QStringLiteral("/panel/siparisler"));
    }
    QApplication::processEvents();
    QVERIFY(bekleYanitlar(kBekle));
    QApplication::processEvents();
    QVERIFY2(kasa, "the register was built anew");
    QTRY_COMPARE_WITH_TIMEOUT(kasa->sekme(), QStringLiteral("acik"), kBekle);
    QCOMPARE(panelBul()->sayfaGovdesi(), govde);
    QVERIFY2(form, "the register's basket was built anew");
    QVERIFY2(toplamEtiketi, "the basket was built anew");
    QCOMPARE(toplamEtiketi->text(), toplam);
    QVERIFY(cevaplarTemiz("siparişlere giden yol"));
  }
};

QTEST_MAIN(TstYolSayfaSecimi)
#include "tst_yol_sayfa_secimi.moc"
